#pragma once
// The trace hook: engine modules report what the game did ("effect", "music", "anim",
// "url", "http", "download", "capture", "set", ...) as named events with typed fields. The
// host installs a sink that stamps game time and writes JSON Lines; without a sink, emit()
// costs one branch. Main thread only, except where a caller says otherwise.

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace gd::trace {

/// A JSON text written into the event as it is (an object or list built elsewhere, such as
/// the parameters of a bridge message). The text must be valid JSON; the sink may check.
struct Json {
  std::string text;
  bool operator==(const Json&) const = default;
};

/// A field value: JSON null, bool, number, string, a list of numbers (boxes), or raw JSON.
using Value = std::variant<std::monostate, bool, double, std::string, std::vector<double>, Json>;
using Field = std::pair<std::string, Value>;

struct Event {
  std::string ev;
  std::vector<Field> fields;
};

using Sink = std::function<void(const Event&)>;

/// Installs (or with an empty function removes) the process-wide sink.
void setSink(Sink sink);
/// The sink now installed (empty when none), so that a listener can pass events on to it.
[[nodiscard]] Sink sink();
[[nodiscard]] bool enabled();
/// Hands one event to the sink, if any.
void emit(std::string ev, std::vector<Field> fields = {});

}  // namespace gd::trace
