/*
 * Checks the path from particle file bytes to a running emitter, from the plist reader through the
 * typed configuration and the embedded picture to a ParticleSystem. The rule throughout is that
 * bad input never stops the caller: an unusable value falls back and is named, and an unreadable
 * file gives an empty system and a log line. Most tests build their plists from fixture helpers,
 * and those that load files do so from a scratch directory set as the shared FileUtils root. The
 * last file-based test feeds randomly damaged files through the same path.
 */
#include "engine/particles/particle_config.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/base/config.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/plist.h"
#include "engine/system/file_utils.h"
#include "tests/engine/media/particle_fixtures.h"
#include "tests/engine/platform/test_support.h"

namespace gd {
namespace {

using test::integer;
using test::real;
using test::text;

// Each value is different from its neighbours where possible, so a key stored in the wrong field
// shows up as a mismatch. A new key should be added both to this list and to the checks below.
TEST(ParticleConfigTest, ReadsEveryKeyThatParticleEditorsWrite) {
  std::vector<test::PlistEntry> e = {integer("emitterType", 1),
                                     integer("maxParticles", 120),
                                     real("duration", 2.5),
                                     real("particleLifespan", 1.25),
                                     real("particleLifespanVariance", 0.25),
                                     real("angle", 45),
                                     real("angleVariance", 10),
                                     real("speed", 200),
                                     real("speedVariance", 20),
                                     real("gravityx", 3),
                                     real("gravityy", -50),
                                     real("radialAcceleration", 7),
                                     real("radialAccelVariance", 8),
                                     real("tangentialAcceleration", 9),
                                     real("tangentialAccelVariance", 11),
                                     real("startParticleSize", 32),
                                     real("startParticleSizeVariance", 4),
                                     real("finishParticleSize", 2),
                                     real("finishParticleSizeVariance", 1),
                                     real("rotationStart", 15),
                                     real("rotationStartVariance", 5),
                                     real("rotationEnd", 90),
                                     real("rotationEndVariance", 6),
                                     real("startColorRed", 0.1),
                                     real("startColorGreen", 0.2),
                                     real("startColorBlue", 0.3),
                                     real("startColorAlpha", 0.4),
                                     real("startColorVarianceRed", 0.01),
                                     real("startColorVarianceGreen", 0.02),
                                     real("startColorVarianceBlue", 0.03),
                                     real("startColorVarianceAlpha", 0.04),
                                     real("finishColorRed", 0.5),
                                     real("finishColorGreen", 0.6),
                                     real("finishColorBlue", 0.7),
                                     real("finishColorAlpha", 0.8),
                                     real("finishColorVarianceRed", 0.05),
                                     real("finishColorVarianceGreen", 0.06),
                                     real("finishColorVarianceBlue", 0.07),
                                     real("finishColorVarianceAlpha", 0.08),
                                     real("sourcePositionx", 160),
                                     real("sourcePositiony", 240),
                                     real("sourcePositionVariancex", 12),
                                     real("sourcePositionVariancey", 13),
                                     real("maxRadius", 100),
                                     real("maxRadiusVariance", 14),
                                     real("minRadius", 5),
                                     real("minRadiusVariance", 2),
                                     real("rotatePerSecond", 30),
                                     real("rotatePerSecondVariance", 3),
                                     integer("blendFuncSource", 1),
                                     integer("blendFuncDestination", 771),
                                     text("textureFileName", "spark.png"),
                                     text("textureImageData", "AAAA"),
                                     integer("rotationIsDir", 1),
                                     integer("yCoordFlipped", -1)};
  ParticleConfigResult r = parseParticleConfig(test::plistXml(e));
  ASSERT_TRUE(r.config) << r.error;
  // An empty list shows that each key above was not only read but also accepted with its type and
  // range.
  EXPECT_TRUE(r.badKeys.empty());
  const ParticleConfig& c = *r.config;
  EXPECT_EQ(c.mode, EmitterMode::Radius);
  EXPECT_EQ(c.maxParticles, 120);
  EXPECT_FLOAT_EQ(c.duration, 2.5f);
  EXPECT_FLOAT_EQ(c.life, 1.25f);
  EXPECT_FLOAT_EQ(c.lifeVar, 0.25f);
  // The rate is not in the file but derived from it: 120 particles over a life of 1.25 seconds
  // gives 96 per second, which keeps the emitter just about full.
  EXPECT_FLOAT_EQ(c.emissionRate(), 120 / 1.25f);
  EXPECT_FLOAT_EQ(c.angle, 45);
  EXPECT_FLOAT_EQ(c.angleVar, 10);
  EXPECT_FLOAT_EQ(c.speed, 200);
  EXPECT_FLOAT_EQ(c.speedVar, 20);
  EXPECT_EQ(c.gravity, Vec2(3, -50));
  EXPECT_FLOAT_EQ(c.radialAccel, 7);
  EXPECT_FLOAT_EQ(c.radialAccelVar, 8);
  EXPECT_FLOAT_EQ(c.tangentialAccel, 9);
  EXPECT_FLOAT_EQ(c.tangentialAccelVar, 11);
  EXPECT_FLOAT_EQ(c.startSize, 32);
  EXPECT_FLOAT_EQ(c.startSizeVar, 4);
  EXPECT_FLOAT_EQ(c.endSize, 2);
  EXPECT_FLOAT_EQ(c.endSizeVar, 1);
  EXPECT_FLOAT_EQ(c.startSpin, 15);
  EXPECT_FLOAT_EQ(c.startSpinVar, 5);
  EXPECT_FLOAT_EQ(c.endSpin, 90);
  EXPECT_FLOAT_EQ(c.endSpinVar, 6);
  EXPECT_EQ(c.startColor, (Color4F{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(c.startColorVar, (Color4F{0.01f, 0.02f, 0.03f, 0.04f}));
  EXPECT_EQ(c.endColor, (Color4F{0.5f, 0.6f, 0.7f, 0.8f}));
  EXPECT_EQ(c.endColorVar, (Color4F{0.05f, 0.06f, 0.07f, 0.08f}));
  EXPECT_EQ(c.sourcePosition, Vec2(160, 240));
  EXPECT_EQ(c.sourcePositionVar, Vec2(12, 13));
  EXPECT_FLOAT_EQ(c.maxRadius, 100);
  EXPECT_FLOAT_EQ(c.maxRadiusVar, 14);
  EXPECT_FLOAT_EQ(c.minRadius, 5);
  EXPECT_FLOAT_EQ(c.minRadiusVar, 2);
  EXPECT_FLOAT_EQ(c.rotatePerSecond, 30);
  EXPECT_FLOAT_EQ(c.rotatePerSecondVar, 3);
  // The file holds raw OpenGL enum values: 1 is GL_ONE and 771 is GL_ONE_MINUS_SRC_ALPHA.
  EXPECT_EQ(c.blend, (BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
  EXPECT_EQ(c.textureFileName, "spark.png");
  EXPECT_EQ(c.textureImageData, "AAAA");
  EXPECT_TRUE(c.rotationIsDir);
  // The file's -1 turns into a plain flag that asks for the texture to be flipped.
  EXPECT_TRUE(c.flipTextureY);
}

// Separates three outcomes. Text that is no number and unknown enum values are named in badKeys
// and leave the default; a negative life is corrected silently; numbers in strings and booleans
// are simply converted.
TEST(ParticleConfigTest, MissingKeysKeepDefaultsAndUnusableValuesAreNamed) {
  ParticleConfigResult r = parseParticleConfig(test::plistXml({text("maxParticles", "lots"),
                                                               real("particleLifespan", -3),
                                                               integer("blendFuncSource", 12345),
                                                               real("finishParticleSize", -1),
                                                               text("angle", " 30 "),
                                                               integer("emitterType", 7),
                                                               {"speed", "true", ""}}));
  ASSERT_TRUE(r.config) << r.error;
  const ParticleConfig& c = *r.config;
  // The names come in alphabetical order, not in the order of the file, where maxParticles is
  // first.
  EXPECT_EQ(r.badKeys, (std::vector<std::string>{"blendFuncSource", "emitterType", "maxParticles"}));
  EXPECT_EQ(c.maxParticles, 0);
  EXPECT_FLOAT_EQ(c.life, 0) << "a negative life is clipped";
  // With a life of 0 the rate must be 0 too; dividing by it would give NaN or infinity and upset
  // the emission.
  EXPECT_FLOAT_EQ(c.emissionRate(), 0);
  // One unusable factor is enough to keep the additive default, since the destination factor is
  // missing here as well.
  EXPECT_EQ(c.blend, BlendFunc::kAdditive);
  // -1 is a legal value for the final size and means "keep the start size", which is why it is
  // neither clipped nor listed as bad.
  EXPECT_EQ(c.endSize, ParticleConfig::kSizeSameAsStart);
  EXPECT_FLOAT_EQ(c.angle, 30) << "numbers written as strings are read";
  EXPECT_FLOAT_EQ(c.speed, 1) << "booleans read as 0 / 1";
  EXPECT_EQ(c.mode, EmitterMode::Gravity);
  // The duration key is absent, and an emitter without one runs until it is stopped.
  EXPECT_EQ(c.duration, ParticleConfig::kDurationInfinity);

  // A count of fifty million is capped instead of rejected, so a damaged or careless file cannot
  // demand that much memory.
  auto huge = parseParticleConfig(test::plistXml({integer("maxParticles", 50000000)}));
  ASSERT_TRUE(huge.config);
  EXPECT_EQ(huge.config->maxParticles, config::kParticleMaxPerSystem);
}

// The decoder has to tell the three encodings apart by their content, as the plist does not say
// which was used. The failing rows each stop at a different stage: the base64 text, the inflating,
// the check that the result is a picture, or the size limit.
TEST(ParticleConfigTest, EmbeddedPicturesDecodeFromGzipZlibOrPlainPng) {
  // The expected output is the PNG file itself, byte for byte, and not its decoded pixels.
  std::string png = test::solidPng(4, 2, {255, 0, 0, 255});
  ASSERT_FALSE(png.empty());
  struct Case {
    const char* name;
    std::string text;
    bool ok;
  } cases[] = {
      {"gzip", test::base64(test::compress(png, true)), true},
      {"zlib", test::base64(test::compress(png, false)), true},
      {"plain", test::base64(png), true},
      {"wrapped lines",
       [&] {
         std::string t = test::base64(test::compress(png));
         // The step is 61 because each inserted line break shifts the rest by one: breaks land at
         // 60, 121 and 182, leaving 60 characters per line.
         for (size_t i = 60; i < t.size(); i += 61) t.insert(i, "\n");
         return t;
       }(),
       true},
      {"not base64", "@@@@", false},
      {"empty", "", false},
      {"gzip of text", test::base64(test::compress("hello, not a picture")), false},
      {"truncated gzip", test::base64(test::compress(png).substr(0, 20)), false},
      {"bytes after padding", test::base64(png) + "=AAAA", false},
      {"too large when inflated",
       test::base64(test::compress(std::string("\x89PNG\r\n\x1a\n") +
                                   std::string(size_t(config::kParticleMaxImageBytes), 'x'))),
       false},
  };
  // The oversized row starts with a real PNG signature, so it can only fail for its size: 8
  // signature bytes plus the full limit is 8 too many. Its repeated letter compresses to very
  // little, so the limit must apply to the inflated data and not to the input.
  for (const Case& c : cases) {
    auto out = decodeEmbeddedImage(c.text);
    EXPECT_EQ(out.has_value(), c.ok) << c.name;
    // EXPECT_EQ lets the test go on after a failure, so out is checked again before it is
    // dereferenced.
    if (c.ok && out) {
      EXPECT_EQ(*out, png) << c.name;
    }
  }
}

// Gives each test an empty directory as the file root. The root is cleared again afterwards,
// because the directory belongs to the fixture and FileUtils does not.
class ParticleFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::shared().reset();
    FileUtils::shared().setDefaultRoot(dir.path());
  }
  void TearDown() override { FileUtils::shared().reset(); }
  test::ScratchDir dir;
  test::LogCapture logs;
};

// The named texture is missing on purpose. The 4 by 2 size can then only come from the embedded
// picture, and falling back to it is normal enough that nothing is logged.
TEST_F(ParticleFileTest, ASystemTakesItsPictureFromTheEmbeddedDataWhenTheFileIsNotThere) {
  auto entries = test::stillEmitter(10, 1.0);
  entries.push_back(text("textureFileName", "absent.png"));
  entries.push_back(
      text("textureImageData", test::base64(test::compress(test::solidPng(4, 2, {0, 255, 0, 255})))));
  entries.push_back(real("sourcePositionx", 160));
  entries.push_back(real("sourcePositiony", 240));
  test::writeFile(dir / "particles/spark.plist", test::plistXml(entries));

  RefPtr<ParticleSystem> ps = ParticleSystem::create("particles/spark.plist");
  ASSERT_TRUE(ps);
  EXPECT_TRUE(ps->isActive());
  EXPECT_EQ(ps->config().maxParticles, 10);
  EXPECT_EQ(ps->texturePixelSize(), (PixelSize{4, 2}));
  EXPECT_EQ(ps->position(), Vec2(160, 240)) << "the emitter starts at the file's source position";
  EXPECT_EQ(ps->fileName(), "particles/spark.plist");
  // front() is evaluated only if the check fails, that is when there is a line to show.
  EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
}

// Callers get a system in every case and never null, so a broken file costs them an effect and not
// a crash. It is inactive, has room for no particles and stays empty when updated.
TEST_F(ParticleFileTest, AMalformedOrMissingFileGivesAnEmptySystemAndOneLogLine) {
  std::string good = test::plistXml(test::stillEmitter(10, 1.0));
  struct Case {
    const char* name;
    // A std::string and not a C string, because the binary row contains a zero byte. Its length of
    // 13 is spelled out there: 8 characters of header and 5 bytes after it.
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not xml", "particles, please"},
      {"truncated", good.substr(0, good.size() / 2)},
      {"no plist element", "<dict><key>maxParticles</key><integer>5</integer></dict>"},
      {"root not a dict", "<plist><array><integer>1</integer></array></plist>"},
      {"key without value", "<plist><dict><key>maxParticles</key></dict></plist>"},
      {"bad integer", "<plist><dict><key>maxParticles</key><integer>ten</integer></dict></plist>"},
      {"binary", std::string("bplist00\xd1\x01\x02\x00\xff", 13)},
      {"deep nesting", "<plist>" +
                           [] {
                             // Every array is closed again, so this is well-formed XML and tests
                             // the depth alone. A reader that recurses once per level must cope
                             // with 200 of them or refuse.
                             std::string s;
                             for (int i = 0; i < 200; ++i) s += "<array>";
                             for (int i = 0; i < 200; ++i) s += "</array>";
                             return s;
                           }() +
                           "</plist>"},
  };
  for (const Case& c : cases) {
    // A fresh capture per row, since all rows share one file name and the counts would otherwise
    // add up.
    test::LogCapture caseLogs;
    test::writeFile(dir / "bad.plist", c.bytes);
    RefPtr<ParticleSystem> ps = ParticleSystem::create("bad.plist");
    ASSERT_TRUE(ps) << c.name;
    EXPECT_FALSE(ps->isActive()) << c.name;
    EXPECT_EQ(ps->config().maxParticles, 0) << c.name;
    // A whole second passes, enough for any emitter with a nonzero rate to show a particle.
    ps->update(1.0f);
    EXPECT_EQ(ps->particleCount(), 0u) << c.name;
    EXPECT_EQ(caseLogs.count({"particles", "bad.plist"}), 1u) << c.name;
  }

  test::LogCapture missingLogs;
  RefPtr<ParticleSystem> ps = ParticleSystem::create("nowhere.plist");
  ASSERT_TRUE(ps);
  EXPECT_EQ(ps->particleCount(), 0u);
  EXPECT_EQ(missingLogs.count({"particles", "nowhere.plist"}), 1u);
  // The missing file is reported once in total; the reader must not add a parse error for the
  // bytes it never got.
  EXPECT_EQ(missingLogs.lines().size(), 1u);
}

// Damages a valid file in 400 rounds and loads each result. Nothing is said about what a damaged
// file should give, only that there is a system, that it survives updates and that it keeps to the
// particle cap.
TEST_F(ParticleFileTest, NoByteSequenceCrashesTheReader) {
  auto entries = test::stillEmitter(10, 1.0);
  // The embedded picture is included so that edits also reach the base64, inflating and image
  // steps, not just the XML.
  entries.push_back(text("textureImageData", test::base64(test::compress(test::solidPng(4, 4, {})))));
  const std::string good = test::plistXml(entries);
  // A fixed seed makes a failure repeatable. The standard fixes the output of mt19937, and taking
  // remainders directly avoids the distribution classes, whose results differ between libraries.
  std::mt19937 rng(1234);
  for (int i = 0; i < 400; ++i) {
    std::string bytes = good;
    int edits = 1 + int(rng() % 8);
    for (int k = 0; k < edits; ++k) {
      size_t at = rng() % bytes.size();
      switch (rng() % 3) {
        case 0:
          bytes[at] = char(rng());
          break;
        case 1:
          // Erases 1 to 16 bytes; erase() stops at the end of the string, so a position near the
          // end needs no extra check.
          bytes.erase(at, 1 + rng() % 16);
          break;
        default:
          // The literal has eight characters to choose from, mostly XML punctuation, and the one
          // at index 6 is a zero byte.
          bytes.insert(at, 1, "<>/&\"=\0x"[rng() % 8]);
          break;
      }
      // Keeps the string from becoming empty, because the next edit takes a remainder by its size
      // and would divide by zero.
      if (bytes.empty()) bytes = "<";
    }
    test::writeFile(dir / "fuzz.plist", bytes);
    RefPtr<ParticleSystem> ps = ParticleSystem::create("fuzz.plist");
    ASSERT_TRUE(ps);
    for (int f = 0; f < 3; ++f) ps->update(0.1f);
    // The edits can turn maxParticles into a much larger number, so the cap is what keeps this
    // bound.
    EXPECT_LE(ps->particleCount(), size_t(config::kParticleMaxPerSystem));
  }
}

// Puts one value of each kind into an array and reads them back through the typed accessors,
// including the conversions the particle configuration builds on.
TEST(PlistTest, ReadsNestedValuesOfEveryType) {
  auto r = parsePlist(
      "<plist><dict><key>a</key><array><integer>-3</integer><real>2.5e1</real><true/><false/>"
      "<string>x &amp; y</string><data>aGk=</data><dict/></array></dict></plist>");
  ASSERT_TRUE(r.root) << r.error;
  const PlistValue::Array* a = r.root->asDict()->at("a").asArray();
  // asArray() gives a pointer that is null for any other type, so this must hold before the
  // elements are read.
  ASSERT_TRUE(a);
  ASSERT_EQ(a->size(), 7u);
  EXPECT_EQ((*a)[0].asNumber(), -3.0);
  EXPECT_EQ((*a)[1].asNumber(), 25.0);
  // A boolean also answers as a number, with true as 1, and yet keeps its own type, as the next
  // check shows.
  EXPECT_EQ((*a)[2].asNumber(), 1.0);
  EXPECT_TRUE((*a)[3].isBool());
  EXPECT_EQ((*a)[4].asString(), "x & y");
  // Data elements are base64 in the file and come out decoded: "aGk=" is "hi".
  EXPECT_EQ((*a)[5].asString(), "hi");
  EXPECT_TRUE((*a)[6].isDict());
  // Text that is not numeric gives no number at all, so a caller can tell it from a real 0.
  EXPECT_FALSE((*a)[4].asNumber());
}

}  // namespace
}  // namespace gd
