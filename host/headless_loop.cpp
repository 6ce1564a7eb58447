// The headless loop: frames of exactly 1/30 s of game time, one after another as fast as the
// machine allows, with a progress line on standard error now and then.

#include <chrono>
#include <cstdio>

#include "engine/platform/director.h"
#include "host/host.h"
#include "host/host_config.h"
#include "host/host_run.h"

namespace gd::host {

void Host::runHeadless() {
  while (!shouldStop()) {
    if (frame()) reportProgress();
  }
}

void Host::reportProgress() {
  if (options_.quiet) return;
  RunState& s = *state_;
  const Director& director = Director::shared();
  auto wall = RunState::Clock::now();
  if (std::chrono::duration<double>(wall - s.lastProgress).count() < config::kProgressInterval) return;
  s.lastProgress = wall;
  double elapsed = std::chrono::duration<double>(wall - s.started).count();
  std::fprintf(stderr, "glowday: %.1f s of game time, %llu frames, %.0f frames/s\n", director.gameTime(),
               static_cast<unsigned long long>(director.frameCount()),
               elapsed > 0 ? static_cast<double>(director.frameCount()) / elapsed : 0.0);
}

}  // namespace gd::host
