// The level skeleton, through the wake-up level and a small plain-variant level: set-up and
// entry, the intro's quiet time, the common touch front (gate, home and next that do not end
// the handler, the trail), leaving while a step sequence runs, and the way in from the map and
// the level-up popup through the level table.

#include "engine/actions/builders.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/timeline.h"
#include "promo/exitMenu.h"
#include "scenes/front/Capture.h"
#include "scenes/front/GamePlaySceneSelection.h"
#include "scenes/front/LevelUp.h"
#include "tests/support/level_fixture.h"
#include "wakeup_support.h"

namespace game_test {
namespace {

using Skeleton = WakeUpTest;

std::vector<double> storedHandPointer(const std::vector<TraceEntry>& sets) {
  std::vector<double> out;
  for (const TraceEntry& e : sets) {
    if (e.str("key") != "HandPointerPosition") continue;
    for (const auto& [k, v] : e.event.fields) {
      if (k == "value" && std::holds_alternative<double>(v)) out.push_back(std::get<double>(v));
    }
  }
  return out;
}

TEST_F(Skeleton, SetUpAndEntryBuildTheCommonPartsWithTheLevelsValues) {
  start();
  LevelBase* l = level;
  EXPECT_STREQ(l->typeName(), "GamePlaySceneWakeUp");
  EXPECT_EQ(runningLayer(), "GamePlaySceneWakeUp");

  // The physics world of the scene, with one edge box the size of the visible area on a node
  // at its centre; contacts are refused.
  gd::PhysicsWorld* world = gd::Director::shared().runningScene()->physicsWorld();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(l->physicsWorld(), world);
  EXPECT_EQ(world->bodyCount(), 1u);
  ASSERT_NE(l->edgeBody(), nullptr);
  EXPECT_TRUE(l->edgeBody()->isValid());
  EXPECT_EQ(l->edgeBody()->node()->parent(), l);
  EXPECT_EQ(l->edgeBody()->node()->position(), (gd::Vec2{480, 320}));
  EXPECT_EQ(world->contactListenerCount(), 1u);
  gd::PhysicsContact contact;
  EXPECT_FALSE(l->onContactBegin(contact));
  EXPECT_FALSE(l->onContactPreSolve(contact));
  EXPECT_TRUE(gd::EventDispatcher::shared().isAccelerometerEnabled());

  // The parts and their z-orders.
  EXPECT_EQ(l->root()->parent(), l);
  EXPECT_EQ(l->root()->localZOrder(), 0);
  EXPECT_EQ(l->burst()->localZOrder(), 5);
  EXPECT_EQ(l->trail()->localZOrder(), 6);
  for (gd::ParticleSystem* p : {l->burst(), l->trail()}) {
    EXPECT_EQ(p->position(), (gd::Vec2{480, 320}));
    EXPECT_FALSE(p->isActive());
  }
  EXPECT_EQ(l->trail()->positionType(), gd::ParticlePositionType::Free);
  ASSERT_NE(l->handPointer(), nullptr);
  EXPECT_EQ(l->handPointer()->localZOrder(), 7);
  EXPECT_FALSE(l->handPointer()->isVisible());
  EXPECT_GE(l->handPointer()->numberOfRunningActions(), 1u);  // the bob
  gd::Node* black = l->getChildByName("black");
  ASSERT_NE(black, nullptr);
  EXPECT_EQ(black->localZOrder(), 20);
  EXPECT_EQ(black->position(), (gd::Vec2{0, 640}));
  EXPECT_EQ(black->scaleX(), 9.8f);
  EXPECT_EQ(black->scaleY(), 10.0f);
  ASSERT_NE(l->exitDialog(), nullptr);
  EXPECT_EQ(l->exitDialog()->localZOrder(), 30);
  EXPECT_EQ(l->exitDialog()->globalZOrder(), 10.0f);
  // Level 1's entry: the ad loading screen first, then the root, then the band.
  ASSERT_NE(l->loadingBackground(), nullptr);
  EXPECT_LT(l->loadingBackground()->orderOfArrival(), l->root()->orderOfArrival());
  EXPECT_LT(l->root()->orderOfArrival(), black->orderOfArrival());
  // Music, the sound button at the level's place, home and next of the scene file.
  EXPECT_EQ(audio().musicFile(), "sounds/bg.mp3");
  ASSERT_NE(l->soundItem(), nullptr);
  EXPECT_EQ(l->soundItem()->position(), (gd::Vec2{890, 460}));
  EXPECT_EQ(l->homeButton(), gd::findNode(l->root(), "home"));
  EXPECT_EQ(l->nextButton(), gd::findNode(l->root(), "next"));
  EXPECT_EQ(l->cameraButton(), nullptr);
  EXPECT_EQ(waitingStep(), "");
}

TEST_F(Skeleton, TouchesDuringTheIntrosWaitHitNoStepWhileHomeAlreadyWorks) {
  start();
  // The exit dialog keeps the gate closed for its first 3 s: touches are not claimed.
  advance(1.0);
  tapNode(level->homeButton());
  EXPECT_FALSE(level->trail()->isActive());
  EXPECT_TRUE(storedHandPointer(traced("set")).empty());
  // Gate open, intro still waiting: the clock does not answer, but the touch is claimed.
  advanceTo(exitMenu::kBusyTime + 0.2);
  touchDown(centre(level->step("clock")->node()));
  EXPECT_TRUE(level->trail()->isActive());
  touchUp(centre(level->step("clock")->node()));
  EXPECT_TRUE(anims("wakeUp", "girlWakeUp").empty());
  EXPECT_TRUE(effects("sounds/selection.mp3").empty());
  // The clock only from the end of the intro (3.0 s + 1.0 s).
  ASSERT_TRUE(waitFor("clock", 1.0));
  EXPECT_TRUE(nearTime(now(), levels::values(1).introWait + 1.0));
  tapNode(level->homeButton());
  EXPECT_EQ(storedHandPointer(traced("set")), (std::vector<double>{1}));
  finishFade();
  EXPECT_EQ(runningLayer(), "GamePlaySceneSelection");
}

TEST_F(Skeleton, HomeDuringAStepSequenceStopsItStoresTheLevelNumberAndOpensTheMap) {
  start();
  ASSERT_TRUE(waitFor("clock"));
  tapNode(level->step("clock")->node());
  advance(1.0);  // the clock's sequence is under way (its speech is due at 2.0 s)
  audio().clear();
  tapNode(level->homeButton());
  EXPECT_EQ(keys::get(keys::kHandPointerPosition), 1);
  // Every effect stopped before the click.
  const int stop = audioIndex(gd::AudioCall::StopAllEffects);
  const int click = audioIndex(gd::AudioCall::PlayEffect, "sounds/selection.mp3");
  ASSERT_GE(stop, 0);
  EXPECT_GT(click, stop);
  finishFade();
  EXPECT_EQ(runningLayer(), "GamePlaySceneSelection");
  advance(3.0);
  EXPECT_TRUE(effects("sounds/wakeUp/speaking/when-girl-wake-up.mp3").empty());
  EXPECT_TRUE(anims("popUp", "popCome").empty());
  // The map shows the hand at the next level's entry.
  auto* map = running<GamePlaySceneSelection>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->handPointer()->position(), GamePlaySceneSelection::kHandPositions[1]);
}

TEST_F(Skeleton, NextOpensTheFaceSpaLevelWithoutWritingTheSettingsStore) {
  start();
  advanceTo(exitMenu::kBusyTime + 0.2);
  const size_t setsBefore = traced("set").size();
  tapNode(level->nextButton());
  finishFade();
  EXPECT_TRUE(levelOnStage(2));
  for (size_t i = setsBefore; i < traced("set").size(); ++i) {
    EXPECT_NE(traced("set")[i].str("key"), "HandPointerPosition");
  }
}

TEST_F(Skeleton, ATouchWhereHomeOverlapsAToolRunsHomeAndTheToolsStep) {
  start();
  ASSERT_TRUE(waitFor("clock"));
  gd::Node* clock = level->step("clock")->node();
  level->homeButton()->setPosition(clock->position());
  tapNode(clock);
  EXPECT_EQ(keys::get(keys::kHandPointerPosition), 1);
  EXPECT_EQ(anims("wakeUp", "girlWakeUp").size(), 1u);
  EXPECT_FALSE(waiting("clock"));
  EXPECT_TRUE(level->trail()->isActive());
  finishFade();
  EXPECT_EQ(runningLayer(), "GamePlaySceneSelection");
}

TEST_F(Skeleton, TheMapsButtonOneAndThePopupsReplayOpenTheWakeUpLevel) {
  run(GamePlaySceneSelection::createScene());
  pastExitDialogBusyTime();
  auto* map = running<GamePlaySceneSelection>();
  ASSERT_NE(map, nullptr);
  tapNode(map->levelButton(1));
  finishFade();
  ASSERT_EQ(runningLayer(), "GamePlaySceneWakeUp");

  // The popup of level 1 (as the completion adds it): replay gives a new wake-up level.
  level = running<GamePlaySceneWakeUp>();
  gd::RefPtr<LevelUp> popup = LevelUp::createLevelUp(nullptr, level, 1);
  ASSERT_NE(popup, nullptr);
  level->addChild(popup.get(), LevelBase::kPopupZ);
  popup->showLevel();
  advance(LevelUp::kReadyTime + 0.2);
  tapNode(popup->replayButton());
  finishFade();
  ASSERT_EQ(runningLayer(), "GamePlaySceneWakeUp");
  EXPECT_NE(running<GamePlaySceneWakeUp>(), level);
}

// A level whose scene file is missing.
struct Broken : LevelBase {
  static constexpr LevelValues kValues{.number = 1, .className = "Broken", .sceneFile = "no-such-level.csb"};
  Broken() : LevelBase(kValues) {}
  static gd::RefPtr<Broken> create(gd::PhysicsWorld* w) { return createLevel<Broken>(w); }
  bool setUpLevel() override { return true; }
  gd::RefPtr<gd::ActionInterval> introSequence() override { return nullptr; }
};

TEST_F(LevelTest, ALevelWhoseSceneFileCannotBeLoadedIsNotMade) {
  EXPECT_EQ(LevelBase::createPhysicsScene<Broken>(), nullptr);
  EXPECT_TRUE(logged("no-such-level.csb"));
}

// A plain-variant level on the sample scene: its brush is a step that waits from the intro.
class PlainLevel : public LevelBase {
 public:
  static constexpr LevelValues kValues{.number = 4,
                                       .className = "PlainLevel",
                                       .physicsWorld = false,
                                       .sceneFile = "sample.csb",
                                       .soundButton = {300, 100},
                                       .nextLevel = 5,
                                       .setUpParts = {EntryPart::AdScreen, EntryPart::BlackStrip},
                                       .entryParts = {EntryPart::Root},
                                       .sceneTimelinesAtEntry = false,
                                       .characterTimelinesAtEntry = false,
                                       .homeButton = {480, 600},
                                       .nextButton = {560, 600}};
  PlainLevel() : LevelBase(kValues) {}
  static gd::RefPtr<gd::Scene> createScene() { return createPlainScene<PlainLevel>(); }
  static gd::RefPtr<PlainLevel> create() { return createLevel<PlainLevel>(nullptr); }
  bool brushFlag = false;

