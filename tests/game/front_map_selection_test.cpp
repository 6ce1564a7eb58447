// The level map: where the hand and the indicator stand for each "HandPointerPosition"
// (including values past the tables), which level each button opens, a second tap during
// the fade, home's order of sounds, and a tap that misses everything.

#include "engine/particles/particle_system.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/timeline.h"
#include "front_map_support.h"
#include "scenes/front/GamePlaySceneSelection.h"
#include "scenes/levels/LevelBase.h"
#include "scenes/front/LevelTable.h"

namespace game_test {
namespace {

class MapTest : public FrontMapTest {
 protected:
  GamePlaySceneSelection* openMap(int handPointerPosition = 0) {
    keys::set(keys::kHandPointerPosition, handPointerPosition);
    run(GamePlaySceneSelection::createScene());
    return running<GamePlaySceneSelection>();
  }
  /// The centre of a node's box in world space.
  static gd::Vec2 centre(gd::Node* n) { return n->worldBoundingBox().center(); }
};

struct PointerCase {
  int stored;
  gd::Vec2 hand;
  gd::Vec2 indicator;
};

TEST_F(MapTest, HandAndIndicatorStandAtTheEntryForTheLevelLastLeftAndPastTheTablesAtTheFirstLevel) {
  const PointerCase cases[] = {
      {0, {872, 200}, {835, 89}},   // from the main menu
      {4, {769, 588}, {732, 477}},  // after level 4's home
      {9, {462, 278}, {356, 213}},  // the last entry
      {10, {872, 200}, {835, 89}},  // the final level's popup: the day starts again
      {-1, {872, 200}, {835, 89}},  // nothing the game writes; still inside the tables
      {1000, {872, 200}, {835, 89}},
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE("HandPointerPosition = " + std::to_string(c.stored));
    GamePlaySceneSelection* map = openMap(c.stored);
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->handPointer(), nullptr);
    ASSERT_NE(map->indicator(), nullptr);
    EXPECT_EQ(map->handPointer()->position(), c.hand);
    EXPECT_EQ(map->indicator()->position(), c.indicator);
    // The timeline's loop does not move them.
    advance(1.0);
    EXPECT_EQ(map->handPointer()->position(), c.hand);
    EXPECT_EQ(map->indicator()->position(), c.indicator);
  }
}

TEST_F(MapTest, EntryBuildsTheMapAndTheIntroLoopsItsAnimationWhileTheDancerDances) {
  GamePlaySceneSelection* map = openMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->homeButton()->position(), gd::Vec2(445, 40));
  EXPECT_EQ(map->homeButton()->localZOrder(), 1);
  ASSERT_NE(map->soundItem(), nullptr);
  EXPECT_EQ(map->soundItem()->position(), gd::Vec2(525, 40));
  EXPECT_FALSE(map->clickParticle()->isActive());
  EXPECT_EQ(map->clickParticle()->localZOrder(), 6);
  ASSERT_NE(map->exitDialog(), nullptr);
  EXPECT_EQ(map->exitDialog()->localZOrder(), 30);
  EXPECT_FLOAT_EQ(map->exitDialog()->globalZOrder(), 10.0f);
  gd::Node* band = map->getChildByName("black");
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->localZOrder(), 20);
  EXPECT_EQ(band->position(), gd::Vec2(0, 640));
  for (int n = 1; n <= 10; ++n) EXPECT_NE(map->levelButton(n), nullptr) << n;

  ASSERT_NE(map->timeline(), nullptr);
  EXPECT_EQ(map->timeline()->currentAnimation(), "ani1");
  EXPECT_TRUE(map->timeline()->isLooping());
  EXPECT_FALSE(audio().isMusicPlaying());  // the map starts no music of its own

  // The dancer shows "Dance/0.png" .. "Dance/149.png", a tenth of a second each, round and round.
  auto* dancer = dynamic_cast<gd::Sprite*>(map->dancer());
  ASSERT_NE(dancer, nullptr);
  advance(0.55);
  EXPECT_EQ(dancer->fileName(), "Dance/5.png");
  advance(15.0);
  EXPECT_EQ(dancer->fileName(), "Dance/5.png");
}

TEST_F(MapTest, EachButtonOpensItsLevelFromTheNumberingTable) {
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE("btn_" + std::to_string(n));
    GamePlaySceneSelection* map = openMap();
    ASSERT_NE(map, nullptr);
    pastExitDialogBusyTime();
    tap(centre(map->levelButton(n)));
    finishFade();
    EXPECT_TRUE(levelOnStage(n));
  }
}

