/*
 * Cuts the two visible tiles from one row of the exit picture and turns a touch into the action of
 * the button under it. tileRow ties picture and package together, as the same row picks both the
 * rectangle drawn and the id opened, so whoever changes it must set both rectangles again. touch
 * asks pressAt for the button, then works through the owner's callbacks.
 */
#include "promo/ExitPanel.h"

#include "engine/actions/builders.h"
#include "engine/base/random.h"
#include "engine/platform/director.h"
#include "engine/scene/sprite.h"
#include "promo/Promotion.h"

namespace {

bool hits(const gd::Node* n, gd::Vec2 p) { return n && n->isVisible() && n->boundingBox().containsPoint(p); }

}  // namespace

void ExitPanel::showTiles(gd::Texture* picture) {
  for (int side = 0; side < 2; ++side) {
    tiles[side]->setTexture(picture);
    tiles[side]->setTextureRect(Promotion::exitTileRect(tileRow, side));
    tiles[side]->setVisible(true);
  }
  if (noApps) noApps->setVisible(false);
  tilesShown = true;
}

void ExitPanel::drawTileRow() {
  if (!tilesShown) return;
  tileRow = gd::Random::shared().range(0, 1);
  tiles[0]->setTextureRect(Promotion::exitTileRect(tileRow, 0));
  tiles[1]->setTextureRect(Promotion::exitTileRect(tileRow, 1));
}

ExitPanel::Press ExitPanel::pressAt(gd::Vec2 p, int& side) const {
  if (hits(no, p)) return Press::no;
  if (hits(rate, p)) return Press::rate;
  // Tiles count only once tilesShown is set, so before that a touch on their place falls through
  // to yes or none.
  if (tilesShown && (hits(tiles[0], p) || hits(tiles[1], p))) {
    side = hits(tiles[0], p) ? 0 : 1;
    return Press::tile;
  }
  if (hits(yes, p)) return Press::yes;
  return Press::none;
}

void ExitPanel::touch(gd::Vec2 p, gd::Node* owner, float storeDelay, int storeTag,
                      const std::function<void()>& close,
                      const std::function<void(const std::string&)>& openStorePage) const {
  int side = 0;
  switch (pressAt(p, side)) {
    case Press::no:
      close();
      break;
    case Press::rate:
      close();
      openStorePage(Promotion::kOwnPackageId);
      break;
    case Press::tile: {
      // Copied before close runs, so the delayed action owns its string and no longer depends on
      // this panel's row or ids.
      const std::string id = tileId(side);
      close();
      auto later = gd::seq(gd::wait(storeDelay), gd::call([openStorePage, id] { openStorePage(id); }));
      later->setTag(storeTag);
      owner->runAction(later);
      break;
    }
    case Press::yes:
      gd::Director::shared().end();
      break;
    case Press::none:
      break;
  }
}

const std::string& ExitPanel::tileId(int side) const {
  // Row 1, side 0 gives index 2, the bottom left tile's id.
  return ids[size_t(Promotion::exitTileIndex(tileRow, side))];
}
