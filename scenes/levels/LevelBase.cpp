#include "scenes/levels/LevelBase.h"

#include <functional>
#include <string>

#include "app/SettingsKeys.h"
#include "engine/actions/builders.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics_contact_listener.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/director.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/node_lookup.h"
#include "engine/timeline/scene_reader.h"
#include "engine/timeline/timeline.h"
#include "promo/exitMenu.h"
#include "scenes/front/GamePlaySceneSelection.h"
#include "scenes/front/LevelTable.h"
#include "scenes/front/LevelUp.h"

namespace {

// Names of what the skeleton makes, as scripts address them.
constexpr const char* kEdgeName = "edgeBox";
constexpr const char* kBurstName = "explosion";
constexpr const char* kTrailName = "tinyExp";
constexpr const char* kHandName = "hand-XS";
constexpr const char* kBlackName = "black";
constexpr const char* kHomeSpriteName = "home";
constexpr const char* kNextSpriteName = "next_btn";

bool contains(gd::Node* n, gd::Vec2 p) { return n && n->boundingBox().containsPoint(p); }

}  // namespace

LevelBase::LevelBase(const LevelValues& values) : values_(values) {}

LevelBase::~LevelBase() = default;

// --- set-up -------------------------------------------------------------------------------

bool LevelBase::init(gd::PhysicsWorld* world) {
  // 1. The previous level's pictures go.
  gd::TextureCache::shared().removeAllTextures();
  // 2. Flags and counters: a new level starts with none set (members are constructed so);
  //    the steps are listed again by the level's set-up.
  steps_.clear();
  rubSoundPlaying_ = false;

  gd::EventDispatcher& dispatcher = gd::EventDispatcher::shared();
  if (values_.physicsWorld) {
    if (!world) {
      gd::logError("game", std::string(values_.className) + ": set up without a physics world");
      return false;
    }
    // 3. The world and its edge box.
    setPhyWorld(world);
    // 4. Contacts (inert), accelerometer (inert), touches.
    gd::RefPtr<gd::PhysicsContactListener> contacts = gd::PhysicsContactListener::create();
    contacts->onContactBegin = [this](gd::PhysicsContact& c) { return onContactBegin(c); };
    contacts->onContactPreSolve = [this](gd::PhysicsContact& c) { return onContactPreSolve(c); };
    contacts->onContactPostSolve = [this](gd::PhysicsContact& c) { onContactPostSolve(c); };
    world->addContactListener(contacts, this);
  }
  dispatcher.setAccelerometerEnabled(true);
  dispatcher.addEventListenerWithSceneGraphPriority(
      gd::EventListenerAcceleration::create(
          [this](const gd::Acceleration& a, gd::Event* e) { onAcceleration(a, e); }),
      this);
  touchListener_ = gd::EventListenerTouchOneByOne::create();
  touchListener_->setSwallowTouches(true);
  touchListener_->onTouchBegan = [this](gd::Touch* t, gd::Event* e) { return onTouchBegan(t, e); };
  touchListener_->onTouchMoved = [this](gd::Touch* t, gd::Event* e) { onTouchMoved(t, e); };
  touchListener_->onTouchEnded = [this](gd::Touch* t, gd::Event* e) { onTouchEnded(t, e); };
  touchListener_->onTouchCancelled = [this](gd::Touch* t, gd::Event* e) { onTouchCancelled(t, e); };
  dispatcher.addEventListenerWithSceneGraphPriority(touchListener_, this);

  if (values_.physicsWorld) {
    // 5. Music and the sound button.
    playbackGroundMusic(kMusic);
    addSoundButton(values_.soundButton, this);
  } else {
    // The plain levels show the ad loading screen and the band at set-up.
    for (EntryPart part : values_.entryOrder) {
      if (part != EntryPart::Root) addEntryPart(part);
    }
  }

  // 6. The burst and (physics-world variant) the touch trail.
  burst_ = gd::ParticleSystem::create(kBurstFile);
  burst_->setName(kBurstName);
  if (values_.physicsWorld) {
    trail_ = gd::ParticleSystem::create(kTrailFile);
    trail_->setName(kTrailName);
    trail_->setPositionType(gd::ParticlePositionType::Free);
  }

  // 7. The scene file, home and next, the level's own nodes, the timelines.
  root_ = gd::SceneReader::createNode(values_.sceneFile);
  if (!root_) {
    gd::logError("game", std::string(values_.className) + ": cannot load " + values_.sceneFile);
    return false;
  }
  if (values_.physicsWorld) {
    next_ = lookUp(kNextName);
    home_ = lookUp(kHomeName);
    if (values_.picture) camera_ = lookUp(kCameraName);
  } else {
    gd::RefPtr<gd::Sprite> home = gd::Sprite::create(kHomePicture);
    gd::RefPtr<gd::Sprite> next = gd::Sprite::create(kNextPicture);
    if (home) {
      home->setName(kHomeSpriteName);
      home->setPosition(values_.homeButton);
      addChild(home.get(), kPlainButtonZ);
      home_ = home.get();
    }
    if (next && values_.nextLevel) {
      next->setName(kNextSpriteName);
      next->setPosition(values_.nextButton);
      addChild(next.get(), kPlainButtonZ);
      next_ = next.get();
    }
  }
  timeline_ = gd::SceneReader::createTimeline(values_.sceneFile);
  for (int i = 0; i < values_.characterCount(); ++i) {
    characterTimelines_.push_back(gd::SceneReader::createTimeline(values_.characterFiles[size_t(i)]));
  }
  if (!setUpLevel()) {
    gd::logError("game", std::string(values_.className) + ": set-up failed");
    return false;
  }
  if (!values_.timelinesAtEntry) runTimelines();

  // 8. The hand pointer.
  hand_ = gd::Sprite::create(kHandPointerPicture);
  if (hand_) hand_->setName(kHandName);
  return true;
}

