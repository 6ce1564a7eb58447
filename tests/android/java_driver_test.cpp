// The game through JNI: the Java part's headless driver (android/java) plays the day script
// through libglowday.so under -Xcheck:jni, and glowday --headless plays it too; the two traces
// hold the same events at the same times, the Java part's and the hosts' own log lines aside.
// The script is led by a reply carrying astral-plane and accented text, and both runs write in
// a folder with accents, so non-ASCII text crosses JNI both ways in the comparison. Then checks
// written in Java (tests/android/java): the bridge's JNI side alone, the Java part's savePhoto,
// and the library's background and foreground.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/common.h"

namespace {

namespace fs = std::filesystem;
using gd::test::readFile;

int run(const std::string& cmd) { return gd::test::exitStatus(std::system(cmd.c_str())); }

// What a JVM run printed that -Xcheck:jni (or the JVM) warns about.
std::vector<std::string> jniWarnings(const std::string& output) {
  std::vector<std::string> out;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.find("WARNING") != std::string::npos || line.find("FATAL ERROR") != std::string::npos)
      out.push_back(line);
  }
  return out;
}

// The trace's lines with the writable folder written as <w>, the programs' own log lines left out.
std::vector<std::string> comparable(const fs::path& trace, const std::string& writable) {
  static const std::regex own(R"re("ev":"log","msg":"\[(host|jni|java)\] )re");
  std::vector<std::string> out;
  std::istringstream in(readFile(trace));
  for (std::string line; std::getline(in, line);) {
    if (std::regex_search(line, own)) continue;
    for (size_t at; (at = line.find(writable)) != std::string::npos;)
      line.replace(at, writable.size(), "<w>/");
    out.push_back(line);
  }
  return out;
}

// A reply no selector takes (so the game is unchanged by it), in text beyond ASCII and the BMP.
constexpr const char* kUnicodeReply =
    R"(java {"calling_method_name":"promoTitle","calling_method_params":{"title":"Glowday )"
    "\xF0\x9F\x8C\x9F Caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x91\xA7\xF0\x9F\x8F\xBD\"}}";

// Plays the same run (`common`: seed, script and other options) in the native host and through
// the Java driver under -Xcheck:jni into `dir`, and expects no JNI warning and the same trace
// (the writable folders' names aside). The driver's writable folder is `javaW`.
void expectTheSameRun(const fs::path& dir, const std::string& common, const std::string& javaW,
                      size_t minLines) {
  const std::string nativeW = (dir / "native-\xC3\xA9t\xC3\xA9/").string();
  ASSERT_EQ(
      run(std::string(GLOWDAY_BINARY_DIR) + "/host/glowday --headless --quiet --assets " + GLOWDAY_ASSET_DIR +
          common + " --writable '" + nativeW + "' --shots " + (dir / "ns").string() + " --trace " +
          (dir / "native.jsonl").string() + " 2>" + (dir / "native.err").string()),
      0)
      << readFile(dir / "native.err");
  ASSERT_EQ(run(std::string(GLOWDAY_JVM_ENV) + " JAVA_OPTS=-Xcheck:jni " + GLOWDAY_JAVA_DRIVER + common +
                " --writable '" + javaW + "' --shots " + (dir / "js").string() + " --trace " +
                (dir / "java.jsonl").string() + " >" + (dir / "java.out").string() + " 2>" +
                (dir / "java.err").string()),
            0)
      << readFile(dir / "java.err");
  const std::string jvmOutput = readFile(dir / "java.out") + readFile(dir / "java.err");
  EXPECT_EQ(jniWarnings(jvmOutput), std::vector<std::string>{});

  const std::vector<std::string> native = comparable(dir / "native.jsonl", nativeW);
  const std::vector<std::string> java = comparable(dir / "java.jsonl", javaW);
  ASSERT_GT(native.size(), minLines);
  // The first difference, with its line, rather than thousands of lines.
  for (size_t i = 0; i < std::min(native.size(), java.size()); ++i) {
    ASSERT_EQ(java[i], native[i]) << "line " << i + 1 << " of the compared traces";
  }
  EXPECT_EQ(java.size(), native.size());
}

