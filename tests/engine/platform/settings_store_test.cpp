/*
 * Checks that a settings store keeps typed values through reopening, killed processes, threads,
 * damaged files and full or read-only disks. The tests write through one store and read back
 * through it or through a second one on the same file, which shows what has reached the disk. For
 * crashes the binary starts itself again as a child that writes and is killed. Tests on bad disks
 * use a small mounted file system, or fall back on a hook, permissions or limits, and then check
 * the log lines, the files left in the folder and the values.
 */
#include "engine/platform/settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <thread>

#include "engine/system/file_utils.h"
#include "tests/engine/platform/small_disk.h"
#include "tests/engine/platform/test_support.h"

extern char** environ;

namespace gd {
namespace {

using test::field;
using test::LogCapture;
using test::readFile;
using test::ScratchDir;
using test::SmallDisk;
using test::TraceCapture;
using test::writeFile;
namespace fs = std::filesystem;

// --- child process -------------------------------------------------------------------------
// Started as this same test binary with GD_SETTINGS_CHILD=<mode>:<store path>; it does its
// writes before main() runs and is then killed (SIGKILL), so the parent sees only what
// reached the disk.
//   values:  writes one key of each type, then kills itself.
//   count:   writes "counter" = 1, 2, ... forever, printing each number after its write
//            returned; the parent kills it at a moment of its choosing.
const bool g_childRan = [] {
  // Without the variable this is a normal test run, and the initializer returns at once so that
  // main() goes on.
  const char* request = std::getenv("GD_SETTINGS_CHILD");
  if (!request) return false;
  std::string s = request;
  // Split at the first colon, so the store path may contain colons itself: "count:/a:b" gives mode
  // "count" and path "/a:b".
  std::string mode = s.substr(0, s.find(':'));
  std::string path = s.substr(s.find(':') + 1);
  setLogToStderr(false);
  SettingsStore store(path);
  if (mode == "values") {
    store.setBool("soundState", true);
    store.setInt("adData", -123456);
    store.setString("rulesMetaResponce", "line one\nline \"two\" \xc3\xa9");
    // SIGKILL cannot be caught, so the store's destructor does not run and nothing can be flushed
    // on the way out.
    raise(SIGKILL);
  }
  for (int i = 1;; ++i) {
    store.setInt("counter", i);
    std::printf("%d\n", i);
    // Standard output is a pipe here and thus fully buffered; without the flush the parent would
    // see numbers late, and a kill would lose those still in the buffer.
    std::fflush(stdout);
  }
}();

struct Child {
  pid_t pid = -1;
  FILE* out = nullptr;  // the child's standard output
};

// Starts this binary again with its standard output on a pipe to the parent. If the pipe or the
// spawn fails, the result has pid -1, which callers must check before they wait or kill: kill()
// with -1 would signal every process the user may reach.
Child startChild(const std::string& mode, const std::string& path) {
  std::string env = "GD_SETTINGS_CHILD=" + mode + ":" + path;
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  // envp keeps pointers into env and the parent's environment, so env has to live until
  // posix_spawn returns.
  envp.push_back(env.data());
  envp.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  char self[] = "/proc/self/exe";
  char* argv[] = {self, nullptr};
  Child c;
  int rc = posix_spawn(&c.pid, self, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copy of the write end; otherwise fgets() would not reach end of file
  // after the child's death and the loop that drains the pipe would block.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return {};
  }
  c.out = fdopen(fds[0], "r");
  return c;
}

// Reaps the child and returns its raw status for the WIF macros. It blocks until the child ends,
// so one in count mode must have been killed first.
int waitChild(const Child& c) {
  int status = 0;
  waitpid(c.pid, &status, 0);
  if (c.out) fclose(c.out);
  return status;
}

// --- fixtures ------------------------------------------------------------------------------

class SettingsStoreTest : public ::testing::Test {
 protected:
  std::string file() const { return dir / "settings.sqlite"; }
  std::vector<std::string> asideFiles() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      std::string name = e.path().filename().string();
      // Matches names that begin with the prefix, and skips a write-ahead log that may have been
      // moved along with a damaged file, so that one damaged store counts once.
      if (name.rfind("settings.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos) {
        out.push_back(e.path().string());
      }
    }
    return out;
  }

