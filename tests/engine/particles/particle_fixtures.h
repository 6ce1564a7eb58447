/*
 * Builds the text of particle description files in memory, so that tests need no stored assets. A
 * test takes the entry list of a motionless emitter, appends or removes entries, and turns the
 * list into XML. To embed a picture, it passes a generated PNG through compression and then base64
 * and adds the result as a string entry. The helpers share no state, and entries are written in
 * list order.
 */
#pragma once
// Particle-file fixtures for the media tests: a plist writer, base64, gzip and a tiny PNG.

#include <zlib.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/image.h"

namespace gd::test {

// Three bytes make a 24-bit number that is read as four 6-bit digits: "Man" is 0x4D616E, digits
// 19, 22, 5 and 46, which gives "TWFu". The casts to uint8_t matter where char is signed, since a
// byte above 127 would otherwise spread ones over the higher bits.
inline std::string base64(const std::string& in) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
  for (; i + 2 < in.size(); i += 3) {
    uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out.push_back(k[(v >> s) & 63]);
  }
  // One byte left over fills two digits, and two signs pad the group to four: "M" becomes "TQ==".
  if (i + 1 == in.size()) {
    uint32_t v = uint8_t(in[i]) << 16;
    out += {k[(v >> 18) & 63], k[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == in.size()) {
    // Two bytes left over fill three digits and need one pad sign: "Ma" becomes "TWE=".
    uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8);
    out += {k[(v >> 18) & 63], k[(v >> 12) & 63], k[(v >> 6) & 63], '='};
  }
  return out;
}

/// gzip (windowBits 31) or zlib (15) compression of `in`.
inline std::string compress(const std::string& in, bool gzip = true) {
  z_stream zs{};
  deflateInit2(&zs, 9, Z_DEFLATED, gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound depends on the stream's settings, so it is asked after the init. With that much
  // room, a single deflate call with Z_FINISH can write the whole stream.
  std::string out(deflateBound(&zs, in.size()) + 32, '\0');
  // The cast drops const for zlib's pointer type; deflate only reads its input.
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  // Cuts the unused zero bytes off the end, which would otherwise be encoded along with the data.
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

/// A `w` x `h` PNG of one colour.
inline std::string solidPng(int w, int h, Color4B c) {
  Image img(w, h, c);
  // If encoding yields no value, the result is an empty string, not an exception.
  return img.encodePng().value_or("");
}

/// One plist value: `type` is the element name ("real", "integer", "string", "true", ...).
struct PlistEntry {
  std::string key, type, text;
};

// Keys and texts go into the XML as they are, without escaping, so callers must pass ones free of
// & and <.
inline std::string plistXml(const std::vector<PlistEntry>& entries) {
  std::string x =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n";
  for (const PlistEntry& e : entries) {
    x += "\t<key>" + e.key + "</key>\n";
    // Booleans are empty elements in a plist, so the entry's text is not used for them.
    if (e.type == "true" || e.type == "false") {
      x += "\t<" + e.type + "/>\n";
    } else {
      x += "\t<" + e.type + ">" + e.text + "</" + e.type + ">\n";
    }
  }
  return x + "</dict>\n</plist>\n";
}

// std::to_string writes six decimals, so 1.0 / 30 reaches the file as 0.033333.
inline PlistEntry real(std::string key, double v) { return {std::move(key), "real", std::to_string(v)}; }
inline PlistEntry integer(std::string key, long v) { return {std::move(key), "integer", std::to_string(v)}; }
inline PlistEntry text(std::string key, std::string v) { return {std::move(key), "string", std::move(v)}; }

/// A still emitter: particles stay where they are born (no speed, no gravity), white,
/// `size` points, `maxParticles` over `life` seconds.
inline std::vector<PlistEntry> stillEmitter(int maxParticles, double life, double size = 8) {
  // The order matters to callers that remove an entry by its index: duration stands at index 2.
  // Its -1 means emission without end. Further entries can be appended by the caller, as a list of
  // this type is returned by value.
  return {integer("emitterType", 0),
          integer("maxParticles", maxParticles),
          real("duration", -1),
          real("particleLifespan", life),
          real("startParticleSize", size),
          real("finishParticleSize", -1),
          real("startColorRed", 1),
          real("startColorGreen", 1),
          real("startColorBlue", 1),
          real("startColorAlpha", 1),
          real("finishColorRed", 1),
          real("finishColorGreen", 1),
          real("finishColorBlue", 1),
          real("finishColorAlpha", 1),
          integer("blendFuncSource", 770),
          integer("blendFuncDestination", 771)};
}

}  // namespace gd::test
