// What the glowday program loads before main: none of the libraries a headless run does not
// use. The sound mixer and its codecs are loaded when the window's sound device opens, SDL
// when the window (or the device) first needs it, libcurl when the first transfer starts and
// libmicrohttpd when the promotion server starts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

TEST(LaunchLibrariesTest, LibrariesAHeadlessRunDoesNotUseAreNotLoadedAtStart) {
  const std::string libs = loadedAtStart(std::string(GLOWDAY_BINARY_DIR) + "/host/glowday");
  ASSERT_NE(libs.find("libEGL"), std::string::npos) << "no list of loaded objects:\n" << libs;
  for (const char* name : {"libSDL2_mixer", "libfluidsynth", "libmodplug", "libopusfile",  // the mixer
                           "libSDL2-2.0", "libX11", "libwayland-client", "libpulse", "libasound",  // SDL
                           "libcurl", "libssl", "libgnutls", "libgssapi", "libldap",               // curl
                           "libmicrohttpd"})
    EXPECT_EQ(libs.find(name), std::string::npos) << name << " is loaded at start:\n" << libs;
}

}  // namespace
