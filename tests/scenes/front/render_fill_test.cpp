// Fill saving (clear quads left out, opaque pictures drawn without blending, sparse pictures
// boxed in to their visible part, quads under later opaque rectangles left out, pictures of
// one colour drawn as that colour) leaves every pixel of the game's scenes as it was: each
// scene is drawn twice in the same state, with fill saving on and off, and the frames are
// compared byte for byte.

#include "app/common/SettingsKeys.h"
#include "engine/platform/director.h"
#include "engine/render/renderer.h"
#include "scenes/front/GamePlaySceneSelection.h"
#include "scenes/front/LevelUp.h"
#include "scenes/front/MainMenu.h"
#include "scenes/levels/GamePlaySceneWakeUp.h"
#include "scenes/front/LevelTable.h"
#include "tests/support/front_map.h"

namespace game_test {
namespace {

class FillSavingTest : public FrontMapTest {
 protected:
  /// Draws the running scene as it stands with fill saving on and off; the frames must be
  /// equal. Adds what fill saving did to the totals.
  void expectSamePicture(const char* what) {
    gd::Renderer& r = *gd::Director::shared().renderer();
    const gd::RenderStats& s = r.stats();
    r.setFillSaving(true);
    const gd::Image saved = readFrame();  // draws the tree as it stands
    opaque += s.opaqueQuads;
    trimmed += s.trimmedQuads;
    clear += s.clearQuads;
    hidden += s.hiddenQuads;
    reduced += s.reducedQuads;
    aligned += s.alignedQuads;
    r.setFillSaving(false);
    const gd::Image plain = readFrame();
    EXPECT_EQ(s.opaqueQuads + s.trimmedQuads + s.clearQuads + s.hiddenQuads + s.reducedQuads + s.alignedQuads,
              0);
    r.setFillSaving(true);
    ASSERT_EQ(saved.byteSize(), plain.byteSize()) << what;
    ASSERT_FALSE(saved.empty()) << what;
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < saved.height(); ++y) {
      for (int x = 0; x < saved.width(); ++x) {
        if (saved.pixel(x, y) == plain.pixel(x, y)) continue;
        if (differing++ == 0) firstX = x, firstY = y;
      }
    }
    EXPECT_EQ(differing, 0) << what << ": first at (" << firstX << ", " << firstY << ")";
  }

  /// Several moments of the running scene, `step` seconds apart.
  void compareOver(const char* what, int moments, double step) {
    for (int i = 0; i < moments; ++i) {
      advance(step);
      expectSamePicture(what);
    }
  }

  int opaque = 0, trimmed = 0, clear = 0, hidden = 0, reduced = 0, aligned = 0;
};

TEST_F(FillSavingTest, TheMainMenuTheMapALevelAndTheLevelUpPopupLookTheSame) {
  run(MainMenu::createScene());
  compareOver("main menu", 4, 0.7);

  gd::Director::shared().replaceScene(GamePlaySceneSelection::createScene());
  compareOver("map", 4, 0.7);

  gd::Director::shared().replaceScene(GamePlaySceneWakeUp::createScene());
  compareOver("level 1", 6, 1.0);

  gd::RefPtr<gd::Layer> host = gd::Layer::create();
  runLayer(host.get());
  gd::RefPtr<LevelUp> popup = LevelUp::createLevelUp(nullptr, host.get(), 1);
  ASSERT_NE(popup, nullptr);
  host->addChild(popup.get(), LevelUp::kHostZOrder);
  popup->showLevel();
  compareOver("level-up popup", 8, 1.0);

  // The comparison means something only if fill saving did its work on these scenes.
  EXPECT_GT(opaque, 0);
  EXPECT_GT(trimmed, 0);
  EXPECT_GT(clear, 0);
  EXPECT_GT(hidden, 0);
  EXPECT_GT(reduced, 0);
  EXPECT_GT(aligned, 0);
}

// Every other level from its entry (the ad loading screen over it, its intro, its first
// steps), fitted below a banner as in a run on the phone (so its pictures are scaled) and
// at full height.
TEST_F(FillSavingTest, EveryLevelLooksTheSameBelowABannerAndAtFullHeight) {
  for (bool banner : {true, false}) {
    keys::set(keys::kScaleY, banner);
    keys::set(keys::kAdData, banner ? 100 : 0);
    for (int n = 2; n <= 10; ++n) {
      const std::string what =
          "level " + std::to_string(n) + (banner ? " below a banner" : " at full height");
      gd::RefPtr<gd::Scene> scene =
          LevelTable::level(n) && LevelTable::level(n)->create ? LevelTable::createLevelScene(n) : nullptr;
      ASSERT_NE(scene, nullptr) << what;
      if (n == 2 && banner) {
        run(scene);
      } else {
        gd::Director::shared().replaceScene(scene);
        compareOver((what + " in the fade").c_str(), 1, 0.3);
      }
      compareOver(what.c_str(), 4, 1.5);
    }
  }
  EXPECT_GT(opaque, 0);
  EXPECT_GT(hidden, 0);  // the levels under the ad loading screen
}

}  // namespace
}  // namespace game_test
