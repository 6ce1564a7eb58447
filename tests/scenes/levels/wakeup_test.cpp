// The wake-up level: the intro and every step of its table in order (sounds, animations and
// their times after the touch), the rubbing of the teeth and the hair with their releases,
// and the faults worth catching around the step flags.

#include <algorithm>
#include <sstream>

#include "tests/support/small_disk.h"
#include "wakeup_support.h"

namespace game_test {
namespace {

constexpr double F = kFrame;  // one frame
const std::vector<StepRow>& kRows = wakeUpSteps();

TEST_F(WakeUpTest, TheIntroAndEveryStepPlayTheirSoundsAndAnimationsAtTheirTimesInTheTablesOrder) {
  start();
  double t0 = now();
  Mark since = mark();
  for (size_t r = 0; r < kRows.size(); ++r) {
    const StepRow& row = kRows[r];
    const std::string step = row.step;
    if (step != "intro") {
      ASSERT_EQ(waitingStep(), step) << "at " << now();
      t0 = now();
      since = mark();
      doStep(step);
    }
    // Until the next step waits (the pen: until the popup has begun).
    if (r + 1 < kRows.size()) {
      ASSERT_TRUE(waitFor(kRows[r + 1].step, 20)) << kRows[r + 1].step << " never waits";
    } else {
      advance(5.5 + 2 * F);
    }
    // Exactly one flag is set while the level waits.
    if (r + 1 < kRows.size()) {
      EXPECT_EQ(waitingCount(), 1) << "before " << kRows[r + 1].step;
    }

    const Happenings got = rowHappenings(happeningsSince(since), t0);
    const Happenings want = expectedOf(row);
    EXPECT_TRUE(sameHappenings(got, want)) << "step " << step;
  }
  // Completion: the popup for level 1 over the level; home and next vanish.
  ASSERT_NE(level->levelUp(), nullptr);
  EXPECT_EQ(level->levelUp()->level(), 1);
  EXPECT_EQ(level->levelUp()->parent(), level);
  EXPECT_EQ(level->levelUp()->localZOrder(), LevelBase::kPopupZ);
  EXPECT_EQ(level->homeButton()->scaleX(), 0);
  EXPECT_EQ(level->nextButton()->scaleY(), 0);
  EXPECT_EQ(waitingStep(), "");
}

TEST_F(WakeUpTest, ThePenIsOfferedOnly2Point0Plus2Point6666Plus1Point3SecondsAfterTheGlass) {
  start();
  playUntil("glass");
  const double touched = now();
  tapNode(level->step("glass")->node());
  // Just before its time the pen is not offered, and a tap on it does nothing.
  advanceTo(touched + 2.0 + 2.6666 + 1.3 - 3 * F);
  EXPECT_FALSE(waiting("pen"));
  const size_t writes = anims("wakeUp", "write1").size();
  tapNode(level->step("pen")->node());
  EXPECT_EQ(anims("wakeUp", "write1").size(), writes);
  EXPECT_TRUE(effects("sounds/wakeUp/click-on-pen.mp3").empty());
  ASSERT_TRUE(waitFor("pen", 1.0));
  EXPECT_TRUE(nearTime(now(), touched + 5.9666));
}

TEST_F(WakeUpTest, LettingGoOfTheBrushHalfWayKeepsTheDirtWhereItGotAndThePasteComesBackAtEveryRelease) {
  start();
  playUntil("brush");
  GamePlaySceneWakeUp* l = level;
  ASSERT_EQ(l->dust()->opacity(), 255);

  // Picked up: the resting brush and the paste hide, the held brush shows.
  touchDown(centre(l->brush()));
  EXPECT_TRUE(l->isBrushHeld());
  EXPECT_FALSE(l->brush1()->isVisible());
  EXPECT_FALSE(l->paste1()->isVisible());
  EXPECT_TRUE(l->brush()->isVisible());
  for (int i = 0; i < 100; ++i) {
    touchMove(kMouth);
    frames(1);
  }
  EXPECT_EQ(l->dust()->opacity(), 155);
  EXPECT_EQ(l->dust1()->opacity(), 155);
  EXPECT_TRUE(l->isRubSoundPlaying());
  EXPECT_TRUE(l->pasteBubbles()->isActive());

  // Let go: the sound and the foam stop, the brush glides home, the paste is back, and the
  // invitation loops again 0.2 s after the glide; the dirt stays.
  audio().clear();
  touchUp(kMouth);
  EXPECT_FALSE(l->isBrushHeld());
  EXPECT_FALSE(l->isRubSoundPlaying());
  EXPECT_FALSE(l->pasteBubbles()->isActive());
  EXPECT_EQ(audio().records(gd::AudioCall::StopAllEffects).size(), 1u);
  EXPECT_TRUE(waiting("brush"));
  advance(0.2 + 2 * F);
  EXPECT_EQ(l->brush()->position(), GamePlaySceneWakeUp::kBrushRest);
  EXPECT_FALSE(l->brush()->isVisible());
  EXPECT_TRUE(l->brush1()->isVisible());
  EXPECT_TRUE(l->paste1()->isVisible());
  const size_t loops = anims("wakeUp", "brushAni").size();
  advance(0.2 + F);
  EXPECT_EQ(anims("wakeUp", "brushAni").size(), loops + 1);
  EXPECT_EQ(l->dust()->opacity(), 155);

  // Again: 135 more rubs bring it to 20, not yet clean; the next one finishes it. The paste
  // comes back at this release too, although it went at 200 during the first drag.
  rub(l->brush(), kMouth, 135, false);
  EXPECT_EQ(l->dust()->opacity(), 20);
  EXPECT_TRUE(waiting("brush"));
  touchUp(kMouth);
  advance(0.3);
  EXPECT_TRUE(l->paste1()->isVisible());
  rub(l->brush(), kMouth, 1, false);
  EXPECT_EQ(l->dust()->opacity(), 0);
  EXPECT_EQ(l->dust1()->opacity(), 0);
  EXPECT_FALSE(waiting("brush"));
  EXPECT_FALSE(l->isBrushHeld());
  touchUp(kMouth);
  ASSERT_TRUE(waitFor("button2", 1.0));
}

TEST_F(WakeUpTest, ABrushPickedUpAgainWhileItGlidesBackStaysInTheHand) {
  start();
  playUntil("brush");
  GamePlaySceneWakeUp* l = level;
  rub(l->brush(), kMouth, 10);
  frames(2);  // the glide home is under way
  ASSERT_NE(l->brush()->position(), GamePlaySceneWakeUp::kBrushRest);
  touchDown(centre(l->brush()));
  ASSERT_TRUE(l->isBrushHeld());
  for (int i = 0; i < 30; ++i) {
    touchMove(kAway);
    frames(1);
  }
  // The old glide neither pulled it home nor hid it.
  EXPECT_EQ(l->brush()->position(), kAway);
  EXPECT_TRUE(l->brush()->isVisible());
  EXPECT_FALSE(l->brush1()->isVisible());
  touchUp(kAway);
}

TEST_F(WakeUpTest, ADragThatNeverReachesTheTargetStartsNoSoundAndNoFoamAndChangesNothing) {
  start();
  playUntil("brush");
  const size_t effectsBefore = traced("effect").size();
  touchDown(centre(level->brush()));
  for (int i = 0; i < 60; ++i) {
    touchMove({kAway.x + float(i), kAway.y});
    frames(1);
  }
  // Only the pick-up's click: no brushing sound, no foam, the dirt as it was.
  ASSERT_EQ(traced("effect").size(), effectsBefore + 1);
  EXPECT_EQ(traced("effect").back().str("file"), "sounds/selection.mp3");
  EXPECT_FALSE(level->pasteBubbles()->isActive());
  EXPECT_FALSE(level->isRubSoundPlaying());
  EXPECT_EQ(level->dust()->opacity(), 255);
  EXPECT_EQ(level->brush()->position(), (gd::Vec2{kAway.x + 59, kAway.y}));
  touchUp(kAway);
  advance(0.5);
  EXPECT_EQ(level->brush()->position(), GamePlaySceneWakeUp::kBrushRest);
}

TEST_F(WakeUpTest, CombingFadesTheFiveStrandsTogetherAndALetGoCombGlidesBackAndInvitesAgain) {
  start();
  playUntil("comb");
  GamePlaySceneWakeUp* l = level;
  rub(l->comb(), kHead, 30, false);
  for (int i = 0; i < GamePlaySceneWakeUp::kStrandCount; ++i)
    EXPECT_EQ(l->hairStrand(i)->opacity(), 225) << i;
  EXPECT_TRUE(l->hairFall()->isActive());
  EXPECT_EQ(effects("sounds/wakeUp/comb-sound.mp3").size(), 1u);
  EXPECT_TRUE(*effects("sounds/wakeUp/comb-sound.mp3").front().flag("loop"));

  // A cancelled touch lets go as a release does.
  const size_t loops = anims("wakeUp", "combAni").size();
  gd::EventDispatcher::shared().dispatchTouch(gd::EventDispatcher::TouchPhase::Cancelled, 0, kHead);
  EXPECT_FALSE(l->isCombHeld());
  EXPECT_FALSE(l->hairFall()->isActive());
  EXPECT_FALSE(l->isRubSoundPlaying());
  advance(0.2 + 2 * F);
  EXPECT_EQ(l->comb()->position(), GamePlaySceneWakeUp::kCombRest);
  EXPECT_EQ(anims("wakeUp", "combAni").size(), loops);
  advance(0.2 + F);
  EXPECT_EQ(anims("wakeUp", "combAni").size(), loops + 1);

  // Picked up again it continues: 205 more rubs reach 20, the next one is done.
  rub(l->comb(), kHead, 205, false);
  EXPECT_EQ(l->hairStrand(4)->opacity(), 20);
  rub(l->comb(), kHead, 1, false);
  for (int i = 0; i < GamePlaySceneWakeUp::kStrandCount; ++i)
    EXPECT_FALSE(l->hairStrand(i)->isVisible()) << i;
  EXPECT_FALSE(l->hairFall()->isActive());
  EXPECT_FALSE(waiting("comb"));
  ASSERT_TRUE(waitFor("button3", 2.0));
}

TEST_F(WakeUpTest, AReleaseWithNoToolHeldOnlyStopsTheTrail) {
  start();
  playUntil("brush");
  touchDown(kAway);  // nothing there
  frames(1);
  EXPECT_TRUE(level->trail()->isActive());
  const size_t effectsBefore = traced("effect").size();
  const size_t animsBefore = traced("anim").size();
  const size_t audioBefore = audio().records().size();
  touchUp(kAway);
  advance(0.5);
  EXPECT_FALSE(level->trail()->isActive());
  EXPECT_EQ(traced("effect").size(), effectsBefore);
  EXPECT_EQ(traced("anim").size(), animsBefore);
  EXPECT_EQ(audio().records().size(), audioBefore);
  EXPECT_EQ(level->brush()->position(), GamePlaySceneWakeUp::kBrushRest);
  EXPECT_FALSE(level->brush()->isVisible());
  EXPECT_TRUE(waiting("brush"));
}

TEST_F(WakeUpTest, TheThreeSpoonStepsNeedThreeSeparateTouches) {
  start();
  playUntil("spoon1");
  gd::Node* spoon = level->step("spoon1")->node();
  // One touch takes the first spoon step only; a second touch at once hits nothing.
  tapNode(spoon);
  tapNode(spoon);
  EXPECT_FALSE(waiting("spoon1"));
  EXPECT_FALSE(waiting("spoon2"));
  EXPECT_EQ(anims("wakeUp", "spoonMove").size(), 1u);
  EXPECT_TRUE(anims("wakeUp", "eat1").empty());
  const double first = traced("anim").back().t;
  ASSERT_TRUE(waitFor("spoon2", 5.0));
  EXPECT_TRUE(nearTime(now(), first + 4.16666));
  tapNode(spoon);
  EXPECT_FALSE(waiting("spoon3"));
  EXPECT_EQ(anims("wakeUp", "eat1").size(), 1u);
  EXPECT_TRUE(anims("wakeUp", "eat2").empty());
  ASSERT_TRUE(waitFor("spoon3", 5.0));
  tapNode(spoon);
  EXPECT_EQ(anims("wakeUp", "eat2").size(), 1u);
  ASSERT_TRUE(waitFor("button5", 5.0));
}

// The disk fills up one second into the level, while the exit dialog still keeps the touch
// gate closed: the gate's opening cannot reach the file, yet the level plays to its end. On
// a small file system of its own where one can be mounted, else through the store's hook.
class WakeUpFullDiskTest : public WakeUpTest {
 protected:
  void playWithTheDiskFilledAfterASecond(bool smallDisk) {
    gd::SettingsStore& store = gd::SettingsStore::shared();
    gd::test::SmallDisk disk(dir_ + "/disk", 1 << 20);
    if (smallDisk) {
      if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here; the hook case covers it";
      ASSERT_TRUE(store.openAt(disk.dir() + "/settings.sqlite"));
    }
    start();
    advance(1.0);
    ASSERT_FALSE(keys::get(keys::kTouchState));
    if (smallDisk) {
      ASSERT_TRUE(disk.fill());
    } else {
      store.failWritesForTesting(true);
    }
    playUntil("pen");
    doStep("pen");
    advance(6.0);
    EXPECT_NE(level->levelUp(), nullptr);
    EXPECT_GT(store.pendingCount(), 0u);  // the disk stayed full all along
    EXPECT_EQ(logCount("cannot write 'touchState'"), 1);

    store.failWritesForTesting(false);
    disk.unfill();
    store.close();
  }
};

TEST_F(WakeUpFullDiskTest, TheLevelPlaysToItsEndOnASmallDiskThatFillsUp) {
  playWithTheDiskFilledAfterASecond(true);
}

TEST_F(WakeUpFullDiskTest, TheLevelPlaysToItsEndWhenTheStoreCannotWrite) {
  playWithTheDiskFilledAfterASecond(false);
}

}  // namespace
}  // namespace game_test
