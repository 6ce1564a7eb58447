// Director: scene changes (at once and through the fade), the frame loop, game time, end,
// and the real-time stepper.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/action_manager.h"
#include "engine/actions/builders.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/scheduler.h"
#include "engine/scene/transition_fade.h"
#include "tests/support/core_fixture.h"

namespace gd::test {
namespace {

using Log = std::vector<std::string>;

// A scene that writes each life-cycle callback with the frame it came on.
class LoggingScene : public Scene {
 public:
  // The log is borrowed, not owned, and has to outlive the scene, which still writes to it when it
  // leaves.
  LoggingScene(std::string name, Log* log) : name_(std::move(name)), log_(log) {}
  void onEnter() override {
    // Noted before the base class runs, so the log shows the order of the calls themselves and not
    // of what they set off.
    note("enter");
    // Taken at the moment of the call, since the running scene may have changed by the time a test
    // looks.
    runningAtEnter = Director::shared().runningScene() == this;
    Scene::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    note("enterDone");
    Scene::onEnterTransitionDidFinish();
  }
  void onExitTransitionDidStart() override {
    note("exitStart");
    Scene::onExitTransitionDidStart();
  }
  void onExit() override {
    note("exit");
    runningAtExit = Director::shared().runningScene() == this;
    Scene::onExit();
  }
  void cleanup() override {
    note("cleanup");
    Scene::cleanup();
  }

  bool runningAtEnter = false, runningAtExit = false;

 private:
  void note(const char* what) {
    // Writes entries such as "A.exit@8": the scene, the callback and the number of frames run so
    // far.
    log_->push_back(name_ + "." + what + "@" + std::to_string(Director::shared().frameCount()));
  }
  std::string name_;
  Log* log_;
};

class DirectorTest : public ::testing::Test {
 protected:
  // The Director is one object for the whole program, so each test resets it before and after.
  void SetUp() override {
    setLogToStderr(false);
    Director::shared().reset();
  }
  void TearDown() override {
    // Scenes that are still held leave here, while the log they write to exists.
    Director::shared().reset();
    setLogToStderr(true);
  }
  static void frames(int n) {
    // The time passed is exactly one fixed interval, so one call is one frame.
    for (int i = 0; i < n; ++i) Director::shared().mainLoop(config::kFrameInterval);
  }
  RefPtr<LoggingScene> scene(const char* name) { return make<LoggingScene>(name, &log); }

