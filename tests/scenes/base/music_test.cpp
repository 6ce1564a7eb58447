// Music: background music switched by volume, effects at full gain, the sound button.

#include "engine/particles/particle_system.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "scenes/base/loadAd.h"
#include "tests/support/harness.h"

namespace game_test {
namespace {

// Checks the sound switch of a layer through its button, the stored sound state and the calls
// recorded by the audio backend. The state is read when the layer is made, and a toggle then
// changes the key, the music volume, the button's picture and its particle together. Music follows
// that switch, while effects go straight to the engine. Times are counted in frames of 1/30 s, and
// start() has already used one of them.
class SoundLayer : public loadAd {
 public:
  static gd::RefPtr<SoundLayer> create() { return gd::make<SoundLayer>(); }
};

// Serves as the button's place, the point tapped and the expected position of the particle, so the
// three stay in step.
const gd::Vec2 kButton{62, 590};

class MusicTest : public SceneTest {
 protected:
  // A scene layer made while "soundState" holds `soundOn`, running, with its sound button.
  void start(bool soundOn) {
    // Must come before the layer is made: the tests with sound off expect a silent volume and the
    // "off" picture without any toggle.
    keys::set(keys::kSoundState, soundOn);
    layer = SoundLayer::create();
    layer->addSoundButton(kButton.x, kButton.y, layer.get());
    runLayer(layer.get());
    frames(1);
  }
  std::string picture() const {
    // An image that is not a sprite gives an empty name, so the comparison fails with a readable
    // message instead of a crash.
    auto* normal = dynamic_cast<gd::Sprite*>(layer->soundItem()->normalImage());
    return normal ? normal->fileName() : "";
  }
  gd::RefPtr<SoundLayer> layer;
};

TEST_F(MusicTest, TwoTapsOnTheButtonSwitchSoundOffAndOnAgain) {
  start(true);
  ASSERT_NE(layer->soundItem(), nullptr);
  EXPECT_EQ(picture(), "soundOn.png");

  tap(kButton);
  EXPECT_FALSE(keys::get(keys::kSoundState));
  EXPECT_FALSE(layer->isSoundOn());
  EXPECT_FLOAT_EQ(gd::AudioEngine::shared().musicVolume(), 0.0f);
  EXPECT_EQ(picture(), "soundOff.png");
  EXPECT_EQ(layer->soundItem()->name(), "soundOff");
  EXPECT_FALSE(layer->soundParticle()->isActive());

  tap(kButton);
  EXPECT_TRUE(keys::get(keys::kSoundState));
  EXPECT_FLOAT_EQ(gd::AudioEngine::shared().musicVolume(), 1.0f);
  EXPECT_EQ(picture(), "soundOn.png");
  // The pressed picture has to change along with the normal one, or a held button would show the
  // old state.
  EXPECT_EQ(dynamic_cast<gd::Sprite*>(layer->soundItem()->selectedImage())->fileName(), "soundOn.png");
  EXPECT_TRUE(layer->soundParticle()->isActive());

  // The pulse: down to 0.8 and back to 1.0 in 0.4 s (the tap already ran one frame).
  advance(0.2 - 1.0 / 30);
  // The tap's frame and the advance above add up to 0.2 s, the turning point of the pulse.
  EXPECT_NEAR(layer->soundItem()->scale(), 0.8f, 1e-3);
  advance(0.2);
  EXPECT_NEAR(layer->soundItem()->scale(), 1.0f, 1e-3);
}

TEST_F(MusicTest, WithSoundOffMusicStaysSilentWhileEffectsPlayAtFullGain) {
  start(false);
  EXPECT_FLOAT_EQ(gd::AudioEngine::shared().musicVolume(), 0.0f);
  layer->playbackGroundMusic("sounds/selection.mp3");
  // With sound off the request does not reach the backend at all. That differs from switching off
  // during a track, which only mutes it.
  EXPECT_TRUE(audio().records(gd::AudioCall::PlayMusic).empty());
  EXPECT_FALSE(layer->isBackGroundMusicPlaying());

  const unsigned id = layer->playEffect("sounds/popUp.mp3", false);
  auto plays = audio().records(gd::AudioCall::PlayEffect);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].file, "sounds/popUp.mp3");
  EXPECT_EQ(plays[0].id, id);
  // The gain is 1 although the music volume is 0, so the switch does not touch effects.
  EXPECT_FLOAT_EQ(plays[0].gain, 1.0f);
  EXPECT_FLOAT_EQ(plays[0].pitch, 1.0f);
  EXPECT_FLOAT_EQ(plays[0].pan, 0.0f);
  EXPECT_FALSE(plays[0].loop);
}