TEST_F(MapTest, ALevelButtonClicksAndLeavesOnceASecondTapDuringTheFadeDoesNothing) {
  GamePlaySceneSelection* map = openMap(2);
  ASSERT_NE(map, nullptr);
  pastExitDialogBusyTime();
  const gd::Vec2 third = centre(map->levelButton(3));
  const gd::Vec2 seventh = centre(map->levelButton(7));
  audio().clear();
  const size_t changesBefore = sceneChanges().size();

  touchDown(third);
  // Its listener is gone at once: nothing on the map hears another touch.
  EXPECT_FALSE(map->touchListener()->isRegistered());
  EXPECT_TRUE(gd::Director::shared().isInTransition());
  frames(1);
  touchUp(third);
  frames(3);
  tap(seventh);  // during the fade
  // Level buttons do not silence what plays (the level itself may, once its intro starts).
  EXPECT_EQ(audio().effectFiles(), (std::vector<std::string>{"sounds/selection.mp3"}));
  EXPECT_EQ(audioIndex(gd::AudioCall::StopAllEffects), -1);
  finishFade();

  EXPECT_TRUE(levelOnStage(3));
  EXPECT_EQ(sceneChanges().size(), changesBefore + 1);
  EXPECT_EQ(keys::get(keys::kHandPointerPosition), 2);
}

TEST_F(MapTest, HomeStopsEffectsBeforeItsClickAndLeadsToTheMainMenu) {
  GamePlaySceneSelection* map = openMap();
  ASSERT_NE(map, nullptr);
  pastExitDialogBusyTime();
  map->playEffect("sounds/popUp.mp3", true);  // something still sounding
  audio().clear();

  tap(centre(map->homeButton()));
  const int stop = audioIndex(gd::AudioCall::StopAllEffects);
  const int click = audioIndex(gd::AudioCall::PlayEffect, "sounds/selection.mp3");
  ASSERT_NE(stop, -1);
  ASSERT_NE(click, -1);
  EXPECT_LT(stop, click);
  EXPECT_FALSE(map->touchListener()->isRegistered());
  finishFade();
  EXPECT_EQ(runningLayer(), "MainMenu");
}

TEST_F(MapTest, ATapThatMissesEveryButtonOnlyShowsTheClickParticle) {
  GamePlaySceneSelection* map = openMap();
  ASSERT_NE(map, nullptr);
  pastExitDialogBusyTime();
  audio().clear();
  const gd::Vec2 meadow{560, 240};  // grass between the buttons

  tap(meadow);
  EXPECT_TRUE(map->clickParticle()->isActive() || map->clickParticle()->particleCount() > 0);
  EXPECT_EQ(map->clickParticle()->position(), meadow);
  EXPECT_TRUE(audio().effectFiles().empty());
  EXPECT_FALSE(gd::Director::shared().isInTransition());
  EXPECT_TRUE(map->touchListener()->isRegistered());
  EXPECT_EQ(running<GamePlaySceneSelection>(), map);
}

TEST_F(MapTest, TouchesWhileTheGateIsClosedAreNotClaimed) {
  GamePlaySceneSelection* map = openMap();
  ASSERT_NE(map, nullptr);
  // The exit dialog keeps the gate closed for its first 3 s.
  ASSERT_FALSE(map->isSceneTouchEnable());
  tap(centre(map->levelButton(1)));
  advance(1.0);
  EXPECT_EQ(running<GamePlaySceneSelection>(), map);
  EXPECT_TRUE(audio().effectFiles().empty());
}

TEST_F(MapTest, ALevelsHomeStoresItsNumberSoTheHandPointsOnwardsAndTheLastStoresZero) {
  for (auto [level, stored] : {std::pair{3, 3}, std::pair{10, 0}}) {
    SCOPED_TRACE("level " + std::to_string(level));
    keys::set(keys::kHandPointerPosition, -1);
    run(LevelTable::createLevelScene(level));
    LevelBase* p = running<LevelBase>();
    ASSERT_NE(p, nullptr);
    pastExitDialogBusyTime();
    tap(centre(p->homeButton()));
    EXPECT_EQ(keys::get(keys::kHandPointerPosition), stored);
    finishFade();
    GamePlaySceneSelection* map = running<GamePlaySceneSelection>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->handPointer()->position(), GamePlaySceneSelection::kHandPositions[size_t(stored)]);
  }
}

}  // namespace
}  // namespace game_test
