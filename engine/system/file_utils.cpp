/*
 * Turns file names into full paths, reads whole files and provides a writable directory. Lookups
 * go through resolve(), which keeps relative names it has found in found_; whatever changes the
 * root or the search paths must clear that cache. The writable path has its own mutex because
 * other threads may ask for it, while the lookup state has no lock.
 */
#include "engine/system/file_utils.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/config.h"
#include "engine/base/log.h"

namespace gd {
namespace fs = std::filesystem;

namespace {

constexpr const char* kModule = "file";

std::string withSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

bool isAbsolute(const std::string& p) { return !p.empty() && p.front() == '/'; }

// The error_code overload turns a file system error into false instead of an exception.
// Directories do not count as files.
bool isRegularFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string currentDir() {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return ec ? std::string("./") : withSlash(cwd.string());
}

std::string defaultWritableDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative value in either variable is ignored, and the next choice is tried.
  if (xdg && isAbsolute(xdg)) return withSlash(std::string(xdg) + "/" + config::kWritableDirName);
  const char* home = std::getenv("HOME");
  if (home && isAbsolute(home)) {
    return withSlash(std::string(home) + "/.local/share/" + config::kWritableDirName);
  }
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  return withSlash((ec ? fs::path("/tmp") : tmp).string() + "/" + config::kWritableDirName);
}

}  // namespace

FileUtils& FileUtils::shared() {
  static FileUtils instance;
  return instance;
}

FileUtils::FileUtils() { reset(); }

void FileUtils::reset() {
  root_ = currentDir();
  searchPaths_.clear();
  reportedMisses_.clear();
  found_.clear();
  // The lock covers only writable_; the members above belong to the main thread. The lookup
  // counter is left running, as it counts since start.
  std::lock_guard lock(writableMutex_);
  writable_.clear();
}

void FileUtils::setDefaultRoot(std::string dir) {
  found_.clear();
  if (dir.empty()) {
    root_ = currentDir();
    return;
  }
  // With current directory /work, "assets" becomes "/work/assets/".
  root_ = isAbsolute(dir) ? withSlash(std::move(dir)) : currentDir() + withSlash(std::move(dir));
  reportedMisses_.clear();
}

const std::string& FileUtils::defaultRoot() const { return root_; }

void FileUtils::addSearchPath(const std::string& path) {
  std::string p = withSlash(path);
  for (const std::string& existing : searchPaths_) {
    // The slash is added before comparing, so "ui" and "ui/" count as the same path.
    if (existing == p) return;
  }
  searchPaths_.push_back(std::move(p));
  reportedMisses_.clear();
  // Needed even though the path goes last: search paths come before the root, so a name remembered
  // from the root may now be found here first.
  found_.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  searchPaths_.clear();
  found_.clear();
  for (const std::string& p : paths) addSearchPath(p);
  reportedMisses_.clear();
}

const std::vector<std::string>& FileUtils::searchPaths() const { return searchPaths_; }

void FileUtils::purgeCachedEntries() { found_.clear(); }

std::string FileUtils::resolve(const std::string& name) const {
  if (name.empty()) return {};
  if (isAbsolute(name)) {
    ++fsLookups_;
    return isRegularFile(name) ? name : std::string();
  }
  // A remembered path is returned without checking that the file is still there;
  // purgeCachedEntries() drops it.
  if (auto it = found_.find(name); it != found_.end()) return it->second;
  ++fsLookups_;
  for (const std::string& dir : searchPaths_) {
    // With root "/game/" and search path "hd/", "a.png" is tried as "/game/hd/a.png", and after
    // all search paths as "/game/a.png".
    std::string candidate = (isAbsolute(dir) ? dir : root_ + dir) + name;
    if (isRegularFile(candidate)) return found_.emplace(name, std::move(candidate)).first->second;
  }
  std::string candidate = root_ + name;
  if (!isRegularFile(candidate)) return {};
  return found_.emplace(name, std::move(candidate)).first->second;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  std::string path = resolve(name);
  // insert().second is true only for a name not yet in the set, so the test also records the miss.
  if (path.empty() && reportedMisses_.insert(name).second) {
    logWarn(kModule, "file not found: '" + name + "'");
  }
  return path;
}

bool FileUtils::isFileExist(const std::string& name) const { return !resolve(name).empty(); }

std::optional<std::string> FileUtils::getDataFromFile(const std::string& name) const {
  // Uses resolve() rather than fullPathForFilename(), so a missing file gives one log line per
  // call, not two the first time.
  std::string path = resolve(name);
  if (path.empty()) {
    logWarn(kModule, "cannot read '" + name + "': file not found");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    logWarn(kModule, "cannot read '" + path + "': " + std::strerror(errno));
    return std::nullopt;
  }
  std::ostringstream data;
  data << in.rdbuf();
  // An empty file sets the fail bit on data, not on in, so it yields an empty string rather than
  // nullopt.
  if (in.bad()) {
    logWarn(kModule, "cannot read '" + path + "': read error");
    return std::nullopt;
  }
  return std::move(data).str();
}

std::string FileUtils::writablePath() const {
  std::string dir;
  {
    std::lock_guard lock(writableMutex_);
    if (writable_.empty()) writable_ = defaultWritableDir();
    // Copied under the lock so that the directory work below runs without holding it.
    dir = writable_;
  }
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    fs::create_directories(dir, ec);
    // A failure is only logged; the path is returned all the same, so callers must handle a failed
    // open.
    if (ec) logError(kModule, "cannot create writable directory '" + dir + "': " + ec.message());
  }
  return dir;
}

void FileUtils::setWritablePath(std::string dir) {
  // Made absolute now, as the root is: paths built on it are handed to lookups that would
  // take a relative one from the root, not from the current directory.
  if (!dir.empty() && !isAbsolute(dir)) dir = currentDir() + dir;
  std::lock_guard lock(writableMutex_);
  // An empty string brings back the default, which the next writablePath() works out again.
  writable_ = dir.empty() ? std::string() : withSlash(std::move(dir));
}

}  // namespace gd
