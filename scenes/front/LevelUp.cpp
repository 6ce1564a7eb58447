/*
 * Builds the reward popup from its scene file, runs its timed reward sequence and turns taps on
 * its buttons into scene changes. create() runs init(), which loads the file, collects the nodes
 * and ends with the shuffle in makeReward(). showLevel() then chains the animations, sounds and
 * bursts, and its last step sets touchReady_, the flag onTouchBegan() waits for. A taken button
 * calls the leave handler, drops the popup's listeners and replaces the scene. Nodes missing from
 * the file are logged and kept as null pointers, which the later steps test for.
 */
#include "scenes/front/LevelUp.h"

#include <string>

#include "app/common/SettingsKeys.h"
#include "engine/actions/builders.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/events/event_dispatcher.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/scene_reader.h"
#include "engine/timeline/timeline.h"
#include "scenes/front/GamePlaySceneSelection.h"
#include "scenes/front/LevelTable.h"

namespace {

// Placement of the popup's scene file.
constexpr gd::Vec2 kRootPosition{480, 320};
constexpr gd::Vec2 kRootAnchor{0.5f, 0.5f};
constexpr int kRootZOrder = 15;
constexpr float kRootGlobalZ = 10.0f;

// The reward sequence.
constexpr const char* kIncoming = "inComingReward";
constexpr const char* kIncomingRound = "inComingRewardRound";
constexpr const char* kToyGiven = "ToyRewardGiven";
constexpr float kRoundDelay = 0.5f;
constexpr float kToyDelay = 4.0f;
constexpr float kStarDelay = 0.3333f;
constexpr float kHeart0Delay = 2.0f;
constexpr float kHeart1Delay = 0.15f;
constexpr const char* kStarSound = "sounds/star-particles-2.mp3";
constexpr const char* kCongratulationSound = "sounds/congradulation.mp3";
constexpr const char* kClickSound = "sounds/selection.mp3";
constexpr const char* kMenuMusic = "sounds/bg.mp3";

// Pictures.
constexpr const char* kSmallItemPrefix = "LevelUpReward/Smallitems/";
constexpr const char* kToyPrefix = "LevelUpReward/zoominrewards/";
constexpr const char* kCaptureCaption = "LevelUpReward/text2.png";

constexpr int kFinalLevel = LevelTable::kLastLevel;

// Whether the world point `world` lies in `n`'s bounding box (in its parent's space; the
// authored parents sit at the popup's origin, so this is the popup's space too).
bool hits(const gd::Node* n, gd::Vec2 world) {
  // A missing button counts as not hit, so onTouchBegan() can pass its node pointers here
  // unchecked.
  if (!n) return false;
  const gd::Node* parent = n->parent();
  const gd::Vec2 p = parent ? parent->convertToNodeSpace(world) : world;
  return n->boundingBox().containsPoint(p);
}

gd::Node* lookUp(gd::Node* root, const char* path) {
  gd::Node* n = root->getChildByPath(path);
  if (!n) gd::logWarn("game", std::string(LevelUp::kMenuFile) + " has no node \"" + path + "\"");
  return n;
}

// Finds an emitter and stops it at once, so that it stays quiet until showLevel() restarts it with
// resetSystem(). A node of another type gives null, just like a missing one, but without a
// warning.
gd::ParticleSystem* lookUpParticle(gd::Node* root, const char* name) {
  auto* p = dynamic_cast<gd::ParticleSystem*>(lookUp(root, name));
  if (p) p->stopSystem();
  return p;
}

}  // namespace

gd::RefPtr<LevelUp> LevelUp::create(gd::Menu* menu, gd::Layer* host, int level) {
  gd::RefPtr<LevelUp> popup = gd::make<LevelUp>();
  if (!popup->init(menu, host, level)) return nullptr;
  return popup;
}

