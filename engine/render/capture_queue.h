#pragma once
// CaptureQueue: the screen captures asked for during a frame, carried out once it is drawn.
// The frame is read back once for all of them and written as PNG files in the writable
// directory, through a temporary name; each outcome is reported by the trace event
// "capture" (file = full path, ok) and the capture's callback, on the main thread. With
// asynchronous captures the files are encoded and written on a worker thread and the
// outcomes delivered by the next finish() (which waits for the files if it must), so a run
// stays deterministic.

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_context.h"

namespace gd {

class CaptureQueue {
 public:
  /// Called with whether the file was written and its full path.
  using Callback = std::function<void(bool succeeded, const std::string& path)>;

  CaptureQueue() = default;
  /// Files being written are finished; nobody is told any more.
  ~CaptureQueue();
  CaptureQueue(const CaptureQueue&) = delete;
  CaptureQueue& operator=(const CaptureQueue&) = delete;

  /// Queues a capture of the frame being drawn as the PNG `fileName` (a plain name: one
  /// with a folder part or ".." fails).
  void request(std::string fileName, Callback callback);
  /// Captures asked for and not carried out yet.
  size_t pending() const { return pending_.size(); }
  /// The next capture carried out fails as a full disk would (nothing written).
  void failNext() { failNext_ = true; }
  void setAsync(bool on) { async_ = on; }
  bool async() const { return async_; }

  /// Carries out the captures asked for, from the frame of `context` as drawn now. Their
  /// outcomes come now, or by finish() when asynchronous.
  void run(const GLContext& context);
  /// Waits for the files being written and delivers their outcomes (main thread).
  void finish();

 private:
  struct Pending {
    std::string fileName;
    Callback callback;
  };
  struct Result {
    bool ok = false;
    std::string error;
  };
  // A capture's outcome, delivered on the main thread: `written` is ready once the file is
  // in place (or failed); invalid for outcomes known at once.
  struct Outcome {
    std::string path;
    bool ok = false;
    std::shared_ptr<Result> result;  // set by the worker
    std::shared_future<void> written;
    Callback callback;
  };

  std::vector<Pending> pending_;
  std::vector<Outcome> writing_;  // outcomes waiting for finish() (asynchronous captures)
  bool async_ = false;
  bool failNext_ = false;
};

}  // namespace gd
