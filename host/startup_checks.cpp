/*
 * Checks the display, the script and the folders before a run, printing one line for the first
 * problem each check meets. The functions do not depend on each other; two answer with a bool,
 * while checkFolders() gives the exit status itself.
 */
#include "host/startup_checks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "host/host.h"
#include "host/host_run.h"

namespace gd::host {
namespace {

namespace fs = std::filesystem;

// No value means the file could not be read; an empty file gives an empty text, so callers must
// test the optional and not the string.
std::optional<std::string> readFile(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return std::nullopt;  // opens, but reads nothing
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

// Makes `dir` if needed and checks that a file can be made in it; "" when it can, else why
// not. (Permission bits alone do not tell: root ignores them, a read-only mount does not.)
std::string unwritableFolder(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return ec.message();
  if (!fs::is_directory(dir, ec)) return "not a folder";
  // mkstemp() replaces the X's in place with a unique name, so the string must be writable and no
  // existing file is touched. The unlink below needs that changed name.
  std::string probe = (fs::path(dir) / ".glowday-write-check-XXXXXX").string();
  int fd = mkstemp(probe.data());
  if (fd < 0) return std::strerror(errno);
  close(fd);
  unlink(probe.c_str());
  return "";
}

}  // namespace

// Only looks whether a variable is set, not whether a display answers; even an empty value counts.
bool displayFound(const HostOptions& o) {
  if (o.headless || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
      std::getenv("SDL_VIDEODRIVER"))
    return true;
  printError(
      "no display (DISPLAY is not set): run headless with --headless (e.g. --headless --until 60 "
      "--shots out --shot-every 5), or under xvfb-run -a");
  return false;
}

// `commands` is assigned only after a full parse, so on failure, or without a script, it keeps
// what the caller had in it.
bool readScript(const HostOptions& o, std::vector<ScriptCommand>& commands) {
  if (o.scriptPath.empty()) return true;
  auto text = readFile(o.scriptPath);
  if (!text) {
    std::error_code ec;
    printError("cannot read the script " + o.scriptPath +
               (fs::is_directory(o.scriptPath, ec) ? ": it is a folder" : ""));
    return false;
  }
  ScriptParseError error;
  auto parsed = Script::parse(*text, error);
  if (!parsed) {
    printError(o.scriptPath + ":" + std::to_string(error.line) + ": " + error.message);
    return false;
  }
  commands = std::move(*parsed);
  return true;
}

// Stops at the first problem. A bad assets folder is a usage error and is never created, while an
// output folder that cannot serve gives kExitFailed. Output folders made before a later one fails
// stay on disk.
int checkFolders(const HostOptions& o) {
  if (!o.assetDir.empty()) {
    std::error_code ec;
    if (!fs::is_directory(o.assetDir, ec)) {
      printError("--assets " + o.assetDir +
                 (fs::exists(o.assetDir, ec) ? ": not a folder" : ": no such folder"));
      return Host::kExitUsage;
    }
  }
  // The path is made absolute first because a bare "stats.csv" has an empty parent, which the loop
  // would skip; from /work it becomes "/work" and is checked.
  struct {
    const char* option;
    std::string dir;
  } outputs[] = {
      {"--writable", o.writableDir},
      {"--shots", o.shotsDir},
      {"--frame-stats",
       o.frameStatsPath.empty() ? "" : fs::absolute(o.frameStatsPath).parent_path().string()},
  };
  // Done before the loop, so a refused stats path leaves no folders created.
  if (std::error_code ec; !o.frameStatsPath.empty() && fs::is_directory(o.frameStatsPath, ec)) {
    printError("--frame-stats " + o.frameStatsPath + ": a folder, not a file");
    return Host::kExitFailed;
  }
  for (const auto& out : outputs) {
    if (out.dir.empty()) continue;
    std::string why = unwritableFolder(out.dir);
    if (!why.empty()) {
      printError(std::string(out.option) + ": cannot write into the folder " + out.dir + ": " + why);
      return Host::kExitFailed;
    }
  }
  return Host::kExitOk;
}

}  // namespace gd::host
