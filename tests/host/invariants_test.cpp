// The checks of the game's promises (host/invariants.h) on a small level of the skeleton:
// each promise is kept by the level as it stands and fires, as one line naming it, the
// frame and the scene, once the test breaks it.
#include "host/invariants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/builders.h"
#include "engine/audio/audio_engine.h"
#include "engine/platform/settings_store.h"
#include "tests/support/level_fixture.h"

namespace game_test {
namespace {

using gd::host::Invariants;

// One step on the wake-up scene file's "teethDummy"; the test completes the level and
// leaves it when it wants to.
class TestLevel : public LevelBase {
 public:
  TestLevel() : LevelBase(levels::values(1)) {}
  static gd::RefPtr<TestLevel> create(gd::PhysicsWorld* world) { return createLevel<TestLevel>(world); }
  static gd::RefPtr<gd::Scene> createScene() { return createPhysicsScene<TestLevel>(); }

  void complete() { levelComplete(); }
  void home() { goHome(); }
  // What the skeleton no longer lets a level do, done behind its back: a step run under the
  // popup, and the completion shown a second time.
  void runStepAnyway(const char* name) { runStep(*step(name)); }
  void showCompletionAgain() { showCompletion(); }
  bool flag = false;

 protected:
  bool setUpLevel() override {
    addStep(LevelStep("teeth", lookUp("teethDummy"), flag));
    return true;
  }
  gd::RefPtr<gd::ActionInterval> introSequence() override { return nullptr; }
};

class InvariantsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    invariants.attach();
    run(TestLevel::createScene());
    level = running<TestLevel>();
    ASSERT_NE(level, nullptr);
    // Past the ad loading screen, which no promise waits on.
    play(8);
    ASSERT_EQ(lines, std::vector<std::string>{});
  }
  void TearDown() override {
    invariants.detach();
    LevelTest::TearDown();
  }
  // Frames for `seconds`, each checked; the lines broken on them are added to `lines`.
  void play(double seconds) {
    for (int i = 0; i < int(seconds * 30); ++i) {
      frames(1);
      for (std::string& l : invariants.afterFrame()) lines.push_back(std::move(l));
    }
  }
  // The lines of promise `name` so far.
  std::vector<std::string> broken(const std::string& name) const {
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l.rfind("invariant " + name + ":", 0) == 0) out.push_back(l);
    return out;
  }

  Invariants invariants;
  TestLevel* level = nullptr;
  std::vector<std::string> lines;
};

TEST_F(InvariantsTest, APopupIsMadeOnceAndNoStepRunsUnderIt) {
  level->complete();
  play(1);
  EXPECT_EQ(lines, std::vector<std::string>{});  // one popup is the promise kept

  // A tap under the popup runs nothing (the skeleton refuses it); a step run all the same
  // breaks the promise.
  level->flag = true;
  tapNode(level->step("teeth")->node());
  play(0.2);
  EXPECT_EQ(lines, std::vector<std::string>{});
  level->runStepAnyway("teeth");
  play(0.2);
  ASSERT_EQ(broken("after-complete").size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_NE(broken("after-complete")[0].find("level 1 ran 1 step(s) under its level-up popup (frame "),
            std::string::npos)
      << broken("after-complete")[0];
  EXPECT_NE(broken("after-complete")[0].find(", scene GamePlaySceneWakeUp"), std::string::npos);

  // The completion again runs nothing; shown all the same, a second popup over the first.
  level->complete();
  play(0.2);
  EXPECT_TRUE(broken("one-popup").empty());
  level->showCompletionAgain();
  play(0.2);
  const std::vector<std::string> twice = broken("one-popup");
  ASSERT_EQ(twice.size(), 1u) << ::testing::PrintToString(lines);  // once per scene
  EXPECT_NE(twice[0].find("2 level-up popups are up"), std::string::npos) << twice[0];
}

TEST_F(InvariantsTest, LeavingStopsTheSequencesUnderTheLevelsRoot) {
  // A sequence on a tool node is stopped by home; one started on it during the fade breaks
  // the promise.
  gd::Node* tool = level->step("teeth")->node();
  bool called = false;
  tool->runAction(gd::seq(gd::wait(5), gd::call([&called] { called = true; })));
  level->home();
  EXPECT_EQ(tool->numberOfRunningActions(), 0u);
  tool->runAction(gd::seq(gd::wait(5), gd::call([&called] { called = true; })));
  play(1);
  const std::vector<std::string> left = broken("leaving");
  ASSERT_EQ(left.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_NE(left[0].find("level 1 is being left and still runs a sequence on 'teethDummy'"), std::string::npos)
      << left[0];
}

TEST_F(InvariantsTest, LeavingWithNothingRunningIsQuiet) {
  level->home();
  play(2);
  EXPECT_EQ(lines, std::vector<std::string>{});
}

TEST_F(InvariantsTest, AClosedGateLeavesNoWayOutAndFiresAfterItsLimits) {
  play(15);  // home and next answer all along
  ASSERT_EQ(lines, std::vector<std::string>{});

  gd::SettingsStore::shared().setBool("touchState", false);
  play(Invariants::kWayOutLimit - 1);
  EXPECT_EQ(lines, std::vector<std::string>{});
  play(Invariants::kGateLimit - Invariants::kWayOutLimit + 2);
  ASSERT_EQ(broken("way-out").size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_NE(broken("way-out")[0].find("no way out could be tapped for 10.0 s"), std::string::npos);
  ASSERT_EQ(broken("touch-gate").size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_NE(broken("touch-gate")[0].find("the touch gate has been closed for 12.0 s"), std::string::npos);
}

TEST_F(InvariantsTest, ALoopingSoundMayNotOutliveItsScene) {
  // Plain scenes, which leave the effects alone when they go (a level stops them).
  gd::Director::shared().replaceScene(gd::Scene::create());
  gd::AudioEngine& audio = gd::AudioEngine::shared();
  const unsigned stopped = audio.playEffect(LevelBase::kCompletionSound, true);
  play(0.1);
  audio.stopEffect(stopped);
  audio.playEffect(LevelBase::kCompletionSound, true);
  gd::Director::shared().replaceScene(gd::Scene::create());
  play(Invariants::kLoopGrace - 0.5);
  EXPECT_EQ(lines, std::vector<std::string>{});
  play(1);
  ASSERT_EQ(broken("looping-sound").size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_NE(broken("looping-sound")[0].find("\"sounds/completion.mp3\" loops on after the scene"),
            std::string::npos);
}

TEST_F(InvariantsTest, LaunchKeysKeepTheirTypeAndTheHandAMapButton) {
  gd::SettingsStore& store = gd::SettingsStore::shared();
  store.setInt("HandPointerPosition", 10);
  store.setString("soundStateX", "a key the launch does not read");
  play(0.1);
  EXPECT_EQ(lines, std::vector<std::string>{});

  store.setInt("HandPointerPosition", 42);
  store.setInt("isOnLoading", 1);
  play(0.1);
  ASSERT_EQ(broken("settings").size(), 2u) << ::testing::PrintToString(lines);
  EXPECT_NE(broken("settings")[0].find("\"HandPointerPosition\" = 42 names no map button"), std::string::npos);
  EXPECT_NE(broken("settings")[1].find("\"isOnLoading\" was written as int; the launch reads it as bool"),
            std::string::npos);
}

}  // namespace
}  // namespace game_test
