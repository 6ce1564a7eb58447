// What a child's play found in the levels, one case per fault, each played on the level as a
// child would: taps under the level-up popup, a choice tapped right after its tick, a picture
// that cannot be saved, a level squeezed below the banner, home while a tool's own sequence
// runs, a second finger, rubbing on over a cleared mark, a tick pressed again.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/common/SettingsKeys.h"
#include "engine/platform/director.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "levels_end_support.h"
#include "levels_facespa_support.h"
#include "levels_gym_support.h"
#include "levels_hairstyle_support.h"
#include "levels_stage_support.h"
#include "levels_support.h"
#include "scenes/front/Capture.h"
#include "scenes/front/LevelUp.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;
constexpr double F = kFrame;

// How many level-up popups the level holds.
int popupsOn(const gd::Node* level) {
  return int(std::count_if(level->children().begin(), level->children().end(),
                           [](const gd::RefPtr<gd::Node>& c) { return dynamic_cast<LevelUp*>(c.get()); }));
}

// Fits `level` below a banner of `height` pixels, as the banner's answer does on a phone.
void squeezeBelowBanner(loadAd* level, int height) {
  keys::set(keys::kScaleY, true);
  keys::set(keys::kAdData, height);
  level->setSceneScale(level);
}

// --- 1 and 10: the hair-style level's grid, tick, bottle and brush -------------------------------

TEST_F(HairStyleTest, UnderThePopupTheStylesTheTickTheBottleAndTheBrushRunNothing) {
  start();
  playUntil("brush");
  doStep("brush");
  for (int i = 0; i < 10 * 30 && !level->levelUp(); ++i) frames(1);
  ASSERT_NE(level->levelUp(), nullptr);
  ASSERT_EQ(popupsOn(level), 1);
  const size_t ticks = anims("hairStyle", "tickBtnPress").size();
  const size_t pours = anims("hairStyle", "dropWater").size();
  const size_t styles = effects("sounds/hairStyle/select-hair-design.mp3").size();
  tapNode(level->styleButton(2));
  advance(0.6);
  tapNode(level->tickBtn());
  tapNode(stepNode("colorBottle"));
  rub(level->brush(), 3);
  advance(8.0);
  EXPECT_EQ(effects("sounds/hairStyle/select-hair-design.mp3").size(), styles);
  EXPECT_EQ(anims("hairStyle", "tickBtnPress").size(), ticks);
  EXPECT_EQ(anims("hairStyle", "dropWater").size(), pours);
  EXPECT_FALSE(level->isRubSoundPlaying());
  EXPECT_EQ(popupsOn(level), 1);
  EXPECT_EQ(anims("levelUpMenu", "inComingReward").size(), 1u);
}

TEST_F(HairStyleTest, AfterTheTickTheGridIsClosedSoTheBottleStepRunsOnce) {
  start();
  playUntil("hair1");
  tapNode(level->styleButton(3));
  advance(1.5);
  tapNode(level->tickBtn());
  ASSERT_TRUE(waitFor("colorBottle", 2.0));
  // A style pressed during the bottle step, then the tick where it stood.
  tapNode(level->styleButton(5));
  advance(1.0);
  EXPECT_FALSE(level->tickBtn()->isVisible());
  tapNode(level->tickBtn());
  advance(3.0);
  EXPECT_EQ(anims("hairStyle", "tickBtnPress").size(), 1u);
  EXPECT_EQ(anims("hairStyle", "bottlwAni").size(), 1u);
}

// --- 2: the stage's show after the finish -------------------------------------------------------

TEST_F(StageTest, AfterTheFinishTheReplayStaysAwayAndOnePopupWritesHomeOnce) {
  start();
  decorate();
  addMove(1);
  startShow();
  advance(2 * Stage::kMoveTime + 0.5);
  ASSERT_TRUE(level->isFinishArmed());
  tapNode(level->danceButton(4));
  // The routine dances on under the popups: pass after pass, the replay never comes back.
  for (int pass = 0; pass < 4; ++pass) {
    advance(Stage::kMoveTime);
    EXPECT_EQ(level->replayButton()->scaleX(), 0) << "pass " << pass;
    tapNode(level->replayButton());
    pastBusy(Stage::kPanelBusy);
    tapNode(level->startButton());
    pastBusy(Stage::kPanelBusy);
    tapNode(level->danceButton(4));
  }
  advance(LevelUp::kReadyTime + 1.0);
  ASSERT_NE(level->levelUp(), nullptr);
  EXPECT_EQ(popupsOn(level), 1);
  EXPECT_EQ(effects("sounds/stage/when-winner.mp3").size(), 1u);
  const size_t writes = traced("set").size();
  tapNode(level->levelUp()->homeButton());
  size_t handWrites = 0;
  const std::vector<TraceEntry> sets = traced("set");
  for (size_t i = writes; i < sets.size(); ++i) handWrites += sets[i].str("key") == "HandPointerPosition";
  EXPECT_EQ(handWrites, 1u);
}

