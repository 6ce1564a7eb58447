#pragma once
// FrameStats: per-scene figures of the frames a run draws, for performance work. Each frame
// is given with the scene it showed, the wall time of its update (logic, actions, scene
// set-ups), of its draw (visiting the tree and issuing GL commands) and of the wait for the
// GPU (finishing or swapping the frame), the process's CPU time over the frame (every
// thread, the GL driver's included) and why it may have been slow. The table gives, per
// scene in order of first appearance, the frame count, the median and the 99th percentile
// (nearest rank) of each figure, and the longest frame with its cause. Main thread only.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace gd {

class Renderer;
class Scene;

class FrameStats {
 public:
  /// Times in seconds.
  struct Frame {
    double update = 0, draw = 0, gpuWait = 0, cpu = 0;
    /// "scene set-up", "capture", both joined by " + ", or "" for a plain frame.
    std::string cause;
  };
  /// Seconds of CPU time the process has used so far (all threads).
  static double processCpuSeconds();

  void add(const std::string& scene, const Frame& frame);

  /// The table, milliseconds with two decimals, one line a scene after a header line.
  std::string table() const;
  /// The same figures as JSON, for tools: {"scenes": [{"name", "frames", "update_ms",
  /// "draw_ms", "gpu_ms", "cpu_ms" (each {"median", "p99"}), "longest_ms", "longest_cause"
  /// (null for a plain frame), "frame_list": {"update_ms": [...], "draw_ms": [...],
  /// "gpu_ms": [...], "cpu_ms": [...], "cause": [...]}}]}, milliseconds, scenes in order of
  /// first appearance, every frame of each in order.
  std::string json() const;
  /// Every frame as a CSV row, for plots: "frame,scene,update_ms,draw_ms,gpu_ms,cpu_ms,cause"
  /// after that header, frames numbered from 0 in the order they were added.
  std::string csv() const;

  enum class Format { Table, Json, Csv };
  /// By the file name's ending: ".json" JSON, ".csv" CSV, anything else the table.
  static Format formatFor(const std::string& path);
  /// Writes the figures to `path` in formatFor(path); false (logged) when it cannot be
  /// written.
  [[nodiscard]] bool write(const std::string& path) const;

 private:
  struct Scene {
    std::string name;
    std::vector<Frame> frames;
  };
  std::vector<Scene> scenes_;
  /// Which scene each frame went to, in the order they were added (for the CSV rows).
  std::vector<size_t> order_;
};

/// Times one frame of a host loop: made before the frame's update, told when update and
/// draw are done and when the wait for the GPU starts; finish() gives the frame. The
/// renderer (optional) tells how long its drawFrame took and whether it captured; the
/// texture cache tells whether pictures were decoded (a scene set-up).
class FrameTimer {
 public:
  explicit FrameTimer(const Renderer* renderer);
  void updateAndDrawDone();
  void gpuWaitStarts();
  [[nodiscard]] FrameStats::Frame finish();

 private:
  using Clock = std::chrono::steady_clock;
  const Renderer* renderer_;
  Clock::time_point start_, loopDone_, gpuStart_;
  double cpuStart_ = 0;
  uint64_t decodes_ = 0, captures_ = 0, draws_ = 0;
  const Scene* scene_ = nullptr;
};

}  // namespace gd
