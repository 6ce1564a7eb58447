#pragma once
// The settings store: persistent typed key-value pairs (bool, 32-bit int, string) with a
// default on read. Every write is durable once it returns (SQLite, synchronous writes), and
// any thread may read or write. A corrupt or unreadable store file is moved aside with a
// log line and the store starts empty.
//
// Types are strict: each key remembers the type it was last written with, and a read of
// another type returns the caller's default (an int key read as a string or as a bool
// gives the default, and so on). Every write that was stored emits the trace event "set" (key, type as
// "bool"/"int"/"string", value as a JSON bool, number or string), on the writing thread.
//
// Storage: one SQLite file, WAL journal with synchronous=FULL (a write has reached the disk
// when the setter returns, so a crash or a kill cannot lose it), one connection guarded by
// a mutex, prepared statements with bound parameters. If no file can be opened at all, the
// store logs an error and keeps the values in memory for the rest of the run.

#include <cstdint>
#include <memory>
#include <string>

namespace gd {

class SettingsStore {
 public:
  /// The process-wide store, opened on first use at FileUtils' writable directory +
  /// config::kSettingsFile.
  static SettingsStore& shared();

  /// A store that opens lazily in the writable directory (as shared() does).
  SettingsStore();
  /// A store that opens lazily at `path` (tests and tools).
  explicit SettingsStore(std::string path);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool getBool(const std::string& key, bool def = false);
  int32_t getInt(const std::string& key, int32_t def = 0);
  std::string getString(const std::string& key, const std::string& def = "");
  /// Stores the value; false when it could not be written (logged, and not traced).
  bool setBool(const std::string& key, bool value);
  bool setInt(const std::string& key, int32_t value);
  bool setString(const std::string& key, const std::string& value);
  /// Whether the key holds a value of any type.
  bool has(const std::string& key);
  void remove(const std::string& key);

  /// Closes the current file (if open) and opens `path` now. Returns false when the store
  /// had to fall back to memory (logged). Later uses stay on `path`.
  bool openAt(const std::string& path);
  /// Closes the file; the next use reopens it (at the same path, or the default location
  /// for a store that was never given one).
  void close();
  /// The file in use; empty before the first use of a default-located store and while the
  /// store runs from memory.
  std::string path() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gd
