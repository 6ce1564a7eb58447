// The hair-style level: the intro and every step of its chain in order (sounds, animations and
// their times after the press), the rubbing of the lather, the drops and the colour with their
// releases, the grid of styles and the tick, the haircut, the picture, and the faults worth
// catching around the step flags.

#include <filesystem>
#include <map>

#include "app/common/SettingsKeys.h"
#include "engine/platform/director.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/timeline.h"
#include "levels_hairstyle_support.h"
#include "scenes/front/Capture.h"
#include "scenes/front/GamePlaySceneSelection.h"

namespace game_test {
namespace {

constexpr double F = kFrame;

TEST_F(HairStyleTest, TheIntroAndEveryStepPlayTheirSoundsAndAnimationsAtTheirTimesInTheChainsOrder) {
  start();
  const auto& rows = hairStyleSteps();
  double t0 = now();
  Mark since = mark();
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string step = rows[r].step;
    if (step != "intro") {
      ASSERT_TRUE(waiting(step)) << step << " at " << now();
      t0 = now();
      since = mark();
      doStep(step);
    }
    if (r + 1 < rows.size()) {
      const std::string next = rows[r + 1].step;
      ASSERT_TRUE(waitFor(next, 20)) << next << " never waits";
      // Exactly one step of the chain waits (the style buttons aside).
      if (!isStyleButton(next)) {
        int set = 0;
        for (const LevelStep& s : level->steps()) set += s.isWaiting() && !isStyleButton(s.name());
        EXPECT_EQ(set, 1) << "before " << next;
        EXPECT_EQ(waitingStep(), next);
      }
    } else {
      advanceTo(t0 + rows[r].expect.back().t + 2 * F);
    }
    const Happenings want = expectedOf(rows[r]);
    const Happenings got = rowHappenings(happeningsSince(since), t0);
    EXPECT_TRUE(sameHappenings(got, want)) << "step " << step;
  }
  // Completion: the popup for level 3 over the level; home and next vanish; the colour is on.
  ASSERT_NE(level->levelUp(), nullptr);
  EXPECT_EQ(level->levelUp()->level(), 3);
  EXPECT_EQ(level->levelUp()->parent(), level);
  EXPECT_EQ(level->homeButton()->scaleX(), 0);
  EXPECT_EQ(level->nextButton()->scaleY(), 0);
  EXPECT_EQ(waitingStep(), "");
  EXPECT_EQ(level->colourLayer()->opacity(), 255);
  EXPECT_EQ(level->backColourLayer()->opacity(), 255);
  EXPECT_EQ(level->colourLayer()->fileName(), "frontHairColor/4.png");
}

TEST_F(HairStyleTest, NoToolReactsBeforeTheIntrosFiveSecondsAndTheShampooIsTheFirst) {
  start();
  const double t0 = now();
  // Every tool's place, again and again during the 3 + 2 s (the later tools wait off-screen
  // or hidden at their rest places: the brush and the tick are there from the start).
  // (A finger reaches the screen only: the tools that wait off-screen, right of it, cannot
  // be touched.)
  std::vector<gd::Vec2> places;
  auto add = [&places](gd::Vec2 p) {
    if (p.x >= 0 && p.x < 960 && p.y >= 0 && p.y < 640) places.push_back(p);
  };
  for (const LevelStep& s : level->steps()) {
    if (!isStyleButton(s.name()) && s.node()) add(centre(s.node()));
  }
  add(onScreen(Level::kBrushRest));
  add(onScreen(Level::kTowelRest));
  ASSERT_GE(places.size(), 4u);
  while (now() < t0 + 5.0 - 3 * F) {
    for (gd::Vec2 p : places) {
      tap(p);
      if (now() >= t0 + 5.0 - 3 * F) break;
    }
  }
  EXPECT_FALSE(waiting("shampoo"));
  EXPECT_TRUE(effects("sounds/selection.mp3").empty());
  for (const char* anim : {"shampoMove", "handAni", "gridCome", "tickBtnPress", "dropWater"})
    EXPECT_TRUE(anims("hairStyle", anim).empty()) << anim;
  EXPECT_FALSE(level->isBrushHeld());
  EXPECT_FALSE(level->isTowelHeld());
  ASSERT_TRUE(waitFor("shampoo", 0.5));
  EXPECT_TRUE(nearTime(now(), t0 + 5.0));
}

// A press on a later tool while an earlier step waits must start nothing: on its node where
// it is (when on the screen) and on the place where it will rest (in the layer, as the scene
// file rests it).
struct EarlyCase {
  const char* waits;            // the step that waits
  std::vector<const char*> at;  // later steps pressed
};
const std::map<std::string, gd::Vec2> kRestPlaces = {{"hand", GamePlaySceneHairStyle::kHandRest},
                                                     {"shower", {720, 205}},
                                                     {"towel", GamePlaySceneHairStyle::kTowelRest},
                                                     {"dryer", {585, 195}},
                                                     {"steamer", {220, 200}},
                                                     {"scissor", {640, 160}},
                                                     {"colorBtn", {810, 340}},
                                                     {"tickBtn", {815, 118}},
                                                     {"colorBottle", {560, 196}},
                                                     {"brush", GamePlaySceneHairStyle::kBrushRest}};

TEST_F(HairStyleTest, ATouchOnALaterToolWhileAnEarlierStepWaitsDoesNothing) {
  const std::vector<EarlyCase> cases = {
      {"shampoo",
       {"hand", "shower", "towel", "dryer", "steamer", "scissor", "colorBtn", "tickBtn", "colorBottle",
        "brush"}},
      {"towel", {"dryer", "steamer", "scissor", "colorBtn", "tickBtn", "colorBottle", "brush"}},
      {"colorBtn", {"tickBtn", "colorBottle", "brush"}},
  };
  start();
  for (const EarlyCase& c : cases) {
    playUntil(c.waits);
    const Mark m = mark();
    for (const char* later : c.at) {
      const gd::Vec2 now = centre(stepNode(later));
      if (now.x < 960) tap(now);
      // (Not where the waiting tool itself stands: the scissors will rest on the shampoo's
      // place.)
      const gd::Vec2 rest = kRestPlaces.at(later);
      if (!stepNode(c.waits)->boundingBox().containsPoint(rest)) tap(onScreen(rest));
    }
    EXPECT_TRUE(happeningsSince(m).empty()) << "while " << c.waits << " waits";
    EXPECT_EQ(waitingStep(), c.waits);
    EXPECT_FALSE(level->isBrushHeld());
    EXPECT_FALSE(level->isTowelHeld() && std::string(c.waits) != "towel");
  }
}

// A rubbing tool let go half-way keeps what the rubbing reached; the next drag goes on from
// there and finishes after exactly the hits that were left.
struct HalfWayCase {
  const char* step;
  int hits;     // hits of the whole rub
  int before;   // hits before the release
  int reached;  // the rubbed layer's opacity at the release
};

TEST_F(HairStyleTest, AToolLetGoHalfWayKeepsWhatTheRubbingReachedAndGlidesHome) {
  const HalfWayCase cases[] = {
      {"hand", kLatherRubs, 100, 100},
      {"towel", kTowelRubs, 100, 155},
      {"brush", kColourRubs, 120, 120},
  };
  start();
  for (const HalfWayCase& c : cases) {
    playUntil(c.step);
    const std::string step = c.step;
    gd::Node* tool = step == "hand" ? level->hand() : step == "towel" ? level->towel() : level->brush();
    gd::Node* dragged = step == "towel" ? level->towel1() : tool;
    gd::Node* layer = step == "hand"    ? level->foam()
                      : step == "towel" ? level->waterDrops()
                                        : level->colourLayer();
    const gd::Vec2 rest = step == "hand"    ? Level::kHandRest
                          : step == "towel" ? Level::kTowelRest
                                            : Level::kBrushRest;
    const char* loop = step == "hand" ? "handAni" : step == "towel" ? "towelAni" : "brushAni";

    rub(tool, c.before, false);
    EXPECT_EQ(layer->opacity(), c.reached) << step;
    if (step == "brush") { EXPECT_EQ(level->backColourLayer()->opacity(), c.reached); }
    EXPECT_TRUE(level->isRubSoundPlaying()) << step;
    if (step != "towel") { EXPECT_TRUE(level->bubble()->isActive()) << step; }

    audio().clear();
    touchUp(centre(level->headDummy()));
    EXPECT_FALSE(level->isRubSoundPlaying()) << step;
    EXPECT_EQ(audio().records(gd::AudioCall::StopAllEffects).size(), 1u) << step;
    EXPECT_FALSE(level->bubble()->isActive()) << step;
    EXPECT_TRUE(waiting(step));
    advance(0.2 + 2 * F);
    EXPECT_EQ(dragged->position(), rest) << step;
    if (step == "towel") {
      EXPECT_FALSE(level->towel1()->isVisible());
      EXPECT_TRUE(level->towel()->isVisible());
    }
    if (step == "brush") {
      EXPECT_FALSE(level->brush()->isVisible());
      EXPECT_TRUE(level->brush1()->isVisible());
    }
    const size_t loops = anims("hairStyle", loop).size();
    advance(0.2 + F);
    EXPECT_EQ(anims("hairStyle", loop).size(), loops + 1) << step;
    EXPECT_EQ(layer->opacity(), c.reached) << step;

    // One hit short of the rest does not finish it; the last one does.
    const int left = c.hits - c.before;
    rub(tool, left - 1, false);
    EXPECT_TRUE(waiting(step)) << step;
    rub(tool, 1, true);
    EXPECT_FALSE(waiting(step)) << step;
    EXPECT_EQ(layer->opacity(), step == "towel" ? 0 : 255) << step;
    EXPECT_FALSE(level->isRubSoundPlaying()) << step;
  }
}

TEST_F(HairStyleTest, AToolPickedUpAgainWhileItGlidesHomeStaysInTheHand) {
  start();
  for (const char* step : {"hand", "towel", "brush"}) {
    playUntil(step);
    const std::string s = step;
    gd::Node* tool = s == "hand" ? level->hand() : s == "towel" ? level->towel() : level->brush();
    gd::Node* dragged = s == "towel" ? level->towel1() : tool;
    rub(tool, 10);
    frames(2);  // the glide home is under way
    touchDown(centre(tool));
    frames(1);
    const gd::Vec2 away = onScreen({700, 300});
    for (int i = 0; i < 20; ++i) {
      touchMove(away);
      frames(1);
    }
    // The old glide neither pulled it home nor hid it.
    EXPECT_EQ(dragged->position(), level->convertToNodeSpace(away)) << s;
    EXPECT_TRUE(dragged->isVisible()) << s;
    touchUp(away);
    advance(0.6);
    // Then the rest of the rub finishes it (ten hits went before).
    const int all = s == "hand" ? kLatherRubs : s == "towel" ? kTowelRubs : kColourRubs;
    rub(tool, all - 10);
    EXPECT_FALSE(waiting(step)) << s;
  }
}

TEST_F(HairStyleTest, EachStyleOfTheGridFliesToHerHeadAndPutsItsPicturesOnTheHair) {
  start();
  playUntil("hair1");
  for (int k = 1; k <= 6; ++k) {
    const std::string front = "frontHair/" + std::to_string(k) + ".png";
    const std::string colour = "frontHairColor/" + std::to_string(k) + ".png";
    const gd::Vec2 at = centre(level->styleButton(k));
    const size_t designs = effects("sounds/hairStyle/select-hair-design.mp3").size();
    tap(at);
    // Under way: the touch gate is closed, the tick is off, the picture of the style flies.
    EXPECT_FALSE(level->isSceneTouchEnable()) << k;
    EXPECT_FALSE(level->isTickEnabled()) << k;
    EXPECT_TRUE(level->selecHair()->isVisible()) << k;
    EXPECT_EQ(level->selecHair()->fileName(), front);
    // A press on another style in flight does nothing.
    tapNode(level->styleButton(k == 1 ? 2 : 1));
    advance(0.4 + 2 * F);
    EXPECT_FALSE(level->selecHair()->isVisible()) << k;
    EXPECT_EQ(level->selecHair()->position(), Level::kStyleLanding);
    EXPECT_EQ(level->frontHair()->fileName(), front);
    EXPECT_EQ(level->frontHair()->position(), Level::kHairPlace);
    EXPECT_EQ(level->colourLayer()->fileName(), colour);
    EXPECT_EQ(level->colourLayer()->position(), Level::kHairPlace);
    EXPECT_EQ(level->backColourLayer()->fileName(), "backHairColor/1.png");
    EXPECT_TRUE(level->tickBtn()->isVisible()) << k;
    EXPECT_TRUE(level->isTickEnabled()) << k;
    EXPECT_TRUE(level->isSceneTouchEnable()) << k;
    EXPECT_EQ(effects("sounds/hairStyle/select-hair-design.mp3").size(), designs + 1) << k;
  }
}

TEST_F(HairStyleTest, TheTickConfirmsOnlyAfterAChoiceAndThenNoMore) {
  start();
  playUntil("hair1");
  // Before any choice the tick is hidden and a press where it stands does nothing.
  ASSERT_FALSE(level->tickBtn()->isVisible());
  tapNode(level->tickBtn());
  advance(2.0);
  EXPECT_TRUE(anims("hairStyle", "tickBtnPress").empty());
  EXPECT_FALSE(waiting("colorBottle"));

  tapNode(level->styleButton(3));
  // Pressed while the style flies: still nothing (the touch gate is closed).
  tapNode(level->tickBtn());
  EXPECT_TRUE(anims("hairStyle", "tickBtnPress").empty());
  advance(0.5);
  tapNode(level->tickBtn());
  EXPECT_EQ(anims("hairStyle", "tickBtnPress").size(), 1u);
  EXPECT_FALSE(level->tickBtn()->isVisible());
  EXPECT_FALSE(level->isTickEnabled());
  EXPECT_EQ(level->tickBtn()->scaleX(), 0);
  ASSERT_TRUE(waitFor("colorBottle", 1.6));
  // A second press on the hidden tick does nothing.
  tapNode(level->tickBtn());
  EXPECT_EQ(anims("hairStyle", "tickBtnPress").size(), 1u);
}

TEST_F(HairStyleTest, TheScissorsCutTheFiveStrandsThreeTwoFiveThenOneAndFour) {
  start();
  playUntil("scissor");
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(level->strand(k)->isVisible()) << k;
  const double t0 = now();
  tapNode(stepNode("scissor"));
  // (time after the press, strands still there)
  const std::vector<std::pair<double, std::vector<int>>> checks = {
      {1.0 - 2 * F, {1, 2, 3, 4, 5}}, {1.0 + 2 * F, {1, 2, 4, 5}}, {3.0 + 2 * F, {1, 4, 5}},
      {5.0 + 2 * F, {1, 4}},          {6.1667 - 2 * F, {1, 4}},    {6.1667 + 2 * F, {}}};
  for (const auto& [t, left] : checks) {
    advanceTo(t0 + t);
    for (int k = 1; k <= 5; ++k) {
      const bool there = std::find(left.begin(), left.end(), k) != left.end();
      EXPECT_EQ(level->strand(k)->isVisible(), there) << "strand " << k << " at +" << t;
    }
  }
}

TEST_F(HairStyleTest, APictureHidesTheButtonsWritesTheFileBringsThemBackAndRunsThePreview) {
  start();
  playUntil("hair1");
  tapNode(level->styleButton(6));
  advance(0.6);
  std::filesystem::remove(Capture::picturePath());

  touchDown(centre(level->cameraButton()));
  // Hidden for the picture, with the frame over the scene.
  EXPECT_FALSE(level->homeButton()->isVisible());
  EXPECT_FALSE(level->nextButton()->isVisible());
  EXPECT_FALSE(level->cameraButton()->isVisible());
  EXPECT_FALSE(level->trail()->isVisible());
  EXPECT_TRUE(level->pictureFrame()->isVisible());
  EXPECT_EQ(effects("sounds/camera.mp3").size(), 1u);
  touchUp(centre(level->cameraButton()));
  frames(3);
  ASSERT_EQ(traced("capture").size(), 1u);
  EXPECT_TRUE(traced("capture").front().flag("ok").value_or(false));
  EXPECT_TRUE(std::filesystem::exists(Capture::picturePath()));
  // Back, and the preview shows the picture, then drops below the bottom edge.
  EXPECT_TRUE(level->homeButton()->isVisible());
  EXPECT_TRUE(level->nextButton()->isVisible());
  EXPECT_TRUE(level->cameraButton()->isVisible());
  EXPECT_TRUE(level->trail()->isVisible());
  EXPECT_FALSE(level->pictureFrame()->isVisible());
  gd::Node* preview = level->getChildByName("GalleryImageName");
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->position(), (gd::Vec2{480, 320}));
  advance(2.0);
  EXPECT_EQ(preview->position(), (gd::Vec2{480, -130}));
  // The level goes on: the tick still confirms.
  tapNode(level->tickBtn());
  EXPECT_EQ(anims("hairStyle", "tickBtnPress").size(), 1u);
}

