#pragma once
// Shared by the tests of the two item-grid levels (make-up and dress-up): the level on stage
// past its intro, and presses on the category buttons, the arrows and the icons.

#include <set>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "promo/exitMenu.h"
#include "scenes/levels/GamePlaySceneDressUp.h"
#include "scenes/levels/GamePlaySceneMakeUp.h"
#include "tests/support/level_fixture.h"

namespace game_test {

class ItemGridTest : public LevelTest, public ::testing::WithParamInterface<int> {
 protected:
  /// Level GetParam() (4 or 5) on stage, its intro done (the category buttons in place).
  void start() { startLevel(GetParam()); }
  void startLevel(int n) {
    run(n == 4 ? GamePlaySceneMakeUp::createScene() : GamePlaySceneDressUp::createScene());
    level = n == 4 ? static_cast<ItemGrid*>(running<GamePlaySceneMakeUp>())
                   : static_cast<ItemGrid*>(running<GamePlaySceneDressUp>());
    ASSERT_NE(level, nullptr);
    advance(exitMenu::kBusyTime + 0.2);
    advance(3.0);  // the intro: the buttons have come in and invite
  }

  void pressCategory(int c) { tapNode(level->categoryButton(c)); }
  void pressUp() { tapNode(level->arrowUp()); }
  void pressDown() { tapNode(level->arrowDown()); }
  /// The tags (item numbers) of the icons shown, in slot order.
  std::vector<int> shownItems() const {
    std::vector<int> out;
    for (int c = 0; c < ItemGrid::kCategoryCount; ++c)
      for (int p = 0; p < ItemGrid::kPageCount; ++p)
        for (int k = 0; k < ItemGrid::kSlotCount; ++k) {
          gd::Sprite* s = level->icon(c, p, k);
          if (s && s->isVisible()) out.push_back(c * 100 + s->tag());
        }
    return out;
  }
  /// Opens kind c, pages forward to item n's page and presses it.
  void choose(int c, int n) {
    pressCategory(c);
    // Each press turns one page: more than a round means the arrow did not answer.
    for (int turns = 0; level->currentPage() != n / ItemGrid::kSlotCount; ++turns) {
      if (turns == ItemGrid::kPageCount) {
        ADD_FAILURE() << "the up arrow does not turn the pages (page " << level->currentPage() << ")";
        return;
      }
      pressUp();
    }
    tapNode(level->icon(c, n / ItemGrid::kSlotCount, n % ItemGrid::kSlotCount));
  }
  /// Runs frames until no picture is in the air (false after `limit` seconds).
  bool land(double limit = 2.0) {
    for (int i = 0; i < int(limit * 30) && level->flightsInAir() > 0; ++i) frames(1);
    return level->flightsInAir() == 0;
  }
  /// The effects played since `m`, by file name.
  std::vector<std::string> effectsSince(Mark m) const {
    std::vector<std::string> out;
    const std::vector<TraceEntry> fx = traced("effect");
    for (size_t i = m.effects; i < fx.size(); ++i) out.push_back(fx[i].str("file"));
    return out;
  }
  std::vector<std::string> animsSince(Mark m) const {
    std::vector<std::string> out;
    const std::vector<TraceEntry> an = traced("anim");
    for (size_t i = m.anims; i < an.size(); ++i) out.push_back(an[i].str("node") + " " + an[i].str("name"));
    return out;
  }
  static bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }
  /// The stored values of "HandPointerPosition", in order.
  std::vector<double> storedHandPointer() const {
    std::vector<double> out;
    for (const TraceEntry& e : traced("set")) {
      if (e.str("key") != "HandPointerPosition") continue;
      for (const auto& [k, v] : e.event.fields)
        if (k == "value" && std::holds_alternative<double>(v)) out.push_back(std::get<double>(v));
    }
    return out;
  }

  ItemGrid* level = nullptr;
};

}  // namespace game_test
