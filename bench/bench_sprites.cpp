// Moving sprites drawn by our renderer and by SDL2's own GLES2 renderer, both on the same
// GL driver (llvmpipe headless), at 960 x 640: 300 and 2,000 sprites of 64 x 64 pixels,
// from one picture and from ten pictures interleaved in drawing order. Each iteration
// draws one frame and reads one pixel back, so the GPU work is inside the timing.
//
// SDL2 runs on its "offscreen" video driver (EGL) unless SDL_VIDEODRIVER says otherwise.
// BM_OurRendererNoAtlas draws the same pictures kept out of the atlas (one texture each).
// Counters: draw_calls (ours, per frame). Run with --benchmark_repetitions=N for medians.

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/sprite_set.h"
#include "engine/base/log.h"
#include "engine/render/headless_context.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_atlas.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

using bench::kFrameH;
using bench::kFrameW;
using bench::kSide;

struct Ours {
  std::unique_ptr<gd::HeadlessContext> ctx;
  std::unique_ptr<gd::Renderer> renderer;
  std::vector<gd::RefPtr<gd::Texture>> textures;
  std::vector<gd::RefPtr<gd::Texture>> unpacked;  // not in the atlas
};
Ours* g_ours = nullptr;

struct Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<SDL_Texture*> textures;
};
Sdl* g_sdl = nullptr;

bool setUpOurs() {
  g_ours = new Ours();
  g_ours->ctx = gd::HeadlessContext::create({kFrameW, kFrameH});
  if (!g_ours->ctx) return false;
  g_ours->renderer = std::make_unique<gd::Renderer>(*g_ours->ctx);
  for (int i = 0; i < 10; ++i) {
    gd::Image img = bench::spritePicture(i);
    img.premultiply();
    g_ours->textures.push_back(gd::Texture::create(img));
  }
  // The same pictures outside the atlas, to show what the atlas does for batching.
  gd::TextureAtlas::shared().setEnabled(false);
  for (int i = 0; i < 10; ++i) {
    gd::Image img = bench::spritePicture(i);
    img.premultiply();
    g_ours->unpacked.push_back(gd::Texture::create(img));
  }
  gd::TextureAtlas::shared().setEnabled(true);
  return true;
}

bool setUpSdl() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // linear, as ours
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return false;
  }
  g_sdl = new Sdl();
  g_sdl->window = SDL_CreateWindow("bench", 0, 0, kFrameW, kFrameH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!g_sdl->window) return false;
  g_sdl->renderer = SDL_CreateRenderer(g_sdl->window, -1, SDL_RENDERER_ACCELERATED);
  if (!g_sdl->renderer) return false;
  SDL_RendererInfo info;
  SDL_GetRendererInfo(g_sdl->renderer, &info);
  std::fprintf(stderr, "SDL video driver %s, renderer %s\n", SDL_GetCurrentVideoDriver(), info.name);
  g_sdl->textures = bench::sdlTextures(g_sdl->renderer);
  return true;
}

void drawOurs(benchmark::State& state, const std::vector<gd::RefPtr<gd::Texture>>& textures) {
  const int n = int(state.range(0)), pictures = int(state.range(1));
  g_ours->ctx->makeCurrent();
  bench::OurSprites sprites(textures, n, pictures);
  uint8_t px[4];
  for (auto _ : state) {
    sprites.step();
    drawScene(*g_ours->renderer, sprites.scene());
    g_ours->renderer->readPixels(kFrameW / 2, kFrameH / 2, 1, 1, px);  // waits for the frame
    benchmark::DoNotOptimize(px);
  }
  state.counters["draw_calls"] = g_ours->renderer->stats().drawCalls;
}

void BM_OurRenderer(benchmark::State& state) { drawOurs(state, g_ours->textures); }
void BM_OurRendererNoAtlas(benchmark::State& state) { drawOurs(state, g_ours->unpacked); }

void BM_Sdl2Renderer(benchmark::State& state) {
  const int n = int(state.range(0)), pictures = int(state.range(1));
  // SDL tracks its current context itself: drop it so SDL makes its own current again.
  SDL_GL_MakeCurrent(g_sdl->window, nullptr);
  auto motion = bench::movers(n);
  Uint32 px = 0;
  SDL_Rect one{kFrameW / 2, kFrameH / 2, 1, 1};
  for (auto _ : state) {
    bench::advance(motion);
    bench::drawSdlFrame(g_sdl->renderer, g_sdl->textures, motion, pictures);
    SDL_RenderReadPixels(g_sdl->renderer, &one, SDL_PIXELFORMAT_ABGR8888, &px, 4);  // flushes and waits
    benchmark::DoNotOptimize(px);
  }
}

void args(benchmark::internal::Benchmark* b) {
  for (int n : {300, 2000})
    for (int pictures : {1, 10}) b->Args({n, pictures});
  b->ArgNames({"sprites", "pictures"})->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OurRenderer)->Apply(args);
BENCHMARK(BM_Sdl2Renderer)->Apply(args);
BENCHMARK(BM_OurRendererNoAtlas)->Apply(args);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!setUpOurs() || !setUpSdl()) {
    std::fprintf(stderr, "bench_sprites: cannot set up both renderers\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (SDL_Texture* t : g_sdl->textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(g_sdl->renderer);
  SDL_DestroyWindow(g_sdl->window);
  SDL_Quit();
  g_ours->ctx->makeCurrent();
  delete g_ours;
  return 0;
}
