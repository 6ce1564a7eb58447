#pragma once
// ExitPanel: the exit panel that both exit windows show, the back key's dialog (exitMenu,
// "text" of "exitMenu.csb") and the main menu's promotion panel (mainAd, "exitPanel/text" of
// "mainAd.csb"): yes, no, rate us and, once the exit picture has been downloaded this run,
// two tiles of promoted apps cut from it, one row of the picture at a time. The owner looks
// the nodes up in its own file and keeps what opening and closing do; this holds the tiles,
// their row and ids, and tells which button a touch is on. Main thread only.

#include <array>
#include <functional>
#include <string>

#include "engine/base/geometry.h"

namespace gd {
class Node;
class Sprite;
class Texture;
}  // namespace gd

struct ExitPanel {
  enum class Press { none, no, rate, tile, yes };

  gd::Node* text = nullptr;  // the panel's buttons are its children
  gd::Node* no = nullptr;
  gd::Node* yes = nullptr;
  gd::Node* rate = nullptr;
  gd::Node* noApps = nullptr;  // shown in the tiles' place while there are none; may be null
  std::array<gd::Sprite*, 2> tiles{};
  bool tilesShown = false;
  int tileRow = 0;  // 0 (top) or 1 (bottom): the row of the exit picture the tiles show
  std::array<std::string, 4> ids;

  /// Shows both tiles (which must be set) cut from `picture` at the current row, and hides
  /// "noApps".
  void showTiles(gd::Texture* picture);
  /// A new random row for the shown tiles (each time the panel opens); nothing without tiles.
  void drawTileRow();
  /// The button under `p` (in the space of `text`), checked in the order no, rate us, tiles,
  /// yes; for a tile, `side` is set to 0 or 1.
  [[nodiscard]] Press pressAt(gd::Vec2 p, int& side) const;
  /// A touch at `p` (in the space of `text`) on the open panel: no calls `close`; rate us calls
  /// `close` and opens the app's own store page; a tile calls `close` and, `storeDelay`
  /// seconds later, opens its app's store page (an action of `owner` tagged `storeTag`); yes
  /// ends the app. Store pages open through `openStorePage`.
  void touch(gd::Vec2 p, gd::Node* owner, float storeDelay, int storeTag, const std::function<void()>& close,
             const std::function<void(const std::string&)>& openStorePage) const;
  /// The package id of tile `side` at the current row (empty when the configuration has none).
  [[nodiscard]] const std::string& tileId(int side) const;
};
