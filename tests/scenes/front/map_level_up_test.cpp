// The level-up popup: the reward sequence's timing (silent and deaf until about 6.98 s), the
// shuffle of the eight rewards over several seeds, the three buttons, the final level's
// capture button in place of next, and the music after the final level.

#include <algorithm>
#include <set>

#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/timeline.h"
#include "scenes/front/LevelUp.h"
#include "tests/support/front_map.h"

namespace game_test {
namespace {

// Drives the popup on game time and checks what the player sees, hears and reaches by tapping.
// Most tests call showPopup, which puts a popup on a new host layer, empties the audio log and
// keeps the start in shownAt. They then advance to a moment counted from shownAt, tap a button's
// centre and read the audio log, the stored pointer and the scene on stage. A test that wants an
// answer to a tap has to pass LevelUp::kReadyTime first. The shuffle test needs no stage and
// builds its own popups, one per seed.
class LevelUpTest : public FrontMapTest {
 protected:
  /// A popup for `level` over a plain host layer on stage, its sequence started at once.
  LevelUp* showPopup(int level, bool finalLevelCapture = false) {
    host = gd::Layer::create();
    runLayer(host.get());
    gd::RefPtr<LevelUp> popup = LevelUp::createLevelUp(nullptr, host.get(), level);
    // An EXPECT with an early return, because gtest's ASSERT macros work only in functions that
    // return void. Callers must therefore check the result for null themselves.
    EXPECT_NE(popup, nullptr);
    if (!popup) return nullptr;
    if (finalLevelCapture) popup->returncapture();
    host->addChild(popup.get(), LevelUp::kHostZOrder);
    // The log is emptied and the start time taken right before showLevel, so effectTime finds only
    // sounds of this popup and measures them from its start.
    audio().clear();
    shownAt = now();
    popup->showLevel();
    // The raw pointer stays usable because the popup is a child of host, which the fixture holds.
    // The next showPopup replaces host, so a pointer from an earlier call must not be relied on
    // after it.
    return popup.get();
  }
  /// Game time of the first effect of `file` since the popup was shown, or -1.
  double effectTime(const std::string& file) const {
    // Walks the log in order, so the first match wins. An effect played at shownAt + 4.8333 gives
    // 4.8333. The answer is -1 too if the test has cleared the log since the effect played.
    for (const gd::AudioRecord& r : audio().records()) {
      if (r.call == gd::AudioCall::PlayEffect && r.file == file) return r.time - shownAt;
    }
    return -1;
  }