TEST_F(HairStyleTest, AFailedPictureBringsTheButtonsBackWithoutAPreview) {
  start();
  playUntil("shampoo");
  gd::Director::shared().renderer()->failNextCapture();
  touchDown(centre(level->cameraButton()));
  EXPECT_FALSE(level->homeButton()->isVisible());
  touchUp(centre(level->cameraButton()));
  frames(3);
  ASSERT_EQ(traced("capture").size(), 1u);
  EXPECT_FALSE(traced("capture").front().flag("ok").value_or(false));
  EXPECT_TRUE(level->homeButton()->isVisible());
  EXPECT_TRUE(level->nextButton()->isVisible());
  EXPECT_TRUE(level->cameraButton()->isVisible());
  EXPECT_FALSE(level->pictureFrame()->isVisible());
  EXPECT_TRUE(level->isSceneTouchEnable());
  EXPECT_EQ(level->getChildByName("GalleryImageName"), nullptr);
  // Home still works.
  tapNode(level->homeButton());
  finishFade();
  EXPECT_NE(running<GamePlaySceneSelection>(), nullptr);
}

TEST_F(HairStyleTest, HomeWritesThreeAndNextOpensTheMakeUpLevelWithoutAWriteEvenDuringASequence) {
  for (const bool home : {true, false}) {
    SCOPED_TRACE(home ? "home" : "next");
    keys::set(keys::kHandPointerPosition, 0);
    start();
    playUntil("shampoo");
    tapNode(stepNode("shampoo"));
    advance(2.0);  // the shampoo's sequence is under way
    tapNode(home ? level->homeButton() : level->nextButton());
    EXPECT_EQ(keys::get(keys::kHandPointerPosition), home ? 3 : 0);
    const size_t handLoops = anims("hairStyle", "handAni").size();
    finishFade();
    advance(8.0);
    EXPECT_EQ(anims("hairStyle", "handAni").size(), handLoops);  // the sequence stopped
    if (home) {
      EXPECT_NE(running<GamePlaySceneSelection>(), nullptr);
    } else {
      EXPECT_TRUE(levelOnStage(4));
    }
  }
}

}  // namespace
}  // namespace game_test