void LevelBase::setPhyWorld(gd::PhysicsWorld* world) {
  world_ = world;
  if (!world) return;
  const gd::Size visible = gd::Director::shared().visibleSize();
  const gd::Vec2 origin = gd::Director::shared().visibleOrigin();
  gd::RefPtr<gd::Node> edge = gd::Node::create();
  edge->setName(kEdgeName);
  edge->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
  edgeBody_ = world->addEdgeBox(edge.get(), visible, gd::PhysicsMaterial{}, kEdgeBorder);
  addChild(edge.get());
}

gd::Node* LevelBase::characterNode(int i) {
  gd::logWarn("game", std::string(values_.className) + ": no node for the character timeline " +
                          values_.characterFiles[size_t(i)]);
  return nullptr;
}

gd::Timeline* LevelBase::characterTimeline(int i) const {
  return i >= 0 && i < int(characterTimelines_.size()) ? characterTimelines_[size_t(i)].get() : nullptr;
}

void LevelBase::runTimelines() {
  for (int i = 0; i < int(characterTimelines_.size()); ++i) {
    gd::Node* n = characterNode(i);
    if (n && characterTimelines_[size_t(i)]) n->runAction(characterTimelines_[size_t(i)]);
  }
  if (timeline_) root_->runAction(timeline_);
}

gd::Node* LevelBase::lookUp(std::string_view name) {
  gd::Node* n = gd::findNodeByPath(root_.get(), name);
  if (!n) gd::logWarn("game", std::string(values_.sceneFile) + ": no node '" + std::string(name) + "'");
  return n;
}

// --- entry and intro ----------------------------------------------------------------------

void LevelBase::addBlackStrip() {
  gd::RefPtr<gd::Sprite> black = gd::Sprite::create(kBlackPicture);
  if (!black) return;  // logged by the sprite
  black->setName(kBlackName);
  black->setAnchorPoint({0, 0});
  black->setScale(kBlackScale.x, kBlackScale.y);
  black->setPosition(kBlackPosition);
  addChild(black.get(), kBlackZ);
}

