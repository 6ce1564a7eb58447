/*
 * Builds a level from its row of values, then routes touches to steps, dragged tools and the ways
 * out. init() makes the parts, onEnter() puts the particle systems and hand pointer on the layer,
 * and onEnterTransitionDidFinish() queues the intro. A touch passes the gate, home and next, then
 * the level's camera and step tests; once claimed, its moves and release reach the tools in
 * heldTools_. Two flags shut things down: complete_ keeps further touches from the steps, and
 * leaving_ turns later attempts to leave or complete into no-ops. Step and intro sequences run on
 * the layer itself, so stopping the layer's actions ends them.
 */
#include "scenes/levels/LevelBase.h"

#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "app/common/SettingsKeys.h"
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
#include "engine/timeline/scene_document.h"
#include "engine/timeline/scene_reader.h"
#include "engine/timeline/timeline.h"
#include "promo/exitMenu.h"
#include "scenes/front/Capture.h"
#include "scenes/front/GamePlaySceneSelection.h"
#include "scenes/front/LevelUp.h"
#include "scenes/front/LevelTable.h"

namespace {

// Names of what the skeleton makes, as scripts address them.
constexpr const char* kEdgeName = "edgeBox";
constexpr const char* kBurstName = "explosion";
constexpr const char* kTrailName = "tinyExp";
constexpr const char* kHandName = "hand-XS";
constexpr const char* kBlackName = "black";
constexpr const char* kHomeSpriteName = "home";
constexpr const char* kNextSpriteName = "next_btn";
constexpr const char* kCaptureSpriteName = "capture";
constexpr const char* kFrameName = "frame";

// The ad loading screen's pictures (scenes/base/loadAd.cpp makes them at set-up or entry).
constexpr const char* kAdScreenPictures[] = {"Adloading/bg.png", "Adloading/strip.png", "Adloading/bar.png"};

// Stops the actions of `n` and of every node under it (step sequences on tool nodes,
// timelines); null does nothing.
void stopActionsUnder(gd::Node* n) {
  if (!n) return;
  n->stopAllActions();
  for (const gd::RefPtr<gd::Node>& child : n->children()) stopActionsUnder(child.get());
}

}  // namespace

// Only a reference to the row is kept, so the row must outlive the level.
LevelBase::LevelBase(const LevelValues& values) : values_(values) {}

// Defined here rather than in the header, which merely forward-declares types such as gd::Sprite
// and gd::Timeline that the RefPtr members hold.
LevelBase::~LevelBase() = default;

// --- set-up -------------------------------------------------------------------------------

