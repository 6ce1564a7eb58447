// What the glowday program loads before main: not the sound mixer and its codecs, which
// are loaded when the window's sound device opens.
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

TEST(LaunchLibrariesTest, TheMixerAndItsCodecsAreNotLoadedAtStart) {
  const std::string libs = loadedAtStart(std::string(GLOWDAY_BINARY_DIR) + "/host/glowday");
  ASSERT_NE(libs.find("libSDL2-2.0"), std::string::npos) << "no list of loaded objects:\n" << libs;
  for (const char* name : {"libSDL2_mixer", "libfluidsynth", "libmodplug", "libopusfile"})
    EXPECT_EQ(libs.find(name), std::string::npos) << name << " is loaded at start:\n" << libs;
}

}  // namespace