 protected:
  explicit PlainLevel(const LevelValues& values) : LevelBase(values) {}
  bool setUpLevel() override {
    gd::Node* brush = lookUp("brush");
    if (!brush) return false;
    addStep(LevelStep("brush", brush, brushFlag));
    return true;
  }
  gd::RefPtr<gd::ActionInterval> introSequence() override {
    return gd::seq(gd::call([this] { brushFlag = true; }));
  }
};

TEST_F(LevelTest, ThePlainVariantRunsWithoutWorldOrTrailAndItsHomeLeavesTheGateOpen) {
  gd::RefPtr<gd::Scene> scene = PlainLevel::createScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->physicsWorld(), nullptr);
  auto* l = dynamic_cast<PlainLevel*>(scene->children().front().get());
  ASSERT_NE(l, nullptr);
  // The loading screen and the band come at set-up; home and next are sprites of their own.
  EXPECT_EQ(l->loadingState(), loadAd::LoadingState::Shown);
  EXPECT_NE(l->getChildByName("black"), nullptr);
  EXPECT_EQ(l->trail(), nullptr);
  ASSERT_NE(l->homeButton(), nullptr);
  EXPECT_EQ(l->homeButton()->name(), "home");
  EXPECT_EQ(l->homeButton()->position(), (gd::Vec2{480, 600}));
  EXPECT_EQ(l->nextButton()->name(), "next_btn");
  EXPECT_EQ(l->soundItem(), nullptr);  // the sound button comes at entry
  run(scene);
  ASSERT_NE(l->soundItem(), nullptr);
  EXPECT_EQ(l->soundItem()->position(), (gd::Vec2{300, 100}));
  pastExitDialogBusyTime();
  ASSERT_TRUE(l->brushFlag);