bool LevelBase::init(gd::PhysicsWorld* world) {
  // 1. The previous level's pictures go. This level's begin decoding on the worker threads
  //    while the set-up goes on; each sprite takes its picture when it is made.
  gd::TextureCache::shared().removeAllTextures();
  // Read before anything else because its picture list feeds the prefetch; the same document later
  // yields the root and the scene timelines. A failed load is acted on only in step 7, where root_
  // stays null.
  const std::optional<gd::SceneDocument> sceneFile = gd::SceneDocument::load(values_.sceneFile);
  gd::TextureCache::shared().prefetch(setUpPictures(sceneFile ? &*sceneFile : nullptr));
  // 2. Flags and counters: a new level starts with none set (members are constructed so);
  //    the steps are listed again by the level's set-up.
  steps_.clear();
  // Cleared together with steps_, because steps made by pickUpStep() hold references into this
  // container.
  heldTools_.clear();
  rubSoundPlaying_ = false;

  // The row, not the argument, picks the variant: a plain row ignores `world`, while a physics row
  // fails without one.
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
  addAccelerationListener(this);
  touchListener_ = addTouchListener(this);

  if (values_.physicsWorld) {
    // 5. Music and the sound button.
    playbackGroundMusic(kMusic);
    addSoundButton(values_.soundButton, this);
  }
  // What the row does at set-up (the plain levels: the ad loading screen, the band...).
  for (EntryPart part : values_.setUpParts) addEntryPart(part);

  // 6. The burst and (physics-world variant) the touch trail.
  burst_ = gd::ParticleSystem::create(values_.burstFile);
  burst_->setName(kBurstName);
  if (values_.physicsWorld) {
    trail_ = gd::ParticleSystem::create(kTrailFile);
    trail_->setName(kTrailName);
    trail_->setPositionType(gd::ParticlePositionType::Free);
  }

  // 7. The scene file, home and next, the level's own nodes, the timelines.
  if (sceneFile) root_ = gd::SceneReader::createNode(*sceneFile, values_.sceneFile);
  // Null both when the file did not load and when no node could be built from it. Passing this
  // check also guarantees that sceneFile holds a document, which the timeline loop below
  // dereferences, and that runSceneTimelines() may use root_ unchecked.
  if (!root_) {
    gd::logError("game", std::string(values_.className) + ": cannot load " + values_.sceneFile);
    return false;
  }
  if (values_.physicsWorld) {
    // With nextLevel 0 there is no lookup and next_ stays null, which hits() answers with false,
    // so the touch code needs no extra test.
    if (values_.nextLevel) next_ = lookUp(kNextName);
    home_ = lookUp(kHomeName);
    if (values_.picture) camera_ = lookUp(kCameraName);
  } else {
    auto button = [this](const char* picture, const char* name, gd::Vec2 at) -> gd::Node* {
      gd::RefPtr<gd::Sprite> b = gd::Sprite::create(picture);
      if (!b) return nullptr;  // logged by the sprite
      b->setName(name);
      b->setPosition(at);
      addChild(b.get(), kPlainButtonZ);
      // The layer's child list keeps the sprite after `b` goes out of scope, so the raw pointer is
      // good as long as the button stays a child.
      return b.get();
    };
    home_ = button(kHomePicture, kHomeSpriteName, values_.homeButton);
    if (values_.nextLevel) next_ = button(kNextPicture, kNextSpriteName, values_.nextButton);
    if (values_.picture) {
      // Invisible (scale 0) until the level shows it after the first choice.
      camera_ = button(kCapturePicture, kCaptureSpriteName, values_.cameraButton);
      // Scale 0 also keeps the button from being tapped, since hits() refuses an empty box.
      if (camera_) camera_->setScale(0);
    }
  }
  for (int i = 0; i < values_.sceneTimelines; ++i)
    sceneTimelines_.push_back(gd::SceneReader::createTimeline(*sceneFile, values_.sceneFile));
  for (int i = 0; i < values_.characterCount(); ++i) {
    // Each character file is read once for all of its timelines.
    const char* file = values_.characterFiles[size_t(i)];
    const std::optional<gd::SceneDocument> character = gd::SceneDocument::load(file);
    std::vector<gd::RefPtr<gd::Timeline>> own;
    // A file that did not load still gets its null entries, which keeps the indices aligned: if
    // file 1 fails, characterTimeline(1, 0) is null and characterTimeline(2, 0) still belongs to
    // file 2.
    for (int k = 0; k < values_.timelinesPerCharacter; ++k)
      own.push_back(character ? gd::SceneReader::createTimeline(*character, file) : nullptr);
    characterTimelines_.push_back(std::move(own));
  }
  if (values_.picture) {
    frame_ = gd::Sprite::create(kFramePicture);
    if (frame_) {
      frame_->setName(kFrameName);
      frame_->setAnchorPoint({0, 0});
      frame_->setPosition(0, 0);
      frame_->setVisible(false);
      addChild(frame_.get(), kFrameZ);
    }
  }
  // Placed after root_, the buttons and the timelines exist, so the level can use them, and before
  // runCharacterTimelines(), which asks characterNode() for nodes the level may look up here.
  if (!setUpLevel()) {
    gd::logError("game", std::string(values_.className) + ": set-up failed");
    return false;
  }
  // When the row's flag is set, onEnter() starts these instead, so each set of timelines is
  // started in exactly one of the two places.
  if (!values_.characterTimelinesAtEntry) runCharacterTimelines();
  if (!values_.sceneTimelinesAtEntry) runSceneTimelines();

  // 8. The hand pointer.
  hand_ = gd::Sprite::create(kHandPointerPicture);
  // The pointer is not on the layer yet; hand_ alone keeps it alive until onEnter() adds it.
  if (hand_) hand_->setName(kHandName);
  return true;
}

