#include "engine/render/window_context.h"

#include <SDL.h>

#include <string>

#include "engine/base/log.h"

namespace gd {

namespace {
constexpr const char* kLog = "render";
}

std::unique_ptr<WindowContext> WindowContext::create(const WindowOptions& options) {
  std::unique_ptr<WindowContext> c(new WindowContext());
  // X11 through EGL, so the window and the headless context use the same GLES2 driver path.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      logError(kLog, std::string("SDL video: ") + SDL_GetError());
      return nullptr;
    }
    c->ownsVideo_ = true;
  }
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
  c->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.size.width, options.size.height, flags);
  if (!c->window_) {
    logError(kLog, std::string("SDL window: ") + SDL_GetError());
    return nullptr;
  }
  c->context_ = SDL_GL_CreateContext(c->window_);
  if (!c->context_) {
    logError(kLog, std::string("SDL GLES2 context: ") + SDL_GetError());
    return nullptr;
  }
  if (!c->makeCurrent()) return nullptr;
  if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
    logInfo(kLog, "window: no vertical sync");
  }
  return c;
}

WindowContext::~WindowContext() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowContext::makeCurrent() {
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
