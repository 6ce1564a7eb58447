/*
 * Turns property list XML into a tree of PlistValue objects. parsePlist() lets pugixml build a
 * document, finds the first element inside <plist> and hands it to Converter, which recurses
 * through dictionaries and arrays. The first failure ends the whole conversion, so a caller gets a
 * complete tree or an error text, not a partial result. Strings are copied into the tree, which
 * therefore outlives the XML document.
 */
#include "engine/particles/plist.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/base/config.h"

namespace gd {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The whole text must be one number, so "12px" is refused. std::from_chars accepts neither leading
// spaces nor a '+', hence the trimming and the skipped sign. It does accept "inf" and "nan", which
// the isfinite() test rejects.
std::optional<double> parseNumber(std::string_view s) {
  s = trim(s);
  if (s.empty()) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);
  double d = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

struct Converter {
  std::string error;

  std::optional<PlistValue> convert(const pugi::xml_node& n, int depth) {
    // Bounds the recursion, so deeply nested input ends in an error and not in an exhausted stack.
    // The root has depth 0, and a depth equal to the limit still passes.
    if (depth > config::kPlistMaxDepth) return fail("nested deeper than the limit");
    std::string_view tag = n.name();
    if (tag == "dict") {
      PlistValue::Dict d;
      for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (std::string_view(c.name()) != "key") return fail("dict entry without <key>");
        std::string key = c.child_value();
        // The value is the next element after the key. A second <key> in its place reaches
        // convert() and fails there as an unknown element.
        pugi::xml_node v = c.next_sibling();
        while (v && v.type() != pugi::node_element) v = v.next_sibling();
        if (!v) return fail("key '" + key + "' has no value");
        auto val = convert(v, depth + 1);
        if (!val) return std::nullopt;
        // A repeated key keeps its last value.
        d.insert_or_assign(std::move(key), std::move(*val));
        // Steps onto the value, so that the loop's next_sibling() continues behind the pair.
        c = v;
      }
      return PlistValue(std::move(d));
    }
    if (tag == "array") {
      PlistValue::Array a;
      for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        auto val = convert(c, depth + 1);
        if (!val) return std::nullopt;
        a.push_back(std::move(*val));
      }
      return PlistValue(std::move(a));
    }
    if (tag == "string") return PlistValue(std::string(n.child_value()));
    if (tag == "real" || tag == "integer") {
      auto d = parseNumber(n.child_value());
      if (!d) return fail(std::string("bad <") + n.name() + "> '" + n.child_value() + "'");
      return PlistValue(*d);
    }
    if (tag == "true") return PlistValue(true);
    if (tag == "false") return PlistValue(false);
    if (tag == "data") {
      auto bytes = decodeBase64(n.child_value());
      if (!bytes) return fail("bad base64 in <data>");
      return PlistValue(PlistValue::Data{std::move(*bytes)});
    }
    if (tag == "date") return PlistValue(std::string(n.child_value()));
    return fail("unknown element <" + std::string(tag) + ">");
  }

  // Keeps the first message. Callers up the recursion pass on the empty optional without adding
  // their own, so the text names the innermost cause.
  std::optional<PlistValue> fail(std::string msg) {
    if (error.empty()) error = std::move(msg);
    return std::nullopt;
  }
};

}  // namespace

std::optional<double> PlistValue::asNumber() const {
  if (auto* d = std::get_if<double>(&v_)) return *d;
  if (auto* b = std::get_if<bool>(&v_)) return *b ? 1.0 : 0.0;
  if (auto* s = std::get_if<std::string>(&v_)) return parseNumber(*s);
  return std::nullopt;
}

std::optional<std::string> PlistValue::asString() const {
  if (auto* s = std::get_if<std::string>(&v_)) return *s;
  if (auto* d = std::get_if<Data>(&v_)) return d->bytes;
  return std::nullopt;
}

// The pointer refers to a dictionary shared by copies of this value, and stays valid only while
// one of them still holds it.
const PlistValue::Dict* PlistValue::asDict() const {
  auto* p = std::get_if<std::shared_ptr<Dict>>(&v_);
  return p ? p->get() : nullptr;
}

const PlistValue::Array* PlistValue::asArray() const {
  auto* p = std::get_if<std::shared_ptr<Array>>(&v_);
  return p ? p->get() : nullptr;
}

PlistResult parsePlist(std::string_view xml) {
  PlistResult r;
  if (xml.empty()) {
    r.error = "empty document";
    return r;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result pr =
      doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_auto);
  if (!pr) {
    r.error = std::string("XML error at byte ") + std::to_string(pr.offset) + ": " + pr.description();
    return r;
  }
  pugi::xml_node plist = doc.child("plist");
  if (!plist) {
    r.error = "no <plist> element";
    return r;
  }
  pugi::xml_node top = plist.first_child();
  while (top && top.type() != pugi::node_element) top = top.next_sibling();
  if (!top) {
    r.error = "<plist> is empty";
    return r;
  }
  Converter c;
  r.root = c.convert(top, 0);
  if (!r.root) r.error = c.error;
  return r;
}

// Collects 6 bits per character and emits a byte whenever 8 are there. For "TQ==", T is 19 and Q
// is 16, so acc is 19 * 64 + 16 = 1232 with 12 bits; shifting right by 4 gives 77, the letter "M".
// The 4 bits left over are dropped.
std::optional<std::string> decodeBase64(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;  // '-' and '_': the URL-safe alphabet
    if (c == '/' || c == '_') return 63;
    return -1;
  };
  std::string out;
  out.reserve(text.size() / 4 * 3);
  uint32_t acc = 0;
  int bits = 0;
  bool padding = false;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    int v = value(c);
    if (v < 0 || padding) return std::nullopt;  // nothing may follow the padding
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  // A complete text leaves 0, 2 or 4 bits. Six are left when the last group has a single
  // character, too little for a byte.
  if (bits >= 6) return std::nullopt;  // a lone sixth of a byte: truncated text
  return out;
}

}  // namespace gd
