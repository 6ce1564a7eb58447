// The final party level: the intro and every step of its table in order (sounds, animations
// and their times after the touch), the choices repeated until the tick, the tick's three
// flags and its hiding, the batteries' order, home, and the popup's capture button with the
// picture leading to the photo scene (or, when it fails, nowhere).

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "end_support.h"
#include "engine/render/renderer.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/timeline.h"
#include "scenes/front/Capture.h"
#include "scenes/front/GamePlaySceneSnapShot.h"
#include "scenes/front/LevelUp.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

constexpr double F = kFrame;
std::string picture(const gd::Sprite* s) { return s ? s->fileName() : "(none)"; }

TEST_F(EndTest, TheIntroAndEveryStepPlayTheirSoundsAndAnimationsAtTheirTimesInTheTablesOrder) {
  start();
  const std::vector<StepRow>& rows = endSteps();
  double t0 = now();
  Mark since = mark();
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string step = rows[r].step;
    if (step != "intro") {
      if (!isChoice(step)) { ASSERT_EQ(waitingStep(), step) << "at " << now(); }
      ASSERT_TRUE(waitFor(step));
      t0 = now();
      since = mark();
      doStep(step);
    }
    if (r + 1 < rows.size()) {
      const std::string next = rows[r + 1].step;
      // After a choice the tick waits; the next choice waits for its grid.
      ASSERT_TRUE(isChoice(next) || waitFor(next, 20)) << next << " never waits";
      if (isChoice(next)) advance(step.rfind("button3", 0) == 0 ? 1.3 : 1.0);
      if (!isChoice(next)) { EXPECT_EQ(waitingCount(isChoice), 1) << "before " << next; }
    } else {
      advance(2.5 + 2 * F);
    }
    const Happenings got = rowHappenings(happeningsSince(since), t0);
    const Happenings want = expectedOf(rows[r]);
    EXPECT_TRUE(sameHappenings(got, want)) << "step " << step;
  }
  // Completion: the popup for level 10 over the level, its capture button in the camera slot
  // and next hidden; home and the sound button gone.
  LevelUp* popup = level->levelUp();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->level(), 10);
  EXPECT_EQ(popup->parent(), level);
  EXPECT_EQ(popup->localZOrder(), LevelBase::kPopupZ);
  EXPECT_EQ(level->cameraButton(), popup->captureButton());
  EXPECT_TRUE(popup->captureButton()->isVisible());
  EXPECT_FALSE(popup->nextButton()->isVisible());
  EXPECT_FALSE(level->homeButton()->isVisible());
  EXPECT_FALSE(level->soundMenu()->isVisible());
  EXPECT_EQ(waitingStep(), "");
}

TEST_F(EndTest, SetUpHidesTheSecondHeroineHerDressTheCameraAndStopsTheMusicParticle) {
  start();
  EXPECT_FALSE(level->girl2()->isVisible());
  EXPECT_FALSE(level->newDress()->isVisible());
  EXPECT_FALSE(level->rightSleeve()->isVisible());
  EXPECT_FALSE(level->leftSleeve()->isVisible());
  EXPECT_FALSE(level->cameraButton()->isVisible());
  EXPECT_FALSE(level->musicParticle()->isActive());
  EXPECT_FALSE(level->arrow()->isVisible());
  EXPECT_EQ(level->nextButton(), nullptr);
  EXPECT_EQ(level->homeButton()->localZOrder(), GamePlaySceneEnd::kHomeZ);
  EXPECT_EQ(level->tick()->position(), GamePlaySceneEnd::kTickPlace);
  EXPECT_FALSE(level->flyingDress()->isVisible());
  for (int n = 1; n <= 22; ++n) EXPECT_TRUE(logged("end " + std::to_string(n))) << "end " << n;
  advance(level->values().introWait + 1.3 + 2 * kFrame);
  EXPECT_TRUE(logged("end 23"));
  EXPECT_TRUE(logged("end 24"));
}