// Loads the scene file before anything else: when that fails, init() returns without having
// touched the host's menu or added a listener.
bool LevelUp::init(gd::Menu* menu, gd::Layer* host, int level) {
  host_ = host;
  level_ = level;

  gd::RefPtr<gd::Node> root = gd::SceneReader::createNode(kMenuFile);
  if (!root) return false;
  // root_ is a plain pointer. The local reference keeps the tree alive until addChild() below
  // makes it a child of the popup.
  root_ = root.get();

  listener_ = addTouchListener(this);
  touchReady_ = false;

  if (menu) {
    menu->setEnabled(false);
    menu->setVisible(false);
  }

  root_->setPosition(kRootPosition);
  root_->setAnchorPoint(kRootAnchor);
  root_->setScale(1.0f);
  addChild(root_, kRootZOrder);
  // Above the level's nodes whatever their local order (the exit dialog stays above).
  root_->walk([](gd::Node* n) { n->setGlobalZOrder(kRootGlobalZ); });

  // The timeline is optional. Without it play() does nothing, while the sequence in showLevel()
  // still runs its waits, sounds and bursts and still makes the buttons ready.
  gd::RefPtr<gd::Timeline> timeline = gd::SceneReader::createTimeline(kMenuFile);
  if (timeline) {
    timeline_ = timeline.get();
    root_->runAction(timeline);
  }

  home_ = lookUp(root_, "home");
  next_ = lookUp(root_, "next_btn");
  replay_ = lookUp(root_, "replay");
  capture_ = lookUp(root_, "capture");
  text_ = dynamic_cast<gd::Sprite*>(lookUp(root_, "popup/Text"));
  heart0_ = lookUpParticle(root_, "heart0");
  heart1_ = lookUpParticle(root_, "heart1");
  star_ = lookUpParticle(root_, "star");
  rewardToy_ = dynamic_cast<gd::Sprite*>(lookUp(root_, "RewardToy"));

  for (int i = 0; i < kRewardCount; ++i) {
    used_[size_t(i)] = false;
    pictureIndex_[size_t(i)] = -1;
    const std::string path = "RewardBack/back/Smallitem" + std::to_string(i);
    smallItems_[size_t(i)] = dynamic_cast<gd::Sprite*>(lookUp(root_, path.c_str()));
  }
  // Has to follow the loop above, because it puts the pictures on the nodes found there.
  makeReward();
  return true;
}

void LevelUp::play(const char* animation) {
  if (timeline_) timeline_->play(animation, false);
}

void LevelUp::showLevel() {
  play(kIncoming);
  // The waits add up: the round starts at 0.5 s, the toy at 4.5 s, the stars at 4.8333 s, the
  // first hearts at 6.8333 s and the last step comes at 6.9833 s. kReadyTime in the header repeats
  // these numbers, so change both together.
  runAction(gd::seq(gd::wait(kRoundDelay), gd::call([this] { play(kIncomingRound); }), gd::wait(kToyDelay),
                    gd::call([this] { play(kToyGiven); }), gd::wait(kStarDelay), gd::call([this] {
                      if (star_) star_->resetSystem();
                      playEffect(kStarSound, false);
                    }),
                    gd::wait(kHeart0Delay), gd::call([this] {
                      if (heart0_) heart0_->resetSystem();
                    }),
                    gd::wait(kHeart1Delay), gd::call([this] {
                      playEffect(kCongratulationSound, false);
                      if (heart1_) heart1_->resetSystem();
                      touchReady_ = true;
                    })));
}

// Draws at random until it meets a free number. With 0 to 6 taken, a draw of 3 is thrown away and
// the loop goes on until 7 comes up.
int LevelUp::makeIndex() {
  for (;;) {
    const int r = gd::Random::shared().range(0, kRewardCount - 1);
    if (!used_[size_t(r)]) {
      used_[size_t(r)] = true;
      return r;
    }
    // Reached only after drawing a taken number. Without this check the loop would never end once
    // all the flags are set.
    bool allTaken = true;
    for (bool u : used_) allTaken = allTaken && u;
    if (allTaken) return -1;
  }
}

