#pragma once
// The moving sprites that the sprite benchmarks draw with our renderer and with SDL2's:
// n sprites of 64 x 64 pixels over a 960 x 640 frame, from one picture or from ten pictures
// interleaved in drawing order, with the same deterministic motion for both renderers.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#if defined(GLOWDAY_BENCH_SFML)
#include <SFML/Graphics.hpp>
#include <memory>
#endif

namespace bench {

constexpr int kFrameW = 960, kFrameH = 640, kSide = 64;
constexpr int kPictures = 10;

/// A round, soft-edged picture of one of ten colours (straight alpha).
inline gd::Image spritePicture(int i) {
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

/// Position (design points, origin bottom left), velocity per frame, angle and spin (degrees).
struct Mover {
  float x, y, vx, vy, angle, spin;
};

inline std::vector<Mover> movers(int n) {
  std::vector<Mover> v;
  uint32_t s = 12345;
  auto rnd = [&] { return (s = s * 1664525u + 1013904223u) / 4294967296.0f; };
  for (int i = 0; i < n; ++i)
    v.push_back({rnd() * kFrameW, rnd() * kFrameH, rnd() * 6 - 3, rnd() * 6 - 3, rnd() * 360, rnd() * 4 - 2});
  return v;
}

/// One frame of motion: straight lines bouncing off the frame's edges.
inline void advance(std::vector<Mover>& v) {
  for (Mover& m : v) {
    m.x += m.vx;
    m.y += m.vy;
    if (m.x < 0 || m.x > kFrameW) m.vx = -m.vx;
    if (m.y < 0 || m.y > kFrameH) m.vy = -m.vy;
    m.angle += m.spin;
  }
}

/// Our side: a scene of n sprites, sprite i showing textures[i % pictures].
class OurSprites {
 public:
  OurSprites(const std::vector<gd::RefPtr<gd::Texture>>& textures, int n, int pictures)
      : scene_(gd::Scene::create()), motion_(movers(n)) {
    for (int i = 0; i < n; ++i) {
      auto s = gd::Sprite::createWithTexture(textures[size_t(i % pictures)].get());
      scene_->addChild(s.get());
      sprites_.push_back(s.get());
    }
  }
  /// Moves every sprite one frame on.
  void step() {
    advance(motion_);
    for (size_t i = 0; i < sprites_.size(); ++i) {
      sprites_[i]->setPosition(motion_[i].x, motion_[i].y);
      sprites_[i]->setRotation(motion_[i].angle);
    }
  }
  gd::Scene* scene() const { return scene_.get(); }

 private:
  gd::RefPtr<gd::Scene> scene_;
  std::vector<gd::Sprite*> sprites_;  // owned by the scene
  std::vector<Mover> motion_;
};

/// SDL2's side: the ten pictures as blended static textures of `renderer` (straight alpha).
inline std::vector<SDL_Texture*> sdlTextures(SDL_Renderer* renderer) {
  std::vector<SDL_Texture*> textures;
  for (int i = 0; i < kPictures; ++i) {
    gd::Image img = spritePicture(i);
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    SDL_UpdateTexture(t, nullptr, img.data(), kSide * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures.push_back(t);
  }
  return textures;
}

/// SDL2's side of one frame: clears to black and draws the movers (flipped to SDL's top-left
/// origin); the caller presents or reads back.
inline void drawSdlFrame(SDL_Renderer* renderer, const std::vector<SDL_Texture*>& textures,
                         const std::vector<Mover>& motion, int pictures) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  for (size_t i = 0; i < motion.size(); ++i) {
    const Mover& m = motion[i];
    SDL_FRect dst{m.x - kSide / 2.0f, (kFrameH - m.y) - kSide / 2.0f, float(kSide), float(kSide)};
    SDL_RenderCopyExF(renderer, textures[i % size_t(pictures)], nullptr, &dst, m.angle, nullptr,
                      SDL_FLIP_NONE);
  }
}

#if defined(GLOWDAY_BENCH_SFML)
/// SFML's side: the ten pictures as smooth (linear) textures, straight alpha as SDL2's. Needs
/// an SFML context current (a window's).
inline std::vector<std::unique_ptr<sf::Texture>> sfmlTextures() {
  std::vector<std::unique_ptr<sf::Texture>> textures;
  for (int i = 0; i < kPictures; ++i) {
    gd::Image img = spritePicture(i);
    auto t = std::make_unique<sf::Texture>();
    if (!t->create(kSide, kSide)) return {};
    t->update(img.data());
    t->setSmooth(true);
    textures.push_back(std::move(t));
  }
  return textures;
}

/// SFML's side: one sf::Sprite per mover, sprite i showing textures[i % pictures], turned about
/// its centre and flipped to SFML's top-left origin.
class SfmlSprites {
 public:
  SfmlSprites(const std::vector<std::unique_ptr<sf::Texture>>& textures, int n, int pictures)
      : motion_(movers(n)) {
    for (int i = 0; i < n; ++i) {
      sprites_.emplace_back(*textures[size_t(i % pictures)]);
      sprites_.back().setOrigin(kSide / 2.0f, kSide / 2.0f);
    }
  }
  /// Moves every sprite one frame on.
  void step() {
    advance(motion_);
    for (size_t i = 0; i < sprites_.size(); ++i) {
      sprites_[i].setPosition(motion_[i].x, float(kFrameH) - motion_[i].y);
      sprites_[i].setRotation(motion_[i].angle);
    }
  }
  /// Clears to black and draws the sprites; the caller displays or reads back.
  void draw(sf::RenderTarget& target) const {
    target.clear(sf::Color::Black);
    for (const sf::Sprite& s : sprites_) target.draw(s);
  }

 private:
  std::vector<sf::Sprite> sprites_;
  std::vector<Mover> motion_;
};
#endif

}  // namespace bench
