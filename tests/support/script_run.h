#pragma once
// A fixture that plays a script of scripts/play/ through the built glowday program, headless,
// in a fresh temporary folder, and reads back its trace, its standard error and its
// screenshots.

#include <gtest/gtest.h>
#include <jansson.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "tests/support/common.h"
#include "tests/support/trace_file.h"

namespace game_test {

using gd::test::TraceLine;

class ScriptRunTest : public ::testing::Test {
 protected:
  // Plays scripts/play/`script` with seed 1 and `extraOptions` (which may override the
  // asset tree), the game's promises checked on every frame (a broken one fails the play);
  // returns the exit status.
  // Each play starts afresh: a new writable folder, trace and shots (the same paths, so two
  // plays can be compared byte for byte).
  int playScript(const std::string& script, const std::string& extraOptions) {
    std::error_code ec;
    for (const char* part : {"shots", "w", "trace.jsonl", "stderr.txt"})
      std::filesystem::remove_all(dir / part, ec);
    const std::string cmd = std::string(GLOWDAY_BINARY_DIR) + "/host/glowday --headless --quiet --invariants --seed 1" +
                            " --assets " + GLOWDAY_ASSET_DIR + " " + extraOptions + " --script " +
                            GLOWDAY_SOURCE_DIR + "/scripts/play/" + script + " --shots " +
                            (dir / "shots").string() + " --trace " + (dir / "trace.jsonl").string() +
                            " --writable " + (dir / "w").string() + " 2>" + (dir / "stderr.txt").string();
    const int status = gd::test::exitStatus(std::system(cmd.c_str()));
    lines = gd::test::readTraceFile(dir / "trace.jsonl");
    return status;
  }
  std::vector<TraceLine> events(const std::string& ev) const {
    std::vector<TraceLine> out;
    for (const TraceLine& l : lines) {
      if (l.str("ev") == ev) out.push_back(l);
    }
    return out;
  }
  std::string stderrText() const { return gd::test::readFile(dir / "stderr.txt"); }
  // The trace or a screenshot as the file holds it ("" when there is none).
  std::string fileText(const std::string& relative) const { return gd::test::readFile(dir / relative); }
  std::optional<gd::Image> shot(const std::string& name) const {
    return gd::Image::loadPng((dir / "shots" / name).string());
  }

  gd::test::ScratchDir scratch_;
  std::filesystem::path dir{scratch_.path()};
  std::vector<TraceLine> lines;
};

}  // namespace game_test
