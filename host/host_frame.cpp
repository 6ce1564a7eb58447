// One frame of a run, in its order: the last frame's shots reported, network, the Java part's
// replies, the script's (or the recorded window's) input, the director's frame, the
// promises checked, then overlays, shots and showing the frame.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/director.h"
#include "host/engine_run.h"
#include "host/host.h"
#include "host/host_config.h"
#include "host/host_run.h"
#include "host/java_overlay.h"

namespace gd::host {

bool Host::shouldStop() const {
  const RunState& s = *state_;
  const Director& d = Director::shared();
  if (s.stop || d.hasEnded()) return true;
  if (options_.untilFrames > 0 && s.framesRun >= options_.untilFrames) return true;
  return options_.until >= 0 && d.gameTime() >= options_.until - kTimeSlack;
}

bool Host::frame() {
  RunState& s = *state_;
  finishShots();
  if (s.stop) return false;
  Director& director = Director::shared();
  const double now = director.gameTime();
  s.trace.setTime(now);
  if (AudioEngine::shared().update() == AudioEngine::DeviceEvent::Failed)
    std::fprintf(stderr, "glowday: no sound device found; playing without sound\n");

  int waitMs =
      options_.netWaitMs >= 0 ? options_.netWaitMs : (options_.headless ? config::kHeadlessNetWaitMs : 0);
  HttpClient::shared().pump(std::chrono::milliseconds(waitMs));
  s.java->tick(now);

  if (!playScript() || director.hasEnded()) return false;
  if (s.recordInput) playRecordedInput();

  std::optional<FrameTimer> timer;
  if (s.frameStats) timer.emplace(s.renderer.get());
  director.mainLoop(director.animationInterval());
  if (director.hasEnded()) return false;
  checkInvariants();
  if (timer) timer->updateAndDrawDone();
  showFrame(now, timer ? &*timer : nullptr);
  ++s.framesRun;
  if (options_.killAtFrame > 0 && s.framesRun >= options_.killAtFrame) {
    // As the system kills an app: nothing more runs, no file is closed, no store checkpointed.
    std::raise(SIGKILL);
  }
  return true;
}

bool Host::playScript() {
  RunState& s = *state_;
  if (s.monkey && s.script->idle()) feedMonkey();
  if (!s.script || s.scriptDone) return true;
  switch (s.script->beforeFrame()) {
    case ScriptRunner::Status::Running:
      return true;
    case ScriptRunner::Status::Failed:
      printError(s.script->error());
      logError("host", "script stopped: " + s.script->error());
      s.exitCode = kExitFailed;
      s.stop = true;
      return false;
    case ScriptRunner::Status::Quit:
      s.stop = true;
      return false;
    case ScriptRunner::Status::Done:
      if (s.monkey) return true;  // it gives more before the next frame
      s.scriptDone = true;
      // Headless, the end of the script ends the run unless a time limit was given.
      if (options_.headless && options_.until < 0) {
        s.stop = true;
        return false;
      }
      return true;
  }
  return true;
}

void Host::playRecordedInput() {
  RunState& s = *state_;
  if (!s.pendingInput.empty()) {
    RunState::Input in = s.pendingInput.front();
    s.pendingInput.pop_front();
    if (s.deliverInput) s.deliverInput(in);
  }
  s.record.frame(Director::shared().animationInterval());
}

void Host::checkInvariants() {
  RunState& s = *state_;
  if (!s.invariants) return;
  for (const std::string& line : s.invariants->afterFrame()) {
    printError(line);
    logError("host", line);
    s.exitCode = kExitFailed;
  }
}

void Host::showFrame(double frameTime, FrameTimer* timer) {
  RunState& s = *state_;
  Director& director = Director::shared();
  // Asked again after the frame, with the game time the frame filter saw.
  const bool shown = frameWanted();
  if (shown) JavaOverlay::draw(*s.java, *s.context);
  if (shown && s.inspector.isOn()) s.inspector.draw(*s.context);
  queueAutoShot();
  if (!s.shots.empty()) saveShots(frameTime);
  if (timer) timer->gpuWaitStarts();
  if (shown) s.context->swapBuffers();
  if (timer) s.frameStats->add(sceneName(director.runningScene()), timer->finish());
  s.trace.setTime(director.gameTime());
}

}  // namespace gd::host
