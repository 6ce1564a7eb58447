// Hot reload's second half: the running scene is made again, of the same class, from the
// files as they are now; a scene it cannot make keeps running. And the asset build's
// refusal when the asset tree is not a build's.
#include "host/hot_reload.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../game/harness.h"
#include "engine/platform/director.h"
#include "scenes/front/LevelTable.h"
#include "scenes/front/MainMenu.h"

namespace gd::host {
namespace {

class HotReloadTest : public game_test::SceneTest {
 protected:
  static Node* layer() { return Director::shared().runningScene()->children().front().get(); }
};

TEST_F(HotReloadTest, RecreatesTheRunningSceneOfTheSameClass) {
  struct Case {
    const char* label;
    RefPtr<Scene> (*make)();
  };
  const Case cases[] = {
      {"the main menu", [] { return MainMenu::createScene(); }},
      {"level 1", [] { return LevelTable::createLevelScene(1); }},
      {"level 6", [] { return LevelTable::createLevelScene(6); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    run(c.make());
    advance(1);
    Scene* before = Director::shared().runningScene();
    const std::string cls = layer()->typeName();
    EXPECT_EQ(HotReload::recreateRunningScene(), "");
    advance(0.1);
    EXPECT_NE(Director::shared().runningScene(), before);
    EXPECT_EQ(layer()->typeName(), cls);
  }
}

TEST_F(HotReloadTest, ASceneItCannotMakeKeepsRunning) {
  RefPtr<Scene> plain = Scene::create();
  plain->addChild(Node::create().get());
  run(plain);
  advance(0.1);
  std::string error = HotReload::recreateRunningScene();
  EXPECT_NE(error.find("cannot re-create a Node"), std::string::npos) << error;
  EXPECT_EQ(Director::shared().runningScene(), plain.get());
  EXPECT_EQ(HotReload::makeScene("NoSuchScene"), nullptr);
}

TEST(HotReloadBuildTest, AnAssetTreeOutsideABuildIsNotRebuilt) {
  HotReload r("/tmp/not-a-build/assets");
  EXPECT_NE(r.rebuild().find("needs the build's asset tree"), std::string::npos);
  EXPECT_FALSE(r.sourcesChanged());
}

TEST(HotReloadBuildTest, ABuildThatFailsGivesItsErrorForTheOverlay) {
  // A build folder whose cache cmake cannot use: the asset build fails at once.
  const std::filesystem::path build =
      std::filesystem::temp_directory_path() / ("gd-reload-" + std::to_string(::getpid()));
  std::filesystem::create_directories(build / "assets");
  std::ofstream(build / "CMakeCache.txt") << "not a cache\n";
  HotReload r((build / "assets").string());
  const std::string error = r.rebuild();
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;  // one line for the overlay
  std::filesystem::remove_all(build);
}

}  // namespace
}  // namespace gd::host