// With a null document the list holds just the skeleton's and the level's own pictures. Duplicates
// are not removed, so a picture named by both the scene file and ownPictures() appears twice.
std::vector<std::string> LevelBase::setUpPictures(const gd::SceneDocument* sceneFile) const {
  std::vector<std::string> names;
  if (sceneFile) names = sceneFile->dependencies().pictures;
  names.push_back(kHandPointerPicture);
  names.push_back(kBlackPicture);
  if (values_.picture) names.push_back(kFramePicture);
  if (!values_.physicsWorld) {
    names.push_back(kHomePicture);
    if (values_.nextLevel) names.push_back(kNextPicture);
    if (values_.picture) names.push_back(kCapturePicture);
  }
  names.insert(names.end(), std::begin(kAdScreenPictures), std::end(kAdScreenPictures));
  // The temporary vector lives for the whole loop, so its strings can be moved out instead of
  // copied.
  for (std::string& own : ownPictures()) names.push_back(std::move(own));
  return names;
}

// A null world is stored and nothing else happens: no edge node and no edge body.
void LevelBase::setPhyWorld(gd::PhysicsWorld* world) {
  world_ = world;
  if (!world) return;
  const gd::Size visible = gd::Director::shared().visibleSize();
  const gd::Vec2 origin = gd::Director::shared().visibleOrigin();
  gd::RefPtr<gd::Node> edge = gd::Node::create();
  edge->setName(kEdgeName);
  // The visible area need not start at zero. With origin (0, 40) and a size of 960 x 640, the node
  // sits at (480, 360).
  edge->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
  edgeBody_ = world->addEdgeBox(edge.get(), visible, gd::PhysicsMaterial{}, kEdgeBorder);
  addChild(edge.get());
}

// `i` must be a valid file index, as the log line reads characterFiles without a range check. The
// null result makes runCharacterTimelines() pass over that file's timelines, so a level with
// character files has to override this.
gd::Node* LevelBase::characterNode(int i) {
  gd::logWarn("game", std::string(values_.className) + ": no node for the character timeline " +
                          values_.characterFiles[size_t(i)]);
  return nullptr;
}

// An index out of range, negative ones included, gives null, which play() and stopAt() accept and
// ignore.
gd::Timeline* LevelBase::timeline(int i) const {
  return i >= 0 && i < int(sceneTimelines_.size()) ? sceneTimelines_[size_t(i)].get() : nullptr;
}

gd::Timeline* LevelBase::characterTimeline(int i, int k) const {
  if (i < 0 || i >= int(characterTimelines_.size())) return nullptr;
  const auto& own = characterTimelines_[size_t(i)];
  return k >= 0 && k < int(own.size()) ? own[size_t(k)].get() : nullptr;
}

void LevelBase::runCharacterTimelines() {
  for (int i = 0; i < int(characterTimelines_.size()); ++i) {
    gd::Node* n = characterNode(i);
    if (!n) continue;
    for (const gd::RefPtr<gd::Timeline>& t : characterTimelines_[size_t(i)])
      if (t) n->runAction(t);
  }
}

void LevelBase::runSceneTimelines() {
  for (const gd::RefPtr<gd::Timeline>& t : sceneTimelines_)
    if (t) root_->runAction(t);
}

// A missing node is only a warning and does not fail the set-up; the caller has to cope with null.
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
  // Anchored at its bottom left corner, the strip grows right and up from (0, 640). A picture 20
  // points high, for example, would reach y = 640 + 20 * 10 = 840.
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
    // Belongs among a row's entryParts: the setUpParts run in init() before root_ is made, when
    // there would be nothing to add.
    case EntryPart::Root:
      addChild(root_.get(), kRootZ);
      break;
    case EntryPart::ExitDialog:
      addExitDialog();
      break;
    case EntryPart::SceneScale:
      setSceneScale(this);
      break;
    case EntryPart::None:
      break;
  }
}