// --- 3 to 6: the final party's choices and picture ----------------------------------------------

struct ChoiceAfterTick {
  const char* tick;
  const char* choice;
  const char* tickAnimation;  // what the tick plays when pressed
};

class EndChoiceAfterTick : public EndTest, public ::testing::WithParamInterface<ChoiceAfterTick> {};

TEST_P(EndChoiceAfterTick, IsNotTakenAndTheTaskDoesNotRunAgain) {
  const ChoiceAfterTick c = GetParam();
  start();
  playUntil(c.tick);
  const gd::Vec2 at = centre(level->step(c.choice)->node());
  // The tick, and the choice in the same frame, before the grid or the piano has gone.
  const gd::Vec2 tick = centre(level->tick());
  touchDown(tick);
  touchUp(tick);
  tap(at);
  advance(1.0);
  EXPECT_FALSE(level->tick()->isVisible());
  EXPECT_FALSE(waiting(c.tick));
  tap(centre(level->tick()));
  advance(2.0);
  EXPECT_EQ(anims("lastScene", c.tickAnimation).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Faults, EndChoiceAfterTick,
                         ::testing::Values(ChoiceAfterTick{"medalTick", "medal2", "tickPress"},
                                           ChoiceAfterTick{"pianoTick", "key2", "pianoScreeGo"},
                                           ChoiceAfterTick{"dressTick", "dress2", "tickPress1"}),
                         [](const ::testing::TestParamInfo<ChoiceAfterTick>& p) {
                           return std::string(p.param.tick);
                         });

TEST_F(EndTest, AFailedPictureBringsThePopupAndItsCaptureBackAndTheNextOneIsTaken) {
  start();
  playToThePopup();
  LevelUp* popup = level->levelUp();
  ASSERT_NE(popup, nullptr);
  gd::Director::shared().renderer()->failNextCapture();
  tapNode(popup->captureButton());
  advance(1.5);
  EXPECT_EQ(runningLayer(), "GamePlaySceneEnd");
  EXPECT_TRUE(popup->captureButton()->parent()->isVisible());
  EXPECT_TRUE(popup->captureButton()->isVisible());
  EXPECT_FALSE(level->pictureFrame()->isVisible());
  EXPECT_TRUE(level->isSceneTouchEnable());
  tapNode(popup->captureButton());
  frames(2);
  finishFade();
  EXPECT_EQ(runningLayer(), "GamePlaySceneSnapShot");
}

TEST_F(EndTest, BelowTheBannerTheFlyingMedalAndDressStartUnderTheFinger) {
  start();
  squeezeBelowBanner(level, 60);
  ASSERT_LT(level->scaleY(), 0.95f);
  for (const auto& [choice, flyingName] :
       {std::pair{"medal1", "selecMedal"}, std::pair{"dress1", "selecDress"}}) {
    playUntil(choice);
    gd::Node* flying = gd::findNode(level->root(), flyingName);
    ASSERT_NE(flying, nullptr);
    const gd::Vec2 finger = centre(level->step(choice)->node());
    touchDown(finger);
    // Placed at the touch; the flight starts with the next frame.
    const gd::Vec2 placed = flying->parent()->convertToWorldSpace(flying->position());
    EXPECT_NEAR(placed.x, finger.x, 1.0) << choice;
    EXPECT_NEAR(placed.y, finger.y, 1.0) << choice;
    frames(1);
    touchUp(finger);
    frames(1);
  }
}

TEST_F(EndTest, ThePictureForThePhotoSceneHasNoBlackBandAtItsTop) {
  start();
  playToThePopup();
  squeezeBelowBanner(level, 60);
  ASSERT_LT(level->scaleY(), 0.95f);
  fs::remove(Capture::picturePath());
  tapNode(level->levelUp()->captureButton());
  frames(2);
  const std::optional<gd::Image> picture = gd::Image::loadPng(Capture::picturePath());
  ASSERT_TRUE(picture);
  int lit = 0;
  for (int x = 0; x < picture->width(); ++x) {
    const gd::Color4B c = picture->pixel(x, 2);
    lit += c.r + c.g + c.b > 30;
  }
  EXPECT_GT(lit, picture->width() / 2) << "the picture's top row is black";
}

// --- 7: leaving stops what runs on the tool nodes -------------------------------------------------

TEST_F(CleaningLevelTest, HomeJustBeforeTheTrainersLastWordMakesNoPopupOnTheLevelBeingLeft) {
  start();
  ASSERT_NO_FATAL_FAILURE(playUntil("grid"));
  tapNode(level->flowerButton(2));
  advance(0.6);
  tapNode(level->tick());
  // The tick's sequence runs on the trainer: 3.2 s, her walk in, 3.4 s, then the completion.
  advance(3.2 + L::kWalkTime + 3.4 - 0.1 - 2 * F);
  ASSERT_EQ(level->levelUp(), nullptr);
  const gd::RefPtr<L> keep(level);  // the level outlives its scene here, to be looked at
  tapNode(level->homeButton());
  // Half-way through the fade the level leaves the stage; until then it still runs.
  advance(0.2);
  EXPECT_EQ(level->levelUp(), nullptr);
  EXPECT_TRUE(anims("levelUpMenu", "inComingReward").empty());
  finishFade();
  EXPECT_EQ(runningLayer(), "GamePlaySceneSelection");
}

TEST_F(WakeUpTest, HomeStopsTheBrushsGlideBackWithTheLevel) {
  start();
  playUntil("brush");
  touchDown(centre(level->brush()));
  frames(1);
  touchMove(kAway);
  frames(1);
  touchUp(kAway);
  ASSERT_GT(level->brush()->numberOfRunningActions(), 0u);  // gliding back
  tapNode(level->homeButton());
  EXPECT_EQ(level->brush()->numberOfRunningActions(), 0u);
  EXPECT_EQ(level->root()->numberOfRunningActions(), 0u);
}

// --- 8: one finger holds a tool -------------------------------------------------------------------

TEST_F(WakeUpTest, ASecondFingerNeitherTakesNorDropsTheHeldBrush) {
  start();
  playUntil("brush");
  touchDown(centre(level->brush()), 0);
  frames(1);
  touchMove(kAway, 0);
  frames(1);
  ASSERT_TRUE(level->isBrushHeld());
  const gd::Vec2 second = centre(level->brush());
  touchDown(second, 1);
  frames(1);
  touchMove(kMouth, 1);
  frames(1);
  touchUp(kMouth, 1);
  frames(1);
  EXPECT_TRUE(level->isBrushHeld());
  const gd::Vec2 to{kAway.x + 40, kAway.y};
  touchMove(to, 0);
  frames(1);
  const gd::Vec2 at = level->brush()->parent()->convertToWorldSpace(level->brush()->position());
  EXPECT_NEAR(at.x, to.x, 1.0);
  EXPECT_NEAR(at.y, to.y, 1.0);
  touchUp(to, 0);
  frames(1);
  EXPECT_FALSE(level->isBrushHeld());
}

// --- 9: the face spa's shadows ---------------------------------------------------------------------

TEST_F(FaceSpaTest, RubbingOnOverAClearedShadowStartsNoSoundOrVoiceAgain) {
  start();
  playUntil("brush2");
  touchDown(centre(stepNode("brush2")));
  frames(1);
  for (int i = 0; i < kRubs; ++i) {
    touchMove(centre(level->shadowBox(1)));
    frames(1);
  }
  ASSERT_TRUE(level->isShadowCleared(1));
  const size_t rubs = effects("sounds/faceSpa/rub.mp3").size();
  const size_t yays = effects("sounds/expressions/3.mp3").size();
  audio().clear();
  for (int i = 0; i < 20; ++i) {
    touchMove(centre(level->shadowBox(1)));
    frames(1);
  }
  EXPECT_EQ(effects("sounds/faceSpa/rub.mp3").size(), rubs);
  EXPECT_EQ(effects("sounds/expressions/3.mp3").size(), yays);
  EXPECT_TRUE(audio().records(gd::AudioCall::StopAllEffects).empty());
  // The other shadow still rubs away.
  touchMove(centre(level->shadowBox(2)));
  frames(1);
  EXPECT_EQ(effects("sounds/faceSpa/rub.mp3").size(), rubs + 1);
  EXPECT_EQ(level->shadow(2)->opacity(), 254);
  touchUp(centre(level->shadowBox(2)));
}

}  // namespace
}  // namespace game_test