// A later task's button or object touched early does nothing but the trail.
TEST_F(EndTest, LaterTasksTouchedEarlyDoNothing) {
  start();
  playUntil("button1");
  // The buttons of later tasks, and the places where later objects will stand.
  struct Early {
    const char* name;
    gd::Vec2 at;
  };
  const Early early[] = {{"button 2", centre(level->button(2))},
                         {"button 3", centre(level->button(3))},
                         {"button 4", centre(level->button(4))},
                         {"button 5", centre(level->button(5))},
                         {"the tick's place", GamePlaySceneEnd::kTickPlace},
                         {"the piano tick's place", GamePlaySceneEnd::kTickPianoPlace},
                         {"the remote's place", {700, 290}},
                         {"battery 1's place", {600, 142}},
                         {"the bottle's place", {570, 218}},
                         {"the lamp's place", GamePlaySceneEnd::kLampHint}};
  for (const Early& e : early) {
    SCOPED_TRACE(e.name);
    const Mark m = mark();
    tap(e.at);
    frames(2);
    EXPECT_TRUE(happeningsSince(m).empty()) << happeningsSince(m).front().what;
    EXPECT_EQ(waitingStep(), "button1");
  }
  // The same for the tasks after the milk, touched where they will be.
  playUntil("button3");
  for (int k = 4; k <= 5; ++k) {
    const Mark m = mark();
    tapNode(level->button(k));
    frames(2);
    EXPECT_TRUE(happeningsSince(m).empty()) << "button " << k;
  }
}

// Choices are repeatable until the tick: the last one is what stays; the tick confirms once.
TEST_F(EndTest, AMedalOrADressChosenAgainReplacesTheFirstUntilTheTick) {
  start();
  playUntil("medal1");
  for (int n : {2, 5}) {
    tapNode(level->medal(n));
    EXPECT_FALSE(level->isMedalTickEnabled()) << "the tick waits for the medal to land";
    advance(0.5);
    EXPECT_TRUE(level->isMedalTickEnabled());
    EXPECT_TRUE(level->tick()->isVisible());
  }
  EXPECT_EQ(picture(level->wallMedal()), "medal/5.png");
  EXPECT_TRUE(level->wallMedal()->isVisible());
  EXPECT_FALSE(level->flyingMedal()->isVisible());
  ASSERT_TRUE(waitFor("medalTick"));  // the tick's pulse grows it from scale 0
  tapNode(level->tick());
  EXPECT_FALSE(level->isMedalTickEnabled());
  EXPECT_FALSE(level->tick()->isVisible());
  EXPECT_EQ(level->tick()->scaleX(), 0);
  ASSERT_TRUE(waitFor("button2"));
  // The medals have left: a touch where one was changes nothing.
  advance(1.0);
  tap(GamePlaySceneEnd::kTickPlace + gd::Vec2(-100, 230));
  frames(15);
  EXPECT_EQ(picture(level->wallMedal()), "medal/5.png");
  EXPECT_FALSE(level->isMedalTickEnabled());

  playUntil("dress1");
  for (int n : {2, 4}) {
    tapNode(level->dress(n));
    advance(0.5);
  }
  EXPECT_EQ(picture(level->newDress()), "end/dress/4.png");
  EXPECT_EQ(picture(level->rightSleeve()), "end/rightSleve/4.png");
  EXPECT_EQ(picture(level->leftSleeve()), "end/leftSleve/4.png");
  EXPECT_TRUE(level->newDress()->isVisible());
  EXPECT_TRUE(level->rightSleeve()->isVisible());
  EXPECT_TRUE(level->girl2()->isVisible()) << "the heroine with the dress bones is on stage";
  EXPECT_FALSE(level->girl1()->isVisible());
  EXPECT_TRUE(level->isDressTickEnabled());
  EXPECT_FALSE(level->isMedalTickEnabled());
  EXPECT_FALSE(level->isPianoTickEnabled());
}

TEST_F(EndTest, APianoKeyPressedAgainPlaysItsNoteEachTimeAndTheTaskEndsOnlyWithTheTick) {
  start();
  playUntil("key1");
  advance(1.3);  // the piano's tune has begun
  audio().clear();
  for (int i = 0; i < 3; ++i) {
    tapNode(level->key(2));
    frames(3);
  }
  tapNode(level->key(4));
  frames(3);
  EXPECT_EQ(audio().effectFiles(), (std::vector<std::string>{"sounds/piano/2.mp3", "sounds/piano/2.mp3",
                                                             "sounds/piano/2.mp3", "sounds/piano/4.mp3"}));
  EXPECT_TRUE(level->tick()->isVisible());
  EXPECT_EQ(level->tick()->position(), GamePlaySceneEnd::kTickPianoPlace);
  EXPECT_EQ(level->tick()->scaleX(), 1.0f);
  EXPECT_TRUE(level->isPianoTickEnabled());
  EXPECT_EQ(level->timeline()->currentFrame(), GamePlaySceneEnd::kPianoFrame);
  EXPECT_FALSE(level->timeline()->isPlaying());
  // The sixth key plays nothing.
  audio().clear();
  tapNode(level->key(6));
  frames(3);
  EXPECT_TRUE(audio().effectFiles().empty());
  advance(3.0);
  EXPECT_EQ(waitingStep(), "pianoTick");
  tapNode(level->tick());
  ASSERT_TRUE(waitFor("button4", 2.0));
  EXPECT_FALSE(level->isPianoTickEnabled());
}

