#pragma once
// A trace file read back (one JSON object a line, as the host writes it): each line's document
// with lookups of its fields.

#include <jansson.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace gd::test {

/// One line of a trace file. Copies share the document, which goes with the last of them.
struct TraceLine {
  std::string text;  // the line as the file holds it
  json_t* json = nullptr;
  std::shared_ptr<json_t> owner;

  double t() const { return num("t"); }
  std::string ev() const { return str("ev"); }
  /// The string field `key` ("" when absent or not a string).
  std::string str(const char* key) const {
    const char* s = json_string_value(json_object_get(json, key));
    return s ? s : "";
  }
  double num(const char* key) const { return json_number_value(json_object_get(json, key)); }
};

/// The lines of the trace file at `path`, in order (none when it cannot be read). A line that
/// is not JSON is left out, and added to `notJson` when given.
inline std::vector<TraceLine> readTraceFile(const std::filesystem::path& path,
                                            std::vector<std::string>* notJson = nullptr) {
  std::vector<TraceLine> out;
  std::ifstream in(path);
  for (std::string text; std::getline(in, text);) {
    json_error_t err;
    if (json_t* j = json_loads(text.c_str(), 0, &err)) {
      out.push_back({text, j, std::shared_ptr<json_t>(j, json_decref)});
    } else if (notJson) {
      notJson->push_back(text);
    }
  }
  return out;
}

}  // namespace gd::test
