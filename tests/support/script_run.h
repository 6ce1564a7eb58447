#pragma once
// A fixture that plays a script of scripts/play/ through the built glowday program, headless,
// in a fresh temporary folder, and reads back its trace, its standard error and its
// screenshots.

#include <gtest/gtest.h>
#include <jansson.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "tests/support/common.h"

namespace game_test {

// One trace line; owned by the fixture that read it.
struct TraceLine {
  json_t* json = nullptr;
  double t() const { return json_number_value(json_object_get(json, "t")); }
  std::string str(const char* key) const {
    const char* s = json_string_value(json_object_get(json, key));
    return s ? s : "";
  }
  double num(const char* key) const { return json_number_value(json_object_get(json, key)); }
};

class ScriptRunTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (auto& l : lines) json_decref(l.json);
  }

  // Plays scripts/play/`script` with seed 1 and `extraOptions` (which may override the
  // asset tree), the game's promises checked on every frame (a broken one fails the play);
  // returns the exit status.
  // Each play starts afresh: a new writable folder, trace and shots (the same paths, so two
  // plays can be compared byte for byte).
  int playScript(const std::string& script, const std::string& extraOptions) {
    for (auto& l : lines) json_decref(l.json);
    lines.clear();
    std::error_code ec;
    for (const char* part : {"shots", "w", "trace.jsonl", "stderr.txt"})
      std::filesystem::remove_all(dir / part, ec);
    const std::string cmd = std::string(GLOWDAY_BINARY_DIR) + "/host/glowday --headless --quiet --invariants --seed 1" +
                            " --assets " + GLOWDAY_ASSET_DIR + " " + extraOptions + " --script " +
                            GLOWDAY_SOURCE_DIR + "/scripts/play/" + script + " --shots " +
                            (dir / "shots").string() + " --trace " + (dir / "trace.jsonl").string() +
                            " --writable " + (dir / "w").string() + " 2>" + (dir / "stderr.txt").string();
    const int status = std::system(cmd.c_str());
    std::ifstream in(dir / "trace.jsonl");
    for (std::string text; std::getline(in, text);) {
      json_error_t err;
      if (json_t* j = json_loads(text.c_str(), 0, &err)) lines.push_back({j});
    }
    return status;
  }
  std::vector<TraceLine> events(const std::string& ev) const {
    std::vector<TraceLine> out;
    for (const TraceLine& l : lines) {
      if (l.str("ev") == ev) out.push_back(l);
    }
    return out;
  }
  std::string stderrText() const {
    std::ifstream in(dir / "stderr.txt");
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  // The trace or a screenshot as the file holds it ("" when there is none).
  std::string fileText(const std::string& relative) const {
    std::ifstream in(dir / relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  std::optional<gd::Image> shot(const std::string& name) const {
    return gd::Image::loadPng((dir / "shots" / name).string());
  }

  gd::test::ScratchDir scratch_;
  std::filesystem::path dir{scratch_.path()};
  std::vector<TraceLine> lines;
};

}  // namespace game_test