void LevelUp::makeReward() {
  // A fresh shuffle each time: with the flags of an earlier one still set, every draw would
  // come back -1 and name a picture that does not exist.
  used_.fill(false);
  // Eight draws against eight cleared flags, so -1 cannot come up here. Pictures are numbered from
  // 1: index 0 names "1.png" and index 7 names "8.png". The index is stored even when the node is
  // missing, since the toy needs that of slot 0.
  for (int i = 0; i < kRewardCount; ++i) {
    const int index = makeIndex();
    pictureIndex_[size_t(i)] = index;
    if (gd::Sprite* item = smallItems_[size_t(i)]) {
      changeTexture(item, kSmallItemPrefix + std::to_string(index + 1) + ".png");
    }
  }
  // The toy shows the same number as slot 0: an index of 4 there gives "5.png" from both folders.
  if (rewardToy_) changeTexture(rewardToy_, kToyPrefix + std::to_string(pictureIndex_[0] + 1) + ".png");
}

void LevelUp::runSceneNumber(unsigned n) {
  // The unsigned comparison comes first, so that a huge value is turned away before the cast to
  // int. For example, -1 passed as unsigned is 4294967295, well above 10. isLevel() then rejects
  // 0.
  if (n > unsigned(LevelTable::kLastLevel) || !LevelTable::isLevel(int(n))) return;
  runScene(LevelTable::createLevelScene(int(n)));
}

gd::Node* LevelUp::returncapture() {
  if (next_) next_->setVisible(false);
  if (text_) changeTexture(text_, kCaptureCaption);
  if (capture_) capture_->setVisible(true);
  return capture_;
}

void LevelUp::restartMenuMusicAfterFinalLevel() {
  // The popup's own level is the fallback when no number is stored.
  const int stored = gd::SettingsStore::shared().getInt(keys::kHandPointerPosition.name, level_);
  if (stored != kFinalLevel) return;
  stopbackGroundMusic();
  playbackGroundMusic(kMenuMusic);
}

bool LevelUp::onTouchBegan(gd::Touch* touch, gd::Event* event) {
  if (!touchReady_) return false;
  const gd::Vec2 world = touch->getLocation();
  // Past the last level there is nowhere to go: next is no button then, and the popup keeps
  // answering instead of dropping its listener for nothing.
  const bool toHome = hits(home_, world);
  const bool toReplay = !toHome && hits(replay_, world);
  // The tests run in the order home, replay, next, so overlapping boxes still give one button.
  // hits() is false for a null next_, which protects the isVisible() call after it. On level 10
  // the following number, 11, is no level.
  const bool toNext =
      !toHome && !toReplay && hits(next_, world) && next_->isVisible() && LevelTable::isLevel(level_ + 1);
  if ((toHome || toReplay || toNext) && onLeave_) {
    // The handler is moved out and the member cleared before the call, so it runs at most once,
    // even if it leads back here or sets a new handler.
    std::function<void()> leave = std::move(onLeave_);
    onLeave_ = nullptr;
    leave();
  }
  playEffect(kClickSound, false);

  gd::EventDispatcher& dispatcher = gd::EventDispatcher::shared();
  if (toHome) {
    // Removed before the scene change starts, so that a second tap during the fade cannot start
    // another one.
    dispatcher.removeListenersForNode(this);
    // Must come before the music check, which reads this key back. On this path the check
    // therefore sees the popup's own level.
    keys::set(keys::kHandPointerPosition, level_);
    restartMenuMusicAfterFinalLevel();
    runScene(GamePlaySceneSelection::createScene());
  } else if (toReplay) {
    restartMenuMusicAfterFinalLevel();
    dispatcher.removeListenersForNode(this);
    runSceneNumber(unsigned(level_));
  } else if (toNext) {
    dispatcher.removeListenersForNode(this);
    runSceneNumber(unsigned(level_ + 1));
  }
  return false;
}