  // Home over the brush: home ends the handler (the brush's step does not run) and leaves
  // the gate open.
  gd::Node* brush = gd::findNode(l->root(), "brush");
  l->homeButton()->setPosition(brush->position());
  tapNode(brush);
  EXPECT_TRUE(l->brushFlag);
  EXPECT_TRUE(keys::get(keys::kTouchState));
  EXPECT_EQ(keys::get(keys::kHandPointerPosition), 4);
  finishFade();
  EXPECT_EQ(runningLayer(), "GamePlaySceneSelection");
}

// The same level with a next button that leads past the last level: no scene can be made.
class PlainLevelToNowhere : public PlainLevel {
 public:
  static constexpr LevelValues kValues = [] {
    LevelValues v = PlainLevel::kValues;
    v.className = "PlainLevelToNowhere";
    v.nextLevel = 11;
    return v;
  }();
  PlainLevelToNowhere() : PlainLevel(kValues) {}
  static gd::RefPtr<gd::Scene> createScene() { return createPlainScene<PlainLevelToNowhere>(); }
  static gd::RefPtr<PlainLevelToNowhere> create() { return createLevel<PlainLevelToNowhere>(nullptr); }
};

TEST_F(LevelTest, ANextSceneThatCannotBeMadeLeavesTheLevelWorking) {
  gd::RefPtr<gd::Scene> scene = PlainLevelToNowhere::createScene();
  ASSERT_NE(scene, nullptr);
  auto* l = dynamic_cast<PlainLevelToNowhere*>(scene->children().front().get());
  run(scene);
  pastExitDialogBusyTime();
  tapNode(l->nextButton());
  EXPECT_TRUE(logged("could not be made; staying"));
  advance(1.0);
  EXPECT_EQ(runningLayer(), "PlainLevelToNowhere");
  EXPECT_TRUE(keys::get(keys::kTouchState));
  // Its listeners are still there: the brush's step still answers.
  ASSERT_TRUE(l->brushFlag);
  tapNode(gd::findNode(l->root(), "brush"));
  EXPECT_FALSE(l->brushFlag);
}

