#pragma once
// Writes the trace: one JSON object per line, {"t": game seconds with 3 decimals, "ev": name,
// then the event's fields in order}. Receives every engine trace event and every log line
// (as "log" events with "msg", and "level" "warn" or "error" for those). Any thread may write; lines come out
// whole, in the order they were written.
//
// No field is ever left out: a text that is not well-formed UTF-8 (a bridge reply, a setting,
// a log line from outside) is written with each byte that is not part of a well-formed
// sequence as the four characters \xHH (upper-case hex) and each backslash doubled, and the
// event gets a field "escaped" listing the names of the fields written so. Reading such a
// field back: "\\" is one backslash, "\xHH" the byte HH, everything else as it stands.

#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/trace.h"

namespace gd::host {

class TraceWriter {
 public:
  TraceWriter() = default;
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  /// Creates or truncates `path`; false (with a message in `error`) when it cannot.
  [[nodiscard]] bool open(const std::string& path, std::string& error);
  /// Becomes the process's trace sink and log sink until detach() or destruction.
  void attach();
  void detach();
  /// The game time stamped on events from now on (seconds; the frame loop sets it).
  void setTime(double gameSeconds) { time_.store(gameSeconds); }
  /// Reads the game time for events written on the calling thread (the main thread) from
  /// `clock`, so events inside a frame carry that frame's time; other threads get the time
  /// last given to setTime(). Call before attach().
  void setClock(std::function<double()> clock) {
    clock_ = std::move(clock);
    clockThread_ = std::this_thread::get_id();
  }
  /// Writes one event stamped with the current time.
  void write(const trace::Event& e);
  /// Whether an "end" event has been written.
  [[nodiscard]] bool endWritten() const { return endWritten_.load(); }
  void close();

  /// The line for `e` at time `t`, without a newline.
  [[nodiscard]] static std::string formatLine(double t, const trace::Event& e);
  /// The escaped form of `text` (see above), or nothing when it is well-formed UTF-8.
  [[nodiscard]] static std::optional<std::string> escapeInvalidUtf8(const std::string& text);
  /// The field naming the fields written in the escaped form.
  static constexpr const char* kEscapedField = "escaped";

 private:
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  std::atomic<double> time_{0.0};
  std::function<double()> clock_;
  std::thread::id clockThread_;
  std::atomic<bool> endWritten_{false};
  bool attached_ = false;
};

}  // namespace gd::host
