/*
 * Runs GLES2 with no window by drawing into a framebuffer allocated here. create() takes a share
 * of the process-wide EGL display, picks a config, makes a context current and then builds the
 * frame; the destructor undoes these steps in reverse. GL calls act on whichever context is
 * current, so resize() and the two framebuffer helpers need this one current on the calling
 * thread. The display and its user count are plain globals shared by the instances.
 */
#include "engine/render/headless_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/base/log.h"

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

namespace gd {

namespace {

constexpr const char* kLog = "render";

std::string hex(unsigned v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04x", v);
  return buf;
}

// Finds name as a whole word in a space-separated list. A plain strstr would find GL_OES_depth24
// inside a longer name such as GL_OES_depth24_x, so a hit counts when a space or an end of the
// list stands on both sides; otherwise the search goes on past it. A null list gives false.
bool hasExtension(const char* list, const char* name) {
  if (!list) return false;
  size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  }
  return false;
}

// One surfaceless display for the process, initialised with the first context.
EGLDisplay g_display = EGL_NO_DISPLAY;
int g_displayUsers = 0;

// Each successful call is to be paired with one releaseDisplay(). A failure leaves both globals
// untouched, so the next create() tries the whole setup again.
EGLDisplay acquireDisplay() {
  if (g_display != EGL_NO_DISPLAY) {
    ++g_displayUsers;
    return g_display;
  }
  // Client extensions are queried without a display, since they tell which kinds of display can be
  // opened. An EGL without them returns null here, which hasExtension() turns into false.
  const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!hasExtension(client, "EGL_MESA_platform_surfaceless") ||
      !hasExtension(client, "EGL_EXT_platform_base")) {
    logError(kLog, "EGL: the surfaceless platform is not available (Mesa's libEGL needed)");
    return EGL_NO_DISPLAY;
  }
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    logError(kLog, "EGL: eglGetPlatformDisplayEXT missing");
    return EGL_NO_DISPLAY;
  }
  EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
    logError(kLog, "EGL: cannot initialise the surfaceless display (error " + hex(eglGetError()) + ")");
    return EGL_NO_DISPLAY;
  }
  g_display = d;
  g_displayUsers = 1;
  return d;
}

// The display stays initialised after its last context: terminating it unloads the driver,
// which is slow to load again (tests make many contexts) and hides the driver's own
// allocations from leak checkers' per-library suppressions.
void releaseDisplay() {
  if (g_displayUsers > 0) --g_displayUsers;
}

}  // namespace

