// The relaunch check (scripts/relaunch-check) in a few rounds: the guided monkey is killed
// at a random moment and the game, launched again on the same writable folder, reaches the
// level map and enters a level with every promise kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/common.h"

namespace gd::host {
namespace {

namespace fs = std::filesystem;

class RelaunchCheckTest : public ::testing::Test {
 protected:
  // Runs the check with `args`; its exit status, and its output in `text`.
  int check(const std::string& args) {
    const fs::path out = dir / "out.txt";
    const std::string cmd = std::string(GLOWDAY_SOURCE_DIR) + "/scripts/relaunch-check " + args + " --dir " +
                            (dir / "rounds").string() + " >" + out.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    text = test::readFile(out);
    return test::exitStatus(status);
  }
  test::ScratchDir scratch;
  const fs::path dir = scratch.path();
  std::string text;
};

TEST_F(RelaunchCheckTest, AKilledRunRelaunchesToTheMapAndALevel) {
  EXPECT_EQ(check("--runs 3 --seed 7 --glowday " + std::string(GLOWDAY_BINARY_DIR) + "/host/glowday"), 0) << text;
  EXPECT_NE(text.find("relaunch-check: 3 rounds, 0 failed"), std::string::npos) << text;
  EXPECT_NE(text.find("round 3: seed 9 killed after "), std::string::npos) << text;
}

TEST_F(RelaunchCheckTest, ARelaunchThatCannotReachTheMapFails) {
  // A program that starts and reaches nothing: every relaunch fails, and says where to look.
  const fs::path fake = dir / "fake";
  {
    std::FILE* f = std::fopen(fake.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("#!/bin/sh\nsleep 1\n", f);
    std::fclose(f);
  }
  fs::permissions(fake, fs::perms::owner_all);
  EXPECT_EQ(check("--runs 1 --max-kill 0.2 --glowday " + fake.string()), 1) << text;
  EXPECT_NE(text.find("relaunch FAILED"), std::string::npos) << text;
  EXPECT_NE(text.find("1 rounds, 1 failed"), std::string::npos) << text;
}

}  // namespace
}  // namespace gd::host
