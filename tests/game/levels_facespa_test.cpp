// The face-spa level: the intro and every step of its table in order (sounds, animations and
// their times after the press), the rubbing with its releases, the pimples in any order, the
// shadows, the massage, the picture, and the faults worth catching around the flags.

#include <filesystem>
#include <ostream>

#include "app/common/SettingsKeys.h"
#include "engine/particles/particle_system.h"
#include "engine/system/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/timeline.h"
#include "levels_facespa_support.h"
#include "scenes/front/LevelUp.h"

namespace game_test {
namespace {

constexpr double F = kFrame;
using Spa = GamePlaySceneFaceSpa;

TEST_F(FaceSpaTest, TheIntroAndEveryStepPlayTheirSoundsAndAnimationsAtTheirTimesInTheTablesOrder) {
  start();
  const std::vector<FaceSpaRow>& rows = faceSpaSteps();
  double t0 = now();
  Mark since = mark();
  for (size_t r = 0; r < rows.size(); ++r) {
    const FaceSpaRow& row = rows[r];
    SCOPED_TRACE(std::string("step ") + row.step + (row.pimple ? " " + std::to_string(row.pimple) : ""));
    if (std::string(row.step) != "intro") {
      ASSERT_EQ(waitingStep(), row.step) << "at " << now();
      t0 = now();
      since = mark();
      doStep(row);
    }
    if (r + 1 < rows.size()) {
      ASSERT_TRUE(waitFor(rows[r + 1].step, 20)) << rows[r + 1].step << " never waits";
      // Exactly one tool reacts while the level waits.
      int set = 0;
      for (const LevelStep& s : level->steps()) set += s.isWaiting();
      EXPECT_EQ(set, 1);
    } else {
      advanceTo(t0 + F + 3.3 + 2 * F);
    }
    const Happenings got = rowHappenings(happeningsSince(since), t0);
    const Happenings want = expectedOf(row);
    EXPECT_TRUE(sameHappenings(got, want));
  }
  // Completion: the popup for level 2 over the level; home and next vanish; the face is
  // clean: no mask, drops, pimples, shadows, dry patches, lotion or stray hairs.
  ASSERT_NE(level->levelUp(), nullptr);
  EXPECT_EQ(level->levelUp()->level(), 2);
  EXPECT_EQ(level->levelUp()->parent(), level);
  EXPECT_EQ(level->homeButton()->scaleX(), 0);
  EXPECT_EQ(level->nextButton()->scaleY(), 0);
  EXPECT_EQ(waitingStep(), "");
  EXPECT_EQ(level->mask()->opacity(), 0);
  EXPECT_EQ(level->waterDrops()->opacity(), 0);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(level->pimple(k)->scaleX(), 0) << k;
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(level->shadow(k)->opacity(), 0) << k;
    EXPECT_EQ(level->dryPatch(k)->opacity(), 0) << k;
    EXPECT_EQ(level->lotionSpot(k)->opacity(), 0) << k;
  }
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(level->browHair(k)->isVisible()) << k;
  // The massage left the hand off the right edge, invisible.
  EXPECT_EQ(level->tool(Spa::Tool::Hand)->position(), Spa::kHandOut);
  EXPECT_EQ(level->tool(Spa::Tool::Hand)->opacity(), 0);
}

TEST_F(FaceSpaTest, NoToolReactsBeforeTheIntrosSixSecondsAndTheBrushIsTheFirst) {
  start();
  const double t0 = now();
  const size_t clicks = effects("sounds/selection.mp3").size();
  // Every tool pressed during the intro, just before its end.
  advanceTo(t0 + 6.0 - 3 * F);
  for (const LevelStep& s : level->steps()) {
    if (!s.node()) continue;
    touchDown(centre(s.node()));
    touchUp(centre(s.node()));
  }
  frames(1);
  EXPECT_EQ(effects("sounds/selection.mp3").size(), clicks);
  EXPECT_TRUE(effects("sounds/faceSpa/cocumber.mp3").empty());
  for (Spa::Tool t :
       {Tool::Brush, Tool::Towel, Tool::Remover, Tool::Brush2, Tool::Hand, Tool::Pluck1, Tool::Pluck2})
    EXPECT_FALSE(level->isHeld(t));
  EXPECT_EQ(waitingStep(), "");
  ASSERT_TRUE(waitFor("brush", 0.5));
  EXPECT_TRUE(nearTime(now(), t0 + 6.0));
}

// While `waits` waits, a press on the node of every later step does nothing.
struct EarlyCase {
  const char* waits;
  int pimple;
};

void PrintTo(const EarlyCase& c, std::ostream* os) { *os << c.waits; }

class FaceSpaEarly : public FaceSpaTest, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(FaceSpaEarly, AToolOfALaterStepPressedEarlyDoesNothing) {
  start();
  playUntil(GetParam().waits, GetParam().pimple);
  bool later = false;
  for (const LevelStep& s : level->steps()) {
    if (s.name() == GetParam().waits) {
      later = true;
      continue;
    }
    if (!later || s.node() == stepNode(GetParam().waits)) continue;
    SCOPED_TRACE(s.name());
    const Mark m = mark();
    touchDown(centre(s.node()));
    frames(1);
    touchMove(centre(level->headDummy()));
    frames(1);
    touchUp(centre(level->headDummy()));
    advance(0.5);
    EXPECT_TRUE(happeningsSince(m).empty());
    EXPECT_EQ(waitingStep(), GetParam().waits);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, FaceSpaEarly,
                         ::testing::Values(EarlyCase{"brush", 0}, EarlyCase{"steamer", 0},
                                           EarlyCase{"remover", 3}, EarlyCase{"lotion", 0},
                                           EarlyCase{"cocumber1", 0}),
                         [](const auto& p) { return std::string(p.param.waits); });

TEST_F(FaceSpaTest, ABrushLetGoHalfWayKeepsTheMasksOpacityAndTheNextDragContinuesFromThere) {
  start();
  playUntil("brush");
  gd::Node* brush = level->tool(Tool::Brush);
  ASSERT_EQ(level->mask()->opacity(), 0);

  drag(brush, face(), 120, false);
  EXPECT_EQ(level->mask()->opacity(), 120);
  EXPECT_TRUE(level->isRubSoundPlaying());
  EXPECT_TRUE(level->bubble()->isActive());
  EXPECT_EQ(effects("sounds/faceSpa/rubbing-sound.mp3").size(), 1u);  // once per drag
  EXPECT_TRUE(*effects("sounds/faceSpa/rubbing-sound.mp3").front().flag("loop"));

  // A cancelled touch lets go as a release does: the sound and the bubbles stop, the brush
  // glides home and invites again 0.2 s after the glide; the mask stays.
  audio().clear();
  const size_t loops = anims("spa", "brushAni").size();
  gd::EventDispatcher::shared().dispatchTouch(gd::EventDispatcher::TouchPhase::Cancelled, 0,
                                              centre(level->headDummy()));
  EXPECT_FALSE(level->isHeld(Tool::Brush));
  EXPECT_FALSE(level->isRubSoundPlaying());
  EXPECT_FALSE(level->bubble()->isActive());
  EXPECT_EQ(audio().records(gd::AudioCall::StopAllEffects).size(), 1u);
  EXPECT_TRUE(waiting("brush"));
  advance(0.2 + 2 * F);
  EXPECT_EQ(brush->position(), Spa::kBrushRest);
  EXPECT_EQ(anims("spa", "brushAni").size(), loops);
  advance(0.2);
  EXPECT_EQ(anims("spa", "brushAni").size(), loops + 1);
  EXPECT_EQ(level->mask()->opacity(), 120);

  // Again: 110 more hits reach 230, not yet done; the next one completes it.
  drag(brush, face(), 110, false);
  EXPECT_EQ(level->mask()->opacity(), 230);
  EXPECT_EQ(effects("sounds/faceSpa/rubbing-sound.mp3").size(), 2u);
  EXPECT_TRUE(waiting("brush"));
  audio().clear();
  touchMove(centre(level->headDummy()));
  EXPECT_EQ(level->mask()->opacity(), 255);
  EXPECT_FALSE(waiting("brush"));
  EXPECT_FALSE(level->isHeld(Tool::Brush));
  EXPECT_FALSE(level->isRubSoundPlaying());
  EXPECT_EQ(audio().records(gd::AudioCall::StopAllEffects).size(), 1u);
  // The release after completion changes nothing: the completion moves the brush.
  touchUp(centre(level->headDummy()));
  advance(0.5);
  EXPECT_EQ(audio().records(gd::AudioCall::StopAllEffects).size(), 1u);
  EXPECT_EQ(brush->position(), Spa::kBrushRest);
  ASSERT_TRUE(waitFor("shower", 4.0));
}

TEST_F(FaceSpaTest, ABrushPickedUpAgainWhileItGlidesHomeStaysInTheHand) {
  start();
  playUntil("brush");
  gd::Node* brush = level->tool(Tool::Brush);
  drag(brush, face(), 10);
  frames(2);  // the glide home is under way
  ASSERT_NE(brush->position(), Spa::kBrushRest);
  touchDown(centre(brush));
  ASSERT_TRUE(level->isHeld(Tool::Brush));
  const gd::Vec2 away{700, 150};
  for (int i = 0; i < 30; ++i) {
    touchMove(away);
    frames(1);
  }
  EXPECT_EQ(brush->position(), away);
  touchUp(away);
}

// Each rubbing drag: its looping sound starts once per drag whatever the number of hits,
// and stops at the release.
struct RubCase {
  const char* step;
  const char* sound;
};

void PrintTo(const RubCase& c, std::ostream* os) { *os << c.step; }

class FaceSpaRub : public FaceSpaTest, public ::testing::WithParamInterface<RubCase> {};

TEST_P(FaceSpaRub, TheRubSoundStartsOncePerDragAndStopsAtTheRelease) {
  start();
  playUntil(GetParam().step);
  const std::string step = GetParam().step;
  std::vector<gd::Node*> targets = face();
  if (step == "brush2") targets = {level->shadowBox(1)};
  const size_t before = effects(GetParam().sound).size();  // the towel's sound was heard before the hand's
  for (int round = 1; round <= 2; ++round) {
    audio().clear();
    drag(stepNode(GetParam().step), targets, 40, false);
    EXPECT_EQ(effects(GetParam().sound).size(), before + size_t(round));
    EXPECT_TRUE(level->isRubSoundPlaying());
    EXPECT_TRUE(audio().records(gd::AudioCall::StopAllEffects).empty());
    touchUp(centre(targets.front()));
    EXPECT_FALSE(level->isRubSoundPlaying());
    EXPECT_EQ(audio().records(gd::AudioCall::StopAllEffects).size(), 1u);
    advance(0.5);
    EXPECT_TRUE(waiting(GetParam().step));
  }
}

INSTANTIATE_TEST_SUITE_P(Tools, FaceSpaRub,
                         ::testing::Values(RubCase{"brush", "sounds/faceSpa/rubbing-sound.mp3"},
                                           RubCase{"towel", "sounds/faceSpa/towel.mp3"},
                                           RubCase{"brush2", "sounds/faceSpa/rub.mp3"},
                                           RubCase{"hand", "sounds/faceSpa/towel.mp3"}),
                         [](const auto& p) { return std::string(p.param.step); });

TEST_F(FaceSpaTest, TheTowelDriesTheDropsAndALetGoTowelGoesBackToRestFolded) {
  start();
  playUntil("towel");
  gd::Node* held = level->tool(Tool::Towel);
  ASSERT_EQ(level->waterDrops()->opacity(), 255);
  EXPECT_FALSE(held->isVisible());
  touchDown(centre(level->towelAtRest()));
  EXPECT_TRUE(held->isVisible());
  EXPECT_FALSE(level->towelAtRest()->isVisible());
  touchUp(centre(level->towelAtRest()));
  drag(level->towelAtRest(), face(), 100);
  EXPECT_EQ(level->waterDrops()->opacity(), 155);
  advance(0.5);
  EXPECT_FALSE(held->isVisible());
  EXPECT_TRUE(level->towelAtRest()->isVisible());
  EXPECT_EQ(held->position(), Spa::kTowelRest);
  drag(level->towelAtRest(), face(), 126, false);
  EXPECT_EQ(level->waterDrops()->opacity(), 0);
  EXPECT_FALSE(waiting("towel"));
  touchUp(centre(level->headDummy()));
  ASSERT_TRUE(waitFor("steamer", 4.0));
  EXPECT_FALSE(held->isVisible());
  EXPECT_TRUE(level->towelAtRest()->isVisible());
}

// The pimples in any order end the same: all three gone, the rings hidden, the second brush
// offered; a ring shows on each press only for the pimples still there, and a pimple stays
// on the face until the remover reaches it.
class FaceSpaPimples : public FaceSpaTest, public ::testing::WithParamInterface<std::array<int, 3>> {};

TEST_P(FaceSpaPimples, PimplesRemovedInAnyOrderEndTheSame) {
  start();
  playUntil("remover", 3);
  std::array<bool, 3> gone{};
  for (int k : GetParam()) {
    SCOPED_TRACE("pimple " + std::to_string(k));
    ASSERT_TRUE(waitFor("remover", 3.0));
    touchDown(centre(stepNode("remover")));
    for (int j = 1; j <= 3; ++j) {
      EXPECT_EQ(level->ring(j)->isVisible(), !gone[size_t(j - 1)]) << j;
      EXPECT_TRUE(level->pimple(j)->isVisible()) << j;
      EXPECT_EQ(level->pimple(j)->scaleX(), gone[size_t(j - 1)] ? 0 : 1) << j;
    }
    frames(1);
    touchMove(centre(level->pimpleBox(k)));
    EXPECT_TRUE(level->isPimpleRemoved(k));
    EXPECT_FALSE(level->isHeld(Tool::Remover));
    EXPECT_FALSE(waiting("remover"));
    for (int j = 1; j <= 3; ++j) EXPECT_FALSE(level->ring(j)->isVisible()) << j;
    touchUp(centre(level->pimpleBox(k)));
    gone[size_t(k - 1)] = true;
    advance(2.5);
    EXPECT_EQ(level->pimple(k)->scaleX(), 0);
  }
  EXPECT_TRUE(waiting("brush2"));
  EXPECT_FALSE(waiting("remover"));
  EXPECT_EQ(anims("spa", "remove1").size(), 1u);
  EXPECT_EQ(anims("spa", "remove2").size(), 1u);
  EXPECT_EQ(anims("spa", "remove3").size(), 1u);
  EXPECT_EQ(anims("spa", "pRemoverAni").size(), 3u);  // the first offer and two returns
  EXPECT_EQ(anims("spa", "brushAni2").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Orders, FaceSpaPimples,
                         ::testing::Values(std::array<int, 3>{1, 2, 3}, std::array<int, 3>{3, 1, 2},
                                           std::array<int, 3>{2, 3, 1}),
                         [](const auto& p) {
                           return "order" + std::to_string(p.param[0]) + std::to_string(p.param[1]) +
                                  std::to_string(p.param[2]);
                         });

TEST_F(FaceSpaTest, ARemoverBoxOverTwoPimpleBoxesRemovesTheLowerNumberedOneLeft) {
  start();
  playUntil("remover", 3);
  // Between pimples 1 and 2, the remover's box meets both boxes.
  const gd::Vec2 both = (centre(level->pimpleBox(1)) + centre(level->pimpleBox(2))) * 0.5f;
  auto pressAt = [this, both] {
    touchDown(centre(stepNode("remover")));
    frames(1);
    touchMove(both);
    ASSERT_TRUE(level->tool(Tool::Remover)->boundingBox().intersectsRect(level->pimpleBox(1)->boundingBox()));
    ASSERT_TRUE(level->tool(Tool::Remover)->boundingBox().intersectsRect(level->pimpleBox(2)->boundingBox()));
    touchUp(both);
  };
  pressAt();
  EXPECT_TRUE(level->isPimpleRemoved(1));
  EXPECT_FALSE(level->isPimpleRemoved(2));
  ASSERT_TRUE(waitFor("remover", 3.0));
  pressAt();
  EXPECT_TRUE(level->isPimpleRemoved(2));
  EXPECT_FALSE(level->isPimpleRemoved(3));
}

TEST_F(FaceSpaTest, TheShadowsStepFiresOnceWhenBothShadowsClearOnTheSameMove) {
  start();
  playUntil("brush2");
  // Between the two shadow boxes the brush's box meets both.
  const gd::Vec2 both = (centre(level->shadowBox(1)) + centre(level->shadowBox(2))) * 0.5f;
  const size_t completions = effects("sounds/completion.mp3").size();
  touchDown(centre(stepNode("brush2")));
  frames(1);
  for (int i = 0; i < kRubs; ++i) {
    touchMove(both);
    frames(1);
  }
  EXPECT_FALSE(waiting("brush2"));
  for (int i = 0; i < 5; ++i) {
    touchMove(both);
    frames(1);
  }
  touchUp(both);
  advance(1.0);
  EXPECT_EQ(level->shadow(1)->opacity(), 0);
  EXPECT_EQ(level->shadow(2)->opacity(), 0);
  EXPECT_EQ(effects("sounds/hospital/speaking/4.mp3").size(), 1u);
  EXPECT_EQ(effects("sounds/completion.mp3").size(), completions + 1);
  EXPECT_EQ(anims("spa", "lotionAni").size(), 1u);
  EXPECT_TRUE(waiting("lotion"));
}

TEST_F(FaceSpaTest, TheMassageFadesTheLotionAndTheDryPatchesWhileTheSpotsGrow) {
  start();
  playUntil("hand");
  gd::Node* l1 = level->lotionSpot(1);
  gd::Node* l2 = level->lotionSpot(2);
  ASSERT_EQ(l1->opacity(), 255);
  ASSERT_EQ(l2->opacity(), 255);
  drag(stepNode("hand"), face(), 100);
  EXPECT_EQ(l1->opacity(), 155);
  EXPECT_EQ(l2->opacity(), 154);  // the new opacity of the first, less one
  EXPECT_NEAR(l1->scaleX(), 1.5, 1e-3);
  EXPECT_NEAR(l2->scaleY(), 1.5, 1e-3);
  EXPECT_EQ(level->dryPatch(1)->opacity(), 155);
  // Let go, it glides back to its place and invites again; picked up, it goes on.
  advance(0.5);
  EXPECT_EQ(level->tool(Tool::Hand)->position(), Spa::kHandRest);
  EXPECT_TRUE(waiting("hand"));
  drag(stepNode("hand"), face(), 125, false);
  EXPECT_EQ(l1->opacity(), 30);
  EXPECT_NEAR(l1->scaleX(), 1 + 225 * Spa::kLotionGrowth, 1e-3);  // 1.125 grown in all
  touchMove(centre(level->headDummy()));
  EXPECT_EQ(l1->opacity(), 0);
  EXPECT_EQ(l2->opacity(), 0);
  EXPECT_EQ(level->dryPatch(2)->opacity(), 0);
  EXPECT_FALSE(waiting("hand"));
  touchUp(centre(level->headDummy()));
}

TEST_F(FaceSpaTest, TheTweezersPluckTwoHairsAtEachEyebrowAndALetGoReturnsThem) {
  start();
  playUntil("pluck1");
  // A drag that misses the brow: the tweezers glide back and invite again.
  drag(stepNode("pluck1"), {level->pimpleBox(3)}, 1);
  advance(0.5);
  EXPECT_EQ(level->tool(Tool::Pluck1)->position(), Spa::kPluckerRest);
  EXPECT_TRUE(waiting("pluck1"));
  drag(stepNode("pluck1"), {level->browBox(1)}, 1);
  EXPECT_FALSE(waiting("pluck1"));
  advance(1.0 + 2 * F);
  EXPECT_FALSE(level->browHair(4)->isVisible());
  EXPECT_TRUE(level->browHair(3)->isVisible());
  advance(1.0);
  EXPECT_FALSE(level->browHair(3)->isVisible());
  EXPECT_TRUE(level->browHair(2)->isVisible());
  ASSERT_TRUE(waitFor("pluck2", 3.0));
  // The second eyebrow's box: the first one no longer counts.
  drag(stepNode("pluck2"), {level->browBox(1)}, 1);
  EXPECT_TRUE(waiting("pluck2"));
  advance(0.5);
  drag(stepNode("pluck2"), {level->browBox(2)}, 1);
  advance(2.0 + 2 * F);
  EXPECT_FALSE(level->browHair(2)->isVisible());
  EXPECT_FALSE(level->browHair(1)->isVisible());
  EXPECT_EQ(level->levelUp(), nullptr);
  advance(1.3 + F);
  ASSERT_NE(level->levelUp(), nullptr);
}

TEST_F(FaceSpaTest, ThePictureHidesTheButtonsAndTheTrailWritesThePictureBringsThemBackAndRunsThePreview) {
  start();
  playUntil("shower");
  const std::string file = gd::FileUtils::shared().writablePath() + "GalleryImageName.png";
  std::filesystem::remove(file);
  const size_t children = level->children().size();
  // Frames until the capture has answered (the file may be written off the main thread).
  auto answered = [this](size_t n) {
    for (int i = 0; i < 90 && traced("capture").size() < n; ++i) frames(1);
    frames(1);
    return traced("capture").size() == n;
  };
  tapNode(level->cameraButton());
  ASSERT_TRUE(answered(1));
  EXPECT_TRUE(std::filesystem::exists(file));
  ASSERT_EQ(effects("sounds/camera.mp3").size(), 1u);
  for (gd::Node* n : {level->homeButton(), level->nextButton(), level->cameraButton()})
    EXPECT_TRUE(n->isVisible()) << n->name();
  EXPECT_TRUE(level->trail()->isVisible());
  EXPECT_FALSE(level->pictureFrame()->isVisible());
  EXPECT_EQ(level->children().size(), children + 1);  // the preview
  // The step still waits, and the picture did not count as a press on it.
  EXPECT_TRUE(waiting("shower"));

  // While the capture is pending: buttons and trail hidden, the frame shown.
  gd::Director::shared().renderer()->failNextCapture();
  touchDown(centre(level->cameraButton()));
  EXPECT_FALSE(level->homeButton()->isVisible());
  EXPECT_FALSE(level->nextButton()->isVisible());
  EXPECT_FALSE(level->cameraButton()->isVisible());
  EXPECT_FALSE(level->trail()->isVisible());
  EXPECT_TRUE(level->pictureFrame()->isVisible());
  EXPECT_EQ(level->scaleY(), 1.0f);
  // A press on the hidden camera takes no second picture.
  touchUp(centre(level->cameraButton()));
  touchDown(centre(level->cameraButton()));
  touchUp(centre(level->cameraButton()));
  ASSERT_TRUE(answered(2));
  EXPECT_FALSE(traced("capture").back().flag("ok").value_or(true));
  EXPECT_EQ(effects("sounds/camera.mp3").size(), 2u);
  // The failed picture brings home, next, the camera and the trail back (no preview), so
  // the player is not stranded.
  for (gd::Node* n : {level->homeButton(), level->nextButton(), level->cameraButton()})
    EXPECT_TRUE(n->isVisible()) << n->name();
  EXPECT_TRUE(level->trail()->isVisible());
  EXPECT_FALSE(level->pictureFrame()->isVisible());
  EXPECT_EQ(level->children().size(), children + 1);
  EXPECT_TRUE(keys::get(keys::kTouchState));
  // And the level goes on.
  tapNode(stepNode("shower"));
  EXPECT_FALSE(waiting("shower"));
}

TEST_F(FaceSpaTest, HomeDuringTheShowerStoresTwoAndOpensTheMapNextOpensTheHairStyleWithoutWriting) {
  for (bool home : {true, false}) {
    SCOPED_TRACE(home ? "home" : "next");
    start();
    playUntil("shower");
    tapNode(stepNode("shower"));
    advance(1.0);
    const size_t writes = traced("set").size();
    tapNode(home ? level->homeButton() : level->nextButton());
    finishFade(3.0);
    if (home) {
      EXPECT_EQ(runningLayer(), "GamePlaySceneSelection");
      EXPECT_EQ(keys::get(keys::kHandPointerPosition), 2);
    } else {
      EXPECT_TRUE(levelOnStage(3));
      for (size_t i = writes; i < traced("set").size(); ++i)
        EXPECT_NE(traced("set")[i].str("key"), "HandPointerPosition");
    }
  }
}

}  // namespace
}  // namespace game_test
