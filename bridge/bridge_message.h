#pragma once
// The wire format of the native bridge: one JSON object per message,
//   {"calling_method_name": "<name>", "calling_method_params": {"<key>": "<value>", ...}}
// in both directions. The game's side of a message is a name and a dictionary of strings.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace gd {

/// Message parameters: keys and values are strings.
using BridgeParams = std::map<std::string, std::string>;

struct BridgeMessage {
  /// Empty when the text carries no name (such a message is ignored).
  std::string name;
  /// Absent when the text has no parameter object.
  std::optional<BridgeParams> params;
};

/// Where and why a text is not JSON (Jansson's line, 1-based, and message).
struct BridgeParseError {
  int line = 0;
  std::string text;
};

/// The compact JSON text of a message (keys in dictionary order; "calling_method_params" is
/// always an object, {} when there are none). Empty when a string is not valid UTF-8.
[[nodiscard]] std::string encodeBridgeMessage(const std::string& name, const BridgeParams& params);
/// The compact JSON object of `params` alone; empty when a string is not valid UTF-8.
[[nodiscard]] std::string encodeBridgeParams(const BridgeParams& params);

/// Reads a message text. A name that is not a string counts as no name, and a parameter
/// value that is not an object as no parameters (both logged). Parameter values that are
/// not strings become their compact JSON text: 50 -> "50", 1.5 -> "1.5", true -> "true",
/// null -> "null", [1,2] -> "[1,2]", {"a":1} -> "{\"a\":1}".
[[nodiscard]] std::variant<BridgeMessage, BridgeParseError> decodeBridgeMessage(std::string_view json);

}  // namespace gd
