#pragma once
// The settings store: persistent typed key-value pairs (bool, 32-bit int, string) with a
// default on read. Every write is durable once it returns (SQLite, synchronous writes), and
// any thread may read or write. A corrupt or unreadable store file is moved aside with a
// log line and the store starts empty.

#include <cstdint>
#include <string>

namespace gd {

class SettingsStore {
 public:
  /// The process-wide store, opened on first use in the writable directory.
  static SettingsStore& shared();

  bool getBool(const std::string& key, bool def = false);
  int32_t getInt(const std::string& key, int32_t def = 0);
  std::string getString(const std::string& key, const std::string& def = "");
  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int32_t value);
  void setString(const std::string& key, const std::string& value);
  /// Whether the key holds a value of any type.
  bool has(const std::string& key);
  void remove(const std::string& key);
};

}  // namespace gd
