/*
 * Gathers frame times by scene and writes them out as a text table, JSON or CSV. FrameTimer takes
 * its starting readings when constructed, is given its marks while the frame runs, and finish()
 * turns the differences into a Frame for add() to file. table() and json() reduce each scene's
 * frames through gather() and percentile(), while csv() replays all frames in the order they were
 * added. Times stay in seconds until they are printed as milliseconds.
 */
#include "host/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cctype>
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
  // Must come before the clamp, whose bounds would be reversed for a size of 0.
  if (v.empty()) return 0;
  // Sorts the by-value copy, so the caller's series keeps its frame order.
  std::sort(v.begin(), v.end());
  // With 10 values, 0.5 gives rank 5 (the lower middle value, no averaging) and 0.99 gives rank
  // 10. Below 100 values the 99th percentile is therefore the maximum.
  size_t rank = size_t(std::ceil(share * double(v.size())));
  rank = std::clamp<size_t>(rank, 1, v.size());
  return v[rank - 1];
}

std::string ms(double seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", seconds * 1000.0);
  return buf;
}

// A JSON string: quotes, backslashes and control characters escaped.
std::string jsonString(const std::string& s) {
  std::string out = "\"";
  for (char ch : s) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
    // characters; as unsigned they are copied unchanged.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string csvField(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string out = "\"";
  // A quote inside the field is doubled: a "b" becomes "a ""b""".
  for (char ch : s) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return out + "\"";
}

// A scene's figures, one series each (update, draw, GPU wait, CPU), and its longest frame
// (update + draw + GPU wait).
struct SceneFigures {
  std::vector<double> series[4];
  // Points into the vector given to gather(), so it holds only while that vector is neither
  // changed nor destroyed.
  const FrameStats::Frame* longest = nullptr;
  // Below any real sum, so even a first frame of zero length is taken.
  double longestTime = -1;
};

SceneFigures gather(const std::vector<FrameStats::Frame>& frames) {
  SceneFigures g;
  for (const FrameStats::Frame& f : frames) {
    g.series[0].push_back(f.update);
    g.series[1].push_back(f.draw);
    g.series[2].push_back(f.gpuWait);
    g.series[3].push_back(f.cpu);
    // Strictly greater, so the earliest of equal frames wins. CPU time stays out because it runs
    // alongside the wall times.
    if (f.update + f.draw + f.gpuWait > g.longestTime) {
      g.longestTime = f.update + f.draw + f.gpuWait;
      g.longest = &f;
    }
  }
  return g;
}

}  // namespace

double FrameStats::processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  // User plus system time, summed over threads, so a frame's CPU figure can exceed its wall time.
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void FrameStats::add(const std::string& scene, const Frame& frame) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const Scene& s) { return s.name == scene; });
  if (it == scenes_.end()) {
    scenes_.push_back({scene, {}});
    // push_back may have moved the array, so the iterator is taken anew.
    it = scenes_.end() - 1;
  }
  it->frames.push_back(frame);
  // An index stays valid when scenes_ grows, and scenes are only ever appended.
  order_.push_back(size_t(it - scenes_.begin()));
}

std::string FrameStats::table() const {
  std::string out;
  char line[512];
  std::snprintf(line, sizeof line, "%-28s %6s %8s %8s %8s %8s %8s %8s %8s %8s %9s  %s\n", "scene", "frames",
                "upd_med", "upd_p99", "draw_med", "draw_p99", "gpu_med", "gpu_p99", "cpu_med", "cpu_p99",
                "longest", "cause");
  out += line;
  for (const Scene& s : scenes_) {
    const SceneFigures g = gather(s.frames);
    const auto& [upd, draw, gpu, cpu] = g.series;
    auto msOf = [](double seconds) { return seconds * 1000.0; };
    std::snprintf(line, sizeof line, "%-28s %6zu %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %9.2f  %s\n",
                  s.name.empty() ? "(none)" : s.name.c_str(), s.frames.size(), msOf(percentile(upd, 0.5)),
                  msOf(percentile(upd, 0.99)), msOf(percentile(draw, 0.5)), msOf(percentile(draw, 0.99)),
                  msOf(percentile(gpu, 0.5)), msOf(percentile(gpu, 0.99)), msOf(percentile(cpu, 0.5)),
                  msOf(percentile(cpu, 0.99)), msOf(g.longestTime),
                  g.longest && !g.longest->cause.empty() ? g.longest->cause.c_str() : "-");
    out += line;
  }
  return out;
}