// A plain level shaped like the stage: its row makes the band, the exit dialog, the loading
// screen and the banner fit at set-up, runs two timelines of its scene file, speaks at once at
// the intro and opens its step 2 s later; its own busy flag closes the gate, home and next
// included, and its brush leaves the touch unclaimed.
class BusyLevel : public LevelBase {
 public:
  static constexpr LevelValues kValues{.number = 9,
                                       .className = "BusyLevel",
                                       .physicsWorld = false,
                                       .sceneFile = "sample.csb",
                                       .soundButton = {300, 100},
                                       .nextLevel = 10,
                                       .openingSpeech = "sounds/selection.mp3",
                                       .setUpParts = {EntryPart::BlackStrip, EntryPart::ExitDialog,
                                                      EntryPart::AdScreen, EntryPart::SceneScale},
                                       .entryParts = {EntryPart::Root},
                                       .sceneTimelines = 2,
                                       .introWait = 2.0f,
                                       .introStopsEffects = false,
                                       .homeButton = {480, 600},
                                       .nextButton = {560, 600}};
  BusyLevel() : LevelBase(kValues) {}
  static gd::RefPtr<gd::Scene> createScene() { return createPlainScene<BusyLevel>(); }
  static gd::RefPtr<BusyLevel> create() { return createLevel<BusyLevel>(nullptr); }
  bool busy = false, brushFlag = false;
  int moves = 0;

