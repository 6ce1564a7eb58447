/*
 * Loads SharedLibrary with names that cannot be opened and with the C library, and checks the
 * result, the error text and the log. A test passes load a bind function, which looks up what it
 * needs in the opened handle through find and returns whether the library can be used. Log lines
 * are gathered from the creation of a LogLines object on, so it has to exist before the load under
 * test.
 */
#include "engine/system/shared_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace gd {
namespace {

// Collects the log lines written while it lives.
class LogLines {
 public:
  LogLines() {
    setLogToStderr(false);
    setLogSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
  }
  ~LogLines() {
    // The sink holds this, so it goes before lines is destroyed, which happens after this body.
    setLogSink(nullptr);
    setLogToStderr(true);
  }
  std::vector<std::string> lines;
};

using Strlen = size_t (*)(const char*);

TEST(SharedLibraryTest, ALibraryThatCannotBeOpenedFailsOnceWithOneLogLineAndTheSameReasonLater) {
  LogLines log;
  SharedLibrary lib("the test library", {"libglowday-absent.so.0", "libglowday-absent.so"});
  int binds = 0;
  // Would return true if it were called, so binds staying at 0 shows that no handle was opened.
  auto bind = [&](void*, std::string&) { return ++binds > 0; };
  std::string first, second;
  EXPECT_FALSE(lib.load(bind, &first));
  EXPECT_FALSE(lib.load(bind, &second));
  EXPECT_FALSE(lib.isLoaded());
  EXPECT_EQ(binds, 0);
  EXPECT_NE(first.find("cannot load the test library: "), std::string::npos) << first;
  EXPECT_NE(first.find("libglowday-absent.so.0"), std::string::npos)
      << "names the first file tried: " << first;
  EXPECT_EQ(second, first);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "[platform] " + first);
}

TEST(SharedLibraryTest, ALibraryLackingAFunctionIsNotUsedAndTheMessageNamesTheFunction) {
  LogLines log;
  SharedLibrary lib("the C library", {"libc.so.6"});
  Strlen present = nullptr, absent = nullptr;
  auto bind = [&](void* handle, std::string& error) {
    bool ok = SharedLibrary::find(handle, "strlen", present, error);
    // The lookup stands left of && so that it runs whatever the first one gave.
    ok = SharedLibrary::find(handle, "glowday_no_such_function", absent, error) && ok;
    return ok;
  };
  std::string error;
  EXPECT_FALSE(lib.load(bind, &error));
  EXPECT_FALSE(lib.isLoaded());
  EXPECT_EQ(error, "cannot load the C library: no function glowday_no_such_function");
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(SharedLibraryTest, TheFallbackNameIsTriedAndTheFunctionsAreBoundOnce) {
  LogLines log;
  SharedLibrary lib("the C library", {"libglowday-absent.so.0", "libc.so.6"});
  Strlen strlenFn = nullptr;
  int binds = 0;
  auto bind = [&](void* handle, std::string& error) {
    ++binds;
    return SharedLibrary::find(handle, "strlen", strlenFn, error);
  };
  // A marker: successful loads must leave it alone, even though the first name in the list cannot
  // be opened.
  std::string error = "untouched";
  ASSERT_TRUE(lib.load(bind, &error));
  EXPECT_TRUE(lib.load(bind, &error));
  EXPECT_TRUE(lib.isLoaded());
  EXPECT_EQ(binds, 1);
  EXPECT_EQ(error, "untouched");
  ASSERT_NE(strlenFn, nullptr);
  EXPECT_EQ(strlenFn("glowday"), 7u);
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace gd