std::string FrameStats::json() const {
  std::string out = "{\"scenes\": [";
  for (size_t i = 0; i < scenes_.size(); ++i) {
    const Scene& s = scenes_[i];
    const SceneFigures g = gather(s.frames);
    const auto& figures = g.series;
    // Same order as the series filled in gather(); the two must change together.
    static constexpr const char* kNames[] = {"update_ms", "draw_ms", "gpu_ms", "cpu_ms"};
    out += i ? ",\n  {" : "\n  {";
    out += "\"name\": " + jsonString(s.name) + ", \"frames\": " + std::to_string(s.frames.size());
    for (int k = 0; k < 4; ++k) {
      out += std::string(", \"") + kNames[k] + "\": {\"median\": " + ms(percentile(figures[k], 0.5)) +
             ", \"p99\": " + ms(percentile(figures[k], 0.99)) + "}";
    }
    out += ", \"longest_ms\": " + ms(std::max(g.longestTime, 0.0)) + ", \"longest_cause\": " +
           (g.longest && !g.longest->cause.empty() ? jsonString(g.longest->cause) : std::string("null"));
    // The lists are in frame order, so entry j of each figure and of "cause" describes the same
    // frame.
    out += ", \"frame_list\": {";
    for (int k = 0; k < 4; ++k) {
      out += std::string(k ? ", \"" : "\"") + kNames[k] + "\": [";
      for (size_t j = 0; j < figures[k].size(); ++j) out += (j ? ", " : "") + ms(figures[k][j]);
      out += "]";
    }
    out += ", \"cause\": [";
    for (size_t j = 0; j < s.frames.size(); ++j)
      out += (j ? ", " : "") + (s.frames[j].cause.empty() ? std::string("null") : jsonString(s.frames[j].cause));
    out += "]}}";
  }
  return out + (scenes_.empty() ? "]}\n" : "\n]}\n");
}

std::string FrameStats::csv() const {
  std::string out = "frame,scene,update_ms,draw_ms,gpu_ms,cpu_ms,cause\n";
  // One read position per scene. With order_ 0, 1, 0 the rows are scene 0's first frame, scene 1's
  // first, then scene 0's second. This relies on add() extending both lists together.
  std::vector<size_t> next(scenes_.size(), 0);
  for (size_t i = 0; i < order_.size(); ++i) {
    const Scene& s = scenes_[order_[i]];
    const Frame& f = s.frames[next[order_[i]]++];
    out += std::to_string(i) + "," + csvField(s.name) + "," + ms(f.update) + "," + ms(f.draw) + "," +
           ms(f.gpuWait) + "," + ms(f.cpu) + "," + csvField(f.cause) + "\n";
  }
  return out;
}

FrameStats::Format FrameStats::formatFor(const std::string& path) {
  // Only the path is lowercased, so `end` must be given in lower case; "RUN.JSON" then matches
  // ".json".
  auto endsWith = [&](const char* end) {
    const std::string e = end;
    if (path.size() < e.size()) return false;
    for (size_t i = 0; i < e.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(path[path.size() - e.size() + i])) != e[i]) return false;
    return true;
  };
  if (endsWith(".json")) return Format::Json;
  if (endsWith(".csv")) return Format::Csv;
  return Format::Table;
}

bool FrameStats::write(const std::string& path) const {
  // Opening empties an existing file before the new text is built.
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    logError("platform", "cannot write the frame figures to \"" + path + "\"");
    return false;
  }
  const Format format = formatFor(path);
  const std::string t = format == Format::Json ? json() : format == Format::Csv ? csv() : table();
  bool ok = std::fwrite(t.data(), 1, t.size(), f) == t.size();
  // fclose flushes what is still buffered and can fail after a full fwrite. It stands first in the
  // condition so the file is closed either way.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) logError("platform", "cannot write the frame figures to \"" + path + "\"");
  return ok;
}

// Takes the counters' values now, for finish() to compare against. Both marks begin at start_, so
// a mark never set still gives a defined duration.
FrameTimer::FrameTimer(const Renderer* renderer)
    : renderer_(renderer),
      start_(Clock::now()),
      loopDone_(start_),
      gpuStart_(start_),
      cpuStart_(FrameStats::processCpuSeconds()),
      decodes_(TextureCache::shared().decodeCount()),
      captures_(renderer ? renderer->stats().captures : 0),
      draws_(renderer ? renderer->stats().frames : 0),
      scene_(Director::shared().runningScene()) {}

// Sets the GPU mark too, so without gpuWaitStarts() the wait counts from here.
void FrameTimer::updateAndDrawDone() { loopDone_ = gpuStart_ = Clock::now(); }

// Time between the two marks, such as overlays and shots, falls into none of the wall figures but
// does count as CPU time.
void FrameTimer::gpuWaitStarts() { gpuStart_ = Clock::now(); }

FrameStats::Frame FrameTimer::finish() {
  // Read first, so the lookups below do not lengthen the GPU wait.
  const Clock::time_point end = Clock::now();
  auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  FrameStats::Frame f;
  // An unchanged frame count means nothing was drawn, and drawSeconds would not belong to this
  // frame.
  const bool drew = renderer_ && renderer_->stats().frames != draws_;
  f.draw = drew ? renderer_->stats().drawSeconds : 0;
  // The loop time includes drawing: 12 ms with 5 ms of draw leaves 7 ms of update. The floor keeps
  // a slight clock mismatch from going negative.
  f.update = std::max(0.0, seconds(loopDone_ - start_) - f.draw);
  f.gpuWait = seconds(end - gpuStart_);
  f.cpu = FrameStats::processCpuSeconds() - cpuStart_;
  // The scene pointers are only compared, never followed, so the old scene may already be gone.
  if (TextureCache::shared().decodeCount() != decodes_ || Director::shared().runningScene() != scene_) {
    f.cause = "scene set-up";
  }
  if (renderer_ && renderer_->stats().captures != captures_)
    f.cause += f.cause.empty() ? "capture" : " + capture";
  return f;
}

}  // namespace gd
