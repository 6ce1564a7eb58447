#pragma once
// Shared by the timeline tests: one headless GL context for sprite pictures and frames of the
// action manager, with the common captures of log lines and trace events and the built asset
// tree.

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
#include "tests/support/asset_tree.h"
#include "tests/support/common.h"

namespace gd::test {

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
