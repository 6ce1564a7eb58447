package net.qubo.Glowday;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.Map;

/**
 * Crosses the JNI side of the bridge (libglowday_bridge_check.so) both ways and checks what
 * arrives: text beyond ASCII and beyond the BMP, byte for byte; a send from a native thread
 * (attached for it); a Java exception thrown by the receiver (cleared on the native side, so
 * the next call works); thousands of sends in one native call. Prints each failure and
 * exits 1, else prints "bridge check: ok". Run with -Xcheck:jni.
 */
public final class BridgeCheck {
    private static final List<String> got = Collections.synchronizedList(new ArrayList<>());
    private static final List<String> threads = Collections.synchronizedList(new ArrayList<>());
    private static int failures;

    private BridgeCheck() {}

    static native void send(String name, String key, String value, int times, boolean newThread);
    static native byte[] utf8Of(String s);
    static native String fromUtf8(byte[] bytes);

    static void onMessage(String json) {
        if (json.contains("\"throwPlease\"")) throw new IllegalStateException("thrown on purpose");
        got.add(json);
        threads.add(Thread.currentThread().getName());
    }

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
    }

    /** Sends one message and returns the text that arrived ("" when none or several did). */
    private static String roundTrip(String name, String key, String value, boolean newThread) {
        got.clear();
        threads.clear();
        send(name, key, value, 1, newThread);
        return got.size() == 1 ? got.get(0) : "";
    }

    public static void main(String[] args) {
        System.loadLibrary("glowday_bridge_check");
        String title = "Glowday \uD83C\uDF1F Caf\u00e9 \u2014 \uD83D\uDC67\uD83C\uDFFD";
        String path = "/data/user/0/net.qubo.Glowday/files/\u00e9t\u00e9/Photo \u00e0 la plage.png";

        // Native to Java: the message arrives as the native side wrote it, on this thread.
        String json = roundTrip("promoTitle", "title", title, false);
        check(json.equals(BridgeJson.message("promoTitle", Map.of("title", title))), "emoji title arrived as " + json);
        check(threads.equals(List.of(Thread.currentThread().getName())), "sent on " + threads);

        // From a native thread the JVM does not know: attached for the call.
        json = roundTrip("photoPath", "path", path, true);
        check(json.equals(BridgeJson.message("photoPath", Map.of("path", path))), "accented path arrived as " + json);
        check(threads.equals(List.of("glowday-native")), "the native thread came as " + threads);

        // A receiver that throws: the next send still arrives and nothing is left pending.
        got.clear();
        send("throwPlease", "k", "v", 1, false);
        check(got.isEmpty(), "the throwing receiver recorded " + got);
        check(!roundTrip("after", "k", "v", false).isEmpty(), "nothing arrived after the exception");

        // Many sends in one native call, from either thread: every one arrives.
        for (boolean newThread : new boolean[] {false, true}) {
            got.clear();
            send("many", "n", "\uD83C\uDF1F", 5000, newThread);
            check(got.size() == 5000, got.size() + " of 5000 sends arrived (native thread: " + newThread + ")");
        }

        // Java to native, byte for byte (NUL and astral characters are where modified UTF-8 differs).
        for (String s : new String[] {title, path, "a\u0000b", ""}) {
            byte[] want = s.getBytes(StandardCharsets.UTF_8);
            check(Arrays.equals(utf8Of(s), want), "native read " + Arrays.toString(utf8Of(s)) + " for " + s);
            check(fromUtf8(want).equals(s), "native made " + fromUtf8(want) + " of " + s);
        }
        // A lone surrogate has no UTF-8 form: it becomes U+FFFD, as a bad byte does coming back.
        check(Arrays.equals(utf8Of("x\uD83C"), "x\uFFFD".getBytes(StandardCharsets.UTF_8)), "lone surrogate");
        check(fromUtf8(new byte[] {'x', (byte) 0xFF}).equals("x\uFFFD"), "bad byte");

        if (failures > 0) System.exit(1);
        System.out.println("bridge check: ok");
    }
}
