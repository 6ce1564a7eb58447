package net.qubo.Glowday;

import java.util.LinkedHashMap;
import java.util.Map;

/**
 * The bridge's message texts on the Java side:
 * {"calling_method_name": NAME, "calling_method_params": {KEY: VALUE, ...}}.
 * Reading keeps string values as they are and any other value as its JSON text; writing
 * gives the compact form the native side writes.
 */
final class BridgeJson {
    static final class Message {
        final String name;
        final Map<String, String> params;

        Message(String name, Map<String, String> params) {
            this.name = name;
            this.params = params;
        }
    }

    private final String text;
    private int at;

    private BridgeJson(String text) {
        this.text = text;
    }

    /** The message in {@code json}; throws IllegalArgumentException when it is not one. */
    static Message parse(String json) {
        BridgeJson p = new BridgeJson(json);
        p.blank();
        if (p.peek() != '{') throw p.error("an object");
        String name = "";
        Map<String, String> params = new LinkedHashMap<>();
        p.at++;
        p.blank();
        if (p.peek() == '}') {
            p.at++;
        } else {
            while (true) {
                p.blank();
                String key = p.string();
                p.expect(':');
                p.blank();
                if (key.equals("calling_method_name") && p.peek() == '"') {
                    name = p.string();
                } else if (key.equals("calling_method_params") && p.peek() == '{') {
                    p.object(params);
                } else {
                    p.value();
                }
                p.blank();
                char c = p.next();
                if (c == '}') break;
                if (c != ',') throw p.error("',' or '}'");
            }
        }
        p.blank();
        if (p.at != json.length()) throw p.error("the end of the text");
        return new Message(name, params);
    }

    /** The compact text of a message with {@code params} (none when null). */
    static String message(String name, Map<String, String> params) {
        StringBuilder b = new StringBuilder("{\"calling_method_name\":");
        quote(b, name);
        if (params != null) {
            b.append(",\"calling_method_params\":{");
            boolean first = true;
            for (Map.Entry<String, String> e : params.entrySet()) {
                if (!first) b.append(',');
                first = false;
                quote(b, e.getKey());
                b.append(':');
                quote(b, e.getValue());
            }
            b.append('}');
        }
        return b.append('}').toString();
    }

    private static void quote(StringBuilder b, String s) {
        b.append('"');
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            switch (c) {
                case '"': b.append("\\\""); break;
                case '\\': b.append("\\\\"); break;
                case '\n': b.append("\\n"); break;
                case '\r': b.append("\\r"); break;
                case '\t': b.append("\\t"); break;
                case '\b': b.append("\\b"); break;
                case '\f': b.append("\\f"); break;
                default:
                    if (c < 0x20) b.append(String.format("\\u%04x", (int) c));
                    else b.append(c);
            }
        }
        b.append('"');
    }

    private IllegalArgumentException error(String wanted) {
        return new IllegalArgumentException("not a bridge message: " + wanted + " expected at " + at);
    }

    private char peek() {
        return at < text.length() ? text.charAt(at) : '\0';
    }

    private char next() {
        if (at >= text.length()) throw error("more text");
        return text.charAt(at++);
    }

    private void expect(char c) {
        blank();
        if (next() != c) throw error("'" + c + "'");
    }

    private void blank() {
        while (at < text.length() && " \t\r\n".indexOf(text.charAt(at)) >= 0) at++;
    }

    private String string() {
        if (next() != '"') throw error("a string");
        StringBuilder b = new StringBuilder();
        while (true) {
            char c = next();
            if (c == '"') return b.toString();
            if (c != '\\') {
                b.append(c);
                continue;
            }
            char e = next();
            switch (e) {
                case '"': case '\\': case '/': b.append(e); break;
                case 'n': b.append('\n'); break;
                case 'r': b.append('\r'); break;
                case 't': b.append('\t'); break;
                case 'b': b.append('\b'); break;
                case 'f': b.append('\f'); break;
                case 'u':
                    if (at + 4 > text.length()) throw error("four hex digits");
                    try {
                        b.append((char) Integer.parseInt(text.substring(at, at + 4), 16));
                    } catch (NumberFormatException x) {
                        throw error("four hex digits");
                    }
                    at += 4;
                    break;
                default: throw error("an escape");
            }
        }
    }

    private void object(Map<String, String> into) {
        expect('{');
        blank();
        if (peek() == '}') {
            at++;
            return;
        }
        while (true) {
            blank();
            String key = string();
            expect(':');
            blank();
            into.put(key, peek() == '"' ? string() : value());
            blank();
            char c = next();
            if (c == '}') return;
            if (c != ',') throw error("',' or '}'");
        }
    }

    /** Skips one value of any kind and returns its text. */
    private String value() {
        blank();
        int from = at;
        char c = peek();
        if (c == '"') {
            string();
        } else if (c == '{' || c == '[') {
            char close = c == '{' ? '}' : ']';
            at++;
            blank();
            if (peek() == close) {
                at++;
            } else {
                while (true) {
                    blank();
                    if (close == '}') {
                        string();
                        expect(':');
                    }
                    value();
                    blank();
                    char d = next();
                    if (d == close) break;
                    if (d != ',') throw error("',' or '" + close + "'");
                }
            }
        } else {
            while (at < text.length() && ",}] \t\r\n".indexOf(text.charAt(at)) < 0) at++;
            String word = text.substring(from, at);
            if (word.isEmpty()) throw error("a value");
            if (!word.equals("true") && !word.equals("false") && !word.equals("null")) {
                try {
                    Double.parseDouble(word);
                } catch (NumberFormatException x) {
                    throw error("a value");
                }
            }
        }
        return text.substring(from, at);
    }
}
