#include "engine/render/window_context.h"

#include <EGL/egl.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/base/log.h"

namespace gd {

namespace {

constexpr const char* kLog = "render";
constexpr const char* kApiEnv = "GLOWDAY_WINDOW_GL";  // "egl": the window never tries GLX

// Set once an X11 window of this process got an EGL context: SDL keeps using EGL from then on.
bool g_x11WentEgl = false;

bool hasWord(const char* list, std::string_view word) {
  if (!list) return false;
  for (const char* p = list; (p = std::strstr(p, word.data())) != nullptr; p += word.size()) {
    const char after = p[word.size()];
    if ((p == list || p[-1] == ' ') && (after == ' ' || after == '\0')) return true;
  }
  return false;
}

// An EGL context current on this thread (the headless one) must be released before a GLX
// context is made current: libglvnd refuses to mix the two on one thread, and Xlib's default
// handler turns GLX's refusal into an exit of the process.
void releaseCurrentEgl() {
  EGLContext current = eglGetCurrentContext();
  if (current == EGL_NO_CONTEXT) return;
  eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// What GLX on the window's X server offers for an ES 2 context, asked through libGLX
// directly (SDL has unloaded its GL library by now). Empty when the profile is there.
std::string glxEsProfileProblem(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return "not an X11 window";
  void* lib = dlopen("libGLX.so.0", RTLD_LAZY | RTLD_LOCAL);
  if (!lib) lib = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (!lib) return "no GLX library (libGLX.so.0 or libGL.so.1)";
  using QueryExtension = int (*)(Display*, int*, int*);
  using QueryExtensionsString = const char* (*)(Display*, int);
  auto queryExtension = reinterpret_cast<QueryExtension>(dlsym(lib, "glXQueryExtension"));
  auto queryExtensions = reinterpret_cast<QueryExtensionsString>(dlsym(lib, "glXQueryExtensionsString"));
  std::string problem;
  Display* display = info.info.x11.display;
  int errorBase = 0, eventBase = 0;
  if (!queryExtension || !queryExtensions) {
    problem = "the GLX library lacks glXQueryExtensionsString";
  } else if (!queryExtension(display, &errorBase, &eventBase)) {
    problem = "the X server has no GLX";
  } else if (!hasWord(queryExtensions(display, DefaultScreen(display)),
                      "GLX_EXT_create_context_es2_profile")) {
    problem = "GLX has no OpenGL ES profile (GLX_EXT_create_context_es2_profile)";
  }
  dlclose(lib);
  return problem;
}

// Why SDL made an EGL context where GLX was asked for.
std::string whySdlChoseEgl(SDL_Window* window) {
  for (const char* hint : {SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_HINT_OPENGL_ES_DRIVER}) {
    if (std::getenv(hint) && SDL_GetHintBoolean(hint, SDL_FALSE)) return std::string(hint) + " is set";
  }
  if (g_x11WentEgl) return "an earlier window of this process used EGL, which SDL keeps";
  std::string problem = glxEsProfileProblem(window);
  return problem.empty() ? "SDL chose EGL" : problem;
}

}  // namespace

std::unique_ptr<WindowContext> WindowContext::create(const WindowOptions& options) {
  std::unique_ptr<WindowContext> c(new WindowContext());
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      logError(kLog, std::string("SDL video: ") + SDL_GetError());
      return nullptr;
    }
    c->ownsVideo_ = true;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool x11 = driver && std::strcmp(driver, "x11") == 0;
  const char* asked = std::getenv(kApiEnv);
  const bool eglAsked = options.api == WindowGLApi::Egl || (asked && std::strcmp(asked, "egl") == 0);

  std::string error;
  if (x11 && !eglAsked) {
    // Normal priority: SDL_VIDEO_X11_FORCE_EGL in the environment still wins.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
    if (c->open(options, error)) {
      if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        c->api_ = WindowGLApi::Glx;
      } else {
        c->api_ = WindowGLApi::Egl;
        c->fallbackReason_ = whySdlChoseEgl(c->window_);
        g_x11WentEgl = true;
      }
    } else {
      c->fallbackReason_ = "GLX failed: " + error;
      c->close();
    }
  } else if (x11) {
    c->fallbackReason_ = options.api == WindowGLApi::Egl ? "EGL asked for" : std::string(kApiEnv) + "=egl";
  }
  if (!c->window_) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (!c->open(options, error)) {
      logError(kLog, error);
      c->close();
      return nullptr;
    }
    c->api_ = WindowGLApi::Egl;
    if (x11) g_x11WentEgl = true;
  }

  if (c->api_ == WindowGLApi::Glx) {
    logInfo(kLog, "window: OpenGL ES context through GLX");
  } else if (x11) {
    logInfo(kLog, "window: OpenGL ES context through EGL (" + c->fallbackReason_ + ")");
  } else {
    logInfo(kLog, std::string("window: OpenGL ES context through EGL (") + (driver ? driver : "?") +
                      " video driver)");
  }
  if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
    logInfo(kLog, "window: no vertical sync");
  }
  return c;
}

bool WindowContext::open(const WindowOptions& options, std::string& error) {
  // SDL's X11 driver makes a GLX context current while it loads its GL library, even on
  // its way to EGL.
  releaseCurrentEgl();
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.size.width, options.size.height, flags);
  if (!window_) {
    error = std::string("SDL window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("SDL GLES2 context: ") + SDL_GetError();
    return false;
  }
  if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) {
    error = std::string("window: cannot make the context current: ") + SDL_GetError();
    return false;
  }
  return true;
}

void WindowContext::close() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

WindowContext::~WindowContext() {
  close();
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowContext::makeCurrent() {
  // SDL skips the call when it believes its context is current; after another context was
  // made current behind its back (the headless one), drop SDL's belief first.
  EGLContext egl = eglGetCurrentContext();
  if (api_ == WindowGLApi::Glx ? egl != EGL_NO_CONTEXT : egl != static_cast<EGLContext>(context_)) {
    if (api_ == WindowGLApi::Glx) releaseCurrentEgl();
    SDL_GL_MakeCurrent(window_, nullptr);
  }
  if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) {
    logError(kLog, std::string("window: cannot make the context current: ") + SDL_GetError());
    return false;
  }
  return true;
}

void WindowContext::swapBuffers() { SDL_GL_SwapWindow(window_); }

PixelSize WindowContext::frameSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

}  // namespace gd