void LevelBase::addExitDialog() {
  // onEnter() asks for the dialog in any case, so a row that lists it as a part reaches this
  // twice. If the first attempt failed, exit_ is still null and the second one tries again.
  if (exit_) return;
  gd::RefPtr<exitMenu> dialog = exitMenu::createExitMenu(nullptr, this);
  if (dialog) {
    dialog->setGlobalZOrder(kExitGlobalZ);
    addChild(dialog.get(), kExitZ);
    exit_ = dialog.get();
  } else {
    gd::logWarn("game", std::string(values_.className) + ": no exit dialog; the back key does nothing here");
  }
}

void LevelBase::onEnter() {
  // A repeated entry takes just the base part; running the rest again would add the burst, the
  // trail and the hand pointer to the layer a second time.
  if (entered_) {
    loadAd::onEnter();
    return;
  }
  entered_ = true;
  for (EntryPart part : values_.entryParts) addEntryPart(part);
  if (!values_.physicsWorld) addSoundButton(values_.soundButton, this);

  burst_->setPosition(kParticleHome);
  addChild(burst_.get(), values_.burstZ);
  // Kept idle until success() restarts it with resetSystem().
  burst_->stopSystem();
  if (trail_) {
    trail_->setPosition(kParticleHome);
    addChild(trail_.get(), kTrailZ);
    trail_->stopSystem();
  }

  if (values_.characterTimelinesAtEntry) runCharacterTimelines();
  if (values_.sceneTimelinesAtEntry) runSceneTimelines();
  enterLevel();

  if (hand_) {
    shakeNodeEase(hand_.get(), kHandBob.x, kHandBob.y, kHandBobTime);
    hand_->setVisible(false);
    addChild(hand_.get(), kHandZ);
  }

  addExitDialog();  // unless the set-up made it

  // Comes last, so that the parts added above are already children of the layer when the base
  // entry runs.
  loadAd::onEnter();
}

void LevelBase::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  if (introStarted_) return;
  introStarted_ = true;
  if (values_.introStopsEffects) stopAllEffect();
  introStart();
  // The sequence is built now, before the wait has passed. A value that may change during the wait
  // has to be read inside a call action, not while introSequence() composes the sequence. With
  // introWait 1.5, the level's first action starts 1.5 seconds after this point.
  gd::RefPtr<gd::ActionInterval> intro = introSequence();
  runSequence(intro ? gd::RefPtr<gd::ActionInterval>(gd::seq(gd::wait(values_.introWait), intro))
                    : gd::RefPtr<gd::ActionInterval>(gd::wait(values_.introWait)));
}

// --- touches --------------------------------------------------------------------------------

bool LevelBase::onTouchBegan(gd::Touch* touch, gd::Event*) {
  if (!touchGateOpen()) return false;
  // One finger at a time: a second one is not claimed while the first is down.
  if (touchId_ != kNoTouch && touch->id() != touchId_) return false;
  // Stored before the tests below, because step hits and touchIn() work from the world point.
  touchWorld_ = touch->getLocation();
  const gd::Vec2 p = convertToNodeSpace(touchWorld_);
  bool claimed = false;
  if (values_.physicsWorld) {
    // Home and next do not end the handler: the trail and the steps still see the point.
    if (!complete_ && hits(home_, p)) goHome();
    if (!complete_ && hits(next_, p)) goNext();
    // trail_ needs no null check here, since init() makes it for the physics-world variant; the
    // move and release handlers serve both variants and do check.
    trail_->setPosition(p);
    trail_->resetSystem();
  }
  if (complete_) {
    // Under the popup no step, tool or choice of the level runs any more.
    claimed = touchAfterCompletion(p);
  } else if (!values_.physicsWorld && hits(home_, p)) {
    goHome();
  } else if (!values_.physicsWorld && hits(next_, p)) {
    goNext();
  } else {
    claimed = touchLevelAndCamera(p);
  }
  // An unclaimed touch leaves touchId_ free, so the next finger can start a touch of its own.
  if (claimed) touchId_ = touch->id();
  return claimed;
}

void LevelBase::onTouchMoved(gd::Touch* touch, gd::Event*) {
  if (touch->id() != touchId_) return;
  touchWorld_ = touch->getLocation();
  const gd::Vec2 p = convertToNodeSpace(touchWorld_);
  if (trail_) trail_->setPosition(p);
  touchMovedLevel(p);
}

