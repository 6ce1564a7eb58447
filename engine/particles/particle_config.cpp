/*
 * Reads a particle property list into plain values and, as a separate step, turns its embedded
 * picture text into PNG bytes. Parsing starts from a default ParticleConfig and lets a Reader
 * overwrite the fields whose keys hold usable values, so one bad key is noted without refusing the
 * file. Only an unreadable list or a root that is not a dict fails the parse. The picture stays as
 * text in the config until decodeEmbeddedImage is called on it.
 */
#include "engine/particles/particle_config.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/config.h"
#include "engine/particles/plist.h"

namespace gd {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The size test comes first so that memcmp does not read past a short input.
bool isPng(std::string_view b) { return b.size() >= 8 && std::memcmp(b.data(), kPngSignature, 8) == 0; }

// Inflates gzip or zlib data (detected from the header); nullopt on error or when the
// output would pass `limit` bytes.
std::optional<std::string> inflateBytes(std::string_view in, size_t limit) {
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;  // 32: detect gzip or zlib
  std::string out;
  char buf[16384];
  // zlib's input pointer is not const, but inflate only reads through it.
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    out.append(buf, sizeof buf - zs.avail_out);
    // Checked after each 16384-byte piece, so a small input that expands enormously is stopped at
    // most one piece past the limit. Output of exactly `limit` bytes is accepted.
    if (out.size() > limit) {
      rc = Z_MEM_ERROR;
      break;
    }
    // Room left in buf means zlib has nothing more to give, so with no input left the stream was
    // cut short. If buf came out full, more output may be waiting and the loop goes round again.
    if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
      rc = Z_DATA_ERROR;  // input ended inside the stream
      break;
    }
  }
  inflateEnd(&zs);
  // The error codes set above only need to differ from Z_STREAM_END. Breaking out of the loop
  // rather than returning lets inflateEnd free zlib's state on failure too.
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

// Reads typed keys out of the root dictionary, noting keys that hold unusable values.
class Reader {
 public:
  // Both arguments are held by reference and must outlive the Reader.
  Reader(const PlistValue::Dict& d, std::vector<std::string>& bad) : d_(d), bad_(bad) {}

  void num(const char* key, float& out) {
    auto it = d_.find(key);
    if (it == d_.end()) return;
    auto v = it->second.asNumber();
    // On a missing or unusable key `out` keeps what the caller put there, which is how defaults
    // survive. The 1e9 bound also keeps later casts to a 32-bit int in range.
    if (!v || std::fabs(*v) > 1e9) {
      bad_.push_back(key);
      return;
    }
    out = static_cast<float>(*v);
  }
  void nonNegative(const char* key, float& out) {
    num(key, out);
    // A negative value becomes 0 without being noted as a bad key.
    out = std::max(out, 0.0f);
  }
  void str(const char* key, std::string& out) {
    auto it = d_.find(key);
    if (it == d_.end()) return;
    auto v = it->second.asString();
    if (!v) {
      bad_.push_back(key);
      return;
    }
    out = *v;
  }
  bool has(const char* key) const { return d_.count(key) > 0; }

 private:
  const PlistValue::Dict& d_;
  std::vector<std::string>& bad_;
};

bool isBlendFactor(float f) {
  // Only whole numbers can name a blend factor: 770 (GL_SRC_ALPHA) passes, 770.5 fails here, and 2
  // fails below because it lies between the GL ranges.
  if (f != std::floor(f)) return false;
  int v = static_cast<int>(f);
  return v == GL_ZERO || v == GL_ONE || (v >= GL_SRC_COLOR && v <= GL_SRC_ALPHA_SATURATE) ||
         (v >= GL_CONSTANT_COLOR && v <= GL_ONE_MINUS_CONSTANT_ALPHA);
}

}  // namespace

float ParticleConfig::emissionRate() const {
  // At this rate the births during one lifetime just fill the system: 100 particles living 2
  // seconds give 50 per second. lifeVar is not taken into account.
  return life > 0 && maxParticles > 0 ? static_cast<float>(maxParticles) / life : 0.0f;
}

