#pragma once
// Music: the sound class mixed into every scene. It wraps the engine's one audio player
// (shared by every Music object, so a volume set by one applies to all) and owns the
// on-screen sound button.
//
// The sound switch governs the background music only, and only through its volume: sound
// off sets the music volume to 0, sound on to 1. Effects always play at full gain.
// Main thread only.

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace gd {
class MenuItem;
class MenuItemImage;
class Menu;
class Node;
class ParticleSystem;
}  // namespace gd

class Music {
 public:
  /// Reads "soundState" and "effectState" and sets the music volume to 1.0 when sound is on,
  /// else 0.0.
  Music();
  ~Music();
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;

  /// Starts `file` as looping background music when sound is on; does nothing when it is off.
  void playbackGroundMusic(const std::string& file);
  /// Stops the background music (its data stays loaded) when sound is on; nothing otherwise.
  void stopbackGroundMusic();
  /// 0.0 .. 1.0.
  void setbackGroundMusicVolume(float v);
  bool isBackGroundMusicPlaying();

  /// Plays an effect at pitch 1, pan 0, gain 1, whatever the sound switch; returns its id.
  unsigned int playEffect(const std::string& file, bool loop);
  void pauseEffect(unsigned int id);
  void resumeEffect(unsigned int id);
  void stopEffect(unsigned int id);
  /// Stops every playing effect (scenes call it before a button sound).
  void stopAllEffect();
  /// `layer` runs: wait `delay` seconds, then play `file` once. The timer dies with `layer`.
  void playEffectWithDelay(const std::string& file, float delay, gd::Node* layer);

  /// Creates the sound button at `pos` (design points, in `layer`'s space): the item showing
  /// "soundOn.png" or "soundOff.png" in a one-item menu at z-order 2, and the emitting
  /// particle "particles/tinySound.plist" at z-order 3. Call once per object; `layer` must
  /// not outlive this object (the item calls back into it).
  void addSoundButton(gd::Vec2 pos, gd::Node* layer);
  void addSoundButton(float x, float y, gd::Node* layer);
  /// Switches sound off or on: writes "soundState", sets the music volume, swaps the
  /// button's picture, stops or restarts the particle and pulses the button.
  void toggleSound();
  /// The sound item's callback: toggles sound when `sender` is the sound item.
  void menuSoundCallback(gd::MenuItem* sender);
  /// Hide and disable / show and enable the sound menu (nothing without one). Hiding
  /// restarts the sound particle; showing stops it.
  void hideSoundBtn();
  void showSoundBtn();

  bool isSoundOn() const { return soundOn_; }
  /// The button's parts; null before addSoundButton (or once the layer dropped them).
  gd::MenuItemImage* soundItem() const { return soundItem_.get(); }
  gd::Menu* soundMenu() const { return soundMenu_.get(); }
  gd::ParticleSystem* soundParticle() const { return soundParticle_.get(); }

 protected:
  bool soundOn_ = false;
  // Copied from "effectState"; nothing depends on it.
  bool effectOn_ = false;
  // Owned by the layer given to addSoundButton; empty before.
  gd::WeakRef<gd::MenuItemImage> soundItem_;
  gd::WeakRef<gd::Menu> soundMenu_;
  gd::WeakRef<gd::ParticleSystem> soundParticle_;
};
