#pragma once
// Frame animation: an Animation is a list of pictures shown one after the other, `delay`
// seconds each, `loops` times; Animate plays it on a sprite by changing the sprite's
// picture. Run it several times with repeat(), or for ever with repeatForever().

#include <string>
#include <vector>

#include "engine/actions/action_interval.h"
#include "engine/base/ref.h"

namespace gd {

class Texture;

class Animation : public Ref {
 public:
  struct Frame {
    std::string file;
    RefPtr<Texture> texture;  // loaded when the animation is made, kept while it lives
  };

  /// The pictures `files` in that order. A picture that cannot be loaded is left out (with
  /// the texture cache's log line); null when none loads. `delay` in seconds per frame.
  [[nodiscard]] static RefPtr<Animation> createWithFiles(const std::vector<std::string>& files, float delay,
                                                         unsigned loops = 1);
  /// The pictures prefix + n + ".png" for n = 0 .. count - 1, in descending order when
  /// `reverse` ("backLed/" and 4 give "backLed/0.png" .. "backLed/3.png").
  [[nodiscard]] static RefPtr<Animation> createNumbered(const std::string& prefix, int count, float delay,
                                                        bool reverse = false, unsigned loops = 1);

  const std::vector<Frame>& frames() const { return frames_; }
  float delayPerFrame() const { return delay_; }
  unsigned loops() const { return loops_; }
  /// Seconds for all loops.
  double duration() const { return double(delay_) * double(frames_.size()) * loops_; }
  /// Whether the sprite gets its picture from before the animation back when it ends.
  void setRestoreOriginalFrame(bool r) { restore_ = r; }
  bool restoresOriginalFrame() const { return restore_; }

 private:
  std::vector<Frame> frames_;
  float delay_ = 0;
  unsigned loops_ = 1;
  bool restore_ = false;
};

/// Plays an Animation on a Sprite target; does nothing on other nodes.
class Animate : public ActionInterval {
 public:
  explicit Animate(RefPtr<Animation> animation);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  RefPtr<Action> clone() const override { return make<Animate>(animation_); }

  Animation* animation() const { return animation_.get(); }
  /// Index of the frame shown last, -1 before the first.
  int currentFrame() const { return current_; }

 private:
  void showFrame(int index);

  RefPtr<Animation> animation_;
  RefPtr<Texture> original_;
  std::string originalFile_;
  int current_ = -1;
};

inline RefPtr<Animate> animate(RefPtr<Animation> a) { return make<Animate>(std::move(a)); }

}  // namespace gd
