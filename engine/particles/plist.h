#pragma once
// A reader for Apple XML property lists, as particle editors write them. Parses the whole
// document into a tree of values; anything that is not a well-formed plist gives an empty
// optional and an error text. Never trusts the input: depth and size are bounded.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gd {

class PlistValue {
 public:
  using Dict = std::map<std::string, PlistValue, std::less<>>;
  using Array = std::vector<PlistValue>;
  struct Data {
    std::string bytes;
  };

  PlistValue() = default;
  explicit PlistValue(bool b) : v_(b) {}
  explicit PlistValue(double d) : v_(d) {}
  explicit PlistValue(std::string s) : v_(std::move(s)) {}
  explicit PlistValue(Data d) : v_(std::move(d)) {}
  explicit PlistValue(Dict d) : v_(std::make_shared<Dict>(std::move(d))) {}
  explicit PlistValue(Array a) : v_(std::make_shared<Array>(std::move(a))) {}

  bool isNull() const { return v_.index() == 0; }
  bool isBool() const { return std::holds_alternative<bool>(v_); }
  /// <real> and <integer> both read as numbers.
  bool isNumber() const { return std::holds_alternative<double>(v_); }
  bool isString() const { return std::holds_alternative<std::string>(v_); }
  bool isData() const { return std::holds_alternative<Data>(v_); }
  bool isDict() const { return std::holds_alternative<std::shared_ptr<Dict>>(v_); }
  bool isArray() const { return std::holds_alternative<std::shared_ptr<Array>>(v_); }

  /// The value as a number: numbers as they are, booleans as 0/1, strings that hold a whole
  /// decimal number; nullopt otherwise (and for NaN or infinity).
  std::optional<double> asNumber() const;
  /// Strings as they are, data as its bytes; nullopt otherwise.
  std::optional<std::string> asString() const;
  /// Null when this is not a dictionary.
  const Dict* asDict() const;
  const Array* asArray() const;

 private:
  std::variant<std::monostate, bool, double, std::string, Data, std::shared_ptr<Dict>, std::shared_ptr<Array>>
      v_;
};

struct PlistResult {
  std::optional<PlistValue> root;
  std::string error;  // set when root is empty
};

/// Parses a property list document (the <plist> element's one child is the root value).
PlistResult parsePlist(std::string_view xml);

/// Decodes base64 text (whitespace ignored, '=' padding optional); nullopt on any other
/// character.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace gd
