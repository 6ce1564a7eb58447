/*
 * Rebuilds the game's assets and puts a new copy of the running scene in place, so changed files
 * show without a restart. The constructor works out from the asset folder whether it belongs to a
 * build, and where that build's sources are; the other steps depend on those two paths.
 * sourcesChanged() is meant to be polled, rebuild() runs the asset build and returns "" or an
 * error, and recreateRunningScene() then drops the cached files and makes the scene again from its
 * layer's class name.
 */
#include "host/hot_reload.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/system/file_utils.h"
#include "engine/render/texture_cache.h"
#include "scenes/front/GamePlaySceneSelection.h"
#include "scenes/front/GamePlaySceneSnapShot.h"
#include "scenes/front/MainMenu.h"
#include "scenes/front/Policy.h"
#include "scenes/front/Splash.h"
#include "scenes/front/LevelTable.h"

namespace gd::host {
namespace {

namespace fs = std::filesystem;

// The build's source folder, from its cache ("" when not found).
fs::path sourceDirOf(const fs::path& build) {
  // A file that cannot be opened makes the first getline fail, which ends in the empty path.
  std::ifstream in(build / "CMakeCache.txt");
  std::string line;
  const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return fs::path(line.substr(key.size()));
  return {};
}

// Quoted for the shell: the path is the build's own, but may hold blanks.
std::string quoted(const std::string& s) {
  // Inside single quotes the shell treats nothing as special but the quote itself, so that one is
  // closed, escaped and reopened: it's becomes 'it'\''s'.
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

HotReload::HotReload(std::string assetRoot) {
  fs::path root = fs::absolute(fs::path(assetRoot)).lexically_normal();
  // A trailing slash leaves an empty file name: "out/assets/" has to become "out/assets" before
  // its name and parent mean anything.
  if (root.filename().empty()) root = root.parent_path();
  fs::path build = root.parent_path();
  std::error_code ec;
  if (root.filename() == "assets" && fs::exists(build / "CMakeCache.txt", ec)) {
    // Set even if the source folder is not found; then rebuild() still works, while
    // sourcesChanged() keeps returning false.
    build_ = build;
    fs::path src = sourceDirOf(build);
    if (!src.empty()) sources_ = src / "assets";
  }
}

std::string HotReload::rebuild() const {
  if (build_.empty()) return "hot reload needs the build's asset tree (no --assets of its own)";
  // Error output is merged into the pipe, because buildError() searches it for the cause.
  std::string cmd = "cmake --build " + quoted(build_.string()) + " --target glowday_assets 2>&1";
  std::FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "cannot run the asset build";
  std::string out;
  std::array<char, 512> buf{};
  while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
  int status = pclose(p);
  if (status == 0) {
    logInfo("host", "assets rebuilt");
    return "";
  }
  logError("host", "the asset build failed:\n" + out);
  std::string error = buildError(out);
  return error.empty() ? "the asset build failed (status " + std::to_string(status) + ")" : error;
}

// Picks one line to show, by rank: the asset generator's own message without its prefix, else the
// first line with an error in it, else the first "FAILED:" line. Returns "" if there is none, and
// rebuild() then gives the status.
std::string HotReload::buildError(const std::string& output) {
  static constexpr std::string_view kSource = "assetgen: error: ";
  std::string other, failed;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.rfind(kSource, 0) == 0) return line.substr(kSource.size());
    if (line.rfind("FAILED:", 0) == 0) {
      if (failed.empty()) failed = line;
    } else if (other.empty() && (line.find("rror") != std::string::npos)) {
      other = line;
    }
  }
  return other.empty() ? failed : other;
}

// Levels are looked up by class name in the level table, other scenes by the fixed names below. A
// new scene of its own needs a line here, or it cannot be re-created.
RefPtr<Scene> HotReload::makeScene(const std::string& layerClass) {
  for (int n = LevelTable::kFirstLevel; n <= LevelTable::kLastLevel; ++n) {
    const LevelTable::Level* row = LevelTable::level(n);
    if (row && layerClass == row->className) return LevelTable::createLevelScene(n);
  }
  if (layerClass == "MainMenu") return MainMenu::createScene();
  if (layerClass == "Policy") return Policy::createScene();
  if (layerClass == "Splash") return Splash::createScene();
  if (layerClass == "GamePlaySceneSelection") return GamePlaySceneSelection::createScene();
  if (layerClass == "GamePlaySceneSnapShot") return GamePlaySceneSnapShot::createScene();
  return nullptr;
}

std::string HotReload::recreateRunningScene(std::vector<std::string>* warnings) {
  Director& d = Director::shared();
  Scene* running = d.runningScene();
  if (!running || running->children().empty()) return "no scene to re-create";
  Node* layer = running->children().front().get();
  // A copy, as the layer may be gone once the scene is replaced and the name is still used
  // afterwards.
  const std::string cls = layer->typeName();
  // Pictures are read again from the new files; the running scene keeps its own.
  TextureCache::shared().removeAllTextures();
  // Both caches must be emptied before makeScene(), or the new scene would be built from the old
  // files.
  FileUtils::shared().purgeCachedEntries();
  // What goes wrong while the scene is made and put in place (it enters at once).
  LogCollector logged;
  RefPtr<Scene> fresh = makeScene(cls);
  // If no scene could be made, the old one keeps running.
  if (fresh) d.replaceScene(fresh);
  if (warnings) *warnings = logged.lines();
  if (!fresh) return "cannot re-create a " + cls + " (its set-up failed or it is not made by itself)";
  logInfo("host", "re-created " + cls);
  return "";
}

// Compares the newest file time and the file count with those of the last call. The first call has
// nothing to compare with and returns false; it just sets the starting point.
bool HotReload::sourcesChanged() {
  if (sources_.empty()) return false;
  std::error_code ec;
  std::optional<fs::file_time_type> newest;
  size_t count = 0;
  for (auto it = fs::recursive_directory_iterator(sources_, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    ++count;
    auto t = it->last_write_time(ec);
    if (!ec && (!newest || t > *newest)) newest = t;
  }
  // A file removed or added changes the count even when no time is newer.
  bool changed = newest_ && (newest != newest_ || count != count_);
  // Stored on each call, so one change is reported once.
  newest_ = newest;
  count_ = count;
  return changed;
}

}  // namespace gd::host