TEST(JavaDriver, PlaysTheDayThroughJniWithTheTraceOfTheNativeHost) {
  const gd::test::ScratchDir scratch;
  const fs::path dir = scratch.path();
  {
    std::ofstream script(dir / "day.script", std::ios::binary);
    script << kUnicodeReply << "\n" << readFile(fs::path(GLOWDAY_SOURCE_DIR) / "scripts/play/day.script");
  }
  const std::string javaW = (dir / "java-caf\xC3\xA9/").string();
  expectTheSameRun(dir, " --seed 1 --promo-host none --draw shots --script " + (dir / "day.script").string(),
                   javaW, 4000);
  if (HasFatalFailure()) return;

  // The reply arrived byte for byte; the day reached the photo scene; its picture went to the
  // accented folder (the capture events name it too, matched above).
  EXPECT_NE(readFile(dir / "java.jsonl")
                .find(std::string("\"recv\",\"json\":") + "\"{\\\"calling_method_name\\\":" +
                      "\\\"promoTitle\\\",\\\"calling_method_params\\\":{\\\"title\\\":" +
                      "\\\"Glowday \xF0\x9F\x8C\x9F Caf\xC3\xA9"),
            std::string::npos);
  EXPECT_NE(readFile(dir / "java.jsonl").find(R"("ev":"scene","name":"GamePlaySceneSnapShot")"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(fs::path(javaW) / "GalleryImageName.png"));
  EXPECT_TRUE(fs::exists(dir / "js" / "d10_25_photo_scene.png"));
}

// A monkey's play with a second finger down during rubs ("down 2", "up 2"): the driver hands
// each finger to the game as its own touch, as the native host does.
TEST(JavaDriver, PlaysEveryFingerOfAScriptAsItsOwnTouch) {
  const gd::test::ScratchDir scratch;
  const fs::path dir = scratch.path();
  const std::string script =
      (fs::path(GLOWDAY_SOURCE_DIR) / "tests/host/regressions/level3_step_under_popup.script").string();
  ASSERT_NE(readFile(script).find("\ndown 2 "), std::string::npos);
  expectTheSameRun(dir, " --seed 185 --until 260 --promo-host none --draw shots --script " + script,
                   (dir / "java/").string(), 500);
}

// Runs a check class of the test jar under -Xcheck:jni with `args`; its exit status, and
// everything it printed in `output`.
int runCheck(const std::string& mainClass, const std::string& args, std::string& output) {
  const gd::test::ScratchDir scratch;
  const fs::path out = scratch / "check.txt";
  const int status =
      run(std::string(GLOWDAY_JVM_ENV) + " " + GLOWDAY_JAVA +
          " -Xcheck:jni -Djava.library.path=" + GLOWDAY_CHECK_LIB_DIR + " -cp " + GLOWDAY_CHECK_CLASSPATH +
          " net.qubo.Glowday." + mainClass + " " + args + " >" + out.string() + " 2>&1");
  output = readFile(out);
  return status;
}

TEST(BridgeCheck, CrossesJniBothWaysFromEveryThreadWithoutAWarning) {
  std::string output;
  EXPECT_EQ(runCheck("BridgeCheck", "", output), 0) << output;
  EXPECT_NE(output.find("bridge check: ok"), std::string::npos) << output;
  // The exception the receiver threw was cleared and logged.
  const std::string logged =
      "[jni] the Java part threw in onMessage: java.lang.IllegalStateException: thrown on purpose";
  EXPECT_NE(output.find(logged), std::string::npos) << output;
  EXPECT_EQ(jniWarnings(output), std::vector<std::string>{});
}

TEST(JavaPartCheck, SavesThePictureToTheGalleryUnderTheNextFreeName) {
  const gd::test::ScratchDir writable;
  std::string output;
  EXPECT_EQ(runCheck("JavaPartCheck", writable.path(), output), 0) << output;
  EXPECT_NE(output.find("java part check: ok"), std::string::npos) << output;
}

TEST(LifecycleCheck, TheBackgroundStopsFramesUntilTheForegroundAndCallsOutOfOrderThrow) {
  const gd::test::ScratchDir scratch;
  std::string output;
  EXPECT_EQ(runCheck("LifecycleCheck", std::string(GLOWDAY_ASSET_DIR) + " " + scratch.path(), output), 0)
      << output;
  EXPECT_NE(output.find("lifecycle check: ok"), std::string::npos) << output;
  EXPECT_EQ(jniWarnings(output), std::vector<std::string>{});
}

}  // namespace
