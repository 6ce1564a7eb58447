// Frames shown in a window on an X display, our renderer against SDL2's own GLES2 renderer and
// SFML 2.5's sf::RenderWindow in the same run, each in its own 960 x 640 window: an empty
// frame's present, then sprite cases like bench_sprites' (300, 2,000 and 10,000 moving sprites, one
// picture and ten interleaved). First with the window's default context (GLX on X11), then
// with ours and SDL2's windows on EGL (SFML 2.5 makes its contexts with GLX only). SFML is
// optional: built without it, its column says so. Not a Google Benchmark: it starts no display
// of its own, so run it under a virtual one:
//
//   xvfb-run -a build/default/bench/bench_window [--frames N] [--runs N]
//
// Each frame is timed on its own, from the sprites' move to the buffer swap's return; the
// runs alternate ours, SDL2's and SFML's for every case so that drift in the machine's load hits
// all three. After each case's frames one pixel is read back (glReadPixels, through each
// renderer's own call where it has one), so the last frame's GPU work is inside the CPU figure.
// Wall times include the X server's copy of the frame; the CPU column is this process's own
// (our code, SDL2, SFML, the GL driver's threads), not the X server's. Vertical sync is off.

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/sprite_set.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/texture_cache.h"
#include "engine/render/window_context.h"

#if defined(GLOWDAY_BENCH_SFML)
#include <SFML/Graphics.hpp>
#endif

namespace {

using bench::kFrameH;
using bench::kFrameW;

struct Case {
  const char* name;
  int sprites, pictures;
};
constexpr Case kCases[] = {
    {"empty frame", 0, 1},
    {"300 sprites, 1 picture", 300, 1},
    {"300 sprites, 10 pictures", 300, 10},
    {"2000 sprites, 1 picture", 2000, 1},
    {"2000 sprites, 10 pictures", 2000, 10},
    {"10000 sprites, 1 picture", 10000, 1},
    {"10000 sprites, 10 pictures", 10000, 10},
};
// The cases held to the speed-up goal: ten pictures at 2,000 sprites and more.
constexpr bool heldToSpeedUp(const Case& c) { return c.pictures > 1 && c.sprites >= 2000; }
constexpr double kSpeedUpGoal = 1.5;
constexpr size_t kCaseCount = std::size(kCases);

double cpuNow() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double wallNow() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Per-frame wall times and the CPU time of every frame, over all runs of one case.
struct Samples {
  std::vector<double> wall;
  double cpu = 0;
  double at(double q) {
    if (wall.empty()) return 0;
    std::sort(wall.begin(), wall.end());
    return wall[std::min(wall.size() - 1, size_t(q * double(wall.size())))];
  }
  double cpuPerFrame() const { return wall.empty() ? 0 : cpu / double(wall.size()); }
};

// Times `frames` frames of `frame` (which moves, draws and presents), then `finish` (a read
// back, so the last frame's work is inside the CPU figure).
template <typename Frame, typename Finish>
void timeFrames(int frames, Samples& out, Frame&& frame, Finish&& finish) {
  const double cpu0 = cpuNow();
  for (int i = 0; i < frames; ++i) {
    const double t0 = wallNow();
    frame();
    out.wall.push_back(wallNow() - t0);
  }
  finish();
  out.cpu += cpuNow() - cpu0;
}

// GL objects of the process-wide caches belong to the context that made them.
void dropContextObjects() {
  gd::TextureCache::shared().removeAllTextures();
  gd::TextureAtlas::shared().clear();
  gd::ShaderProgram::releaseStandardPrograms();
}

struct Ours {
  std::unique_ptr<gd::WindowContext> window;
  std::unique_ptr<gd::Renderer> renderer;
  std::vector<gd::RefPtr<gd::Texture>> textures;
};

struct Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<SDL_Texture*> textures;
  bool egl = false;
};

bool openOurs(Ours& o, gd::WindowGLApi api) {
  o.window = gd::WindowContext::create({"bench_window: ours", {kFrameW, kFrameH}, false, false, api});
  if (!o.window) return false;
  o.renderer = std::make_unique<gd::Renderer>(*o.window);
  for (int i = 0; i < bench::kPictures; ++i) {
    gd::Image img = bench::spritePicture(i);
    img.premultiply();
    o.textures.push_back(gd::Texture::create(img));
  }
  return true;
}

void closeOurs(Ours& o) {
  if (!o.window) return;
  o.window->makeCurrent();
  o.textures.clear();
  o.renderer.reset();
  dropContextObjects();
  o.window.reset();
}