void LevelBase::onTouchEnded(gd::Touch* touch, gd::Event*) {
  if (touch->id() != touchId_) return;
  touchId_ = kNoTouch;
  touchWorld_ = touch->getLocation();
  const gd::Vec2 p = convertToNodeSpace(touchWorld_);
  if (trail_) trail_->stopSystem();
  touchEndedLevel(p);
}

bool LevelBase::cameraTapped(gd::Vec2 p) {
  // takePicture() hides the camera, so a second tap while the picture is being taken fails the
  // visibility test. In the physics-world variant, where the touch gate stays open, this is what
  // prevents a second capture.
  if (!camera_ || !camera_->isVisible() || !hits(camera_, p)) return false;
  takePicture();
  return true;
}

bool LevelBase::touchLevelAndCamera(gd::Vec2 p) {
  // Matters when the camera overlaps a step's node. First takes the picture and runs no step;
  // BeforeSteps and AfterSteps do both, in that order or reversed, and the claim then comes from
  // the steps alone.
  switch (values_.cameraTap) {
    case CameraTap::First:
      return cameraTapped(p) || touchBeganLevel(p);
    case CameraTap::BeforeSteps:
      cameraTapped(p);
      return touchBeganLevel(p);
    case CameraTap::AfterSteps: {
      const bool claimed = touchBeganLevel(p);
      cameraTapped(p);
      return claimed;
    }
    case CameraTap::None:
    case CameraTap::AfterCompletion:
      break;
  }
  return touchBeganLevel(p);
}

bool LevelBase::touchAfterCompletion(gd::Vec2 p) {
  if (values_.cameraTap != CameraTap::AfterCompletion) return false;
  // The result is dropped on purpose: in such a row the touch is claimed whether or not it hit the
  // camera.
  cameraTapped(p);
  return true;
}

gd::Vec2 LevelBase::touchIn(const gd::Node* n) const {
  const gd::Node* parent = n ? n->parent() : nullptr;
  return parent ? parent->convertToNodeSpace(touchWorld_) : touchWorld_;
}

bool LevelBase::touchBeganLevel(gd::Vec2 p) {
  // The loop goes on after a hit, so one touch can run several steps: if the first two steps both
  // hit, both run unless the first ends the handler. A touch that hits nothing is still claimed.
  // Steps must not be added from within a step, because a growing vector could move the elements
  // under this loop.
  for (const LevelStep& s : steps_) {
    if (!s.hitsTouch(p, touchWorld_)) continue;
    runStep(s);
    if (s.endsUnclaimed_) return false;
    if (s.endsHandler_) break;
  }
  return true;
}

void LevelBase::touchMovedLevel(gd::Vec2 p) {
  for (HeldTool& tool : heldTools_) {
    // Clearing a tool's flag during a drag makes it stop following the finger, yet it stays held,
    // and the release still glides it back because touchEndedLevel() tests only held_.
    if (!tool.held_ || !*tool.flag_) continue;
    // `p` is in layer space while a position counts in the parent's space, so this suits a held
    // node whose parent's space matches the layer's.
    tool.heldNode_->setPosition(p);
    if (trail_) trail_->stopSystem();
    if (tool.move_) tool.move_(p);
  }
}

void LevelBase::touchEndedLevel(gd::Vec2) {
  for (HeldTool& tool : heldTools_) {
    if (!tool.held_) continue;
    tool.held_ = false;
    if (tool.release_) tool.release_();
    std::vector<gd::RefPtr<gd::ActionInterval>> glide;
    // The steps run one after another: glide, arrival call, hiding, pause, then the invitation
    // loop. With glide_ 0.5 and after_ 1.0, the loop starts 1.5 seconds after the release.
    glide.push_back(gd::moveTo(tool.glide_, tool.rest_));
    if (tool.arrive_) glide.push_back(gd::call(tool.arrive_));
    if (tool.hides_) glide.push_back(gd::hide());
    glide.push_back(gd::wait(tool.after_));
    gd::Timeline* t = tool.invitation_;
    const std::string loop = tool.animation_;
    glide.push_back(gd::call([t, loop] { play(t, loop, true); }));
    // Runs on the held node, not the layer, so that pickUpStep() can cancel it. A tool caught
    // again in mid-glide therefore skips its arrival call, its hiding and the restart of the loop.
    tool.heldNode_->runAction(gd::seq(std::move(glide)));
  }
}

