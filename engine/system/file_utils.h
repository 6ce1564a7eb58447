#pragma once
// Finding and reading files: a default root, search paths tried in the order they were
// added (the first that holds the file wins; the root itself comes last), and a writable
// directory created on demand. Main thread only, except writablePath() and
// setWritablePath(), which any thread may call (the settings store opens from whichever
// thread uses it first).

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gd {

class FileUtils {
 public:
  static FileUtils& shared();

  /// The folder that relative search paths and names start from (the asset tree). Stored
  /// with a trailing '/'; a relative folder is made absolute from the current directory.
  /// Default: the current directory at start-up.
  void setDefaultRoot(std::string dir);
  const std::string& defaultRoot() const;
  /// Appends a search path; relative paths are taken from the default root at lookup time,
  /// so changing the root later moves them too. Stored as given with a trailing '/';
  /// adding a path that is already in the list does nothing.
  void addSearchPath(const std::string& path);
  /// Replaces the whole list (same rules as addSearchPath, in order).
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& searchPaths() const;

  /// The full path of `name`: absolute names as they are, else the first search path that
  /// holds it, else the default root. Empty when the file exists nowhere; the first miss of
  /// each name is logged (later misses of the same name are not, to keep per-frame lookups
  /// from flooding the log). A relative name found once is remembered: later lookups of it
  /// ask the file system nothing until the root or the search paths change or
  /// purgeCachedEntries() is called. Misses and absolute names are looked up every time.
  std::string fullPathForFilename(const std::string& name) const;
  /// Whether `name` resolves to a regular file. Never logs.
  [[nodiscard]] bool isFileExist(const std::string& name) const;
  /// The whole file (bytes as stored); nullopt and one log line naming the file when it is
  /// missing or cannot be read.
  [[nodiscard]] std::optional<std::string> getDataFromFile(const std::string& name) const;

  /// The writable directory, with a trailing '/', created (with its parents) on demand.
  /// Default: $XDG_DATA_HOME/<config::kWritableDirName>/, else
  /// $HOME/.local/share/<config::kWritableDirName>/, else a folder under the temp dir.
  std::string writablePath() const;
  /// Sets the writable directory (a trailing '/' is added; a relative folder is made
  /// absolute from the current directory, as the root is). It is created at the next
  /// writablePath().
  void setWritablePath(std::string dir);

  /// Forgets the remembered lookups (hot reload, after the asset tree was rebuilt: files may
  /// have gone or moved to another search path).
  void purgeCachedEntries();
  /// Lookups that asked the file system (not answered from the remembered ones) since start.
  [[nodiscard]] uint64_t fileSystemLookups() const { return fsLookups_; }

  /// Back to the start-up state: default root = current directory, no search paths,
  /// default writable directory, no remembered lookups or misses. For tests.
  void reset();

 private:
  FileUtils();
  // The resolved path or empty; no logging.
  std::string resolve(const std::string& name) const;

  std::string root_;
  std::vector<std::string> searchPaths_;
  mutable std::unordered_set<std::string> reportedMisses_;
  mutable std::unordered_map<std::string, std::string> found_;  // relative name -> full path
  mutable uint64_t fsLookups_ = 0;

  mutable std::mutex writableMutex_;
  mutable std::string writable_;  // empty until first use: the default
};

}  // namespace gd