 protected:
  bool setUpLevel() override {
    gd::Node* brush = lookUp("brush");
    if (!brush) return false;
    addStep(LevelStep("brush", brush, brushFlag).keepFlag().endsUnclaimed());
    return true;
  }
  void introStart() override { playOpeningSpeech(); }
  gd::RefPtr<gd::ActionInterval> introSequence() override {
    return gd::seq(gd::call([this] { brushFlag = true; }));
  }
  bool touchGateOpen() override { return LevelBase::touchGateOpen() && !busy; }
  void touchMovedLevel(gd::Vec2) override { ++moves; }
};

TEST_F(LevelTest, ARowsSetUpPartsTimelinesIntroAndALevelsOwnGateShapeThePlainVariant) {
  gd::RefPtr<gd::Scene> scene = BusyLevel::createScene();
  ASSERT_NE(scene, nullptr);
  auto* l = dynamic_cast<BusyLevel*>(scene->children().front().get());
  ASSERT_NE(l, nullptr);
  // Set-up, in the row's order: the band, the exit dialog, the loading screen.
  gd::Node* black = l->getChildByName("black");
  ASSERT_NE(black, nullptr);
  ASSERT_NE(l->exitDialog(), nullptr);
  ASSERT_NE(l->loadingBackground(), nullptr);
  EXPECT_LT(black->orderOfArrival(), l->exitDialog()->orderOfArrival());
  EXPECT_LT(l->exitDialog()->orderOfArrival(), l->loadingBackground()->orderOfArrival());
  // Two timelines of the scene file, both run on the root at entry.
  ASSERT_NE(l->timeline(0), nullptr);
  ASSERT_NE(l->timeline(1), nullptr);
  EXPECT_NE(l->timeline(0), l->timeline(1));
  EXPECT_EQ(l->timeline(2), nullptr);
  run(scene);
  EXPECT_EQ(l->root()->numberOfRunningActions(), 2u);
  EXPECT_EQ(l->exitDialog()->parent(), l);  // made once, at set-up

  // The intro speaks at once after the fade and opens the brush after the row's 2 s.
  finishFade();
  const double introAt = now();
  ASSERT_EQ(effects("sounds/selection.mp3").size(), 1u);
  advance(1.9);
  EXPECT_FALSE(l->brushFlag);
  advance(0.2);
  EXPECT_TRUE(l->brushFlag);
  EXPECT_TRUE(nearTime(now() - introAt, 2.1));

  pastExitDialogBusyTime();
  // Busy: home is refused with every other touch.
  l->busy = true;
  tapNode(l->homeButton());
  advance(1.0);
  EXPECT_EQ(runningLayer(), "BusyLevel");
  EXPECT_EQ(keys::get(keys::kHandPointerPosition), 0);
  l->busy = false;
  // The brush leaves its touch unclaimed: no move follows; elsewhere the touch is claimed.
  gd::Vec2 brush = centre(l->step("brush")->node());
  touchDown(brush);
  touchMove(brush + gd::Vec2{5, 0});
  touchUp(brush);
  EXPECT_EQ(l->moves, 0);
  touchDown({20, 20});
  touchMove({25, 20});
  touchUp({25, 20});
  EXPECT_EQ(l->moves, 1);
}

