#pragma once
// Diagnostics. Every line goes to standard error as "[module] message" and to an optional
// sink (the host's trace). Safe to call from any thread.

#include <functional>
#include <string>
#include <string_view>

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

}  // namespace gd