  Director& d = Director::shared();
  Log log;
};

TEST_F(DirectorTest, FirstSceneEntersAtOnceAndIsReported) {
  std::vector<Scene*> changed;
  // Set before the first scene starts, otherwise that change would go unreported.
  d.setSceneChangedCallback([&](Scene* s) { changed.push_back(s); });
  auto a = scene("A");
  d.runWithScene(a);
  EXPECT_EQ(d.runningScene(), a.get());
  EXPECT_TRUE(a->isRunning());
  EXPECT_TRUE(a->isTransitionFinished());
  EXPECT_EQ(log, (Log{"A.enter@0", "A.enterDone@0"}));
  EXPECT_EQ(changed, std::vector<Scene*>{a.get()});
}

TEST_F(DirectorTest, ReplaceSceneSwapsAtOnceWithTheOldSceneLeavingFirst) {
  auto a = scene("A");
  d.runWithScene(a);
  frames(2);
  log.clear();
  auto b = scene("B");
  // Called between frames, so the swap is complete on return and the entries carry frame 2.
  d.replaceScene(b);
  EXPECT_EQ(d.runningScene(), b.get());
  EXPECT_FALSE(a->isRunning());
  EXPECT_EQ(log, (Log{"A.exitStart@2", "A.exit@2", "A.cleanup@2", "B.enter@2", "B.enterDone@2"}));
  EXPECT_TRUE(a->runningAtExit);
  EXPECT_TRUE(b->runningAtEnter);
}

TEST_F(DirectorTest, FadeCallsBackInOrderAtTheQuarterAndTheEnd) {
  std::vector<std::string> changed;
  auto a = scene("A");
  d.runWithScene(a);
  // Set after A has started, so the list holds the change to B alone.
  d.setSceneChangedCallback([&](Scene* s) { changed.push_back(std::to_string(d.frameCount())); });
  log.clear();
  auto b = scene("B");
  // Tells whether the scene still exists without keeping it alive.
  WeakRef<Scene> oldScene(a.get());
  d.replaceSceneWithFade(b);
  EXPECT_TRUE(a->runningAtEnter);
  // Gives up the test's own reference. From here the Director's side alone keeps A alive, and A
  // must be gone once the swap is done.
  a = nullptr;
  EXPECT_TRUE(d.isInTransition());
  EXPECT_EQ(log, Log{"A.exitStart@0"});
  frames(7);  // 0.233 s: still fading out
  EXPECT_EQ(d.runningScene(), oldScene.get());
  EXPECT_EQ(log.size(), 1u);
  // The swap comes halfway through the 0.5 s fade. Seven frames are 0.233 s and eight are 0.267 s,
  // so frame 8 is the first past 0.25 s.
  frames(1);  // 0.267 s: the old scene has left, the new one is on stage
  EXPECT_FALSE(oldScene.alive());
  EXPECT_EQ(d.runningScene(), b.get());
  EXPECT_TRUE(b->runningAtEnter);
  EXPECT_TRUE(d.isInTransition());
  EXPECT_FALSE(b->isTransitionFinished());
  frames(6);  // 0.467 s
  EXPECT_TRUE(d.isInTransition());
  EXPECT_TRUE(changed.empty());
  // Frame 15 completes the 0.5 s: B learns that the transition is over, and the change is reported
  // now, not at the swap.
  frames(1);  // 0.5 s
  EXPECT_FALSE(d.isInTransition());
  EXPECT_TRUE(b->isTransitionFinished());
  EXPECT_EQ(log, (Log{"A.exitStart@0", "A.exit@8", "A.cleanup@8", "B.enter@8", "B.enterDone@15"}));
  EXPECT_EQ(changed, std::vector<std::string>{"15"});
}

TEST_F(DirectorTest, FadeDarkensToFullThenClearsAgain) {
  d.runWithScene(scene("A"));
  d.replaceSceneWithFade(scene("B"));
  std::vector<int> opacity;
  for (int i = 0; i < 15; ++i) {
    frames(1);
    // After frame 15 there is no transition to ask, which leaves 14 readings.
    if (d.transition()) opacity.push_back(d.transition()->overlayOpacity());
  }
  ASSERT_EQ(opacity.size(), 14u);
  // Readings 0 to 6 belong to frames 1 to 7, before the middle. Reading 7 comes just after it, so
  // it is compared with the later ones and not with the earlier ones.
  for (size_t i = 1; i < 7; ++i) EXPECT_GT(opacity[i], opacity[i - 1]);   // darkening
  for (size_t i = 8; i < 14; ++i) EXPECT_LT(opacity[i], opacity[i - 1]);  // clearing
  // Frame 7 is at 0.233 of 0.25 s; an even fade to 255 would stand near 238 there.
  EXPECT_GT(opacity[6], 200);
}

TEST_F(DirectorTest, TouchesReachNeitherSceneDuringTheFade) {
  auto a = scene("A"), b = scene("B");
  int heardA = 0, heardB = 0;
  for (auto [s, count] : {std::pair{a.get(), &heardA}, std::pair{b.get(), &heardB}}) {
    auto l = EventListenerTouchOneByOne::create();
    // The counter is captured as a pointer by value, so each listener keeps its own after the loop
    // variables are gone.
    l->onTouchBegan = [count](Touch*, Event*) {
      ++*count;
      return true;
    };
    EventDispatcher::shared().addEventListenerWithSceneGraphPriority(l, s);
  }
  d.runWithScene(a);
  auto tap = [] {
    EventDispatcher::shared().dispatchTouch(EventDispatcher::TouchPhase::Began, 1, {10, 10});
    EventDispatcher::shared().dispatchTouch(EventDispatcher::TouchPhase::Ended, 1, {10, 10});
  };
  // A tap before the fade shows that the listener works, so that silence later means something.
  tap();
  EXPECT_EQ(heardA, 1);
  d.replaceSceneWithFade(b);
  // These 14 frames take in both halves of the fade and the swap, with a tap after each one.
  for (int i = 0; i < 14; ++i) {
    frames(1);
    tap();
  }
  EXPECT_EQ(heardA, 1);
  EXPECT_EQ(heardB, 0);
  frames(1);
  tap();
  EXPECT_EQ(heardB, 1);
}

TEST_F(DirectorTest, SceneChangeAskedForInsideAFrameHappensWhenTheFrameEnds) {
  auto a = scene("A"), b = scene("B");
  d.runWithScene(a);
  Scene* seenInCall = nullptr;
  // 0.1 s are three frames, so the call comes inside the third frame.
  a->runAction(seq(wait(0.1f), call([&] {
                     d.replaceScene(b);
                     // Inside the call A must still be running: its own action is being executed,
                     // and the swap waits for the end of the frame.
                     seenInCall = d.runningScene();
                   })));
  frames(3);
  EXPECT_EQ(seenInCall, a.get());
  EXPECT_EQ(d.runningScene(), b.get());
}

TEST_F(DirectorTest, ChangeDuringAFadeFinishesThatFadeFirst) {
  auto a = scene("A"), b = scene("B"), c = scene("C");
  d.runWithScene(a);
  d.replaceSceneWithFade(b);
  frames(3);
  log.clear();
  // The first fade is cut short on the spot. A leaves and B enters fully in frame 3, and then B
  // starts to leave for C.
  d.replaceSceneWithFade(c);
  EXPECT_EQ(log, (Log{"A.exit@3", "A.cleanup@3", "B.enter@3", "B.enterDone@3", "B.exitStart@3"}));
  // The second fade runs its full 15 frames, whatever was left of the first.
  frames(15);
  EXPECT_EQ(d.runningScene(), c.get());
  EXPECT_FALSE(d.isInTransition());
}

TEST_F(DirectorTest, GameTimeAndFrameCountAddUpTheStepsRun) {
  d.runWithScene(scene("A"));
  frames(90);
  // 90 frames of 1/30 s are 3 s of game time.
  EXPECT_EQ(d.frameCount(), 90u);
  EXPECT_NEAR(d.gameTime(), 3.0, 1e-9);
}

TEST_F(DirectorTest, StoppedAnimationRunsNothingAndResumesWhereItWas) {
  auto a = scene("A");
  d.runWithScene(a);
  auto n = Node::create();
  a->addChild(n.get());
  n->runAction(moveBy(1.0f, {30, 0}));
  frames(10);
  d.stopAnimation();
  // These calls count no frame and move nothing, so the node stays at a third of its way.
  frames(20);
  EXPECT_EQ(d.frameCount(), 10u);
  EXPECT_NEAR(n->positionX(), 10, 1e-4);
  d.startAnimation();
  frames(20);
  EXPECT_EQ(d.frameCount(), 30u);
  EXPECT_NEAR(d.gameTime(), 1.0, 1e-9);
  // 10 frames before and 20 after the stop make the full second, and the move ends exactly on its
  // target.
  EXPECT_EQ(n->positionX(), 30.0f);
}

TEST_F(DirectorTest, PauseFreezesLogicButRunsQueuedFunctions) {
  auto a = scene("A");
  d.runWithScene(a);
  a->runAction(moveBy(1.0f, {30, 0}));
  d.pause();
  bool ran = false;
  // Queued work is not part of the game's logic, so it must run although the Director is paused.
  Scheduler::shared().performInMainThread([&] { ran = true; });
  frames(10);
  EXPECT_TRUE(ran);
  EXPECT_EQ(a->positionX(), 0.0f);
  EXPECT_EQ(d.gameTime(), 0.0);
  d.resume();
  // The move has lost none of its time in the pause and needs the full 30 frames.
  frames(30);
  EXPECT_EQ(a->positionX(), 30.0f);
}

TEST_F(DirectorTest, EndFromACallbackTakesEffectAfterTheFrameAndDropsEverything) {
  auto a = scene("A");
  d.runWithScene(a);
  a->runAction(seq(wait(0.1f), call([&] {
                     d.end();
                     // The request is noted, but the frame in progress is finished first.
                     EXPECT_FALSE(d.hasEnded());
                   })));
  // An endless action and a listener that would both stay behind if end() did not clear them.
  a->runAction(repeatForever(rotateBy(1, 90)));
  auto l = EventListenerKeyboard::create();
  EventDispatcher::shared().addEventListenerWithSceneGraphPriority(l, a.get());
  frames(3);
  EXPECT_TRUE(d.hasEnded());
  EXPECT_EQ(d.runningScene(), nullptr);
  EXPECT_FALSE(a->isRunning());
  EXPECT_EQ(ActionManager::shared().totalActions(), 0u);
  EXPECT_EQ(EventDispatcher::shared().listenerCount(), 0u);
  // After the end, further calls run no frame, so the count stays at 3.
  frames(3);
  EXPECT_EQ(d.frameCount(), 3u);
}

TEST_F(DirectorTest, RealTimeSteppingRunsWholeFixedStepsOnly) {
  d.runWithScene(scene("A"));
  EXPECT_EQ(d.advanceRealTime(0.1), 3);
  // 0.02 s is less than one step of 0.033 s. It is kept and makes up a step with the next call.
  EXPECT_EQ(d.advanceRealTime(0.02), 0);
  EXPECT_EQ(d.advanceRealTime(0.02), 1);  // 0.04 built up
  EXPECT_EQ(d.advanceRealTime(5.0), 7);   // a stall is capped at kMaxFrameStep
  // 3 + 0 + 1 + 7 steps. Game time follows the steps run, not the real time passed in.
  EXPECT_EQ(d.frameCount(), 11u);
  EXPECT_NEAR(d.gameTime(), 11 * config::kFrameInterval, 1e-9);
  d.stopAnimation();
  EXPECT_EQ(d.advanceRealTime(1.0), 0);
  d.startAnimation();
  EXPECT_EQ(d.advanceRealTime(0.01), 0);  // nothing saved up while stopped
}

TEST_F(DirectorTest, ResetDropsSceneTimersAndListeners) {
  auto a = scene("A");
  d.runWithScene(a);
  a->schedule([](float) {}, 0, "tick");
  a->runAction(repeatForever(rotateBy(1, 90)));
  // This listener is tied to no scene, so the scene's departure would not remove it; the reset has
  // to.
  EventDispatcher::shared().addCustomEventListener("x", [](EventCustom*) {});
  frames(2);
  d.reset();
  EXPECT_EQ(d.runningScene(), nullptr);
  EXPECT_EQ(d.frameCount(), 0u);
  EXPECT_EQ(Scheduler::shared().count(), 0u);
  EXPECT_EQ(ActionManager::shared().totalActions(), 0u);
  EXPECT_EQ(EventDispatcher::shared().listenerCount(), 0u);
  // The test still holds the scene, so it outlives the reset and can be asked whether it was
  // properly taken off the stage.
  EXPECT_FALSE(a->isRunning());
}

}  // namespace
}  // namespace gd::test
