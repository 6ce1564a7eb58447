// The SDL2 window's GLES2 context: GLX on X11, EGL when GLX is refused. Each test runs in a
// child process of its own (SDL keeps an X11 choice of EGL for the rest of a process), under
// xvfb-run when there is no display; skipped when neither a display nor xvfb-run works.

#include "engine/render/window_context.h"

#include <EGL/egl.h>
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture_atlas.h"
#include "engine/scene/scene.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/common.h"

namespace gd::test {
namespace {

constexpr const char* kChildEnv = "GLOWDAY_WINDOW_TEST_CHILD";

// The sanitizer build's leak check cannot name the X11 GL driver's allocations once SDL has
// unloaded it, so the window children go without it.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kSanitizerEnv = "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" ";
#else
constexpr const char* kSanitizerEnv = "";
#endif

// In the child: returns true and the caller runs the test's body. Otherwise runs the current
// test alone in a child with `env` added, fails with the child's output when it fails, and
// returns false.
bool inOwnProcess(const std::string& env, const std::string& serverArgs) {
  if (std::getenv(kChildEnv)) return true;
  // A server of particular options is always a virtual one.
  const std::string xvfb = std::getenv("DISPLAY") && serverArgs.empty() ? ""
                           : serverArgs.empty()                         ? "xvfb-run -a "
                                                : "xvfb-run -a -s '" + serverArgs + "' ";
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) {
    ADD_FAILURE() << "cannot find the test program";
    return false;
  }
  self[n] = '\0';
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(info->test_suite_name()) + "." + info->name();
  const std::string cmd = "env -u GLOWDAY_WINDOW_GL -u SDL_VIDEO_X11_FORCE_EGL -u SDL_OPENGL_ES_DRIVER " +
                          std::string(kChildEnv) + "=1 SDL_VIDEODRIVER=x11 " + kSanitizerEnv + env +
                          " timeout 120 " + xvfb + "'" + self + "' --gtest_filter='" + name + "' 2>&1";
  // Virtual servers started at the same moment by parallel tests can pick the same display
  // number; the loser's xvfb-run says so and is tried again.
  std::string out;
  int status = -1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
      ADD_FAILURE() << "cannot run " << cmd;
      return false;
    }
    out.clear();
    char buf[4096];
    for (size_t got; (got = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, got);
    status = exitStatus(pclose(p));
    if (xvfb.empty() || out.find("Xvfb failed to start") == std::string::npos) break;
  }
  EXPECT_EQ(status, 0) << cmd << "\n" << out;
  EXPECT_NE(out.find("[       OK ] " + name), std::string::npos) << cmd << "\n" << out;
  return false;
}

bool xvfbWorks() {
  static const bool works = std::system("command -v xvfb-run >/dev/null 2>&1") == 0 &&
                            exitStatus(std::system("timeout 20 xvfb-run -a true >/dev/null 2>&1")) == 0;
  return works;
}

bool displayAvailable(const std::string& serverArgs) {
  if (std::getenv(kChildEnv)) return true;
  if (std::getenv("DISPLAY") && serverArgs.empty()) return true;
  return xvfbWorks();
}

#define RUN_IN_OWN_PROCESS(env, serverArgs)                                                    \
  do {                                                                                         \
    if (!displayAvailable(serverArgs)) GTEST_SKIP() << "no X display and no working xvfb-run"; \
    if (!inOwnProcess(env, serverArgs)) return;                                                \
  } while (false)

// GL objects of the process-wide caches belong to the context current when they were made.
void dropContextObjects() {
  TextureCache::shared().removeAllTextures();
  TextureAtlas::shared().clear();
  ShaderProgram::releaseStandardPrograms();
}

// Log lines of the "render" module while it lives.
class RenderLog {
 public:
  RenderLog() {
    setLogSink([this](LogLevel, const std::string& line) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (line.rfind("[render] ", 0) == 0) lines_.push_back(line);
    });
  }
  ~RenderLog() { setLogSink(nullptr); }
  std::vector<std::string> lines() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

