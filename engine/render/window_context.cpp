#include "engine/render/window_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/system/sdl_library.h"

namespace gd {

namespace {

constexpr const char* kLog = "render";
constexpr const char* kApiEnv = "GLOWDAY_WINDOW_GL";  // "egl": the window never tries GLX

// SDL is loaded by create(); nothing here runs before it has succeeded.
const SdlLibrary& sdl() { return SdlLibrary::get(); }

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
  if (!sdl().GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return "not an X11 window";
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
    if (std::getenv(hint) && sdl().GetHintBoolean(hint, SDL_FALSE)) return std::string(hint) + " is set";
  }
  std::string problem = glxEsProfileProblem(window);
  return problem.empty() ? "SDL chose EGL (an earlier EGL window of SDL's own in this process?)" : problem;
}

// SDL believes its own context stays current until told otherwise through SDL, and a GLX
// context current on this thread would make EGL refuse ours: release SDL's first.
void releaseSdlContext() {
  if (sdl().GL_GetCurrentContext()) sdl().GL_MakeCurrent(nullptr, nullptr);
}

std::string eglError(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", unsigned(eglGetError()));
  return std::string(what) + " (EGL error " + code + ")";
}

}  // namespace

std::unique_ptr<WindowContext> WindowContext::create(const WindowOptions& options) {
  if (!SdlLibrary::load()) return nullptr;  // logged by the loader
  std::unique_ptr<WindowContext> c(new WindowContext());
  if (!sdl().WasInit(SDL_INIT_VIDEO)) {
    if (sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) {
      logError(kLog, std::string("SDL video: ") + sdl().GetError());
      return nullptr;
    }
    c->ownsVideo_ = true;
  }
  const char* driver = sdl().GetCurrentVideoDriver();
  const bool x11 = driver && std::strcmp(driver, "x11") == 0;
  const char* asked = std::getenv(kApiEnv);
  const bool eglAsked = options.api == WindowGLApi::Egl || (asked && std::strcmp(asked, "egl") == 0);

  std::string error;
  if (x11 && !eglAsked) {
    // Normal priority: SDL_VIDEO_X11_FORCE_EGL in the environment still wins.
    sdl().SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
    if (c->open(options, error)) {
      if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        c->api_ = WindowGLApi::Glx;
      } else {
        c->api_ = WindowGLApi::Egl;
        c->fallbackReason_ = whySdlChoseEgl(c->window_);
      }
    } else {
      c->fallbackReason_ = "GLX failed: " + error;
      c->close();
    }
  } else if (x11) {
    c->fallbackReason_ = options.api == WindowGLApi::Egl ? "EGL asked for" : std::string(kApiEnv) + "=egl";
  }
  if (!c->window_) {
    // On X11 through EGL directly: SDL's X11 driver cannot load EGL where the X server has no
    // GLX, and keeps EGL for the rest of the process once it has used it.
    if (!(x11 ? c->openX11Egl(options, error) : c->open(options, error))) {
      logError(kLog, c->fallbackReason_.empty() ? error : error + " (EGL after " + c->fallbackReason_ + ")");
      c->close();
      return nullptr;
    }
    c->api_ = WindowGLApi::Egl;
  }

  if (c->api_ == WindowGLApi::Glx) {
    logInfo(kLog, "window: OpenGL ES context through GLX");
  } else if (x11) {
    logInfo(kLog, "window: OpenGL ES context through EGL (" + c->fallbackReason_ + ")");
  } else {
    logInfo(kLog, std::string("window: OpenGL ES context through EGL (") + (driver ? driver : "?") +
                      " video driver)");
  }
  const bool intervalSet = c->eglSurface_ ? eglSwapInterval(c->eglDisplay_, options.vsync ? 1 : 0) == EGL_TRUE
                                          : sdl().GL_SetSwapInterval(options.vsync ? 1 : 0) == 0;
  if (!intervalSet && options.vsync) logInfo(kLog, "window: no vertical sync");
  return c;
}