TEST_F(MusicTest, WithSoundOnMusicLoopsAndSwitchingOffOnlyMutesIt) {
  start(true);
  layer->playbackGroundMusic("sounds/selection.mp3");
  auto plays = audio().records(gd::AudioCall::PlayMusic);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_TRUE(plays[0].loop);
  layer->toggleSound();
  EXPECT_TRUE(layer->isBackGroundMusicPlaying());
  EXPECT_FLOAT_EQ(audio().musicVolume(), 0.0f);
  layer->toggleSound();  // on again: volume back, no new track
  EXPECT_FLOAT_EQ(audio().musicVolume(), 1.0f);
  // Still one record: the second toggle brought back the volume of the running track and did not
  // start it again.
  EXPECT_EQ(audio().records(gd::AudioCall::PlayMusic).size(), 1u);
  layer->stopbackGroundMusic();
  EXPECT_FALSE(layer->isBackGroundMusicPlaying());
}

TEST_F(MusicTest, AButtonMadeWhileSoundIsOffShowsSoundOffAndStillSparkles) {
  start(false);
  EXPECT_EQ(picture(), "soundOff.png");
  EXPECT_EQ(layer->soundMenu()->localZOrder(), 2);
  gd::ParticleSystem* particle = layer->soundParticle();
  ASSERT_NE(particle, nullptr);
  // One above the menu's order of 2, so the sparkles are drawn over the button.
  EXPECT_EQ(particle->localZOrder(), 3);
  EXPECT_EQ(particle->position(), kButton);
  EXPECT_EQ(particle->fileName(), "particles/tinySound.plist");
  // Gives the emitter time to produce particles, as being active does not yet prove that any
  // exist.
  advance(0.5);
  EXPECT_TRUE(particle->isActive());
  EXPECT_GT(particle->particleCount(), 0u);
}

TEST_F(MusicTest, HideAndShowTheButton) {
  // Without a button they do nothing.
  gd::RefPtr<SoundLayer> bare = SoundLayer::create();
  // This layer was given no button, so both calls must cope with a null menu.
  bare->hideSoundBtn();
  bare->showSoundBtn();
  EXPECT_EQ(bare->soundMenu(), nullptr);

  start(true);
  layer->hideSoundBtn();
  EXPECT_FALSE(layer->soundMenu()->isVisible());
  EXPECT_FALSE(layer->soundMenu()->isEnabled());
  EXPECT_TRUE(layer->soundParticle()->isActive());
  tap(kButton);  // hidden and disabled: the tap does nothing
  EXPECT_TRUE(keys::get(keys::kSoundState));

  layer->showSoundBtn();
  EXPECT_TRUE(layer->soundMenu()->isVisible());
  EXPECT_TRUE(layer->soundMenu()->isEnabled());
  EXPECT_FALSE(layer->soundParticle()->isActive());
}

TEST_F(MusicTest, ADelayedEffectPlaysAfterItsDelayAndDiesWithItsLayer) {
  start(true);
  layer->playEffectWithDelay("sounds/popUp.mp3", 0.5f, layer.get());
  gd::RefPtr<gd::Node> gone = gd::Node::create();
  layer->addChild(gone.get());
  layer->playEffectWithDelay("sounds/completion.mp3", 0.5f, gone.get());
  // The local reference still keeps the node alive, so it is leaving the tree, not being
  // destroyed, that cancels the effect.
  gone->removeFromParent();
  // Stops one frame short of the delay, to show that the effect does not come early.
  advance(0.5 - 1.0 / 30);
  EXPECT_TRUE(audio().effectFiles().empty());
  advance(1.0 / 30);
  EXPECT_EQ(audio().effectFiles(), std::vector<std::string>{"sounds/popUp.mp3"});
  // The clock already stood at 1/30 s when the effect was ordered, because start() ran a frame.
  EXPECT_TRUE(atTime(audio().records(gd::AudioCall::PlayEffect)[0].time, 0.5 + 1.0 / 30));
}

}  // namespace
}  // namespace game_test