TEST_F(EndTest, TheTickDoesNotAnswerWhileHiddenEvenWithItsFlagSet) {
  start();
  playUntil("medalTick");
  level->tick()->setVisible(false);
  const Mark m = mark();
  tapNode(level->tick());
  frames(3);
  EXPECT_TRUE(happeningsSince(m).empty());
  EXPECT_TRUE(level->isMedalTickEnabled());
  level->tick()->setVisible(true);
  tapNode(level->tick());
  EXPECT_FALSE(level->isMedalTickEnabled());
}

// The batteries go in one after the other; the remote answers only after the fourth.
TEST_F(EndTest, TheBatteriesGoInInTurnAndTheRemoteAnswersOnlyAfterTheFourth) {
  start();
  playUntil("battery1");
  struct Case {
    const char* label;
    std::vector<int> early;  // batteries touched before their turn (0: the remote)
    int turn;                // the battery whose turn it is
  };
  const Case cases[] = {{"before the first", {2, 3, 4, 0}, 1},
                        {"before the second", {3, 4, 0, 1}, 2},
                        {"before the third", {4, 0, 2}, 3},
                        {"before the fourth", {0, 3}, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(waitFor("battery" + std::to_string(c.turn)));
    for (int b : c.early) {
      const Mark m = mark();
      tapNode(b == 0 ? level->remote() : level->battery(b));
      frames(2);
      EXPECT_TRUE(happeningsSince(m).empty()) << (b == 0 ? "the remote" : "battery " + std::to_string(b));
    }
    doStep("battery" + std::to_string(c.turn));
  }
  ASSERT_TRUE(waitFor("remote"));
  EXPECT_TRUE(level->handPointer()->isVisible());
  // The lamp does not answer before the television is on.
  const Mark m = mark();
  tap(GamePlaySceneEnd::kLampHint);
  frames(2);
  EXPECT_TRUE(happeningsSince(m).empty());
  doStep("remote");
  EXPECT_FALSE(level->handPointer()->isVisible());
  ASSERT_TRUE(waitFor("lamp"));
  EXPECT_TRUE(level->handPointer()->isVisible());
  EXPECT_FALSE(level->screen()->fileName().empty());
}

TEST_F(EndTest, HomeWritesZeroStopsTheRunningSequenceAndOpensTheMap) {
  start();
  playUntil("milkBottle");
  doStep("milkBottle");
  advance(0.5);
  keys::set(keys::kHandPointerPosition, 7);
  tapNode(level->homeButton());
  EXPECT_EQ(keys::get(keys::kHandPointerPosition), 0);
  const Mark m = mark();
  advance(1.0);
  for (const Happening& h : happeningsSince(m))
    EXPECT_NE(h.what, "effect sounds/restaurant/pouring-liquid.mp3");
  finishFade();
  EXPECT_EQ(runningLayer(), "GamePlaySceneSelection");
}

TEST_F(EndTest, TheCaptureHidesThePopupAndButtonsWritesThePictureAndOpensThePhotoScene) {
  start();
  playToThePopup();
  LevelUp* popup = level->levelUp();
  ASSERT_NE(popup, nullptr);
  fs::remove(Capture::picturePath());
  // Where home was, it no longer answers under the popup.
  keys::set(keys::kHandPointerPosition, 7);
  tap({45, 570});
  frames(2);
  EXPECT_EQ(keys::get(keys::kHandPointerPosition), 7);
  audio().clear();
  tapNode(popup->captureButton());
  EXPECT_FALSE(popup->captureButton()->isVisible());
  EXPECT_FALSE(popup->captureButton()->parent()->isVisible());
  EXPECT_FALSE(level->homeButton()->isVisible());
  EXPECT_FALSE(level->soundMenu()->isVisible());
  EXPECT_FALSE(level->trail()->isVisible());
  ASSERT_NE(level->pictureFrame(), nullptr);
  EXPECT_TRUE(level->pictureFrame()->isVisible());
  EXPECT_EQ(popup->captureButton()->scaleX(), 1.0f);
  const std::vector<std::string> fx = audio().effectFiles();
  EXPECT_NE(std::find(fx.begin(), fx.end(), "sounds/camera.mp3"), fx.end());
  frames(2);
  EXPECT_TRUE(fs::exists(Capture::picturePath()));
  finishFade();
  EXPECT_EQ(runningLayer(), "GamePlaySceneSnapShot");
}

}  // namespace
}  // namespace game_test