void LevelBase::addEntryPart(EntryPart part) {
  switch (part) {
    case EntryPart::AdScreen:
      loadInterAd(this, nullptr);
      break;
    case EntryPart::BlackStrip:
      addBlackStrip();
      break;
    case EntryPart::Root:
      addChild(root_.get(), kRootZ);
      break;
  }
}

void LevelBase::onEnter() {
  if (entered_) {
    loadAd::onEnter();
    return;
  }
  entered_ = true;
  if (values_.physicsWorld) {
    for (EntryPart part : values_.entryOrder) addEntryPart(part);
  } else {
    addEntryPart(EntryPart::Root);
    addSoundButton(values_.soundButton, this);
  }

  burst_->setPosition(kParticleHome);
  addChild(burst_.get(), kBurstZ);
  burst_->stopSystem();
  if (trail_) {
    trail_->setPosition(kParticleHome);
    addChild(trail_.get(), kTrailZ);
    trail_->stopSystem();
  }

  if (values_.timelinesAtEntry) runTimelines();
  enterLevel();

  if (hand_) {
    shakeNodeEase(hand_.get(), kHandBob.x, kHandBob.y, kHandBobTime);
    hand_->setVisible(false);
    addChild(hand_.get(), kHandZ);
  }

  gd::RefPtr<exitMenu> dialog = exitMenu::createExitMenu(nullptr, this);
  if (dialog) {
    dialog->setGlobalZOrder(kExitGlobalZ);
    addChild(dialog.get(), kExitZ);
    exit_ = dialog.get();
  } else {
    gd::logWarn("game", std::string(values_.className) + ": no exit dialog; the back key does nothing here");
  }

  loadAd::onEnter();
}

void LevelBase::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  if (introStarted_) return;
  introStarted_ = true;
  stopAllEffect();
  gd::RefPtr<gd::ActionInterval> intro = introSequence();
  runSequence(intro ? gd::RefPtr<gd::ActionInterval>(gd::seq(gd::wait(kIntroWait), intro))
                    : gd::RefPtr<gd::ActionInterval>(gd::wait(kIntroWait)));
}

// --- touches --------------------------------------------------------------------------------

bool LevelBase::onTouchBegan(gd::Touch* touch, gd::Event*) {
  if (!isSceneTouchEnable()) return false;
  const gd::Vec2 p = convertToNodeSpace(touch->getLocation());
  if (values_.physicsWorld) {
    // Home and next do not end the handler: the trail and the steps still see the point.
    if (contains(home_, p)) goHome();
    if (contains(next_, p)) goNext();
    trail_->setPosition(p);
    trail_->resetSystem();
  } else {
    if (contains(home_, p)) {
      goHome();
      return false;
    }
    if (contains(next_, p)) {
      goNext();
      return false;
    }
  }
  touchBeganLevel(p);
  return true;
}

void LevelBase::onTouchMoved(gd::Touch* touch, gd::Event*) {
  const gd::Vec2 p = convertToNodeSpace(touch->getLocation());
  if (trail_) trail_->setPosition(p);
  touchMovedLevel(p);
}

void LevelBase::onTouchEnded(gd::Touch* touch, gd::Event*) {
  const gd::Vec2 p = convertToNodeSpace(touch->getLocation());
  if (trail_) trail_->stopSystem();
  touchEndedLevel(p);
}

void LevelBase::touchBeganLevel(gd::Vec2 p) {
  for (const LevelStep& s : steps_) {
    if (!s.hits(p)) continue;
    runStep(s);
    if (s.endsHandler_) return;
  }
}

// --- steps ----------------------------------------------------------------------------------

void LevelBase::addStep(LevelStep step) { steps_.push_back(std::move(step)); }