  gd::RefPtr<gd::Layer> host;
  double shownAt = 0;
};

TEST_F(LevelUpTest, SetUpPlacesTheFileAboveTheLevelWithItsBurstsStopped) {
  LevelUp* popup = showPopup(3);
  ASSERT_NE(popup, nullptr);
  gd::Node* root = popup->popupRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->position(), gd::Vec2(480, 320));
  EXPECT_EQ(root->anchorPoint(), gd::Vec2(0.5f, 0.5f));
  EXPECT_EQ(root->localZOrder(), 15);
  EXPECT_FLOAT_EQ(root->globalZOrder(), 10.0f);
  EXPECT_FLOAT_EQ(popup->homeButton()->globalZOrder(), 10.0f);
  EXPECT_EQ(popup->level(), 3);
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(popup->heartParticle(i)->isActive());
  EXPECT_FALSE(popup->starParticle()->isActive());
  EXPECT_FALSE(popup->captureButton()->isVisible());
  EXPECT_TRUE(popup->nextButton()->isVisible());
}

TEST_F(LevelUpTest, TheSequencePlaysItsAnimationsAndSoundsAtTheirTimesAndTheButtonsAnswerAtAbout698) {
  LevelUp* popup = showPopup(3);
  ASSERT_NE(popup, nullptr);
  gd::Timeline* timeline = popup->timeline();
  ASSERT_NE(timeline, nullptr);
  // A value that home could not store here: on a level 3 popup it would write 3, so a 0 at the end
  // shows that none of the early taps reached it.
  keys::set(keys::kHandPointerPosition, 0);
  // Taps all through the sequence: no click, no button, nothing stored.
  auto tapButtons = [&] {
    tap(centre(popup->homeButton()));
    tap(centre(popup->nextButton()));
  };
  EXPECT_EQ(timeline->currentAnimation(), "inComingReward");
  tapButtons();
  // One frame past the nominal time, as the timeline moves on in whole frames and may not have
  // stepped exactly at 0.5.
  advanceTo(shownAt + 0.5 + kFrame);
  EXPECT_EQ(timeline->currentAnimation(), "inComingRewardRound");
  tapButtons();
  advanceTo(shownAt + 4.5 + kFrame);
  EXPECT_EQ(timeline->currentAnimation(), "ToyRewardGiven");
  EXPECT_FALSE(popup->starParticle()->isActive());
  advanceTo(shownAt + 4.8333 + kFrame);
  EXPECT_TRUE(popup->starParticle()->isActive());
  EXPECT_FALSE(popup->heartParticle(0)->isActive());
  tapButtons();
  // Two taps take 0.13 s, so starting at 6.83 they end at 6.96, just short of the ready time. A
  // later start or a longer tap would run into the moment when the popup begins to answer.
  advanceTo(shownAt + 6.83);
  tapButtons();  // ends at 6.96
  EXPECT_FALSE(popup->isTouchReady());
  EXPECT_EQ(audio().records(gd::AudioCall::StopAllEffects).size(), 0u);
  // Once the popup is ready, even a touch on empty space plays this click, so its absence shows
  // that the touches were ignored altogether and did not merely miss the buttons.
  for (const std::string& f : audio().effectFiles()) EXPECT_NE(f, "sounds/selection.mp3");
  EXPECT_EQ(keys::get(keys::kHandPointerPosition), 0);
  EXPECT_FALSE(gd::Director::shared().isInTransition());

  advanceTo(shownAt + LevelUp::kReadyTime + kFrame);
  EXPECT_TRUE(popup->isTouchReady());
  EXPECT_TRUE(nearTime(effectTime("sounds/star-particles-2.mp3"), 4.8333));
  EXPECT_TRUE(nearTime(effectTime("sounds/congradulation.mp3"), 6.9833));
  EXPECT_TRUE(popup->heartParticle(1)->isActive());
  // Pins the constant itself: the wait above is computed from kReadyTime and would simply move
  // along with it.
  EXPECT_NEAR(LevelUp::kReadyTime, 6.98, 0.01);
}

TEST_F(LevelUpTest, TheEightRewardsShowOneToEightOnceEachAndTheToyMatchesSlotZeroForEverySeed) {
  std::set<std::vector<int>> orders;
  for (uint64_t seed : {1u, 2u, 3u, 7u, 42u, 1234u, 99991u, 5489u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Seeding must come before the popup is created, because its set-up already draws the first
    // shuffle.
    gd::Random::shared().seed(seed);
    gd::RefPtr<LevelUp> popup = LevelUp::createLevelUp(nullptr, nullptr, 1);
    ASSERT_NE(popup, nullptr);
    for (int round = 0; round < 2; ++round) {  // the set-up's shuffle, then a second one
      std::vector<int> order;
      for (int i = 0; i < LevelUp::kRewardCount; ++i) {
        const int index = popup->pictureIndex(i);
        order.push_back(index);
        ASSERT_NE(popup->smallReward(i), nullptr);
        // Indices count from 0 and the picture files from 1: index 0 is 1.png, index 7 is 8.png.
        EXPECT_EQ(popup->smallReward(i)->fileName(),
                  "LevelUpReward/Smallitems/" + std::to_string(index + 1) + ".png");
      }
      std::vector<int> sorted = order;
      std::sort(sorted.begin(), sorted.end());
      // Equality after sorting proves a permutation: a repeated 3 would push out another number,
      // and an index outside 0 to 7 would not match either.
      EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
      EXPECT_EQ(popup->rewardToy()->fileName(),
                "LevelUpReward/zoominrewards/" + std::to_string(order[0] + 1) + ".png");
      orders.insert(order);
      // Runs after the checks, so round 0 sees the set-up's shuffle and round 1 the second. The
      // call at the end of round 1 leaves all eight numbers drawn for the makeIndex check.
      popup->makeReward();
    }
    // Once all eight are drawn there is no fresh number left.
    EXPECT_EQ(popup->makeIndex(), -1);
  }
  // Eight seeds with two rounds give up to 16 orders. If the second shuffle repeated the first for
  // each seed there would be 8 at most, so more than 8 needs both to vary.
  EXPECT_GT(orders.size(), 8u);  // the order really is shuffled
}

struct ButtonCase {
  int level;
  const char* button;
  int leadsTo;  // the level on stage, 0 for the map
  // The pointer after the tap: home stores the level it leaves, while -1 is the value set before
  // the tap and means the button left it alone.
  int storedPointer;
};

TEST_F(LevelUpTest, HomeReplayAndNextLeadToTheMapTheSameLevelAndTheNextLevel) {
  const ButtonCase cases[] = {
      {4, "home", 0, 4},       {4, "replay", 4, -1}, {4, "next_btn", 5, -1},
      {9, "next_btn", 10, -1}, {10, "home", 0, 10},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " of level " + std::to_string(c.level));
    keys::set(keys::kHandPointerPosition, -1);
    LevelUp* popup = showPopup(c.level);
    ASSERT_NE(popup, nullptr);
    advanceTo(shownAt + LevelUp::kReadyTime + kFrame);
    audio().clear();
    tap(centre(popup->popupRoot()->getChildByName(c.button)));
    EXPECT_EQ(audio().effectFiles().front(), "sounds/selection.mp3");
    // The listener goes at once, before the fade is over, so a second tap during the fade cannot
    // start another move.
    EXPECT_FALSE(popup->touchListener()->isRegistered());
    finishFade();
    if (c.leadsTo == 0) {
      EXPECT_EQ(runningLayer(), "GamePlaySceneSelection");
    } else {
      EXPECT_TRUE(levelOnStage(c.leadsTo));
    }
    EXPECT_EQ(keys::get(keys::kHandPointerPosition), c.storedPointer);
  }
}

TEST_F(LevelUpTest, LeavingTheFinalLevelThroughHomeRestartsTheMenuMusicAndOtherLevelsDoNot) {
  for (int level : {3, 10}) {
    SCOPED_TRACE("level " + std::to_string(level));
    LevelUp* popup = showPopup(level);
    ASSERT_NE(popup, nullptr);
    advanceTo(shownAt + LevelUp::kReadyTime + kFrame);
    audio().clear();
    tap(centre(popup->homeButton()));
    const auto played = audio().records(gd::AudioCall::PlayMusic);
    if (level == 10) {
      ASSERT_EQ(played.size(), 1u);
      EXPECT_EQ(played[0].file, "sounds/bg.mp3");
      const int stop = audioIndex(gd::AudioCall::StopMusic);
      // Must hold before the comparison, since the -1 of a missing stop would also be less than
      // the index of the music.
      ASSERT_NE(stop, -1);
      EXPECT_LT(stop, audioIndex(gd::AudioCall::PlayMusic));
      EXPECT_EQ(keys::get(keys::kHandPointerPosition), 10);
    } else {
      EXPECT_TRUE(played.empty());
      EXPECT_EQ(audioIndex(gd::AudioCall::StopMusic), -1);
    }
    finishFade();
  }
}

TEST_F(LevelUpTest, OnTheFinalLevelNextIsHiddenAndATapOnItsPlaceOnlyClicks) {
  LevelUp* popup = showPopup(10, true);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->nextButton()->isVisible());
  EXPECT_TRUE(popup->captureButton()->isVisible());
  EXPECT_EQ(popup->caption()->fileName(), "LevelUpReward/text2.png");
  advanceTo(shownAt + LevelUp::kReadyTime + kFrame);
  audio().clear();

