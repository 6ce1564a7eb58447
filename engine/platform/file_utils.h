#pragma once
// Finding and reading files: a default root, search paths tried in the order they were
// added (the first that holds the file wins; the root itself comes last), and a writable
// directory created on demand. Main thread only.

#include <optional>
#include <string>
#include <vector>

namespace gd {

class FileUtils {
 public:
  static FileUtils& shared();

  /// The folder that relative search paths and names start from (the asset tree).
  void setDefaultRoot(std::string dir);
  const std::string& defaultRoot() const;
  /// Appends a search path; relative paths are taken from the default root.
  void addSearchPath(const std::string& path);
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& searchPaths() const;

  /// The full path of `name`: absolute names as they are, else the first search path that
  /// holds it, else the default root. Empty when the file exists nowhere (logged once).
  std::string fullPathForFilename(const std::string& name) const;
  [[nodiscard]] bool isFileExist(const std::string& name) const;
  /// The whole file; nullopt (and a log line naming the file) when it cannot be read.
  [[nodiscard]] std::optional<std::string> getDataFromFile(const std::string& name) const;

  /// The writable directory, with a trailing '/', created on demand.
  std::string writablePath() const;
  void setWritablePath(std::string dir);
};

}  // namespace gd
