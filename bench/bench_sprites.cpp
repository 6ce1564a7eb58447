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

#include "engine/base/log.h"
#include "engine/render/headless_context.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_atlas.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

constexpr int kFrameW = 960, kFrameH = 640, kSide = 64;

// A round, soft-edged picture of one of ten colours (straight alpha).
gd::Image picture(int i) {
  gd::Image img(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      float dx = x - kSide / 2 + 0.5f, dy = y - kSide / 2 + 0.5f;
      float d = std::sqrt(dx * dx + dy * dy) / (kSide / 2);
      uint8_t a = d >= 1 ? 0 : uint8_t(255 * std::min(1.0f, (1 - d) * 4));
      img.setPixel(x, y, {uint8_t(40 + 20 * i), uint8_t(250 - 22 * i), uint8_t((x * 4) ^ (i * 25)), a});
    }
  return img;
}

// Deterministic motion shared by both renderers.
struct Mover {
  float x, y, vx, vy, angle, spin;
};

std::vector<Mover> movers(int n) {
  std::vector<Mover> v;
  uint32_t s = 12345;
  auto rnd = [&] { return (s = s * 1664525u + 1013904223u) / 4294967296.0f; };
  for (int i = 0; i < n; ++i)
    v.push_back({rnd() * kFrameW, rnd() * kFrameH, rnd() * 6 - 3, rnd() * 6 - 3, rnd() * 360, rnd() * 4 - 2});
  return v;
}

void advance(std::vector<Mover>& v) {
  for (Mover& m : v) {
    m.x += m.vx;
    m.y += m.vy;
    if (m.x < 0 || m.x > kFrameW) m.vx = -m.vx;
    if (m.y < 0 || m.y > kFrameH) m.vy = -m.vy;
    m.angle += m.spin;
  }
}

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
    gd::Image img = picture(i);
    img.premultiply();
    g_ours->textures.push_back(gd::Texture::create(img));
  }
  // The same pictures outside the atlas, to show what the atlas does for batching.
  gd::TextureAtlas::shared().setEnabled(false);
  for (int i = 0; i < 10; ++i) {
    gd::Image img = picture(i);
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
  for (int i = 0; i < 10; ++i) {
    gd::Image img = picture(i);
    SDL_Texture* t =
        SDL_CreateTexture(g_sdl->renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    SDL_UpdateTexture(t, nullptr, img.data(), kSide * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    g_sdl->textures.push_back(t);
  }
  return true;
}

void drawOurs(benchmark::State& state, const std::vector<gd::RefPtr<gd::Texture>>& textures) {
  const int n = int(state.range(0)), pictures = int(state.range(1));
  g_ours->ctx->makeCurrent();
  auto scene = gd::Scene::create();
  std::vector<gd::Sprite*> sprites;
  for (int i = 0; i < n; ++i) {
    auto s = gd::Sprite::createWithTexture(textures[size_t(i % pictures)].get());
    scene->addChild(s.get());
    sprites.push_back(s.get());
  }
  auto motion = movers(n);
  uint8_t px[4];
  for (auto _ : state) {
    advance(motion);
    for (int i = 0; i < n; ++i) {
      sprites[size_t(i)]->setPosition(motion[size_t(i)].x, motion[size_t(i)].y);
      sprites[size_t(i)]->setRotation(motion[size_t(i)].angle);
    }
    g_ours->renderer->drawScene(scene.get());
    g_ours->renderer->readPixels(kFrameW / 2, kFrameH / 2, 1, 1, px);  // waits for the frame
    benchmark::DoNotOptimize(px);
  }
  state.counters["draw_calls"] = g_ours->renderer->frameDrawCalls();
}

void BM_OurRenderer(benchmark::State& state) { drawOurs(state, g_ours->textures); }
void BM_OurRendererNoAtlas(benchmark::State& state) { drawOurs(state, g_ours->unpacked); }

void BM_Sdl2Renderer(benchmark::State& state) {
  const int n = int(state.range(0)), pictures = int(state.range(1));
  // SDL tracks its current context itself: drop it so SDL makes its own current again.
  SDL_GL_MakeCurrent(g_sdl->window, nullptr);
  auto motion = movers(n);
  Uint32 px = 0;
  SDL_Rect one{kFrameW / 2, kFrameH / 2, 1, 1};
  for (auto _ : state) {
    advance(motion);
    SDL_SetRenderDrawColor(g_sdl->renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_sdl->renderer);
    for (int i = 0; i < n; ++i) {
      const Mover& m = motion[size_t(i)];
      SDL_FRect dst{m.x - kSide / 2.0f, (kFrameH - m.y) - kSide / 2.0f, float(kSide), float(kSide)};
      SDL_RenderCopyExF(g_sdl->renderer, g_sdl->textures[size_t(i % pictures)], nullptr, &dst, m.angle,
                        nullptr, SDL_FLIP_NONE);
    }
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