TEST_F(LevelTest, AButtonScaledToNothingTakesNoTapEvenAtItsOwnPoint) {
  gd::RefPtr<gd::Scene> scene = BusyLevel::createScene();
  ASSERT_NE(scene, nullptr);
  auto* l = dynamic_cast<BusyLevel*>(scene->children().front().get());
  run(scene);
  finishFade();
  pastExitDialogBusyTime();
  advance(2.1);
  ASSERT_TRUE(l->brushFlag);
  // As after the completion: home and the brush scaled to 0 vanish; their box is one point.
  const gd::Vec2 home = l->homeButton()->position();
  l->homeButton()->setScale(0);
  tap(home);
  advance(1.0);
  EXPECT_EQ(runningLayer(), "BusyLevel");
  EXPECT_EQ(keys::get(keys::kHandPointerPosition), 0);
  gd::Node* brush = l->step("brush")->node();
  const gd::Vec2 at = brush->position();
  brush->setScale(0);
  EXPECT_FALSE(l->step("brush")->hits(at));
  brush->setScale(1);
  EXPECT_TRUE(l->step("brush")->hits(centre(brush)));
}

// A physics-world level on the wake-up scene that takes pictures with its clock as the camera.
// The plain level with open steps: the brush answers every tap while armed (an earlier step
// on the same brush arms it on the first tap), and a cell inside a panel away from the
// layer's origin answers while shown, tested in the panel's space.
class OpenStepLevel : public PlainLevel {
 public:
  static constexpr LevelValues kValues = [] {
    LevelValues v = PlainLevel::kValues;
    v.className = "OpenStepLevel";
    return v;
  }();
  OpenStepLevel() : PlainLevel(kValues) {}
  static gd::RefPtr<gd::Scene> createScene() { return createPlainScene<OpenStepLevel>(); }
  static gd::RefPtr<OpenStepLevel> create() { return createLevel<OpenStepLevel>(nullptr); }
  bool armed = false;
  int brushTaps = 0, cellTaps = 0;
  gd::Node* cell = nullptr;

 protected:
  bool setUpLevel() override {
    gd::Node* brush = lookUp("brush");
    if (!brush) return false;
    gd::RefPtr<gd::Node> panel = gd::Node::create();
    panel->setPosition({600, 300});
    panel->setContentSize({200, 100});
    gd::RefPtr<gd::Node> c = gd::Node::create();
    c->setPosition({50, 50});
    c->setContentSize({40, 40});
    panel->addChild(c.get(), 0);
    root()->addChild(panel.get(), 10);
    cell = c.get();
    addStep(LevelStep("arm", brush).click(nullptr).when([this] { return !armed; }).also([this] {
      armed = true;
    }));
    addStep(LevelStep("brush", brush).when([this] { return armed; }).also([this] { ++brushTaps; }));
    addStep(LevelStep("cell", cell).whileShown().pointIn(panel.get()).also([this] { ++cellTaps; }));
    return true;
  }
};

TEST_F(LevelTest, OpenStepsAnswerEveryTapWhileTheirGuardHoldsAndACellIsTestedInItsPanelsSpace) {
  run(OpenStepLevel::createScene());
  auto* l = running<OpenStepLevel>();
  ASSERT_NE(l, nullptr);
  pastExitDialogBusyTime();
  const LevelStep* brush = l->step("brush");
  EXPECT_TRUE(brush->isOpen());
  EXPECT_FALSE(brush->isWaiting());
  // The first tap arms the brush, whose guard is asked after that: it answers on the same
  // tap, and on every tap after (an open step has no flag to clear).
  const int before = l->stepsRun();
  for (int i = 0; i < 3; ++i) tapNode(brush->node());
  EXPECT_EQ(l->brushTaps, 3);
  EXPECT_EQ(l->stepsRun() - before, 4);
  EXPECT_TRUE(brush->isWaiting());
  EXPECT_FALSE(l->step("arm")->isWaiting());

  // The cell answers at its place on the screen, not at its position read in the layer.
  tapNode(l->cell);
  EXPECT_EQ(l->cellTaps, 1);
  tap({70, 70});
  EXPECT_EQ(l->cellTaps, 1);
  // Hidden, it takes no tap.
  l->cell->setVisible(false);
  EXPECT_FALSE(l->step("cell")->isWaiting());
  tapNode(l->cell);
  EXPECT_EQ(l->cellTaps, 1);
}