bool WindowContext::openX11Egl(const WindowOptions& options, std::string& error) {
  releaseSdlContext();
  releaseCurrentEgl();
  const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay ||
      !(hasWord(client, "EGL_KHR_platform_x11") || hasWord(client, "EGL_EXT_platform_x11"))) {
    error = "EGL: no X11 platform";
    return false;
  }
  // A connection of EGL's own to the same display ($DISPLAY, as SDL's): windows and visuals
  // are the server's, so SDL's window serves as the surface.
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_X11_KHR, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    error = eglError("EGL: cannot initialise the X11 display");
    return false;
  }
  eglDisplay_ = display;
  const EGLint want[] = {EGL_SURFACE_TYPE,
                         EGL_WINDOW_BIT,
                         EGL_RENDERABLE_TYPE,
                         EGL_OPENGL_ES2_BIT,
                         EGL_RED_SIZE,
                         8,
                         EGL_GREEN_SIZE,
                         8,
                         EGL_BLUE_SIZE,
                         8,
                         EGL_ALPHA_SIZE,
                         8,
                         EGL_DEPTH_SIZE,
                         24,
                         EGL_STENCIL_SIZE,
                         8,
                         EGL_NONE};
  EGLConfig configs[64];
  EGLint count = 0;
  if (!eglChooseConfig(display, want, configs, 64, &count) || count == 0) {
    error = eglError("EGL: no GLES2 window configuration on this display");
    return false;
  }
  EGLConfig config = nullptr;
  EGLint visual = 0;
  for (EGLint i = 0; i < count && !config; ++i) {
    if (eglGetConfigAttrib(display, configs[i], EGL_NATIVE_VISUAL_ID, &visual) && visual != 0)
      config = configs[i];
  }
  if (!config) {
    error = "EGL: no configuration with an X visual";
    return false;
  }
  // The window is made with the configuration's visual, and without SDL's GL.
  sdl().SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, std::to_string(visual).c_str());
  Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  window_ = sdl().CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.size.width, options.size.height, flags);
  sdl().ResetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
  if (!window_) {
    error = std::string("SDL window: ") + sdl().GetError();
    return false;
  }
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!sdl().GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) {
    error = std::string("SDL window: no X11 window: ") + sdl().GetError();
    return false;
  }
  EGLNativeWindowType native = static_cast<EGLNativeWindowType>(info.info.x11.window);
  eglSurface_ = eglCreateWindowSurface(display, config, native, nullptr);
  if (eglSurface_ == EGL_NO_SURFACE) {
    eglSurface_ = nullptr;
    error = eglError("EGL: cannot make the window's surface");
    return false;
  }
  eglBindAPI(EGL_OPENGL_ES_API);
  const EGLint attrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attrs);
  if (context == EGL_NO_CONTEXT) {
    error = eglError("EGL: cannot make a GLES2 context");
    return false;
  }
  context_ = context;
  if (!eglMakeCurrent(display, eglSurface_, eglSurface_, context)) {
    error = eglError("EGL: cannot make the window's context current");
    return false;
  }
  return true;
}

bool WindowContext::open(const WindowOptions& options, std::string& error) {
  // SDL's X11 driver makes a GLX context current while it loads its GL library, even on
  // its way to EGL.
  releaseCurrentEgl();
  sdl().GL_ResetAttributes();
  sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  sdl().GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  sdl().GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  sdl().GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  sdl().GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  sdl().GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  window_ = sdl().CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.size.width, options.size.height, flags);
  if (!window_) {
    error = std::string("SDL window: ") + sdl().GetError();
    return false;
  }
  context_ = sdl().GL_CreateContext(window_);
  if (!context_) {
    error = std::string("SDL GLES2 context: ") + sdl().GetError();
    return false;
  }
  if (sdl().GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) {
    error = std::string("window: cannot make the context current: ") + sdl().GetError();
    return false;
  }
  return true;
}

void WindowContext::close() {
  if (eglDisplay_) {
    if (context_ && eglGetCurrentContext() == static_cast<EGLContext>(context_))
      eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(eglDisplay_, static_cast<EGLContext>(context_));
    if (eglSurface_) eglDestroySurface(eglDisplay_, eglSurface_);
    eglTerminate(eglDisplay_);
  } else if (context_) {
    sdl().GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  }
  if (window_) sdl().DestroyWindow(window_);
  context_ = nullptr;
  eglSurface_ = nullptr;
  eglDisplay_ = nullptr;
  window_ = nullptr;
}

WindowContext::~WindowContext() {
  close();
  if (ownsVideo_) sdl().QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowContext::makeCurrent() {
  if (eglSurface_) {
    releaseSdlContext();
    if (!eglMakeCurrent(eglDisplay_, eglSurface_, eglSurface_, static_cast<EGLContext>(context_))) {
      logError(kLog, eglError("window: cannot make the context current"));
      return false;
    }
    return true;
  }
  // SDL skips the call when it believes its context is current; after another context was
  // made current behind its back (the headless one), drop SDL's belief first.
  EGLContext egl = eglGetCurrentContext();
  if (api_ == WindowGLApi::Glx ? egl != EGL_NO_CONTEXT : egl != static_cast<EGLContext>(context_)) {
    if (api_ == WindowGLApi::Glx) releaseCurrentEgl();
    sdl().GL_MakeCurrent(window_, nullptr);
  }
  if (sdl().GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) {
    logError(kLog, std::string("window: cannot make the context current: ") + sdl().GetError());
    return false;
  }
  return true;
}

void WindowContext::swapBuffers() {
  if (eglSurface_) {
    eglSwapBuffers(eglDisplay_, eglSurface_);
  } else {
    sdl().GL_SwapWindow(window_);
  }
}

PixelSize WindowContext::frameSize() const {
  int w = 0, h = 0;
  if (eglSurface_) {
    sdl().GetWindowSizeInPixels(window_, &w, &h);
  } else {
    sdl().GL_GetDrawableSize(window_, &w, &h);
  }
  return {w, h};
}

}  // namespace gd
