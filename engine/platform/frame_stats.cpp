/*
 * Collects frame timings per scene and prints them as a text table. A FrameTimer takes clock
 * readings and counter values when it is made, and finish() turns the differences into one Frame,
 * which the host passes to add(). Nothing is summarised until table() runs, so the frames are all
 * kept and memory grows with the length of the run.
 */
#include "engine/platform/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace gd {

namespace {

// The value at `share` (0..1) of the sorted values, nearest rank.
double percentile(std::vector<double> v, double share) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Ranks count from 1. For 10 values, share 0.5 gives rank 5 and share 0.99 gives ceil(9.9) = 10,
  // the largest; below 100 values the 99th percentile is always the largest. The clamp lifts the
  // rank 0 of share 0 to 1.
  size_t rank = size_t(std::ceil(share * double(v.size())));
  rank = std::clamp<size_t>(rank, 1, v.size());
  return v[rank - 1];
}

}  // namespace

double FrameStats::processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void FrameStats::add(const std::string& scene, const Frame& frame) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const Scene& s) { return s.name == scene; });
  if (it == scenes_.end()) {
    scenes_.push_back({scene, {}});
    // push_back may have moved the storage, so the old iterator can't be used.
    it = scenes_.end() - 1;
  }
  it->frames.push_back(frame);
}

size_t FrameStats::frameCount() const {
  size_t n = 0;
  for (const Scene& s : scenes_) n += s.frames.size();
  return n;
}

std::string FrameStats::table() const {
  std::string out;
  char line[512];
  std::snprintf(line, sizeof line, "%-28s %6s %8s %8s %8s %8s %8s %8s %8s %8s %9s  %s\n", "scene", "frames",
                "upd_med", "upd_p99", "draw_med", "draw_p99", "gpu_med", "gpu_p99", "cpu_med", "cpu_p99",
                "longest", "cause");
  out += line;
  for (const Scene& s : scenes_) {
    std::vector<double> upd, draw, gpu, cpu;
    const Frame* longest = nullptr;
    // Below any real total, so even a frame of 0 seconds is picked. The strict comparison further
    // down keeps the earliest of equal frames.
    double longestTime = -1;
    for (const Frame& f : s.frames) {
      upd.push_back(f.update);
      draw.push_back(f.draw);
      gpu.push_back(f.gpuWait);
      cpu.push_back(f.cpu);
      // CPU time stays out of the sum: it runs alongside these wall times and adds up several
      // threads.
      const double total = f.update + f.draw + f.gpuWait;
      if (total > longestTime) {
        longestTime = total;
        longest = &f;
      }
    }
    auto ms = [](double seconds) { return seconds * 1000.0; };
    // Each figure is ranked by itself, so the numbers in one row may come from different frames.
    std::snprintf(line, sizeof line, "%-28s %6zu %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %9.2f  %s\n",
                  s.name.empty() ? "(none)" : s.name.c_str(), s.frames.size(), ms(percentile(upd, 0.5)),
                  ms(percentile(upd, 0.99)), ms(percentile(draw, 0.5)), ms(percentile(draw, 0.99)),
                  ms(percentile(gpu, 0.5)), ms(percentile(gpu, 0.99)), ms(percentile(cpu, 0.5)),
                  ms(percentile(cpu, 0.99)), ms(longestTime),
                  longest && !longest->cause.empty() ? longest->cause.c_str() : "-");
    out += line;
  }
  return out;
}

bool FrameStats::write(const std::string& path) const {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    logError("platform", "cannot write the frame figures to \"" + path + "\"");
    return false;
  }
  const std::string t = table();
  bool ok = std::fwrite(t.data(), 1, t.size(), f) == t.size();
  // fclose() stands first so that the file is closed even after a short write. It also flushes the
  // buffer, so a full disk may show up only here.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) logError("platform", "cannot write the frame figures to \"" + path + "\"");
  return ok;
}

// The initialisers follow the declaration order in the class; start_ has to be set before
// loopDone_ and gpuStart_ copy it.
FrameTimer::FrameTimer(const Renderer* renderer)
    : renderer_(renderer),
      start_(Clock::now()),
      loopDone_(start_),
      gpuStart_(start_),
      cpuStart_(FrameStats::processCpuSeconds()),
      decodes_(TextureCache::shared().decodeCount()),
      captures_(renderer ? renderer->capturesTaken() : 0),
      draws_(renderer ? renderer->drawSceneCount() : 0),
      scene_(Director::shared().runningScene()) {}

// Sets both marks, so without a gpuWaitStarts() call the wait counts from here. A later
// gpuWaitStarts() moves only gpuStart_, and the time between the two marks then belongs to neither
// figure.
void FrameTimer::updateAndDrawDone() { loopDone_ = gpuStart_ = Clock::now(); }

void FrameTimer::gpuWaitStarts() { gpuStart_ = Clock::now(); }

FrameStats::Frame FrameTimer::finish() {
  const Clock::time_point end = Clock::now();
  auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  FrameStats::Frame f;
  const bool drew = renderer_ && renderer_->drawSceneCount() != draws_;
  // An unchanged count means no draw in this frame, and lastDrawSeconds() would then describe an
  // earlier one.
  f.draw = drew ? renderer_->lastDrawSeconds() : 0;
  // The loop time includes the draw: 10 ms with a 4 ms draw leaves 6 ms of update. The floor of 0
  // covers a draw time that comes out longer than the loop.
  f.update = std::max(0.0, seconds(loopDone_ - start_) - f.draw);
  f.gpuWait = seconds(end - gpuStart_);
  f.cpu = FrameStats::processCpuSeconds() - cpuStart_;
  // The old scene pointer is only compared, never followed, so that scene may be gone by now.
  if (TextureCache::shared().decodeCount() != decodes_ || Director::shared().runningScene() != scene_) {
    f.cause = "scene set-up";
  }
  if (renderer_ && renderer_->capturesTaken() != captures_)
    f.cause += f.cause.empty() ? "capture" : " + capture";
  return f;
}

}  // namespace gd
