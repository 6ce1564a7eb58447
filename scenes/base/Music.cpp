/*
 * Gives a scene its music, its effects and a tappable sound button, all through the one shared
 * audio player. The on/off switch is loaded from the settings store at construction and written
 * back on each toggle, so a later object starts in the state last stored. A tap passes through the
 * item's callback to the toggle, which updates store, member, volume and button together. The
 * button's parts are held weakly, so the code checks them for null before use.
 */
#include "scenes/base/Music.h"

#include "app/common/SettingsKeys.h"
#include "engine/actions/builders.h"
#include "engine/audio/audio_engine.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/menu.h"

namespace {

constexpr const char* kSoundOnPicture = "soundOn.png";
constexpr const char* kSoundOffPicture = "soundOff.png";
constexpr const char* kSoundParticleFile = "particles/tinySound.plist";
constexpr const char* kSoundMenuName = "soundMenu";
constexpr const char* kSoundParticleName = "tinySound";
constexpr int kSoundMenuZ = 2;
constexpr int kSoundParticleZ = 3;
// The pulse of the button when it is tapped: scale to 0.8 and back, 0.2 s each way.
constexpr float kPulseScale = 0.8f;
constexpr float kPulseTime = 0.2f;

gd::AudioEngine& audio() { return gd::AudioEngine::shared(); }

// The item's name follows its picture ("soundOn" / "soundOff"), as scripts address it.
std::string pictureName(const char* file) {
  // "soundOn.png" has its dot at index 7, so the first 7 characters, "soundOn", remain. Without a
  // dot, rfind gives npos and the whole name is kept.
  std::string n = file;
  return n.substr(0, n.rfind('.'));
}

}  // namespace

Music::Music() {
  soundOn_ = keys::get(keys::kSoundState);
  effectOn_ = keys::get(keys::kEffectState);
  // Volume belongs to the shared player, so constructing an object replaces whatever level was set
  // before.
  audio().setMusicVolume(soundOn_ ? 1.0f : 0.0f);
}

Music::~Music() = default;

void Music::playbackGroundMusic(const std::string& file) {
  // A file skipped here is not remembered: toggling sound on later raises the volume but starts
  // nothing.
  if (soundOn_) audio().playMusic(file, true);
}

void Music::stopbackGroundMusic() {
  if (soundOn_) audio().stopMusic();
}

// Leaves the switch and the stored setting alone; the next toggle overwrites this level with 0 or
// 1.
void Music::setbackGroundMusicVolume(float v) { audio().setMusicVolume(v); }

bool Music::isBackGroundMusicPlaying() { return audio().isMusicPlaying(); }

unsigned int Music::playEffect(const std::string& file, bool loop) {
  return audio().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void Music::pauseEffect(unsigned int id) { audio().pauseEffect(id); }
void Music::resumeEffect(unsigned int id) { audio().resumeEffect(id); }
void Music::stopEffect(unsigned int id) { audio().stopEffect(id); }
void Music::stopAllEffect() { audio().stopAllEffects(); }

// The lambda copies `file`, because the caller's string may be gone when the delay ends.
void Music::playEffectWithDelay(const std::string& file, float delay, gd::Node* layer) {
  if (!layer) return;
  // The call needs nothing of this object, so it stays safe whatever outlives what.
  layer->runAction(
      gd::seq(gd::wait(delay), gd::call([file] { audio().playEffect(file, false, 1.0f, 0.0f, 1.0f); })));
}

void Music::addSoundButton(gd::Vec2 pos, gd::Node* layer) {
  if (!layer) return;
  const char* picture = soundOn_ ? kSoundOnPicture : kSoundOffPicture;
  gd::RefPtr<gd::MenuItemImage> item = gd::MenuItemImage::create(
      picture, picture, [this](gd::MenuItem* sender) { menuSoundCallback(sender); });
  if (!item) return;  // the picture is missing (logged by the menu)
  item->setPosition(pos);

  gd::RefPtr<gd::Menu> menu = gd::Menu::create({item.get()});
  // With the menu at the origin, the item's `pos` matches the particle's, which is a direct child
  // of the layer.
  menu->setPosition(0, 0);
  menu->setName(kSoundMenuName);

  // Emits from the start, whatever the sound state.
  gd::RefPtr<gd::ParticleSystem> particle = gd::ParticleSystem::create(kSoundParticleFile);
  particle->setPosition(pos);
  particle->setName(kSoundParticleName);

  layer->addChild(particle.get(), kSoundParticleZ);
  layer->addChild(menu.get(), kSoundMenuZ);
  // The local strong references end with this method; from then on the layer's children keep the
  // parts alive.
  soundItem_ = item.get();
  soundMenu_ = menu.get();
  soundParticle_ = particle.get();
}

void Music::addSoundButton(float x, float y, gd::Node* layer) { addSoundButton(gd::Vec2{x, y}, layer); }

void Music::toggleSound() {
  // Both may be null: the switch works without a button.
  gd::MenuItemImage* item = soundItem_.get();
  gd::ParticleSystem* particle = soundParticle_.get();
  if (item) {
    item->runAction(gd::seq(gd::easeCubicInOut(gd::scaleTo(kPulseTime, kPulseScale)),
                            gd::easeCubicInOut(gd::scaleTo(kPulseTime, 1.0f))));
  }
  const char* picture;
  if (soundOn_) {
    keys::set(keys::kSoundState, false);
    soundOn_ = false;
    audio().setMusicVolume(0.0f);
    picture = kSoundOffPicture;
    if (particle) particle->stopSystem();
  } else {
    if (particle) particle->resetSystem();
    keys::set(keys::kSoundState, true);
    soundOn_ = true;
    audio().setMusicVolume(1.0f);
    picture = kSoundOnPicture;
  }
  if (item) {
    item->setNormalImageFile(picture);
    item->setSelectedImageFile(picture);
    item->setName(pictureName(picture));
  }
}

void Music::menuSoundCallback(gd::MenuItem* sender) {
  // The null check matters: once the item is gone, a null sender would compare equal to it.
  if (sender && sender == soundItem_.get()) toggleSound();
}

void Music::hideSoundBtn() {
  gd::Menu* menu = soundMenu_.get();
  if (!menu) return;
  menu->setVisible(false);
  menu->setEnabled(false);
  if (gd::ParticleSystem* particle = soundParticle_.get()) particle->resetSystem();
}

void Music::showSoundBtn() {
  gd::Menu* menu = soundMenu_.get();
  if (!menu) return;
  // The picture needs no refresh, since toggleSound updates the item even while it is hidden.
  menu->setVisible(true);
  menu->setEnabled(true);
  if (gd::ParticleSystem* particle = soundParticle_.get()) particle->stopSystem();
}