// --- steps ----------------------------------------------------------------------------------

HeldTool& LevelBase::addHeldTool(HeldTool tool) {
  // The container is a deque because push_back leaves references to its existing elements valid;
  // pick-up steps and levels keep such references.
  heldTools_.push_back(std::move(tool));
  return heldTools_.back();
}

LevelStep LevelBase::pickUpStep(HeldTool& tool) {
  // `tool` must be the row returned by addHeldTool(), not a local, as the lambda keeps a reference
  // to it. Its flag_ must already be set, since it is dereferenced here. Keeping the flag lets a
  // dropped tool be picked up again.
  return LevelStep(tool.name_, tool.node_, *tool.flag_).keepFlag().dragTo(tool.target_).also([&tool] {
    tool.heldNode_->stopAllActions();
    tool.held_ = true;
    if (tool.pickUp_) tool.pickUp_();
  });
}

void LevelBase::addStep(LevelStep step) { steps_.push_back(std::move(step)); }

// The first step wins when names repeat. The pointer is good only until another step is added,
// which may move the vector's elements.
const LevelStep* LevelBase::step(std::string_view name) const {
  for (const LevelStep& s : steps_) {
    if (s.name() == name) return &s;
  }
  return nullptr;
}

void LevelBase::runStep(const LevelStep& s) {
  ++stepsRun_;
  // Cleared before the step's own calls, so a call in also_ can set the same flag again and have
  // it stick.
  if (!s.keepFlag_ && s.flag_) *s.flag_ = false;
  // Has to precede the click, which it would otherwise cut off.
  if (s.silenceFirst_) stopAllEffect();
  if (!s.click_.empty()) playEffect(s.click_, false);
  // Stop comes before play: when both name the same timeline, it is parked on stopFrame_ and then
  // starts the animation. The other way round, the pause would win.
  if (s.stopTimeline_) stopAt(s.stopTimeline_, s.stopFrame_);
  if (s.playTimeline_ && !s.animation_.empty()) play(s.playTimeline_, s.animation_, false);
  if (s.also_) s.also_();
  if (s.then_) runSequence(s.then_());
}

void LevelBase::runSequence(const gd::RefPtr<gd::ActionInterval>& sequence) {
  if (sequence) runAction(sequence);
}

void LevelBase::play(gd::Timeline* t, const std::string& animation, bool loop) {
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
  // Repeated calls, for instance one per touch move, start a single loop; without the mark each
  // would stack another one.
  if (rubSoundPlaying_) return;
  rubSoundPlaying_ = true;
  playEffect(file, true);
}

void LevelBase::stopRubSound() {
  stopAllEffect();
  rubSoundPlaying_ = false;
}

LevelUp* LevelBase::createLevelUpPopup() {
  levelUp_ = LevelUp::createLevelUp(nullptr, this, values_.number);
  if (!levelUp_) {
    gd::logError("game", std::string(values_.className) + ": the level-up popup could not be made");
    return nullptr;
  }
  // The popup dies with the level, so the level outlives the handler.
  levelUp_->setLeaveHandler([this] { stopForLeaving(); });
  return levelUp_.get();
}

void LevelBase::levelComplete() {
  if (complete_ || leaving_) return;
  // Set before the popup is made, so a call that arrives here again from showCompletion() returns
  // at once.
  complete_ = true;
  showCompletion();
}

void LevelBase::showCompletion() {
  if (LevelUp* popup = createLevelUpPopup()) {
    addChild(popup, kPopupZ);
    popup->showLevel();
  }
  // Scaled to 0 rather than hidden, because showAfterPicture() makes both buttons visible again;
  // after a picture taken on a completed level they still show nothing and take no touch.
  if (next_) next_->setScale(0);
  if (home_) home_->setScale(0);
}

// --- the picture --------------------------------------------------------------------------------