  ScratchDir dir;
  LogCapture logs;
};

TEST_F(SettingsStoreTest, StoresEachTypeAndOverwrites) {
  SettingsStore s(file());
  s.setBool("soundState", true);
  s.setInt("adData", 50);
  s.setInt("min", INT32_MIN);
  s.setInt("max", INT32_MAX);
  s.setString("exitImagePath", "/data/exitImage.png");
  // The length of 3 keeps the NUL inside the value; lengths, not terminators, must decide what is
  // stored.
  s.setString("bytes", std::string("a\0b", 3));
  s.setString("empty", "");
  EXPECT_TRUE(s.getBool("soundState"));
  EXPECT_EQ(s.getInt("adData"), 50);
  EXPECT_EQ(s.getInt("min"), INT32_MIN);
  EXPECT_EQ(s.getInt("max"), INT32_MAX);
  EXPECT_EQ(s.getString("exitImagePath"), "/data/exitImage.png");
  EXPECT_EQ(s.getString("bytes"), std::string("a\0b", 3));
  EXPECT_EQ(s.getString("empty", "def"), "");

  s.setBool("soundState", false);
  s.setInt("adData", 0);
  // Defaults that differ from the stored values tell a stored false or 0 from a missing key.
  EXPECT_FALSE(s.getBool("soundState", true));
  EXPECT_EQ(s.getInt("adData", 7), 0);
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(SettingsStoreTest, KeysAreDataNotSql) {
  SettingsStore s(file());
  const std::string nasty = "k'); DROP TABLE settings; --";
  s.setString(nasty, "v");
  s.setInt("other", 1);
  EXPECT_EQ(s.getString(nasty), "v");
  EXPECT_EQ(s.getInt("other"), 1);
  EXPECT_FALSE(s.has("k"));
}

TEST_F(SettingsStoreTest, AbsentKeysAndKeysOfAnotherTypeGiveTheDefault) {
  SettingsStore s(file());
  s.setInt("anInt", 5);
  s.setBool("aBool", true);
  s.setString("aString", "5");
  s.setString("trueText", "true");

  EXPECT_TRUE(s.getBool("missing", true));
  EXPECT_FALSE(s.getBool("missing", false));
  EXPECT_EQ(s.getInt("missing", 2), 2);
  EXPECT_EQ(s.getString("missing", "NULL"), "NULL");
  EXPECT_EQ(s.getString("missing"), "");

  EXPECT_EQ(s.getString("anInt", "def"), "def");
  EXPECT_FALSE(s.getBool("anInt", false));
  EXPECT_EQ(s.getInt("aBool", 9), 9);
  EXPECT_EQ(s.getString("aBool", "def"), "def");
  // The text "5" is not converted: a key answers just to the type it was last written as.
  EXPECT_EQ(s.getInt("aString", 9), 9);
  EXPECT_FALSE(s.getBool("trueText", false));

  // A write of another type replaces the key's type.
  s.setString("anInt", "now text");
  EXPECT_EQ(s.getInt("anInt", -1), -1);
  EXPECT_EQ(s.getString("anInt"), "now text");
}

TEST_F(SettingsStoreTest, HasAndRemove) {
  SettingsStore s(file());
  EXPECT_FALSE(s.has("level"));
  s.setInt("level", 1);
  EXPECT_TRUE(s.has("level"));
  s.remove("level");
  EXPECT_FALSE(s.has("level"));
  EXPECT_EQ(s.getInt("level", 3), 3);
  s.remove("never-there");
}

TEST_F(SettingsStoreTest, EveryWriteEmitsASetEvent) {
  TraceCapture traced;
  SettingsStore s(file());
  s.setBool("touchState", false);
  s.setInt("useCase", 2);
  s.setString("rulesMetaResponce", "NULL");
  auto sets = traced.events("set");
  ASSERT_EQ(sets.size(), 3u);
  struct Expect {
    std::string key, type;
    // Trace values hold numbers as doubles, hence 2.0 for the int 2.
    trace::Value value;
  } expected[] = {{"touchState", "bool", false},
                  {"useCase", "int", 2.0},
                  {"rulesMetaResponce", "string", std::string("NULL")}};
  for (size_t i = 0; i < sets.size(); ++i) {
    EXPECT_EQ(field(sets[i], "key"), trace::Value(expected[i].key));
    EXPECT_EQ(field(sets[i], "type"), trace::Value(expected[i].type));
    EXPECT_EQ(field(sets[i], "value"), expected[i].value) << expected[i].key;
  }
  (void)s.getInt("useCase");
  EXPECT_EQ(traced.events("set").size(), 3u);  // reads are not traced
}

TEST_F(SettingsStoreTest, ValuesSurviveAKilledProcess) {
  Child c = startChild("values", file());
  ASSERT_GT(c.pid, 0);
  int status = waitChild(c);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  SettingsStore s(file());
  EXPECT_TRUE(s.getBool("soundState"));
  EXPECT_EQ(s.getInt("adData"), -123456);
  EXPECT_EQ(s.getString("rulesMetaResponce"), "line one\nline \"two\" \xc3\xa9");
}

TEST_F(SettingsStoreTest, AKillInTheMiddleOfWritesLosesNoCompletedWrite) {
  Child c = startChild("count", file());
  ASSERT_GT(c.pid, 0);
  // Let it write for a while, then kill it while it is writing.
  int last = 0;
  char line[32];
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  // Reading along keeps the pipe from filling up, which would stop the child in its output instead
  // of in a write.
  while (std::chrono::steady_clock::now() < until && std::fgets(line, sizeof line, c.out)) {
    last = std::atoi(line);
  }
  kill(c.pid, SIGKILL);
  while (std::fgets(line, sizeof line, c.out)) last = std::atoi(line);
  int status = waitChild(c);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  ASSERT_GT(last, 0);

  SettingsStore s(file());
  // A kill may land after a write was stored but before its number was printed. If 120 is the last
  // number read, the file must hold 120 or 121.
  int stored = s.getInt("counter");
  EXPECT_GE(stored, last);      // every write that had returned is there
  EXPECT_LE(stored, last + 1);  // at most the one in flight besides
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(SettingsStoreTest, ReopeningTheSameFileSeesEarlierWrites) {
  SettingsStore s(file());
  s.setInt("HandPointerPosition", 4);
  s.close();
  EXPECT_EQ(s.path(), "");
  EXPECT_EQ(s.getInt("HandPointerPosition"), 4);  // reopened lazily
  EXPECT_EQ(s.path(), file());
  // A second store on the file while the first is open again, so the value comes from the file and
  // not from anything s holds.
  SettingsStore other;
  ASSERT_TRUE(other.openAt(file()));
  EXPECT_EQ(other.getInt("HandPointerPosition"), 4);
}

TEST_F(SettingsStoreTest, DefaultStoreLivesInTheWritableDirectory) {
  FileUtils::shared().setWritablePath(dir / "writable");
  SettingsStore s;
  s.setBool("firstStart", true);
  FileUtils::shared().reset();
  EXPECT_EQ(s.path(), dir / "writable/settings.sqlite");
  EXPECT_TRUE(fs::exists(dir / "writable/settings.sqlite"));
}

TEST_F(SettingsStoreTest, AWriteFromASecondThreadIsSeenByTheMainThread) {
  SettingsStore s(file());
  s.setBool("scaleY", false);
  std::thread([&] {
    s.setInt("adData", 100);
    s.setBool("scaleY", true);
  }).join();
  EXPECT_EQ(s.getInt("adData"), 100);
  EXPECT_TRUE(s.getBool("scaleY"));
}

TEST_F(SettingsStoreTest, ConcurrentWritersAndReadersShareOneStore) {
  SettingsStore s(file());
  constexpr int kPerThread = 60;
  std::atomic<bool> done{false};
  auto writer = [&](const std::string& prefix) {
    for (int i = 0; i < kPerThread; ++i) s.setInt(prefix + std::to_string(i), i);
  };
  std::thread a(writer, "a"), b(writer, "b");
  std::thread reader([&] {
    while (!done) (void)s.getInt("a0");
  });
  a.join();
  b.join();
  // Raised after both writers have ended, so the reader keeps calling while they write; its loop
  // has no other way out.
  done = true;
  reader.join();
  for (int i = 0; i < kPerThread; ++i) {
    EXPECT_EQ(s.getInt("a" + std::to_string(i), -1), i);
    EXPECT_EQ(s.getInt("b" + std::to_string(i), -1), i);
  }
  EXPECT_TRUE(logs.lines().empty());
}

// A store file damaged in three ways: not a database at all, a database header over
// garbage, and a real store whose data page was overwritten.
struct Damage {
  const char* name;
  void (*apply)(const std::string& file);
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// The fixed formula gives the same junk on each run. Byte 0 is 0x00 and byte 1 is 0xef (7919 is
// 0x1eef, cut to its low byte), so the file cannot begin with SQLite's signature.
void writeGarbage(const std::string& file) {
  std::string junk(8192, '\0');
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 7919) ^ (i >> 3));
  writeFile(file, junk);
}
// The first 16 bytes are SQLite's file signature with its closing NUL, so the file passes a check
// of its start and fails on what follows.
void writeHeaderOverGarbage(const std::string& file) {
  std::string bytes = std::string("SQLite format 3\0", 16) + std::string(8192, '\x5a');
  writeFile(file, bytes);
}
void overwriteDataPage(const std::string& file) {
  {
    SettingsStore s(file);
    for (int i = 0; i < 50; ++i) s.setString("key" + std::to_string(i), std::string(60, 'v'));
  }  // closing checkpoints the log into the file
  std::string bytes = readFile(file);
  ASSERT_GE(bytes.size(), 8192u);
  // The second block of 4096 bytes is overwritten and the first, with the file header, stays
  // intact, so the damage does not show at the start of the file. The 50 values of 60 bytes are
  // there to make the file long enough.
  for (size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xa5);
  writeFile(file, bytes);
}

class SettingsStoreDamageTest : public SettingsStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(SettingsStoreDamageTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  GetParam().apply(file());
  // Kept for comparison with the file moved aside, which must hold the same bytes so that nothing
  // is lost by starting afresh.
  std::string damaged = readFile(file());
  ASSERT_FALSE(damaged.empty());

  SettingsStore s(file());
  // In the OverwrittenDataPage case key0 had been stored, so this shows that no part of the old
  // store is carried over.
  EXPECT_FALSE(s.has("key0"));
  EXPECT_EQ(s.getInt("adData", 3), 3);
  EXPECT_EQ(logs.count({"[settings]", file(), "moved aside"}), 1u) << ::testing::PrintToString(logs.lines());
  auto aside = asideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readFile(aside[0]), damaged);

  s.setInt("adData", 42);
  s.close();
  SettingsStore again(file());
  EXPECT_EQ(again.getInt("adData"), 42);
  EXPECT_EQ(asideFiles().size(), 1u);
  EXPECT_EQ(logs.count({"moved aside"}), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, SettingsStoreDamageTest,
                         ::testing::Values(Damage{"Garbage", writeGarbage},
                                           Damage{"HeaderOverGarbage", writeHeaderOverGarbage},
                                           Damage{"OverwrittenDataPage", overwriteDataPage}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SettingsStoreTest, AnEmptyFileIsAnEmptyStoreNotADamagedOne) {
  // SQLite takes a file of zero bytes as a new database, so it must not be treated as damage.
  writeFile(file(), "");
  SettingsStore s(file());
  s.setBool("firstStart", true);
  EXPECT_TRUE(s.getBool("firstStart"));
  EXPECT_TRUE(asideFiles().empty());
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(SettingsStoreTest, WithNoUsableFileTheStoreKeepsValuesInMemory) {
  writeFile(dir / "blocker", "a file where a folder should be");
  SettingsStore s;
  EXPECT_FALSE(s.openAt(dir / "blocker/settings.sqlite"));
  EXPECT_EQ(logs.count({"[settings]", "blocker/settings.sqlite", "memory"}), 1u);
  s.setInt("load", 5);
  EXPECT_EQ(s.getInt("load"), 5);
  EXPECT_EQ(s.path(), "");
}

// Where the disk runs full: a small file system of its own filled to the last byte (where
// one can be mounted), or the store's write-failure hook.
enum class FullDisk { SmallDisk, Hook };

void PrintTo(FullDisk f, std::ostream* os) { *os << (f == FullDisk::SmallDisk ? "SmallDisk" : "Hook"); }

class SettingsStoreFullDiskTest : public SettingsStoreTest, public ::testing::WithParamInterface<FullDisk> {
 protected:
  void SetUp() override {
    if (GetParam() == FullDisk::SmallDisk) {
      disk.emplace(dir / "disk", 1 << 20);
      if (!disk->mounted()) GTEST_SKIP() << "no tmpfs can be mounted here; the hook case covers it";
    }
  }
  // disk stays empty in the Hook case, and the helpers here take that as the sign to use the plain
  // scratch folder and the hook.
  std::string storeFile() const { return disk ? disk->dir() + "/settings.sqlite" : file(); }
  void makeFull(SettingsStore& s) {
    if (disk) {
      ASSERT_TRUE(disk->fill());
    } else {
      s.failWritesForTesting(true);
    }
  }
  void makeRoom(SettingsStore& s) {
    if (disk) {
      disk->unfill();
    } else {
      s.failWritesForTesting(false);
    }
  }

  // Declared in the derived fixture, so it is destroyed before dir, the folder it is mounted
  // under.
  std::optional<SmallDisk> disk;
};

TEST_P(SettingsStoreFullDiskTest, AFailedWriteIsKeptInMemoryLoggedOnceAndWrittenWithALaterWrite) {
  TraceCapture traced;
  SettingsStore s(storeFile());
  ASSERT_TRUE(s.setBool("touchState", false));
  ASSERT_TRUE(s.setInt("level", 3));
  makeFull(s);

  // A touch gate opened while the disk is full stays open for this run, frame after frame.
  EXPECT_FALSE(s.setBool("touchState", true));
  for (int frame = 0; frame < 30; ++frame) {
    EXPECT_TRUE(s.getBool("touchState", false));
    s.setString("rulesMetaResponce", "body " + std::to_string(frame));
  }
  s.remove("level");
  EXPECT_EQ(s.getString("rulesMetaResponce"), "body 29");
  EXPECT_FALSE(s.has("level"));
  // The 32 changes made since makeFull() leave three waiting, one for each key: touchState, the
  // latest rulesMetaResponce, and the removal of level, which has to wait like a value or the old
  // 3 would come back.
  EXPECT_EQ(s.pendingCount(), 3u);
  EXPECT_EQ(logs.count({"[settings]", "cannot write 'touchState'", "kept in memory"}), 1u);
  EXPECT_EQ(logs.count({"[settings]", "cannot write 'rulesMetaResponce'"}), 1u);
  EXPECT_EQ(logs.count({"[settings]", "cannot write 'level'"}), 1u);
  // Two writes before the disk filled, 1 for touchState and 30 for rulesMetaResponce make 33;
  // remove() emits no set event.
  EXPECT_EQ(traced.events("set").size(), 33u);  // the game's view: every write
  {
    SettingsStore onDisk(storeFile());  // what a killed process would leave
    EXPECT_FALSE(onDisk.getBool("touchState", true));
    EXPECT_EQ(onDisk.getInt("level"), 3);
  }

  makeRoom(s);
  EXPECT_TRUE(s.setInt("adData", 1));  // the next write takes the waiting ones along
  EXPECT_EQ(s.pendingCount(), 0u);
  EXPECT_EQ(logs.count({"[settings]", "is stored again"}), 3u);
  SettingsStore onDisk(storeFile());
  EXPECT_TRUE(onDisk.getBool("touchState", false));
  EXPECT_EQ(onDisk.getString("rulesMetaResponce"), "body 29");
  EXPECT_FALSE(onDisk.has("level"));
  EXPECT_EQ(onDisk.getInt("adData"), 1);
}

TEST_P(SettingsStoreFullDiskTest, CloseWritesWhatIsWaitingOnceThereIsRoom) {
  SettingsStore s(storeFile());
  ASSERT_TRUE(s.setInt("HandPointerPosition", 0));
  makeFull(s);
  EXPECT_FALSE(s.setInt("HandPointerPosition", 6));
  makeRoom(s);
  s.close();
  EXPECT_EQ(s.pendingCount(), 0u);
  EXPECT_EQ(SettingsStore(storeFile()).getInt("HandPointerPosition"), 6);
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsStoreFullDiskTest,
                         ::testing::Values(FullDisk::SmallDisk, FullDisk::Hook),
                         [](const auto& p) { return p.param == FullDisk::SmallDisk ? "SmallDisk" : "Hook"; });

// A store file that cannot be opened at launch because of its disk, not its bytes: the file
// stays as it is (never moved aside), the run goes on from memory, and the next launch on a
// good disk has the player's settings. A small file system where one can be mounted, else
// the folder's permissions and a file size limit of 0.
struct Unusable {
  const char* name;
  bool full;  // else read-only
};

void PrintTo(const Unusable& u, std::ostream* os) { *os << u.name; }

class SettingsStoreLaunchTest : public SettingsStoreTest, public ::testing::WithParamInterface<Unusable> {};

TEST_P(SettingsStoreLaunchTest, AFullOrReadOnlyDiskAtLaunchLeavesTheStoreFileUntouched) {
  SmallDisk disk(dir / "disk", 1 << 20);
  if (!disk.mounted() && geteuid() == 0)
    GTEST_SKIP() << "root ignores permissions and no tmpfs can be mounted";
  const std::string folder = disk.dir();
  const std::string store = folder + "/settings.sqlite";
  {
    SettingsStore s(store);
    s.setBool("soundState", false);
    s.setInt("HandPointerPosition", 4);
  }  // closed: the log is checkpointed into the file and removed
  const std::string before = readFile(store);
  ASSERT_FALSE(before.empty());

  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  struct sigaction quiet {
  }, old{};
  // Writing past the file size limit raises SIGXFSZ, which ends the process by default; once it is
  // ignored, the write fails with EFBIG and the store can handle it.
  quiet.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &quiet, &old);
  if (GetParam().full && disk.mounted()) {
    ASSERT_TRUE(disk.fill());
  } else if (GetParam().full) {
    rlimit none = saved;
    // Just the soft limit drops, since an unprivileged process could not raise the hard one again.
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  } else if (disk.mounted()) {
    ASSERT_TRUE(disk.makeReadOnly());
  } else {
    // Files can still be listed and opened, but no new one can be created beside the store.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  }
  {
    SettingsStore s(store);
    s.setInt("adData", 5);
    EXPECT_EQ(s.getInt("adData"), 5);  // the run goes on
  }
  // Put back after the store's block has ended, so that closing too happens on the bad disk, and
  // before anything later needs to write files.
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &old, nullptr);
  EXPECT_EQ(logs.count({"moved aside"}), 0u);
  size_t errors = 0;
  for (const std::string& l : logs.lines()) errors += l.find("[settings]") != std::string::npos;
  // Exactly one line in total, so the write that follows the failed open must not complain again.
  EXPECT_EQ(errors, 1u) << ::testing::PrintToString(logs.lines());
  if (GetParam().full) disk.unfill();

  EXPECT_EQ(readFile(store), before);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  EXPECT_THAT(names, ::testing::Not(::testing::Contains(::testing::HasSubstr("corrupt"))));
  // Without write permission the next store could not work in the folder, nor could the scratch
  // folder be emptied.
  if (!disk.mounted()) fs::permissions(folder, fs::perms::owner_all);
  // A mounted disk made read-only stays that way, so the next launch is tried just in the other
  // cases.
  if (GetParam().full || !disk.mounted()) {
    SettingsStore next(store);
    EXPECT_FALSE(next.getBool("soundState", true));
    EXPECT_EQ(next.getInt("HandPointerPosition"), 4);
  }
}

INSTANTIATE_TEST_SUITE_P(Disks, SettingsStoreLaunchTest,
                         ::testing::Values(Unusable{"Full", true}, Unusable{"ReadOnly", false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace gd