// SDL2's window: GLX, or EGL where SDL_VIDEO_X11_FORCE_EGL is set or GLX lacks the ES profile.
bool openSdl(Sdl& s) {
  // SDL's X11 driver makes a GLX context current while it loads its GL library: no EGL
  // context (ours) may be current on this thread then.
  if (eglGetCurrentContext() != EGL_NO_CONTEXT)
    eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // linear, as ours
  s.window = SDL_CreateWindow("bench_window: SDL2", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kFrameW,
                              kFrameH, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (!s.window) return false;
  s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);  // no vsync
  if (!s.renderer) return false;
  SDL_RendererInfo info;
  SDL_GetRendererInfo(s.renderer, &info);
  if (std::strcmp(info.name, "opengles2") != 0) {
    std::fprintf(stderr, "bench_window: SDL2 gave the %s renderer, not opengles2\n", info.name);
    return false;
  }
  s.textures = bench::sdlTextures(s.renderer);
  SDL_RenderClear(s.renderer);  // makes its context current
  s.egl = eglGetCurrentContext() != EGL_NO_CONTEXT;
  return true;
}

// SFML's window: a GLX context of its own (SFML 2.5 has no EGL on X11). libglvnd refuses a
// GLX context while an EGL one is current on the thread, and SDL skips making its context
// current while it believes it is, so every other context is released before SFML's turn and
// SFML's after it.
#if defined(GLOWDAY_BENCH_SFML)
constexpr bool kSfmlBuilt = true;
struct Sfml {
  std::unique_ptr<sf::RenderWindow> window;
  std::vector<std::unique_ptr<sf::Texture>> textures;
};

void releaseOthersForSfml() {
  if (eglGetCurrentContext() != EGL_NO_CONTEXT)
    eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  SDL_GL_MakeCurrent(nullptr, nullptr);
}

bool openSfml(Sfml& f) {
  releaseOthersForSfml();
  f.window = std::make_unique<sf::RenderWindow>(sf::VideoMode(kFrameW, kFrameH), "bench_window: SFML",
                                                sf::Style::Titlebar | sf::Style::Close);
  if (!f.window->isOpen() || !f.window->setActive(true)) return false;
  f.window->setVerticalSyncEnabled(false);
  const sf::Vector2u size = f.window->getSize();
  if (size.x != unsigned(kFrameW) || size.y != unsigned(kFrameH)) {
    std::fprintf(stderr, "bench_window: SFML's window is %u x %u, not %d x %d\n", size.x, size.y, kFrameW,
                 kFrameH);
    return false;
  }
  f.textures = bench::sfmlTextures();
  const bool ok = f.textures.size() == size_t(bench::kPictures);
  f.window->setActive(false);
  if (!ok) std::fprintf(stderr, "bench_window: SFML cannot make its textures\n");
  return ok;
}

void closeSfml(Sfml& f) {
  if (!f.window) return;
  releaseOthersForSfml();
  f.window->setActive(true);
  f.textures.clear();
  f.window.reset();  // releases its context
}
#else
constexpr bool kSfmlBuilt = false;
struct Sfml {};
bool openSfml(Sfml&) { return true; }
void closeSfml(Sfml&) {}
#endif

void closeSdl(Sdl& s) {
  for (SDL_Texture* t : s.textures) SDL_DestroyTexture(t);
  s.textures.clear();
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.window) SDL_DestroyWindow(s.window);
  s = Sdl{};
}

void pump([[maybe_unused]] Sfml& f) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
#if defined(GLOWDAY_BENCH_SFML)
  sf::Event se;
  while (f.window->pollEvent(se)) {
  }
#endif
}

struct Table {
  Samples ours[kCaseCount], sdl[kCaseCount], sfml[kCaseCount];
};

