/*
 * Checks how the shared FileUtils object turns names into paths, reads files and hands out a
 * writable folder. The fixture points its root at a fresh scratch folder, the tests lay files out
 * there, and the log capture shows whether a lookup complained. Lookups go through the search
 * paths in order and then the root, and hits are remembered, so tests that change files on disk
 * depend on the order of writes, lookups and purges.
 */
#include "engine/system/file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/platform/test_support.h"

namespace gd {
namespace {

using test::LogCapture;
using test::ScratchDir;
using test::writeFile;

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // shared() hands the same object to each test, so search paths, remembered hits or a writable
    // path set by one test would otherwise leak into the next.
    fu.reset();
    fu.setDefaultRoot(dir.path());
  }
  void TearDown() override { fu.reset(); }

  FileUtils& fu = FileUtils::shared();
  ScratchDir dir;
  LogCapture logs;
};

TEST_F(FileUtilsTest, FirstSearchPathThatHoldsTheFileWinsAndTheRootComesLast) {
  ScratchDir outside;  // an absolute search path outside the root
  writeFile(dir / "root_only.png", "root");
  writeFile(dir / "both.png", "root");
  writeFile(dir / "misc/both.png", "misc");
  writeFile(dir / "misc/misc_and_scenes.png", "misc");
  writeFile(dir / "scenes/misc_and_scenes.png", "scenes");
  writeFile(dir / "scenes/scenes_only.png", "scenes");
  writeFile(dir / "scenes/sub/deep.csb", "scenes");
  writeFile(outside / "far.png", "outside");
  fu.addSearchPath("misc");
  fu.addSearchPath("scenes/");
  fu.addSearchPath(outside.path());

  struct Case {
    const char* name;
    std::string expected;
  } cases[] = {
      {"root_only.png", dir / "root_only.png"},
      {"both.png", dir / "misc/both.png"},
      {"misc_and_scenes.png", dir / "misc/misc_and_scenes.png"},
      {"scenes_only.png", dir / "scenes/scenes_only.png"},
      {"sub/deep.csb", dir / "scenes/sub/deep.csb"},
      {"far.png", outside / "far.png"},
      {"misc/both.png", dir / "misc/both.png"},  // a name with its folder, found from the root
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fu.fullPathForFilename(c.name), c.expected) << c.name;
    EXPECT_TRUE(fu.isFileExist(c.name)) << c.name;
  }
  // Search paths keep the order in which they were added and get a trailing slash if they lack
  // one: "misc" becomes "misc/", while "scenes/" stays as it is.
  EXPECT_EQ(fu.searchPaths(), (std::vector<std::string>{"misc/", "scenes/", outside.path() + "/"}));
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(FileUtilsTest, AbsoluteNamesAreTakenAsTheyAre) {
  ScratchDir other;
  writeFile(other / "a.png", "x");
  writeFile(dir / "misc/a.png", "y");
  fu.addSearchPath("misc");
  EXPECT_EQ(fu.fullPathForFilename(other / "a.png"), other / "a.png");
  EXPECT_EQ(fu.fullPathForFilename(other / "missing.png"), "");
  EXPECT_FALSE(fu.isFileExist(other / "missing.png"));
}

TEST_F(FileUtilsTest, RelativeSearchPathsFollowTheRootAndDuplicatesAreIgnored) {
  ScratchDir second;
  writeFile(second / "misc/a.png", "second");
  fu.addSearchPath("misc");
  fu.addSearchPath("misc/");
  EXPECT_EQ(fu.searchPaths().size(), 1u);
  // The search path is held relative, as "misc/", so a.png now resolves under the second root
  // without the path being added again.
  fu.setDefaultRoot(second.path() + "/");
  EXPECT_EQ(fu.defaultRoot(), second.path() + "/");
  EXPECT_EQ(fu.fullPathForFilename("a.png"), second / "misc/a.png");
  // Leaves the root alone to search. a.png lies in its misc folder and not directly in it, so the
  // lookup fails, which also shows that the earlier hit is forgotten.
  fu.setSearchPaths({});
  EXPECT_EQ(fu.fullPathForFilename("a.png"), "");
}

