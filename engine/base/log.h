#pragma once
// Diagnostics. Every line goes to standard error as "[module] message" and to an optional
// sink (the host's trace). Safe to call from any thread.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gd {

enum class LogLevel { Info, Warn, Error };

/// Writes one diagnostic line. `module` is a short prefix such as "render". Control
/// characters of either are written escaped ("\n", "\r", "\t", "\xHH"), so one call is
/// always exactly one line whatever text it carries.
void log(LogLevel level, std::string_view module, std::string_view message);

inline void logInfo(std::string_view module, std::string_view m) { log(LogLevel::Info, module, m); }
inline void logWarn(std::string_view module, std::string_view m) { log(LogLevel::Warn, module, m); }
inline void logError(std::string_view module, std::string_view m) { log(LogLevel::Error, module, m); }

/// Receives every line after it was written to standard error, already formatted as
/// "[module] message". Called on the logging thread, under the log lock.
using LogSink = std::function<void(LogLevel, const std::string& line)>;
void setLogSink(LogSink sink);
/// Turns the standard-error copy on or off (tests silence it; default on).
void setLogToStderr(bool on);
/// Leaves the information lines of `modules` out of the standard-error copy (warnings and
/// errors still go there; the sink gets every line). Empty: every line (the default).
void setStderrQuietModules(std::vector<std::string> modules);

/// Keeps a copy of the warning and error lines ("[module] message") written while it lives,
/// besides the sink and standard error: what went wrong during one step, for a tool to show.
/// Lines from any thread are kept; read them on the thread that made it, once it is done.
class LogCollector {
 public:
  LogCollector();
  ~LogCollector();
  LogCollector(const LogCollector&) = delete;
  LogCollector& operator=(const LogCollector&) = delete;
  /// The lines so far, oldest first.
  [[nodiscard]] std::vector<std::string> lines() const;

 private:
  friend void log(LogLevel, std::string_view, std::string_view);
  std::vector<std::string> lines_;
};

}  // namespace gd