void measure(Ours& o, Sdl& s, [[maybe_unused]] Sfml& f, int frames, int runs, Table& t) {
  for (int run = -1; run < runs; ++run) {  // run -1 warms up and is not kept
    for (size_t c = 0; c < kCaseCount; ++c) {
      const Case& k = kCases[c];
      Samples scratch;
      {
        o.window->makeCurrent();
        bench::OurSprites sprites(o.textures, k.sprites, k.pictures);
        uint8_t px[4];
        timeFrames(
            run < 0 ? 10 : frames, run < 0 ? scratch : t.ours[c],
            [&] {
              sprites.step();
              drawScene(*o.renderer, sprites.scene());
              o.window->swapBuffers();
            },
            [&] { o.renderer->readPixels(kFrameW / 2, kFrameH / 2, 1, 1, px); });
      }
      {
        auto motion = bench::movers(k.sprites);
        Uint32 px = 0;
        SDL_Rect one{kFrameW / 2, kFrameH / 2, 1, 1};
        timeFrames(
            run < 0 ? 10 : frames, run < 0 ? scratch : t.sdl[c],
            [&] {
              bench::advance(motion);
              bench::drawSdlFrame(s.renderer, s.textures, motion, k.pictures);
              SDL_RenderPresent(s.renderer);
            },
            [&] { SDL_RenderReadPixels(s.renderer, &one, SDL_PIXELFORMAT_ABGR8888, &px, 4); });
      }
#if defined(GLOWDAY_BENCH_SFML)
      {
        releaseOthersForSfml();
        f.window->setActive(true);
        bench::SfmlSprites sprites(f.textures, k.sprites, k.pictures);
        uint8_t px[4];
        timeFrames(
            run < 0 ? 10 : frames, run < 0 ? scratch : t.sfml[c],
            [&] {
              sprites.step();
              sprites.draw(*f.window);
              f.window->display();
            },
            [&] { glReadPixels(kFrameW / 2, kFrameH / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px); });
        f.window->setActive(false);
      }
#endif
      pump(f);
    }
  }
}

const char* apiName(bool egl) { return egl ? "EGL" : "GLX"; }

// "met" or "missed" and the speed-up over the faster peer that it was judged on.
std::string verdict(bool met, double speedup) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s (%.2fx)", met ? "met" : "missed", speedup);
  return buf;
}

void print(const char* title, Table& t, bool goals) {
  std::printf("\n%s\n", title);
  std::printf("%-27s %22s   %22s   %22s   %9s %9s  %s\n", "", "ours: median p90 cpu", "SDL2: median p90 cpu",
              "SFML: median p90 cpu", "ours/SDL2", "ours/SFML", goals ? "goal" : "");
  // The peers' faster median per case; the goals are judged against it.
  double peer[kCaseCount] = {};
  for (size_t c = 0; c < kCaseCount; ++c) {
    Samples &o = t.ours[c], &s = t.sdl[c], &f = t.sfml[c];
    const double om = o.at(0.5), sm = s.at(0.5), fm = f.at(0.5);
    peer[c] = kSfmlBuilt ? std::min(sm, fm) : sm;
    std::string goal;
    if (goals) {
      const double speedup = om > 0 ? peer[c] / om : 0;
      if (c == 0) {
        goal = std::string(om <= 1.2 ? "met" : "missed") + " (ours at most 1.2 ms)";
      } else if (heldToSpeedUp(kCases[c])) {
        goal = "as fast: " + std::string(om <= peer[c] ? "met" : "missed") +
               ", 1.5x: " + verdict(peer[c] >= kSpeedUpGoal * om, speedup);
      } else {
        goal = "as fast: " + verdict(om <= peer[c], speedup);
      }
    }
    char sfml[40], vsSfml[16];
    if (kSfmlBuilt) {
      std::snprintf(sfml, sizeof sfml, "%8.3f %6.3f %6.3f", fm, f.at(0.9), f.cpuPerFrame());
      std::snprintf(vsSfml, sizeof vsSfml, "%9.2f", fm > 0 ? om / fm : 0.0);
    } else {
      std::snprintf(sfml, sizeof sfml, "%22s", "SFML: not built");
      std::snprintf(vsSfml, sizeof vsSfml, "%9s", "-");
    }
    std::printf("%-27s %8.3f %6.3f %6.3f   %8.3f %6.3f %6.3f   %s   %9.2f %s  %s\n", kCases[c].name, om,
                o.at(0.9), o.cpuPerFrame(), sm, s.at(0.9), s.cpuPerFrame(), sfml, sm > 0 ? om / sm : 0.0,
                vsSfml, goal.c_str());
  }
  if (!goals) return;
  // The peers' columns that the goals name; without SFML they are judged on SDL2 alone.
  const char* peers = kSfmlBuilt ? "SDL2 and SFML" : "SDL2 (SFML: not built)";
  int asFast = 0, sprites = 0;
  std::string twice;
  bool twiceMet = true;
  for (size_t c = 1; c < kCaseCount; ++c) {
    const double om = t.ours[c].at(0.5);
    ++sprites;
    if (om <= peer[c]) ++asFast;
    if (heldToSpeedUp(kCases[c])) {
      const double speedup = om > 0 ? peer[c] / om : 0;
      twiceMet = twiceMet && peer[c] >= kSpeedUpGoal * om;
      char part[64];
      std::snprintf(part, sizeof part, "%s%d sprites %.2fx", twice.empty() ? "" : ", ", kCases[c].sprites,
                    speedup);
      twice += part;
    }
  }
  std::printf("goal: ours at least as fast as %s in every sprite case: %s (%d of %d cases)\n", peers,
              asFast == sprites ? "met" : "missed", asFast, sprites);
  std::printf(
      "goal: ours at least 1.5x faster than the faster of %s with ten pictures at 2,000 and 10,000 sprites: "
      "%s "
      "(%s)\n",
      peers, twiceMet ? "met" : "missed", twice.c_str());
}