ParticleConfigResult parseParticleConfig(std::string_view xml) {
  ParticleConfigResult res;
  PlistResult pl = parsePlist(xml);
  if (!pl.root) {
    res.error = pl.error;
    return res;
  }
  const PlistValue::Dict* dict = pl.root->asDict();
  if (!dict) {
    res.error = "the root of the property list is not a dict";
    return res;
  }
  ParticleConfig c;
  Reader r(*dict, res.badKeys);

  // Starting at 0 makes a missing key mean gravity mode. A number such as 2 is noted as bad and
  // leaves the mode at Gravity.
  float mode = 0;
  r.num("emitterType", mode);
  if (mode == 1) {
    c.mode = EmitterMode::Radius;
  } else if (mode != 0) {
    res.badKeys.push_back("emitterType");
  }
  float posType = 0;
  r.num("positionType", posType);
  // Other numbers leave the type at Free and, unlike emitterType, are not noted.
  if (posType == 1) c.positionType = ParticlePositionType::Relative;
  if (posType == 2) c.positionType = ParticlePositionType::Grouped;

  float maxParticles = 0;
  r.num("maxParticles", maxParticles);
  // Clamped while still a float, then cut to a whole number: 12.9 gives 12, and a negative count
  // gives 0.
  c.maxParticles = static_cast<int>(std::clamp(maxParticles, 0.0f, float(config::kParticleMaxPerSystem)));
  r.num("duration", c.duration);
  // Any negative duration, -5 for example, becomes the one value that stands for endless emission.
  if (c.duration < 0) c.duration = ParticleConfig::kDurationInfinity;
  r.nonNegative("particleLifespan", c.life);
  r.num("particleLifespanVariance", c.lifeVar);
  r.num("angle", c.angle);
  r.num("angleVariance", c.angleVar);
  r.nonNegative("startParticleSize", c.startSize);
  r.num("startParticleSizeVariance", c.startSizeVar);
  r.num("finishParticleSize", c.endSize);
  // A negative end size has a meaning, so it is not clipped to 0 as the start size is.
  if (c.endSize < 0) c.endSize = ParticleConfig::kSizeSameAsStart;
  r.num("finishParticleSizeVariance", c.endSizeVar);
  r.num("rotationStart", c.startSpin);
  r.num("rotationStartVariance", c.startSpinVar);
  r.num("rotationEnd", c.endSpin);
  r.num("rotationEndVariance", c.endSpinVar);

  struct ColorKeys {
    const char* prefix;
    Color4F* color;
  };
  // The pointers lead into c, so the colours must be filled in before c is moved into the result.
  const ColorKeys colors[] = {{"startColor", &c.startColor},
                              {"startColorVariance", &c.startColorVar},
                              {"finishColor", &c.endColor},
                              {"finishColorVariance", &c.endColorVar}};
  for (const ColorKeys& ck : colors) {
    // Variance keys are spelled "startColorVarianceRed"; the colours "startColorRed".
    std::string p = ck.prefix;
    r.num((p + "Red").c_str(), ck.color->r);
    r.num((p + "Green").c_str(), ck.color->g);
    r.num((p + "Blue").c_str(), ck.color->b);
    r.num((p + "Alpha").c_str(), ck.color->a);
  }

  r.num("sourcePositionx", c.sourcePosition.x);
  r.num("sourcePositiony", c.sourcePosition.y);
  r.num("sourcePositionVariancex", c.sourcePositionVar.x);
  r.num("sourcePositionVariancey", c.sourcePositionVar.y);

  r.num("gravityx", c.gravity.x);
  r.num("gravityy", c.gravity.y);
  r.num("speed", c.speed);
  r.num("speedVariance", c.speedVar);
  r.num("radialAcceleration", c.radialAccel);
  r.num("radialAccelVariance", c.radialAccelVar);
  // The longer spelling is read only when the shorter key is absent. A shorter key with an
  // unusable value is noted and does not fall back to the longer one.
  if (!r.has("radialAccelVariance")) r.num("radialAccelerationVariance", c.radialAccelVar);
  r.num("tangentialAcceleration", c.tangentialAccel);
  r.num("tangentialAccelVariance", c.tangentialAccelVar);
  if (!r.has("tangentialAccelVariance")) r.num("tangentialAccelerationVariance", c.tangentialAccelVar);

  r.num("maxRadius", c.maxRadius);
  r.num("maxRadiusVariance", c.maxRadiusVar);
  r.num("minRadius", c.minRadius);
  r.num("minRadiusVariance", c.minRadiusVar);
  r.num("rotatePerSecond", c.rotatePerSecond);
  r.num("rotatePerSecondVariance", c.rotatePerSecondVar);

  float rotationIsDir = 0, yFlip = 1;
  r.num("rotationIsDir", rotationIsDir);
  c.rotationIsDir = rotationIsDir != 0;
  r.num("yCoordFlipped", yFlip);
  c.flipTextureY = yFlip == -1;

  // Starting from the defaults means that a value num() cannot read leaves the default factor in
  // place, with the key already noted there.
  float src = static_cast<float>(c.blend.src), dst = static_cast<float>(c.blend.dst);
  if (r.has("blendFuncSource")) {
    r.num("blendFuncSource", src);
    if (isBlendFactor(src)) {
      c.blend.src = static_cast<GLenum>(src);
    } else {
      res.badKeys.push_back("blendFuncSource");
    }
  }
  if (r.has("blendFuncDestination")) {
    r.num("blendFuncDestination", dst);
    if (isBlendFactor(dst)) {
      c.blend.dst = static_cast<GLenum>(dst);
    } else {
      res.badKeys.push_back("blendFuncDestination");
    }
  }

  r.str("textureFileName", c.textureFileName);
  r.str("textureImageData", c.textureImageData);
  // Remove duplicates a key may have left (a bad number noted twice, for example).
  std::sort(res.badKeys.begin(), res.badKeys.end());
  // unique() removes only neighbouring equals, hence the sort, which also leaves badKeys in
  // alphabetical order rather than reading order.
  res.badKeys.erase(std::unique(res.badKeys.begin(), res.badKeys.end()), res.badKeys.end());
  // config is set only here, so an empty one always means refusal; a filled one may still come
  // with bad keys.
  res.config = std::move(c);
  return res;
}

std::optional<std::string> decodeEmbeddedImage(std::string_view text) {
  auto raw = decodeBase64(text);
  if (!raw || raw->empty()) return std::nullopt;
  // A plain PNG is returned as decoded, without going through zlib.
  if (isPng(*raw)) return raw;
  auto inflated = inflateBytes(*raw, static_cast<size_t>(config::kParticleMaxImageBytes));
  // Inflated data must begin with the PNG signature too. Nothing after those 8 bytes is examined,
  // so a damaged picture can still be returned.
  if (!inflated || !isPng(*inflated)) return std::nullopt;
  return inflated;
}

}  // namespace gd
