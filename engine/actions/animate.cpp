/*
 * Loads a list of pictures as an Animation and plays it by mapping progress t to a frame index and
 * changing the sprite's texture. Starting remembers the sprite's picture and shows frame 0, update
 * picks later frames, and stop can put the old picture back. The Animation is shared between an
 * Animate and its clones, while the frame shown last belongs to each Animate.
 */
#include "engine/actions/animate.h"

#include <cmath>

#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"

namespace gd {

RefPtr<Animation> Animation::createWithFiles(const std::vector<std::string>& files, float delay,
                                             unsigned loops) {
  RefPtr<Animation> a = make<Animation>();
  a->delay_ = delay > 0 ? delay : 0;
  a->loops_ = loops;
  for (const std::string& f : files) {
    // A picture left out takes its time with it, since the duration counts loaded frames: three
    // files at 0.5 s with one missing last 1 s, not 1.5 s.
    if (RefPtr<Texture> t = TextureCache::shared().addImage(f)) a->frames_.push_back({f, t});
  }
  if (a->frames_.empty()) {
    logWarn("render", "animation without a single loadable picture" +
                          (files.empty() ? std::string() : " (first: \"" + files.front() + "\")"));
    return nullptr;
  }
  return a;
}

RefPtr<Animation> Animation::createNumbered(const std::string& prefix, int count, float delay, bool reverse,
                                            unsigned loops) {
  std::vector<std::string> files;
  // With count 3 and `reverse` the order is 2, 1, 0. A count of 0 or less gives an empty list, and
  // so a null result.
  for (int i = 0; i < count; ++i)
    files.push_back(prefix + std::to_string(reverse ? count - 1 - i : i) + ".png");
  return createWithFiles(files, delay, loops);
}

// The base class is initialised before the members, so the duration is read before `animation` is
// moved from. It is fixed here: later changes to the Animation do not alter it.
Animate::Animate(RefPtr<Animation> animation)
    : ActionInterval(animation ? animation->duration() : 0), animation_(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Forgets the frame of an earlier run; otherwise showFrame(0) would skip the change if that run
  // had ended on frame 0.
  current_ = -1;
  auto* s = dynamic_cast<Sprite*>(target);
  if (s) {
    original_ = s->texture();
    originalFile_ = s->fileName();
  }
  showFrame(0);
}

void Animate::stop() {
  auto* s = dynamic_cast<Sprite*>(target());
  if (s && animation_ && animation_->restoresOriginalFrame() && original_) {
    // By file name first, so that the sprite reports its old file again; the kept texture serves
    // when there was no name or setting by name fails.
    if (originalFile_.empty() || !s->setTexture(originalFile_)) s->setTexture(original_.get());
  }
  ActionInterval::stop();
}

void Animate::update(float t) {
  if (!animation_) return;
  const size_t n = animation_->frames().size();
  const double total = double(n) * animation_->loops();
  if (total <= 0) return;
  // Whole frames of game time land exactly on frame changes: allow for rounding.
  double units =
      double(t) * total + config::kTimeEpsilon / std::max(1e-6, double(animation_->delayPerFrame()));
  // Four frames in two loops make 8 units: t = 0.625 gives unit 5, which is frame 1 of the second
  // loop. At t = 1 the index would be 8, so it is held at 7, the last frame.
  long idx = long(std::floor(units));
  if (idx >= long(total)) idx = long(total) - 1;
  if (idx < 0) idx = 0;
  showFrame(int(idx % long(n)));
}

void Animate::showFrame(int index) {
  if (!animation_ || index == current_ || animation_->frames().empty()) return;
  auto* s = dynamic_cast<Sprite*>(target());
  if (!s) return;
  const Animation::Frame& f = animation_->frames()[size_t(index)];
  // Through the cache by name, so the sprite reports the frame's file; the animation's own
  // reference keeps the texture cached.
  if (!s->setTexture(f.file)) s->setTexture(f.texture.get());
  current_ = index;
}

}  // namespace gd