const LevelStep* LevelBase::step(std::string_view name) const {
  for (const LevelStep& s : steps_) {
    if (s.name() == name) return &s;
  }
  return nullptr;
}

void LevelBase::runStep(const LevelStep& s) {
  if (!s.keepFlag_) *s.flag_ = false;
  if (s.silenceFirst_) stopAllEffect();
  if (s.click_) playEffect(s.click_, false);
  if (s.stopTimeline_) stopAt(s.stopTimeline_, s.stopFrame_);
  if (s.playTimeline_) play(s.playTimeline_, s.animation_, false);
  if (s.also_) s.also_();
  if (s.then_) runSequence(s.then_());
}

void LevelBase::runSequence(const gd::RefPtr<gd::ActionInterval>& sequence) {
  if (sequence) runAction(sequence);
}

void LevelBase::play(gd::Timeline* t, const char* animation, bool loop) {
  if (t) t->play(animation, loop);
}

void LevelBase::stopAt(gd::Timeline* t, int frame) {
  if (t) t->gotoFrameAndPause(frame);
}

void LevelBase::playOpeningSpeech() {
  if (values_.openingSpeech) playEffect(values_.openingSpeech, false);
}

void LevelBase::success() {
  burst_->resetSystem();
  playEffect(kCompletionSound, false);
}

void LevelBase::showHandPointer(gd::Vec2 p) {
  if (!hand_) return;
  hand_->setPosition(p);
  hand_->setVisible(true);
}

void LevelBase::hideHandPointer() {
  if (hand_) hand_->setVisible(false);
}

void LevelBase::startRubSound(const char* file) {
  if (rubSoundPlaying_) return;
  rubSoundPlaying_ = true;
  playEffect(file, true);
}

void LevelBase::stopRubSound() {
  stopAllEffect();
  rubSoundPlaying_ = false;
}

void LevelBase::levelComplete() {
  levelUp_ = LevelUp::createLevelUp(nullptr, this, values_.number);
  if (levelUp_) {
    addChild(levelUp_.get(), kPopupZ);
    levelUp_->showLevel();
  } else {
    gd::logError("game", std::string(values_.className) + ": the level-up popup could not be made");
  }
  if (next_) next_->setScale(0);
  if (home_) home_->setScale(0);
}

// --- leaving ----------------------------------------------------------------------------------

void LevelBase::goHome() {
  leave(
      values_.handPointerValue(), [](int) { return GamePlaySceneSelection::createScene(); }, 0);
}

void LevelBase::goNext() {
  if (!values_.nextLevel) return;
  leave(
      -1, [](int n) { return LevelTable::createLevelScene(n); }, values_.nextLevel);
}

void LevelBase::leave(int handPointer, gd::RefPtr<gd::Scene> (*make)(int), int arg) {
  // Home and next on one touch (overlapping boxes) or a second touch during the fade:
  // the first one leaves.
  if (leaving_) return;
  if (values_.physicsWorld) disableSceneTouch();
  stopAllActions();
  stopAllEffect();
  if (handPointer >= 0) keys::set(keys::kHandPointerPosition, handPointer);
  playEffect(kSelectionSound, false);
  // The new scene is made before the old one's listeners go, so a scene that cannot be made
  // leaves this level working (and its listeners in place) instead of dead on the screen.
  gd::RefPtr<gd::Scene> next = make(arg);
  if (!next) {
    gd::logError("game", std::string(values_.className) + ": the next scene could not be made; staying");
    enableSceneTouch();
    return;
  }
  leaving_ = true;
  // Every listener of this scene (level, exit dialog, popup): no touch reaches the old
  // level during the fade. The new scene's listeners stay.
  gd::Node* top = scene() ? static_cast<gd::Node*>(scene()) : static_cast<gd::Node*>(this);
  gd::EventDispatcher::shared().removeListenersForNode(top, true);
  if (values_.physicsWorld) {
    runWithInterScene(next);
  } else {
    runScene(next);
  }
}
