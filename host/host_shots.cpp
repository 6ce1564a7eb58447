// Screenshots: which frames are drawn for them (--draw), the automatic ones (--shot-every),
// and their writing, read back in their frame and encoded and written on a worker.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/render/image.h"
#include "engine/render/worker_pool.h"
#include "host/engine_run.h"
#include "host/host.h"
#include "host/host_run.h"

namespace gd::host {

namespace fs = std::filesystem;

// Game time is a sum of frame steps and may land just under the mark: with a shot due at 2.0,
// 1.9999995 already counts thanks to kTimeSlack (1e-6).
bool Host::autoShotDue() const {
  return options_.shotEvery > 0 && Director::shared().gameTime() >= state_->nextAutoShot - kTimeSlack;
}

// Has to be asked before the due shot is queued or drawn: a frame left undrawn has no picture to
// save.
bool Host::frameWanted() const {
  return options_.draw == DrawMode::All || !state_->shots.empty() || autoShotDue();
}

// Queues at most one shot a call, however long the frame was. With a step of 0.5, a next shot at
// 1.0 and a time of 2.2, the mark moves through 1.5 and 2.0 to 2.5, so missed shots are not made
// up.
void Host::queueAutoShot() {
  if (!autoShotDue()) return;
  RunState& s = *state_;
  const double now = Director::shared().gameTime();
  char name[64];
  // Named by game time in milliseconds, so 2.5 s gives "shot-0002500.png" and the files sort by
  // time.
  std::snprintf(name, sizeof name, "shot-%07lld.png", std::llround(now * 1000.0));
  s.shots.push_back({(fs::path(options_.shotsDir) / name).string(), 0});
  while (s.nextAutoShot <= now + kTimeSlack) s.nextAutoShot += options_.shotEvery;
}

// Takes over all queued shots; they share one picture, the frame just shown.
void Host::saveShots(double traceTime) {
  RunState& s = *state_;
  // There is room for one batch in `writing`, so the previous one is waited for and reported
  // first.
  finishShots();
  auto img = std::make_shared<const Image>(shownFrame(*s.renderer));
  RunState::Writing w;
  w.shots = std::move(s.shots);
  // A moved-from vector has no promised content; frameWanted() relies on this list being empty.
  s.shots.clear();
  w.time = traceTime;
  // One flag per shot, 0 until its file is written, so a picture that cannot be encoded counts as
  // failed for each path.
  w.written = std::make_shared<std::vector<char>>(w.shots.size(), 0);
  std::vector<std::string> paths;
  for (const RunState::Shot& shot : w.shots) paths.push_back(shot.path);
  // The worker logs nothing: what it did is told on the main thread by finishShots.
  w.done = WorkerPool::shared().submit([img, paths = std::move(paths), written = w.written] {
    // Encoded once, then the same bytes go to each path.
    const std::optional<std::string> bytes = img->empty() ? std::nullopt : img->encodePng(PngWriter::Fast);
    for (size_t i = 0; bytes && i < paths.size(); ++i) {
      std::error_code ec;
      fs::path parent = fs::path(paths[i]).parent_path();
      if (!parent.empty()) fs::create_directories(parent, ec);
      std::ofstream out(paths[i], std::ios::binary | std::ios::trunc);
      out.write(bytes->data(), std::streamsize(bytes->size()));
      // Closing flushes the buffer, so a late failure such as a full disk still shows in good().
      out.close();
      (*written)[i] = out.good();
    }
  });
  s.writing = std::move(w);
}

// Does nothing when no batch is open. Waiting comes before the flags are read, as the worker
// writes them without a lock.
void Host::finishShots() {
  RunState& s = *state_;
  if (!s.writing) return;
  RunState::Writing w = std::move(*s.writing);
  s.writing.reset();
  w.done.wait();
  // The log lines belong to the frame that was saved, which may lie behind the present one; the
  // current time is put back at the end.
  s.trace.setTime(w.time);
  for (size_t i = 0; i < w.shots.size(); ++i) {
    const RunState::Shot& shot = w.shots[i];
    const bool ok = (*w.written)[i] != 0;
    if (ok) {
      logInfo("host", "shot " + shot.path);
    } else if (shot.line > 0) {
      std::string msg =
          s.scriptFile + ":" + std::to_string(shot.line) + ": cannot write the shot " + shot.path;
      printError(msg);
      logError("host", "script stopped: " + msg);
      s.exitCode = kExitFailed;
      s.stop = true;
    } else {
      logWarn("host", "cannot write the shot " + shot.path);
    }
  }
  s.trace.setTime(Director::shared().gameTime());
}

}  // namespace gd::host
