/*
 * Builds the JSON text of a bridge message with Jansson and reads one back. Encoding copies each
 * string into a JSON tree, which refuses invalid UTF-8, so a bad string shows up while the tree is
 * built and the caller gets an empty text. Decoding parses the bytes and then looks at name and
 * parameters separately, so a bad one does not cost the other.
 */
#include "bridge/bridge_message.h"

#include <jansson.h>

#include <charconv>
#include <cstdlib>
#include <memory>

#include "engine/base/log.h"

namespace gd {
namespace {

constexpr const char* kModule = "bridge";
constexpr const char* kNameKey = "calling_method_name";
constexpr const char* kParamsKey = "calling_method_params";

struct JsonDeleter {
  void operator()(json_t* j) const { json_decref(j); }
};
using JsonPtr = std::unique_ptr<json_t, JsonDeleter>;

std::string dump(const json_t* j) {
  // JSON_ENCODE_ANY allows a bare value such as true or null at the top, which valueText needs.
  // The returned buffer belongs to the caller, hence the free below.
  char* text = json_dumps(j, JSON_COMPACT | JSON_ENCODE_ANY);
  if (!text) return {};
  std::string out(text);
  std::free(text);
  return out;
}

// Null when a key or value is not valid UTF-8.
JsonPtr paramsObject(const BridgeParams& params) {
  JsonPtr obj(json_object());
  for (const auto& [key, value] : params) {
    json_t* v = json_stringn(value.data(), value.size());
    // The object takes over the reference to v even when the call fails, so v needs no release of
    // its own.
    if (!v || json_object_setn_new(obj.get(), key.data(), key.size(), v) != 0) {
      logError(kModule, "parameter '" + key + "' is not valid UTF-8; message not sent");
      return nullptr;
    }
  }
  return obj;
}

std::string valueText(const json_t* v) {
  switch (json_typeof(v)) {
    case JSON_STRING:
      return std::string(json_string_value(v), json_string_length(v));
    case JSON_INTEGER:
      return std::to_string(json_integer_value(v));
    case JSON_REAL: {
      // Shortest text that reads back as the same number ("0.1", not "0.10000000000000001").
      char buf[64];
      auto res = std::to_chars(buf, buf + sizeof buf, json_real_value(v));
      // to_chars writes no terminating zero, so the end comes from res.ptr. A whole number loses
      // its point: 2.0 gives "2".
      return std::string(buf, res.ptr);
    }
    default:
      return dump(v);
  }
}

}  // namespace

std::string encodeBridgeParams(const BridgeParams& params) {
  JsonPtr obj = paramsObject(params);
  return obj ? dump(obj.get()) : std::string();
}

std::string encodeBridgeMessage(const std::string& name, const BridgeParams& params) {
  json_t* n = json_stringn(name.data(), name.size());
  if (!n) {
    logError(kModule, "message name is not valid UTF-8; message not sent");
    return {};
  }
  JsonPtr msg(json_object());
  json_object_set_new(msg.get(), kNameKey, n);
  JsonPtr obj = paramsObject(params);
  if (!obj) return {};
  // release() because msg takes over the reference; keeping it in obj as well would drop it twice.
  json_object_set_new(msg.get(), kParamsKey, obj.release());
  return dump(msg.get());
}

std::variant<BridgeMessage, BridgeParseError> decodeBridgeMessage(std::string_view json) {
  json_error_t error;
  // With flags 0 the top level must be an object or a list: a bare 5 is a parse error, and so is
  // anything but white space after the closing bracket.
  JsonPtr root(json_loadb(json.data(), json.size(), 0, &error));
  if (!root) return BridgeParseError{error.line, error.text};

  BridgeMessage msg;
  if (!json_is_object(root.get())) return msg;  // a list: no name
  if (const json_t* name = json_object_get(root.get(), kNameKey)) {
    if (json_is_string(name)) {
      msg.name.assign(json_string_value(name), json_string_length(name));
    } else {
      logWarn(kModule, std::string("\"") + kNameKey + "\" is not a string; message ignored");
    }
  }
  if (const json_t* params = json_object_get(root.get(), kParamsKey)) {
    if (json_is_object(params)) {
      BridgeParams out;
      const char* key;
      size_t keyLen;
      json_t* value;
      json_object_keylen_foreach(const_cast<json_t*>(params), key, keyLen, value) {
        out.insert_or_assign(std::string(key, keyLen), valueText(value));
      }
      // Set even when the object was empty, so {} gives a present but empty map, unlike a text
      // without the key.
      msg.params = std::move(out);
    } else {
      logWarn(kModule, std::string("\"") + kParamsKey + "\" is not an object; taken as no parameters");
    }
  }
  return msg;
}

}  // namespace gd