// Once display_ is set, an early return lets the unique_ptr destroy the half-built object, and the
// destructor frees just what display_ and context_ say was obtained.
std::unique_ptr<HeadlessContext> HeadlessContext::create(PixelSize size) {
  if (size.width <= 0 || size.height <= 0) {
    logError(kLog, "headless context: bad frame size " + std::to_string(size.width) + "x" +
                       std::to_string(size.height));
    return nullptr;
  }
  std::unique_ptr<HeadlessContext> c(new HeadlessContext());
  EGLDisplay d = acquireDisplay();
  if (d == EGL_NO_DISPLAY) return nullptr;
  c->display_ = d;

  if (!hasExtension(eglQueryString(d, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
    logError(kLog, "EGL: EGL_KHR_surfaceless_context missing");
    return nullptr;  // the destructor releases the display
  }
  // The bound API is per-thread state and decides what eglCreateContext() makes, so this must come
  // before it.
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    logError(kLog, "EGL: cannot bind the GLES API");
    return nullptr;
  }
  // The frame is our own framebuffer (RGBA8, depth 24, stencil 8), so the EGL config only
  // has to offer GLES2: prefer one with the same sizes, take any GLES2 config otherwise
  // (Mesa's surfaceless swrast has no depth or stencil in its configs).
  const EGLint fullAttribs[] = {EGL_RENDERABLE_TYPE,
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
                                EGL_SURFACE_TYPE,
                                0,
                                EGL_NONE};
  // In these lists EGL_SURFACE_TYPE 0 drops EGL's default demand for window support, which configs
  // of a surfaceless display need not offer.
  const EGLint colorAttribs[] = {EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_SURFACE_TYPE,
                                 0,
                                 EGL_NONE};
  const EGLint anyAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // Goes from the strictest list to the loosest and stops at the first match. One config is
  // requested, so count is 1 on success and 0 when nothing fits.
  for (const EGLint* attribs : {fullAttribs, colorAttribs, anyAttribs}) {
    if (eglChooseConfig(d, attribs, &config, 1, &count) && count > 0) break;
  }
  if (count < 1) {
    logError(kLog, "EGL: no GLES2 configuration on the surfaceless display");
    return nullptr;
  }
  const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext ctx = eglCreateContext(d, config, EGL_NO_CONTEXT, contextAttribs);
  if (ctx == EGL_NO_CONTEXT) {
    logError(kLog, "EGL: cannot create a GLES2 context");
    return nullptr;
  }
  c->context_ = ctx;
  if (!c->makeCurrent()) return nullptr;
  if (!c->buildFramebuffer(size)) return nullptr;
  return c;
}

HeadlessContext::~HeadlessContext() {
  if (context_) {
    // The GL names belong to this context, so it has to be current while they are deleted.
    // Afterwards the thread has no current context, even if another was current before; a caller
    // drawing with that one must call its makeCurrent() again.
    makeCurrent();
    destroyFramebuffer();
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
  if (display_) releaseDisplay();
}

bool HeadlessContext::makeCurrent() {
  if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
    logError(kLog, "EGL: cannot make the headless context current");
    return false;
  }
  return true;
}

void HeadlessContext::swapBuffers() { glFinish(); }

// The present size keeps the frame and its contents, and a size of zero or less is refused before
// anything is destroyed. Otherwise the old frame goes before the new one is tried: after a failed
// build frameSize() is 0x0 and defaultFramebuffer() is 0.
bool HeadlessContext::resize(PixelSize size) {
  if (size.width <= 0 || size.height <= 0) {
    logError(kLog, "headless context: bad frame size");
    return false;
  }
  if (size == size_) return true;
  destroyFramebuffer();
  return buildFramebuffer(size);
}

// Overwrites the stored GL names, so an existing frame must be destroyed first, as resize() does.
// On success the new framebuffer stays bound.
bool HeadlessContext::buildFramebuffer(PixelSize size) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  if (size.width > maxSize || size.height > maxSize) {
    logError(kLog, "headless context: frame larger than " + std::to_string(maxSize) + " pixels");
    return false;
  }
  glGenTextures(1, &colorTex_);
  glBindTexture(GL_TEXTURE_2D, colorTex_);
  // The default minifying filter wants mipmaps, and GLES2 requires clamped edges for sizes that
  // are not powers of two, so these settings let the texture be sampled at any frame size.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);

  const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  glGenRenderbuffers(1, &depthStencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
  if (hasExtension(ext, "GL_OES_packed_depth_stencil")) {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, size.width, size.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
  } else {
    // Separate buffers: 24-bit depth where offered, else 16.
    GLenum depthFormat =
        hasExtension(ext, "GL_OES_depth24") ? GL_DEPTH_COMPONENT24_OES : GL_DEPTH_COMPONENT16;
    glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, size.width, size.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    glGenRenderbuffers(1, &stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, size.width, size.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);

  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    logError(kLog, "headless context: frame buffer incomplete (" + hex(status) + ")");
    destroyFramebuffer();
    return false;
  }
  size_ = size;
  // A context first made current without a surface has a 0x0 viewport, and after a resize the old
  // one would still apply. The clear is needed because glTexImage2D with null data leaves the
  // contents undefined.
  glViewport(0, 0, size.width, size.height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  return true;
}

// Zero names are skipped and the names are zeroed at the end, so this can run on a partly built
// frame or twice in a row.
void HeadlessContext::destroyFramebuffer() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorTex_) glDeleteTextures(1, &colorTex_);
  if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
  if (stencil_) glDeleteRenderbuffers(1, &stencil_);
  fbo_ = colorTex_ = depthStencil_ = stencil_ = 0;
  size_ = {};
}

}  // namespace gd