class PictureLevel : public LevelBase {
 public:
  static constexpr LevelValues kValues{.number = 2,
                                       .className = "PictureLevel",
                                       .sceneFile = "wakeUp.csb",
                                       .soundButton = {60, 380},
                                       .nextLevel = 3,
                                       .picture = true,
                                       .showsFrame = true,
                                       .pictureFullHeight = true};
  PictureLevel() : LevelBase(kValues) {}
  static gd::RefPtr<gd::Scene> createScene() { return createPhysicsScene<PictureLevel>(); }
  static gd::RefPtr<PictureLevel> create(gd::PhysicsWorld* w) { return createLevel<PictureLevel>(w); }
  using LevelBase::takePicture;
  gd::Node* clock = nullptr;
  int before = 0;
  std::vector<bool> after;

 protected:
  bool setUpLevel() override {
    clock = lookUp("clock");
    setCameraButton(clock);
    return clock != nullptr;
  }
  gd::RefPtr<gd::ActionInterval> introSequence() override { return nullptr; }
  void beforePicture() override { ++before; }
  void afterPicture(bool ok) override { after.push_back(ok); }
};

TEST_F(LevelTest, APictureHidesTheButtonsAndTheTrailAndBringsThemBackAfterSuccessOrFailure) {
  gd::RefPtr<gd::Scene> scene = PictureLevel::createScene();
  ASSERT_NE(scene, nullptr);
  auto* l = dynamic_cast<PictureLevel*>(scene->children().front().get());
  run(scene);
  finishFade();
  ASSERT_NE(l->pictureFrame(), nullptr);
  EXPECT_FALSE(l->pictureFrame()->isVisible());
  EXPECT_EQ(l->pictureFrame()->localZOrder(), 20);
  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "failed capture" : "good capture");
    if (fail) gd::Director::shared().renderer()->failNextCapture();
    const size_t previews = l->children().size();
    l->setScaleY(0.8f);
    l->takePicture();
    EXPECT_EQ(l->before, fail ? 2 : 1);
    EXPECT_FALSE(l->homeButton()->isVisible());
    EXPECT_FALSE(l->nextButton()->isVisible());
    EXPECT_FALSE(l->cameraButton()->isVisible());
    EXPECT_FALSE(l->trail()->isVisible());
    EXPECT_TRUE(l->pictureFrame()->isVisible());
    EXPECT_EQ(l->scaleY(), 1.0f);
    EXPECT_FALSE(l->soundItem()->parent()->isVisible());  // its menu
    frames(3);                                            // drawn, captured, answered
    ASSERT_EQ(l->after.size(), fail ? 2u : 1u);
    EXPECT_EQ(l->after.back(), !fail);
    // Back after either answer: the player keeps home and next.
    EXPECT_TRUE(l->homeButton()->isVisible());
    EXPECT_TRUE(l->nextButton()->isVisible());
    EXPECT_TRUE(l->cameraButton()->isVisible());
    EXPECT_TRUE(l->trail()->isVisible());
    EXPECT_TRUE(l->soundItem()->parent()->isVisible());
    EXPECT_FALSE(l->pictureFrame()->isVisible());
    EXPECT_TRUE(keys::get(keys::kTouchState));
    // The preview only for a picture that was written.
    EXPECT_EQ(l->children().size(), previews + (fail ? 0 : 1));
  }
}

}  // namespace
}  // namespace game_test