// The current GLX context as libGLX itself reports it (SDL loaded the library for GLX).
void* currentGlxContext() {
  void* lib = dlopen("libGLX.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (!lib) return nullptr;
  auto current = reinterpret_cast<void* (*)()>(dlsym(lib, "glXGetCurrentContext"));
  void* c = current ? current() : nullptr;
  dlclose(lib);
  return c;
}

// Draws red over the left half of the frame through the renderer and reads it back, then
// again after the window was resized.
void drawsIntoTheWindow(WindowContext& window) {
  Renderer renderer(window);
  auto scene = Scene::create();
  auto left = LayerColor::create({255, 0, 0, 255}, {480, 640});
  scene->addChild(left.get());
  for (PixelSize size : {PixelSize{96, 64}, PixelSize{128, 100}}) {
    if (size != window.frameSize()) {
      SDL_SetWindowSize(window.window(), size.width, size.height);
      SDL_PumpEvents();
    }
    ASSERT_EQ(window.frameSize(), size);
    drawScene(renderer, scene.get());
    Image frame = renderer.readFrame();
    ASSERT_EQ(frame.width(), size.width);
    ASSERT_EQ(frame.height(), size.height);
    EXPECT_TRUE(near(frame.pixel(10, size.height / 2), {255, 0, 0, 255})) << size.width;
    EXPECT_TRUE(near(frame.pixel(size.width - 10, size.height / 2), {0, 0, 0, 255})) << size.width;
    window.swapBuffers();
  }
}

TEST(WindowContextTest, AnX11WindowGetsAGlxContextThatTheRendererDrawsInto) {
  RUN_IN_OWN_PROCESS("", "");
  // The headless context current first, as in a test program: the window must take over.
  HeadlessContext* headless = glContext();
  ASSERT_NE(headless, nullptr);
  ASSERT_NE(eglGetCurrentContext(), EGL_NO_CONTEXT);
  dropContextObjects();
  RenderLog log;
  {
    auto window = WindowContext::create({"Glowday test", {96, 64}, true, false});
    ASSERT_TRUE(window);
    EXPECT_EQ(window->api(), WindowGLApi::Glx) << window->fallbackReason();
    EXPECT_EQ(window->fallbackReason(), "");
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
    EXPECT_NE(currentGlxContext(), nullptr);
    EXPECT_EQ(window->frameSize(), (PixelSize{96, 64}));
    EXPECT_EQ(window->defaultFramebuffer(), 0u);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_NE(std::string(version).find("OpenGL ES"), std::string::npos) << version;
    ASSERT_TRUE(window->makeCurrent());
    drawsIntoTheWindow(*window);
    dropContextObjects();
  }
  EXPECT_TRUE(hasLine(log.lines(), "[render] window: OpenGL ES context through GLX"));
  // The window's context is released with it: the headless one can be current again.
  EXPECT_TRUE(headless->makeCurrent());
}

struct EglCase {
  const char* name;        // the case's name in the test list
  const char* env;         // added to the child's environment
  const char* serverArgs;  // options of the virtual X server, if one of its own is needed
  WindowGLApi api;         // asked for in the options
  const char* reason;
};

void PrintTo(const EglCase& c, std::ostream* os) { *os << c.name; }

class WindowContextEglTest : public ::testing::TestWithParam<EglCase> {};

TEST_P(WindowContextEglTest, UsesEglWhenGlxIsRefusedAndSaysWhy) {
  RUN_IN_OWN_PROCESS(GetParam().env, GetParam().serverArgs);
  HeadlessContext* headless = glContext();
  ASSERT_NE(headless, nullptr);
  dropContextObjects();
  RenderLog log;
  {
    WindowOptions options{"Glowday test", {96, 64}, true, false, GetParam().api};
    auto window = WindowContext::create(options);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->api(), WindowGLApi::Egl);
    EXPECT_EQ(window->fallbackReason(), GetParam().reason);
    // The window's EGL context draws to a window surface; the headless one has none.
    EXPECT_NE(eglGetCurrentContext(), EGL_NO_CONTEXT);
    EXPECT_NE(eglGetCurrentSurface(EGL_DRAW), EGL_NO_SURFACE);
    EXPECT_TRUE(hasLine(log.lines(), std::string("[render] window: OpenGL ES context through EGL (") +
                                         GetParam().reason + ")"));
    // The headless context made current behind SDL's back; the window takes over again.
    ASSERT_TRUE(headless->makeCurrent());
    ASSERT_EQ(eglGetCurrentSurface(EGL_DRAW), EGL_NO_SURFACE);
    ASSERT_TRUE(window->makeCurrent());
    EXPECT_NE(eglGetCurrentSurface(EGL_DRAW), EGL_NO_SURFACE);
    drawsIntoTheWindow(*window);
    dropContextObjects();
  }
  EXPECT_TRUE(headless->makeCurrent());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, WindowContextEglTest,
    ::testing::Values(EglCase{"AskedInTheEnvironment", "GLOWDAY_WINDOW_GL=egl", "", WindowGLApi::Auto,
                              "GLOWDAY_WINDOW_GL=egl"},
                      EglCase{"AskedInTheOptions", "", "", WindowGLApi::Egl, "EGL asked for"},
                      // SDL's own EGL, chosen by SDL.
                      EglCase{"ForcedOnSdl", "SDL_VIDEO_X11_FORCE_EGL=1", "", WindowGLApi::Auto,
                              "SDL_VIDEO_X11_FORCE_EGL is set"},
                      EglCase{"ServerWithoutGlx", "", "-extension GLX", WindowGLApi::Auto,
                              "GLX failed: SDL window: GLX is not supported"}),
    [](const ::testing::TestParamInfo<EglCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace gd::test
