#pragma once
// The built asset tree as the game sees it: the default root behind the game's six search
// paths, in the game's order.

#include "app/common/SearchPaths.h"
#include "engine/system/file_utils.h"

namespace gd::test {

/// Resets the file utilities to the built asset tree with the game's search paths.
inline void useAssetTree() {
  FileUtils& files = FileUtils::shared();
  files.reset();
  files.setDefaultRoot(GLOWDAY_ASSET_DIR);
  for (const char* p : assets::kSearchPaths) files.addSearchPath(p);
}

}  // namespace gd::test
