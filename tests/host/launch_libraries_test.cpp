// What the glowday program loads before main: none of the libraries a headless run does not
// use. The sound mixer and its codecs are loaded when the window's sound device opens, SDL
// when the window (or the device) first needs it, libcurl when the first transfer starts and
// libmicrohttpd when the promotion server starts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/common.h"

namespace {

// The objects the dynamic loader maps for the program at exec, one per line.
std::string loadedAtStart(const std::string& program) {
  std::string out;
  FILE* p = popen(("LD_TRACE_LOADED_OBJECTS=1 " + program + " 2>&1").c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

// The libraries the dynamic loader opens while the program runs with `args` (at exec, by
// dlopen and as what those need), as LD_DEBUG=files reports them on standard error.
std::string loadedWhileRunning(const std::string& program, const std::string& args) {
  std::string out;
  FILE* p = popen(("LD_DEBUG=files " + program + " " + args + " 2>&1 >/dev/null").c_str(), "r");
  if (!p) return out;
  char buf[1024];
  while (fgets(buf, sizeof buf, p)) {
    std::string line = buf;
    if (line.find("file=") != std::string::npos) out += line;  // "needed by" or "dynamically loaded by"
  }
  pclose(p);
  return out;
}

TEST(LaunchLibrariesTest, LibrariesAHeadlessRunDoesNotUseAreNotLoadedAtStart) {
  const std::string libs = loadedAtStart(std::string(GLOWDAY_BINARY_DIR) + "/host/glowday");
  ASSERT_NE(libs.find("libEGL"), std::string::npos) << "no list of loaded objects:\n" << libs;
  for (const char* name : {"libSDL2_mixer", "libfluidsynth", "libmodplug", "libopusfile",  // the mixer
                           "libSDL2-2.0", "libX11", "libwayland-client", "libpulse", "libasound",  // SDL
                           "libcurl", "libssl", "libgnutls", "libgssapi", "libldap",               // curl
                           "libmicrohttpd"})
    EXPECT_EQ(libs.find(name), std::string::npos) << name << " is loaded at start:\n" << libs;
}

TEST(LaunchLibrariesTest, AHeadlessRunToItsFirstFrameOpensNeitherSdlNorCurl) {
  const gd::test::ScratchDir scratch;
  const std::string program = std::string(GLOWDAY_BINARY_DIR) + "/host/glowday";
  const std::string base = "--headless --quiet --until-frames 1 --seed 1 --writable " + scratch / "w";
  struct Case {
    const char* args;
    bool server;  // the embedded promotion server runs, so libmicrohttpd is opened
  };
  for (const Case& c : {Case{" --promo-host none", false}, Case{"", true}}) {
    SCOPED_TRACE(std::string("options:") + c.args);
    const std::string libs = loadedWhileRunning(program, base + c.args);
    ASSERT_NE(libs.find("libEGL"), std::string::npos) << "no list of loaded libraries:\n" << libs;
    EXPECT_EQ(libs.find("libSDL2"), std::string::npos) << libs;
    EXPECT_EQ(libs.find("libcurl"), std::string::npos) << libs;
    EXPECT_EQ(libs.find("libmicrohttpd") != std::string::npos, c.server) << libs;
  }
}

}  // namespace
