#pragma once
// Hot reload in the window (F5, or --watch): rebuilds the asset tree from the sources through
// the build's asset target, then re-creates the running scene from the new files. A build
// that fails leaves the old scene running and gives its error for the inspector's overlay.
// Settings are the store's and are not touched. Main thread.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"

namespace gd::host {

class HotReload {
 public:
  /// `assetRoot`: the run-time asset tree; reloading needs it to be a build's tree
  /// (BUILD/assets, with BUILD/CMakeCache.txt), else rebuild() says so.
  explicit HotReload(std::string assetRoot);

  /// Runs the build's asset target. Returns "" on success, else what went wrong (the
  /// first error line of the build, or why there is nothing to run).
  [[nodiscard]] std::string rebuild() const;
  /// A fresh scene of the running scene's class (levels by their number, front scenes by
  /// their createScene), made after emptying the texture cache, and run in its place.
  /// Returns "" on success, else why not (no scene, a class it cannot make, a set-up that
  /// failed: then the old scene keeps running).
  [[nodiscard]] static std::string recreateRunningScene();
  /// A fresh scene of the class `layerClass` (the running scene's first child's class), or
  /// null when it is not one the game makes by itself.
  [[nodiscard]] static RefPtr<Scene> makeScene(const std::string& layerClass);

  /// --watch: true when a file under the asset sources changed since the last call (the
  /// first call only notes the times). Polls the tree, so call it about once a second.
  [[nodiscard]] bool sourcesChanged();

 private:
  std::filesystem::path build_, sources_;
  std::optional<std::filesystem::file_time_type> newest_;
  size_t count_ = 0;
};

}  // namespace gd::host
