#pragma once
// Hot reload in the window (F5, or --watch): rebuilds the asset tree from the sources through
// the build's asset target, then re-creates the running scene from the new files. A build
// that fails leaves the old scene running and gives its error for the inspector's overlay.
// Settings are the store's and are not touched. Main thread.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"

namespace gd::host {

class HotReload {
 public:
  /// `assetRoot`: the run-time asset tree; reloading needs it to be a build's tree
  /// (BUILD/assets, with BUILD/CMakeCache.txt), else rebuild() says so.
  explicit HotReload(std::string assetRoot);

  /// Runs the build's asset target. Returns "" on success, else what went wrong (the
  /// build's error line, see buildError(), or why there is nothing to run).
  [[nodiscard]] std::string rebuild() const;
  /// The one line that says why a failed asset build failed, from its whole output: the
  /// asset source's own error ("FILE:LINE: message", as the asset builder writes it after
  /// "assetgen: error: "), else the first other line that reports an error, else the build
  /// tool's "FAILED: ..." line; "" when there is none.
  [[nodiscard]] static std::string buildError(const std::string& output);
  /// A fresh scene of the running scene's class (levels by their number, front scenes by
  /// their createScene), made after emptying the texture cache, and run in its place.
  /// Returns "" on success, else why not (no scene, a class it cannot make, a set-up that
  /// failed: then the old scene keeps running). `warnings`, when given, receives the
  /// warning and error lines logged while the scene was made (a missing picture, say).
  [[nodiscard]] static std::string recreateRunningScene(std::vector<std::string>* warnings = nullptr);
  /// A fresh scene of the class `layerClass` (the running scene's first child's class), or
  /// null when it is not one the game makes by itself.
  [[nodiscard]] static RefPtr<Scene> makeScene(const std::string& layerClass, int placeholderLevel = 0);

  /// --watch: true when a file under the asset sources changed since the last call (the
  /// first call only notes the times). Polls the tree, so call it about once a second.
  [[nodiscard]] bool sourcesChanged();

 private:
  std::filesystem::path build_, sources_;
  std::optional<std::filesystem::file_time_type> newest_;
  size_t count_ = 0;
};

}  // namespace gd::host