TEST_F(FileUtilsTest, AMissingFileGivesAnEmptyResultAndOneLogLineNamingIt) {
  fu.addSearchPath("misc");
  writeFile(dir / "misc", "");  // a file where a folder was expected is not a match either
  std::filesystem::create_directories(dir / "folder.png");
  EXPECT_EQ(fu.fullPathForFilename("nothing.png"), "");
  // The second miss adds no log line, so two failed lookups of one name still count as 1 below.
  EXPECT_EQ(fu.fullPathForFilename("nothing.png"), "");
  EXPECT_EQ(logs.count({"nothing.png"}), 1u);
  EXPECT_FALSE(fu.isFileExist("folder.png"));  // folders are not files
  EXPECT_FALSE(fu.isFileExist("other.png"));
  EXPECT_EQ(logs.count({"other.png"}), 0u);  // asking whether a file exists never logs
  EXPECT_EQ(fu.fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, FoundNamesAreRememberedUntilTheSearchPathsChangeOrAPurge) {
  writeFile(dir / "misc/a.png", "misc");
  fu.addSearchPath("misc");
  EXPECT_EQ(fu.fullPathForFilename("a.png"), dir / "misc/a.png");
  const uint64_t asked = fu.fileSystemLookups();
  EXPECT_TRUE(fu.isFileExist("a.png"));
  EXPECT_EQ(fu.fullPathForFilename("a.png"), dir / "misc/a.png");
  EXPECT_EQ(fu.fileSystemLookups(), asked) << "answered without asking the file system";

  // A search path added in front of it is looked at again.
  writeFile(dir / "scenes/a.png", "scenes");
  fu.setSearchPaths({"scenes", "misc"});
  EXPECT_EQ(fu.fullPathForFilename("a.png"), dir / "scenes/a.png");

  // A file gone (the asset tree rebuilt) stays found until the lookups are purged.
  std::filesystem::remove(dir / "scenes/a.png");
  EXPECT_EQ(fu.fullPathForFilename("a.png"), dir / "scenes/a.png");
  fu.purgeCachedEntries();
  EXPECT_EQ(fu.fullPathForFilename("a.png"), dir / "misc/a.png");

  // Misses are not remembered: a file that appears later is found.
  EXPECT_FALSE(fu.isFileExist("late.png"));
  writeFile(dir / "late.png", "late");
  EXPECT_EQ(fu.fullPathForFilename("late.png"), dir / "late.png");
}

TEST_F(FileUtilsTest, ReadsWholeFilesByteForByte) {
  // The explicit length is needed because the bytes include a NUL at index 3, where a plain
  // literal would end the string.
  std::string bytes("PNG\0\r\n\x1a\xff tail", 12);
  writeFile(dir / "misc/bin.png", bytes);
  writeFile(dir / "empty.txt", "");
  fu.addSearchPath("misc");
  EXPECT_EQ(fu.getDataFromFile("bin.png"), bytes);
  // An empty file gives an empty string, which callers can tell from the nullopt of a missing one.
  EXPECT_EQ(fu.getDataFromFile("empty.txt"), std::string());

  EXPECT_EQ(fu.getDataFromFile("gone.csb"), std::nullopt);
  EXPECT_EQ(logs.count({"gone.csb"}), 1u);
  EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(FileUtilsTest, WritableDirectoryIsCreatedOnDemandWithItsParents) {
  std::string target = dir / "data/a/b";
  fu.setWritablePath(target);
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_EQ(fu.writablePath(), target + "/");
  EXPECT_TRUE(std::filesystem::is_directory(target));
  EXPECT_EQ(fu.writablePath(), target + "/");  // already there: same answer, no error
  EXPECT_TRUE(logs.lines().empty());

  writeFile(dir / "blocker", "a file, not a folder");
  fu.setWritablePath(dir / "blocker/sub");
  // The path comes back even though the folder cannot be made under a plain file; the failure
  // shows up in the log.
  EXPECT_EQ(fu.writablePath(), dir / "blocker/sub/");
  EXPECT_EQ(logs.count({"writable", "blocker/sub"}), 1u);
}

TEST_F(FileUtilsTest, DefaultWritableDirectoryIsUnderTheUsersDataFolder) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because the setenv below may invalidate the pointer from getenv.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  fu.reset();
  std::string path = fu.writablePath();
  // The variable is put back before the checks, and removed if it was unset, since an empty value
  // is not the same as none.
  if (old) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(path, dir / "glowday/");
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
}  // namespace gd
