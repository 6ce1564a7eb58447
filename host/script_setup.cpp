// A run's script, monkey and recorder: the script runner with the host's hooks, the monkey
// that feeds it, and the first lines of a record (the command that replays it).

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "host/host.h"
#include "host/host_run.h"
#include "host/script.h"

namespace gd::host {
namespace {

// Seconds as short as they stay exact ("120", "0.5").
std::string formatSeconds(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

// What the script runner asks of the host: the Java part, shots, a failed capture, and in
// the window the inspector and the record following the script's touches.
ScriptRunner::Hooks scriptHooks(RunState& s, const HostOptions& o) {
  ScriptRunner::Hooks hooks;
  hooks.deliverJava = [&s](const std::string& text) { s.java->deliverNow(text); };
  hooks.shot = [&s, draw = o.draw](const std::string& path, int line) {
    if (draw == DrawMode::None) {
      if (!s.shotsSkipped) logInfo("host", "shots are skipped: --draw none draws no screenshot");
      s.shotsSkipped = true;
      return;
    }
    s.shots.push_back({path, line});
  };
  hooks.failCapture = [&s] {
    if (!s.renderer) return;
    s.renderer->failNextCapture();
    logInfo("host", "the next screen capture fails");
  };
  if (!o.headless) {
    // In the window the inspector follows the script's touches too.
    hooks.touched = [&s](const char* phase, Vec2 design, int finger) {
      s.inspector.setMouse(design);
      if (s.recordInput) s.record.touch(phase, design, finger);
    };
  }
  if (s.recordInput) hooks.backKey = [&s] { s.record.backKey(); };
  return hooks;
}

}  // namespace

void Host::startScript(std::vector<ScriptCommand> commands, uint64_t seed) {
  RunState& s = *state_;
  if (!options_.scriptPath.empty() || options_.monkey) {
    std::string dir = std::filesystem::path(options_.scriptPath).parent_path().string();
    s.script = std::make_unique<ScriptRunner>(std::move(commands),
                                              options_.monkey ? std::string("monkey") : options_.scriptPath,
                                              dir, options_.shotsDir, scriptHooks(s, options_));
  }
  if (options_.monkey) {
    s.monkey = std::make_unique<Monkey>(*options_.monkey, options_.guide);
    if (s.record.isOpen()) {
      std::string until = options_.until >= 0 ? " --until " + formatSeconds(options_.until) : "";
      s.record.comment("What glowday --monkey " + std::to_string(*options_.monkey) +
                       " did. Replay it with the run's other options and\n  glowday --headless --seed " +
                       std::to_string(seed) + until + " --script " + options_.recordPath);
    }
  }
  if (s.recordInput) {
    s.record.comment(
        "Played in the window. Replay it with the run's other options and\n  glowday --headless "
        "--java silent --seed " +
        std::to_string(seed) + " --frame " + std::to_string(options_.frameWidth) + "x" +
        std::to_string(options_.frameHeight) + " --script " + options_.recordPath);
  }
}

void Host::feedMonkey() {
  RunState& s = *state_;
  std::vector<ScriptCommand> commands;
  for (const std::string& line : s.monkey->next()) {
    std::string error;
    // Through the parser, so the monkey runs exactly what its record says.
    if (auto c = Script::parseLine(line, 0, error)) {
      commands.push_back(std::move(*c));
    } else {
      logError("host", "the monkey made a line that does not parse: " + line + ": " + error);
      continue;
    }
    s.record.lines({line});
  }
  s.script->append(std::move(commands));
}

}  // namespace gd::host