  // The capture button sits where next was: the popup itself does nothing with it.
  const gd::Vec2 nextPlace = centre(popup->nextButton());
  tap(nextPlace);
  advance(1.0);
  EXPECT_EQ(audio().effectFiles(), (std::vector<std::string>{"sounds/selection.mp3"}));
  EXPECT_FALSE(gd::Director::shared().isInTransition());
  EXPECT_TRUE(popup->touchListener()->isRegistered());

  // The popup still answers: replay starts level 10 again.
  tap(centre(popup->replayButton()));
  finishFade();
  EXPECT_TRUE(levelOnStage(10));
}

TEST_F(LevelUpTest, NextPastTheLastLevelLeavesThePopupAnswering) {
  LevelUp* popup = showPopup(10);  // next left visible: nothing follows level 10
  ASSERT_NE(popup, nullptr);
  advanceTo(shownAt + LevelUp::kReadyTime + kFrame);
  tap(centre(popup->nextButton()));
  advance(1.0);
  EXPECT_FALSE(gd::Director::shared().isInTransition());
  EXPECT_TRUE(popup->touchListener()->isRegistered());
  // 0 and 11 lie just outside the levels 1 to 10. Both requests must be ignored without using up
  // the popup, which the tap on home then proves.
  popup->runSceneNumber(0);
  popup->runSceneNumber(11);
  advance(0.2);
  EXPECT_FALSE(gd::Director::shared().isInTransition());
  tap(centre(popup->homeButton()));
  finishFade();
  EXPECT_EQ(runningLayer(), "GamePlaySceneSelection");
}

TEST_F(LevelUpTest, AfterTheSequenceATapOnEmptySpaceOnlyClicksAndTheLevelBelowHearsIt) {
  LevelUp* popup = showPopup(2);
  ASSERT_NE(popup, nullptr);
  int heardBelow = 0;
  auto below = gd::EventListenerTouchOneByOne::create();
  below->onTouchBegan = [&](gd::Touch*, gd::Event*) {
    ++heardBelow;
    return true;
  };
  // The listener hangs on the host, the popup's parent, so it hears the touch only if the popup
  // does not swallow it.
  gd::EventDispatcher::shared().addEventListenerWithSceneGraphPriority(below, host.get());
  advanceTo(shownAt + LevelUp::kReadyTime + kFrame);
  audio().clear();

  tap({60, 600});
  EXPECT_EQ(audio().effectFiles(), (std::vector<std::string>{"sounds/selection.mp3"}));
  EXPECT_EQ(heardBelow, 1);
  EXPECT_FALSE(gd::Director::shared().isInTransition());
}

}  // namespace
}  // namespace game_test
