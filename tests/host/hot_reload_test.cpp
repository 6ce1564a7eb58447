// Hot reload's second half: the running scene is made again, of the same class, from the
// files as they are now; a scene it cannot make keeps running. And the asset build's
// refusal when the asset tree is not a build's.
#include "host/hot_reload.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../game/harness.h"
#include "engine/platform/director.h"
#include "engine/system/file_utils.h"
#include "scenes/front/MainMenu.h"
#include "scenes/front/LevelTable.h"

namespace gd::host {
namespace {

class HotReloadTest : public game_test::SceneTest {
 protected:
  // The type name of the running scene's first child tells the tests which class was made. front()
  // needs a scene with at least one child, and the pointer goes stale once that scene is replaced.
  static Node* layer() { return Director::shared().runningScene()->children().front().get(); }
};

TEST_F(HotReloadTest, RecreatesTheRunningSceneOfTheSameClass) {
  struct Case {
    const char* label;
    // A plain function pointer, which lambdas without captures convert to, so no scene is made
    // until the loop calls it.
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
    // Copied into a string before the reload, because the layer it comes from may go with the old
    // scene.
    const std::string cls = layer()->typeName();
    EXPECT_EQ(HotReload::recreateRunningScene(), "");
    advance(0.1);
    // Both checks are needed: a new pointer alone would accept a scene of another class, and an
    // equal name alone would pass if nothing had been re-created. `before` is only compared, never
    // dereferenced.
    EXPECT_NE(Director::shared().runningScene(), before);
    EXPECT_EQ(layer()->typeName(), cls);
  }
}

TEST_F(HotReloadTest, ASceneItCannotMakeKeepsRunning) {
  RefPtr<Scene> plain = Scene::create();
  // The error below names this child's class, Node, so the class to make again is taken from the
  // scene's child and not from the scene itself.
  plain->addChild(Node::create().get());
  run(plain);
  advance(0.1);
  std::string error = HotReload::recreateRunningScene();
  EXPECT_NE(error.find("cannot re-create a Node"), std::string::npos) << error;
  EXPECT_EQ(Director::shared().runningScene(), plain.get());
  EXPECT_EQ(HotReload::makeScene("NoSuchScene"), nullptr);
}

TEST_F(HotReloadTest, ASceneMadeWithAMissingPictureSaysWhichForTheOverlay) {
  namespace fs = std::filesystem;
  // The menu first runs from the full asset tree, so only its re-creation meets the missing
  // picture.
  run(MainMenu::createScene());
  advance(1);
  // An asset tree whose "black.png", which the main menu shows, was taken away.
  const fs::path copy = fs::temp_directory_path() / ("gd-reload-missing-" + std::to_string(::getpid()));
  // The removal is done on a copy, which leaves the asset tree the other tests use whole. The
  // process id in its name keeps parallel runs apart.
  fs::copy(GLOWDAY_ASSET_DIR, copy, fs::copy_options::recursive);
  fs::remove(copy / "misc" / "black.png");
  FileUtils::shared().setDefaultRoot(copy.string());
  std::vector<std::string> warnings;
  // A missing picture is not a failure: the returned error stays empty and the picture is named in
  // the separate list of warnings.
  EXPECT_EQ(HotReload::recreateRunningScene(&warnings), "") << "the scene runs without it";
  // The root is put back before the copy is deleted, so later loads do not look in a folder that
  // is gone.
  FileUtils::shared().setDefaultRoot(GLOWDAY_ASSET_DIR);
  fs::remove_all(copy);
  EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                          [](const std::string& w) { return w.find("'black.png'") != std::string::npos; }))
      << (warnings.empty() ? "no warning" : warnings.front());
  EXPECT_EQ(layer()->typeName(), std::string("MainMenu"));
}

TEST(HotReloadBuildTest, AnAssetTreeOutsideABuildIsNotRebuilt) {
  // No build surrounds this path, so rebuild answers with an error text, and the sources count as
  // unchanged.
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
  // The reloader is given the asset folder inside the build; the unusable cache lies one level
  // above it.
  HotReload r((build / "assets").string());
  const std::string error = r.rebuild();
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;  // one line for the overlay
  std::filesystem::remove_all(build);
}

TEST(HotReloadBuildTest, TheErrorLineIsTheAssetSourcesOwn) {
  struct Case {
    const char* label;
    const char* output;
    const char* line;
  };
  // These cases fix the order of choice. In the first, the assetgen line wins although a FAILED
  // line comes before it, and its "assetgen: error: " prefix is dropped. A FAILED line is the
  // fallback, a trailing carriage return is cut off, and output without an error gives an empty
  // string.
  const Case cases[] = {
      {"a source's error after the build tool's lines",
       "[1/3] Assets: scene scenes/a.scene.py\n"
       "FAILED: /b/assets/a.csb \n"
       "cd /b && /usr/bin/cmake -E env PYTHONPATH=/s/tools /usr/bin/python3 -m assetgen scene ...\n"
       "assetgen: error: /s/assets/scenes/a.scene.py:6: node 'a' already has a child named 'brush'\n"
       "ninja: build stopped: subcommand failed.\n",
       "/s/assets/scenes/a.scene.py:6: node 'a' already has a child named 'brush'"},
      {"cmake's own error", "CMake Error: The source directory \"/x\" does not exist.\r\n",
       "CMake Error: The source directory \"/x\" does not exist."},
      {"nothing but the failed step", "FAILED: /b/assets/a.csb\nsomething went wrong\n", "FAILED: /b/assets/a.csb"},
      {"no error at all", "[1/1] fine\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HotReload::buildError(c.output), c.line) << c.label;
}

// A build of a small asset tree of its own through the real asset rules, whose scene source
// has a mistake: the overlay's line names that source and line.
TEST(HotReloadBuildTest, ABrokenSceneSourceIsReportedByItsFileAndLine) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gd-reload-src-" + std::to_string(::getpid()));
  fs::create_directories(dir / "assets" / "scenes");
  // The project enables no language, so configuring needs no compiler. GLOWDAY_SOURCE_DIR is
  // pasted in by the C++ preprocessor, while the ${...} names are left for cmake to fill in.
  std::ofstream(dir / "CMakeLists.txt") << "cmake_minimum_required(VERSION 3.25)\nproject(reload NONE)\n"
                                           "set(GLOWDAY_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)\n"
                                           "set(GLOWDAY_ASSET_SOURCES ${CMAKE_SOURCE_DIR}/assets)\n"
                                           "add_subdirectory(" GLOWDAY_SOURCE_DIR "/assets assets-build)\n";
  const fs::path source = dir / "assets" / "scenes" / "broken.scene.py";
  // The mistake is on the fifth line: the import, a blank line, def, the assignment to s, then the
  // return of an attribute that does not exist.
  std::ofstream(source) << "from assetgen.scene import Scene\n\ndef build():\n"
                           "    s = Scene(\"broken\", size=(960, 640))\n"
                           "    return s.no_such_thing\n";
  const std::string configure =
      "cmake -S '" + dir.string() + "' -B '" + (dir / "build").string() + "' -G Ninja >/dev/null 2>&1";
  // Stops the test here, since a tree that was not configured would make rebuild fail for another
  // reason.
  ASSERT_EQ(std::system(configure.c_str()), 0);
  HotReload r((dir / "build" / "assets").string());
  const std::string error = r.rebuild();
  // rfind from position 0 gives 0 only when the text starts with this prefix. The rest of the
  // message is Python's own wording and is left open.
  EXPECT_EQ(error.rfind(source.string() + ":5: AttributeError: ", 0), 0u) << error;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gd::host
