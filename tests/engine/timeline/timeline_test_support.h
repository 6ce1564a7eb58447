#pragma once
// Shared by the timeline tests: captured log lines and trace events, the built asset tree
// behind the game's six search paths, and one headless GL context for sprite pictures.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/action_manager.h"
#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/system/file_utils.h"
#include "engine/render/headless_context.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"

namespace gd::test {

/// Collects log lines and trace events while alive; silences standard error.
class Capture {
 public:
  Capture() {
    setLogToStderr(false);
    setLogSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    trace::setSink([this](const trace::Event& e) { events.push_back(e); });
  }
  ~Capture() {
    setLogSink({});
    trace::setSink({});
    setLogToStderr(true);
  }
  /// Lines that contain `part`.
  int count(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;
  std::vector<trace::Event> events;
};

inline const trace::Value* field(const trace::Event& e, const std::string& name) {
  for (const auto& [k, v] : e.fields)
    if (k == name) return &v;
  return nullptr;
}

/// The run-time asset tree with the search paths in the game's order.
inline void useAssetTree() {
  auto& fu = FileUtils::shared();
  fu.reset();
  fu.setDefaultRoot(GLOWDAY_ASSET_DIR);
  for (const char* p : {"Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"})
    fu.addSearchPath(p);
}

/// One context for the whole test program. It is never torn down: that would unload the GL
/// driver, and the leak checker could then no longer tell the driver's leftovers from ours.
inline HeadlessContext* glContext() {
  static HeadlessContext* ctx = HeadlessContext::create({64, 64}).release();
  return ctx;
}

/// Steps the action manager by `frames` engine frames of 1/30 s.
inline void runFrames(int frames) {
  for (int i = 0; i < frames; ++i) ActionManager::shared().update(config::kFrameInterval);
}

}  // namespace gd::test
