#pragma once
// What the host checks before anything of the game starts. Each problem is one line on
// standard error ("glowday: ..."); the run then ends with the status given, and nothing runs.

#include <vector>

#include "host/host_options.h"
#include "host/script.h"

namespace gd::host {

/// A window needs a display (DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER); without one this
/// says how to run headless instead. Always true headless.
[[nodiscard]] bool displayFound(const HostOptions& o);

/// Reads and parses --script into `commands` (nothing to do without one). False when the
/// file cannot be read or does not parse: a usage error.
[[nodiscard]] bool readScript(const HostOptions& o, std::vector<ScriptCommand>& commands);

/// The folders the run reads from (--assets) and writes into (--writable, --shots, the folder
/// of --frame-stats), made when missing: Host::kExitOk when they serve, else the status to
/// exit with.
[[nodiscard]] int checkFolders(const HostOptions& o);

}  // namespace gd::host