int usage(const char* self) {
  std::fprintf(stderr, "usage: %s [--frames N] [--runs N]   (on an X display: xvfb-run -a %s)\n", self, self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 100, runs = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--frames" || a == "--runs") && i + 1 < argc) {
      const int v = std::atoi(argv[++i]);
      if (v <= 0) return usage(argv[0]);
      (a == "--frames" ? frames : runs) = v;
    } else {
      return usage(argv[0]);
    }
  }
  if (!std::getenv("DISPLAY")) {
    std::printf("bench_window: skipped, no X display. Run it under a virtual one: xvfb-run -a %s\n", argv[0]);
    return 0;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bench_window: SDL video: %s\n", SDL_GetError());
    return 1;
  }
  std::printf("bench_window: %d x %d on the %s video driver, %d frames x %d runs per case, vsync off\n",
              kFrameW, kFrameH, SDL_GetCurrentVideoDriver(), frames, runs);
  std::printf("wall ms per frame (median, p90; move, draw, swap), process CPU ms per frame\n");
  if (!kSfmlBuilt) std::printf("SFML: not built (libsfml-dev was not found when this was configured)\n");

  // The default path first: SDL's X11 driver keeps EGL for the rest of the process once it
  // has used it.
  Table first, second;
  bool firstEgl = false, secondEgl = true;
  {
    Ours o;
    Sdl s;
    Sfml f;
    if (!openOurs(o, gd::WindowGLApi::Auto) || !openSdl(s)) {
      std::fprintf(stderr, "bench_window: cannot open both windows: %s\n", SDL_GetError());
      return 1;
    }
    if (!openSfml(f)) {
      std::fprintf(stderr, "bench_window: cannot open SFML's window\n");
      return 1;
    }
    firstEgl = o.window->api() == gd::WindowGLApi::Egl;
    char title[160];
    std::snprintf(title, sizeof title, "default context: ours %s%s%s, SDL2 %s, SFML %s", apiName(firstEgl),
                  firstEgl ? " because " : "", firstEgl ? o.window->fallbackReason().c_str() : "",
                  apiName(s.egl), kSfmlBuilt ? "GLX" : "not built");
    measure(o, s, f, frames, runs, first);
    print(title, first, true);
    closeSfml(f);
    closeSdl(s);
    closeOurs(o);
  }
  if (!firstEgl) {
    // SDL2's X11 driver on EGL (ours makes its EGL context itself).
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    Ours o;
    Sdl s;
    Sfml f;
    if (!openOurs(o, gd::WindowGLApi::Egl) || !openSdl(s)) {
      std::fprintf(stderr, "bench_window: cannot open both windows on EGL: %s\n", SDL_GetError());
      return 1;
    }
    if (!openSfml(f)) {
      std::fprintf(stderr, "bench_window: cannot open SFML's window\n");
      return 1;
    }
    secondEgl = s.egl;
    char title[160];
    std::snprintf(title, sizeof title, "both on EGL: ours EGL, SDL2 %s, SFML %s", apiName(secondEgl),
                  kSfmlBuilt ? "GLX (it has no EGL on X11)" : "not built");
    measure(o, s, f, frames, runs, second);
    print(title, second, false);
    std::printf(
        "\nempty frame, ours: GLX %.3f ms against EGL %.3f ms (median); SDL2: GLX %.3f ms against EGL %.3f "
        "ms\n",
        first.ours[0].at(0.5), second.ours[0].at(0.5), first.sdl[0].at(0.5), second.sdl[0].at(0.5));
    closeSfml(f);
    closeSdl(s);
    closeOurs(o);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return 0;
}