void LevelBase::takePicture() {
  auto hide = [](gd::Node* n) {
    if (n) n->setVisible(false);
  };
  if (values_.physicsWorld) {
    // The touch gate stays open while the picture is taken.
    if (camera_) camera_->stopAllActions();
    hide(next_);
    hide(home_);
    hide(camera_);
    hide(trail_.get());
    if (frame_ && values_.showsFrame) frame_->setVisible(true);
    if (values_.pictureFullHeight) setScaleY(1.0f);
    if (camera_) camera_->setScale(1.0f);
  } else {
    disableSceneTouch();
    hide(home_);
    hide(camera_);
    hide(next_);
    setScale(1.0f);
    gd::TextureCache::shared().removeAllTextures();
  }
  beforePicture();
  // The answer arrives through a callback that holds a bare `this`, so the level must still exist
  // when the capture finishes.
  Capture::takePicture(this, values_.shutterSound,
                       [this](bool ok, const std::string& path) { onScreenShot(ok, path); });
}

void LevelBase::showAfterPicture(bool succeeded) {
  auto show = [](gd::Node* n) {
    if (n) n->setVisible(true);
  };
  show(camera_);
  show(next_);
  show(home_);
  show(trail_.get());
  // takePicture() itself leaves the burst alone; this matters for a plain level that hid it, for
  // example in beforePicture().
  if (!values_.physicsWorld) show(burst_.get());
  if (frame_) frame_->setVisible(false);
  afterPicture(succeeded);
}

void LevelBase::pictureFailed() {
  // No callback is passed on failure, so the buttons are shown directly afterwards; on success
  // showAfterPicture() is handed over as the callback instead.
  Capture::finishWithPreview(this, camera_, false, {});
  showAfterPicture(false);
}

void LevelBase::onScreenShot(bool succeeded, const std::string&) {
  if (!succeeded) {
    // Nothing would bring the buttons back after a failed picture, leaving the player
    // without home or next: show them as after a good one (no preview).
    pictureFailed();
    showSoundBtn();
    return;
  }
  Capture::finishWithPreview(this, camera_, true, [this] { showAfterPicture(true); });
}

// --- leaving ----------------------------------------------------------------------------------

void LevelBase::stopForLeaving() {
  if (leaving_) return;
  // From here on leave() and levelComplete() do nothing, so a late tap or a late step can neither
  // start a second exit nor open the popup.
  leaving_ = true;
  stopAllActions();
  stopActionsUnder(root_.get());
  stopAllEffect();
  rubSoundPlaying_ = false;
}

void LevelBase::goHome() {
  // `make` is a plain function pointer, so its lambda cannot capture anything; whatever it needs
  // travels through `arg`, which is unused here.
  leave(
      values_.handPointerValue(), [](int) { return GamePlaySceneSelection::createScene(); }, 0);
}

void LevelBase::goNext() {
  if (!values_.nextLevel) return;
  // -1 leaves the stored hand pointer position alone, because leave() writes values from 0 upwards
  // only.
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
  rubSoundPlaying_ = false;
  // Written before make(arg), so a scene that reads the setting while it is being built finds the
  // new value.
  if (handPointer >= 0) keys::set(keys::kHandPointerPosition, handPointer);
  // Played after stopAllEffect(), which would cut it off. For the same reason the teardown is
  // spelled out here instead of calling stopForLeaving(), which would silence the click.
  playEffect(kSelectionSound, false);
  // The new scene is made before the old one's listeners go, so a scene that cannot be made
  // leaves this level working (and its listeners in place) instead of dead on the screen.
  gd::RefPtr<gd::Scene> next = make(arg);
  if (!next) {
    gd::logError("game", std::string(values_.className) + ": the next scene could not be made; staying");
    // leaving_ is still false at this point, so a later tap on home or next can try again.
    enableSceneTouch();
    return;
  }
  // The sounds stopped above, before the click: now what runs under the root.
  leaving_ = true;
  stopActionsUnder(root_.get());
  // Every listener of this scene (level, exit dialog, popup): no touch reaches the old
  // level during the fade. The new scene's listeners stay.
  gd::Node* top = scene() ? static_cast<gd::Node*>(scene()) : static_cast<gd::Node*>(this);
  // `top` falls back to the layer when the level is not in a scene.
  gd::EventDispatcher::shared().removeListenersForNode(top, true);
  if (values_.physicsWorld) {
    runWithInterScene(next);
  } else {
    runScene(next);
  }
}
