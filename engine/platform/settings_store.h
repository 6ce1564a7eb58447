#pragma once
// The settings store: persistent typed key-value pairs (bool, 32-bit int, string) with a
// default on read. Every write that returns true is in the file and survives a crash or a
// kill of the process; any thread may read or write. A store file that the database finds
// damaged is moved aside with a log line and the store starts empty; one that cannot be
// opened for any other reason (a full disk, a read-only folder, a lock) is left untouched
// and the store runs from memory, with one error line.
//
// A write that fails (the disk filled up during the run) is not lost for the run: the
// value is kept in memory, every later read sees it, and it is written again with every
// later write (and at close()) until it reaches the file. One error line per key says so,
// not one per write; an information line follows once the key is stored again.
//
// Types are strict: each key remembers the type it was last written with, and a read of
// another type returns the caller's default (an int key read as a string or as a bool
// gives the default, and so on). Every write emits the trace event "set" (key, type as
// "bool"/"int"/"string", value as a JSON bool, number or string), on the writing thread,
// also one only kept in memory: the trace shows what the game reads back.
//
// Storage: one SQLite file, WAL journal with synchronous=NORMAL (a commit is in the log,
// in the kernel's page cache, when the setter returns: a crash or a kill of the process
// cannot lose it, a power cut may take back the last ones), one connection guarded by a
// mutex, prepared statements with bound parameters.

#include <cstddef>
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
  /// Stores the value; every later read sees it. False when the file could not take it
  /// (logged once per key): the value is then kept in memory and written again later.
  bool setBool(const std::string& key, bool value);
  bool setInt(const std::string& key, int32_t value);
  bool setString(const std::string& key, const std::string& value);
  /// Whether the key holds a value of any type.
  bool has(const std::string& key);
  /// Removes the key (kept as a removal in memory, like a write, when the file fails).
  void remove(const std::string& key);

  /// Closes the current file (if open) and opens `path` now. Returns false when the store
  /// had to fall back to memory (logged). Later uses stay on `path`. Values of another
  /// path that never reached its file are dropped (logged).
  bool openAt(const std::string& path);
  /// Tries once more to write what is waiting in memory, then closes the file; the next
  /// use reopens it (at the same path, or the default location
  /// for a store that was never given one).
  void close();
  /// The file in use; empty before the first use of a default-located store and while the
  /// store runs from memory.
  std::string path() const;

  /// Test hook: while on, every write to the file fails as on a full disk (reads still
  /// work). For hosts where no small file system can be mounted.
  void failWritesForTesting(bool on);
  /// How many keys hold a value that has not reached the file yet.
  [[nodiscard]] size_t pendingCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gd
