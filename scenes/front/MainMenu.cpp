/*
 * Runs the title screen in three stages. init() loads the menu file, timelines and particle and
 * remembers where the eyes rest; onEnter() attaches all this to the layer and adds the music, the
 * edge body and the promotion panel; onEnterTransitionDidFinish() starts the intro, which ends in
 * the endless character loop. entered_ and introStarted_ keep the last two from repeating their
 * work when the layer is entered again. Touches are tested against the button boxes in layer
 * points, and titleReady_ decides whether the title answers.
 */
#include "scenes/front/MainMenu.h"

#include <optional>
#include <string>
#include <vector>

#include "app/common/GameLog.h"
#include "app/common/SettingsKeys.h"
#include "engine/actions/builders.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics_scene.h"
#include "engine/platform/director.h"
#include "engine/platform/url_opener.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/scene_document.h"
#include "engine/timeline/scene_reader.h"
#include "engine/timeline/timeline.h"
#include "promo/messages/AdMessages.h"
#include "promo/mainAd.h"
#include "scenes/front/GamePlaySceneSelection.h"

namespace {

// The edge body: the visible area plus this much height, and its material.
constexpr float kEdgeExtraHeight = 200.0f;
constexpr gd::PhysicsMaterial kEdgeMaterial{0.1f, 0.5f, 0.5f};
constexpr float kEdgeBorder = 3.0f;

constexpr const char* kMusic = "sounds/bg.mp3";
constexpr const char* kWelcome = "sounds/main-page/welcome.mp3";
constexpr const char* kSelection = "sounds/selection.mp3";
constexpr gd::Vec2 kSoundButton{62, 590};

constexpr gd::Vec2 kHeartPosition{480, 320};
constexpr int kHeartZ = 6;
constexpr int kRootZ = 0;

// The black band just above the design space, seen in the banner band of a squashed menu.
constexpr const char* kBlackPicture = "black.png";
constexpr gd::Vec2 kBlackScale{9.8f, 10.0f};
constexpr gd::Vec2 kBlackPosition{0, 640};
constexpr int kBlackZ = 20;

// The intro: wait, greeting and "incoming"; wait, loops; wait, title ready.
constexpr float kIntroGreetingDelay = 1.0f;
constexpr float kIntroLoopsDelay = 3.5f;
constexpr float kIntroReadyDelay = 1.66f;
// The character loop: the wait after each pair of animations.
constexpr float kCharacterPairTime = 3.6667f;
// The title replay: seconds of "titleClick" before the idle loop comes back.
constexpr float kTitleClickTime = 1.6f;
// The play button: seconds of "touchOnPlay" before the level map fades in.
constexpr float kPlayDelay = 1.0f;

// Node names in "main.csb".
constexpr const char* kPlayBtnName = "playBtn";
constexpr const char* kMoreFunName = "moreFun";
constexpr const char* kTitleName = "title";
constexpr const char* kGirlName = "girl2";
constexpr const char* kTrainerName = "trainer";
// The lenses (the characters' pupils), as paths of bones under each character.
constexpr const char* kGirlLensPath = "centreBone/upperPartBone/faceBone/lensBone/lens";
constexpr const char* kTrainerLensPath = "centreBone/faceBone/lensBone/lens";
// Names of what the code makes, as scripts address them.
constexpr const char* kHeartName = "playHeart";
constexpr const char* kBlackName = "black";
constexpr const char* kEdgeName = "edgeBody";

// Animations.
constexpr const char* kBreathing = "breathing";
constexpr const char* kIncoming = "incoming";
constexpr const char* kTitleAni = "titleAni";
constexpr const char* kTitleClick = "titleClick";
constexpr const char* kPlayAni = "playAni";
constexpr const char* kTouchOnPlay = "touchOnPlay";
constexpr const char* kMoreFunAni = "moreFunAni";
constexpr const char* kHuluAni = "huluAni";
constexpr const char* kSpeak = "speak";
constexpr const char* kExercise = "exercise";

// Accepts a missing timeline, so an animation file that did not load costs its animation and does
// not stop the sequence it belongs to.
void play(gd::Timeline* t, const char* name, bool loop) {
  if (t) t->play(name, loop);
}

// The box is in the space of the node's parent, while the callers pass layer points. The two agree
// as long as the menu root is neither moved nor scaled inside the layer.
bool boxContains(gd::Node* n, gd::Vec2 p) { return n && n->boundingBox().containsPoint(p); }

}  // namespace

gd::RefPtr<gd::Scene> MainMenu::createScene() {
  gd::RefPtr<MainMenu> layer = create();
  if (!layer) return nullptr;
  // A physics scene is needed because addEdgeBody() puts its body into the scene's world; in a
  // scene without one it would add nothing.
  gd::RefPtr<gd::PhysicsScene> scene = gd::PhysicsScene::create();
  scene->addChild(layer.get());
  return scene;
}

gd::RefPtr<MainMenu> MainMenu::create() {
  gd::RefPtr<MainMenu> layer = gd::make<MainMenu>();
  if (!layer->init()) return nullptr;
  return layer;
}

bool MainMenu::init() {
  // The previous scene's pictures go; the menu's begin decoding on the worker threads while
  // the set-up goes on.
  gd::TextureCache::shared().removeAllTextures();
  // Parsed once and used three times: for the list of pictures to prefetch, for the node tree and
  // for the main timeline. A failed load is tolerated up to the check further down, where init()
  // gives up.
  const std::optional<gd::SceneDocument> menu = gd::SceneDocument::load(kMenuFile);
  if (menu) {
    std::vector<std::string> pictures = menu->dependencies().pictures;
    // Added by hand because onEnter() makes this sprite in code, apart from the menu file.
    pictures.push_back(kBlackPicture);
    gd::TextureCache::shared().prefetch(pictures);
  }
  keys::set(keys::kBannerAllowed, true);
  titleReady_ = false;
  panelShowing_ = false;
  keys::set(keys::kLevel, 1);
  // Zero lies outside the level numbers 1 to 10, so the key names no level after the menu has been
  // set up.
  keys::set(keys::kHandPointerPosition, 0);

  // The edge body's node; the body joins the scene's world when the layer enters it.
  const gd::Size visible = gd::Director::shared().visibleSize();
  gd::RefPtr<gd::Node> edge = gd::Node::create();
  edge->setName(kEdgeName);
  // Half the size of the box that addEdgeBody() makes. With a visible area of 960 x 640 the node
  // sits at (480, 420), the middle of a box of 960 x 840 whose bottom is at 0. Both places must
  // use the same extra height.
  edge->setPosition(visible.width / 2, (visible.height + kEdgeExtraHeight) / 2);
  addChild(edge.get());
  edgeNode_ = edge.get();

  gd::EventDispatcher& dispatcher = gd::EventDispatcher::shared();
  dispatcher.setAccelerometerEnabled(true);
  dispatcher.addEventListenerWithSceneGraphPriority(
      gd::EventListenerAcceleration::create([](const gd::Acceleration&, gd::Event*) {}), this);
  addTouchListener(this);

  // Only made here and held by a strong reference, since it has no parent until onEnter() adds it.
  heart_ = gd::ParticleSystem::create(kHeartParticleFile);
  heart_->setName(kHeartName);

  if (!menu) return false;  // logged by the reader
  // The root too is held strongly because it stays without a parent until onEnter(). The nodes
  // below it are kept as weak references, as the tree owns them.
  root_ = gd::SceneReader::createNode(*menu, kMenuFile);
  if (!root_) return false;
  mainTimeline_ = gd::SceneReader::createTimeline(*menu, kMenuFile);
  gd::Node* root = root_.get();
  playBtn_ = root->getChildByName(kPlayBtnName);
  moreFun_ = root->getChildByName(kMoreFunName);
  title_ = root->getChildByName(kTitleName);
  playBtnTimeline_ = gd::SceneReader::createTimeline(kPlayBtnFile);
  moreFunTimeline_ = gd::SceneReader::createTimeline(kMoreFunFile);
  titleTimeline_ = gd::SceneReader::createTimeline(kTitleFile);
  keys::set(keys::kLevel, 1);
  girl_ = root->getChildByName(kGirlName);
  trainer_ = root->getChildByName(kTrainerName);
  girlTimeline_ = gd::SceneReader::createTimeline(kGirlFile);
  trainerTimeline_ = gd::SceneReader::createTimeline(kTrainerFile);
  for (auto [node, path] : {std::pair{playBtn_.get(), kPlayBtnName}, std::pair{moreFun_.get(), kMoreFunName},
                            std::pair{title_.get(), kTitleName}, std::pair{girl_.get(), kGirlName},
                            std::pair{trainer_.get(), kTrainerName}}) {
    // A missing node is only reported. boxContains() is false for null and runOn() in onEnter()
    // skips it, so that button or character simply takes no part.
    if (!node)
      gd::logWarn("game", std::string(kMenuFile) + ": no node '" + path + "'; the menu works without it");
  }

  // The lenses may be missing; a missing one keeps its home at (0, 0) and never moves.
  if (gd::Node* girl = girl_.get()) girlLens_ = girl->getChildByPath(kGirlLensPath);
  if (gd::Node* trainer = trainer_.get()) trainerLens_ = trainer->getChildByPath(kTrainerLensPath);
  // Read before any touch can move a lens. moveEye() works from this rest position and
  // onTouchEnded() returns to it, so a late reading would shift the eye for good.
  if (gd::Node* lens = girlLens_.get()) girlLensHome_ = lens->position();
  if (gd::Node* lens = trainerLens_.get()) trainerLensHome_ = lens->position();
  return true;
}

void MainMenu::addEdgeBody() {
  gd::Node* edge = edgeNode_.get();
  gd::Scene* s = scene();
  // Does nothing if the body exists already, if the edge node is gone, or if the layer is not in a
  // scene with a physics world. The last condition is why onEnter() calls this and init() does
  // not.
  if (edgeBody_ || !edge || !s || !s->physicsWorld()) return;
  const gd::Size visible = gd::Director::shared().visibleSize();
  edgeBody_ = s->physicsWorld()->addEdgeBox(edge, {visible.width, visible.height + kEdgeExtraHeight},
                                            kEdgeMaterial, kEdgeBorder);
}

void MainMenu::onEnter() {
  // A later entry runs only the base class's part. Going through the rest again would add the
  // heart and the menu root a second time, along with another sound button, black band and panel.
  if (entered_) {
    loadAd::onEnter();
    return;
  }
  entered_ = true;
  addEdgeBody();

  playbackGroundMusic(kMusic);
  addSoundButton(kSoundButton.x, kSoundButton.y, this);

  heart_->setPosition(kHeartPosition);
  addChild(heart_.get(), kHeartZ);
  // Keeps the emitter quiet until a touch restarts it in onTouchBegan().
  heart_->stopSystem();

  // The menu goes at the bottom: root 0, heart 6, black band 20, panel 30. The heart therefore
  // shows over the menu but under the panel.
  addChild(root_.get(), kRootZ);
  // Attaches each timeline to the node it animates. This happens before the intro, which only
  // picks animations by name on these same timelines.
  auto runOn = [](gd::Node* n, const gd::RefPtr<gd::Timeline>& t) {
    if (n && t) n->runAction(t);
  };
  runOn(root_.get(), mainTimeline_);
  runOn(playBtn_.get(), playBtnTimeline_);
  runOn(moreFun_.get(), moreFunTimeline_);
  runOn(title_.get(), titleTimeline_);
  runOn(girl_.get(), girlTimeline_);
  runOn(trainer_.get(), trainerTimeline_);

  if (gd::RefPtr<gd::Sprite> black = gd::Sprite::create(kBlackPicture)) {
    black->setName(kBlackName);
    // With its lower left corner as anchor and placed at y 640, the picture grows upwards and to
    // the right from the top left corner of the design space.
    black->setAnchorPoint({0, 0});
    black->setScale(kBlackScale.x, kBlackScale.y);
    black->setPosition(kBlackPosition);
    addChild(black.get(), kBlackZ);
  }

  keys::set(keys::kBannerAllowed, true);
  gd::RefPtr<mainAd> panel = mainAd::createmainAd(nullptr, this);
  // onTouchBegan() reads this key and ignores the touch while it is true, so a value left over
  // from an earlier scene would leave the menu dead to taps.
  keys::set(keys::kIsAdShowing, false);
  keys::set(keys::kIsOnMain, true);
  AdMessages::hideAd();
  // Gives the layer its full height again. Touches go through convertToNodeSpace(), so the hit
  // tests follow whatever scale the layer has.
  setScaleY(1.0f);
  if (panel) {
    addChild(panel.get(), kPanelZ);
    // The layer owns the panel as a child. The weak reference only serves promotionPanel().
    panel_ = panel.get();
  } else {
    gd::logWarn("game", "the promotion panel could not be made; the menu runs without it");
  }

  loadAd::onEnter();
}

void MainMenu::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  // A second run would stack another intro on the first and, through girlAnimations(), another
  // endless loop on the same two characters.
  if (introStarted_) return;
  introStarted_ = true;
  // Both characters loop this until girlAnimations() takes over their timelines 4.5 s later.
  play(girlTimeline_.get(), kBreathing, true);
  play(trainerTimeline_.get(), kBreathing, true);
  runAction(gd::seq(gd::wait(kIntroGreetingDelay), gd::call([this] {
                      playEffect(kWelcome, false);
                      play(mainTimeline_.get(), kIncoming, false);
                    }),
                    gd::wait(kIntroLoopsDelay), gd::call([this] {
                      girlAnimations();
                      play(titleTimeline_.get(), kTitleAni, true);
                      play(playBtnTimeline_.get(), kPlayAni, true);
                      play(moreFunTimeline_.get(), kMoreFunAni, true);
                    }),
                    gd::wait(kIntroReadyDelay), gd::call([this] { titleReady_ = true; })));
}

void MainMenu::girlAnimations() {
  // Each animation plays once and the waits set the pace, so a full round takes 2 x 3.6667 =
  // 7.3334 s. Every call adds one more endless action to the layer, so call it once; two loops
  // would keep cutting into each other's animations.
  runAction(gd::repeatForever(gd::seq(gd::call([this] {
                                        play(girlTimeline_.get(), kHuluAni, false);
                                        play(trainerTimeline_.get(), kSpeak, false);
                                      }),
                                      gd::wait(kCharacterPairTime), gd::call([this] {
                                        play(girlTimeline_.get(), kSpeak, false);
                                        play(trainerTimeline_.get(), kExercise, false);
                                      }),
                                      gd::wait(kCharacterPairTime))));
}

mainAd* MainMenu::promotionPanel() const { return panel_.get(); }

bool MainMenu::onTouchBegan(gd::Touch* touch, gd::Event*) {
  // Read afresh on every touch, before any early return, so isPanelShowing() reports the state at
  // the latest touch.
  panelShowing_ = keys::get(keys::kIsAdShowing);
  const gd::Vec2 p = convertToNodeSpace(touch->getLocation());
  if (!isSceneTouchEnable() || panelShowing_) return false;

  // Runs for every accepted touch, whether or not it hits a button, and moves the burst to the
  // finger.
  heart_->resetSystem();
  heart_->setPosition(p);

  if (boxContains(moreFun_.get(), p)) {
    // Silences what is still playing, such as the greeting, so that the selection sound is heard
    // alone.
    stopAllEffect();
    playEffect(kSelection, false);
    gd::UrlOpener::shared().openURL(kMoreFunLink);
  }
  if (boxContains(playBtn_.get(), p)) {
    // The hit test has just shown that playBtn_ is not null, which leaveForLevelMap() relies on
    // when it uses the button without a check.
    leaveForLevelMap();
    return false;
  }
  if (boxContains(title_.get(), p) && titleReady_) {
    replayTitle();
    // Claiming the touch is what brings the move and end events. The other paths return false, so
    // the eyes follow only a finger that went down on a ready title.
    return true;
  }
  return false;
}

void MainMenu::leaveForLevelMap() {
  stopAllEffect();
  playEffect(kSelection, false);
  // The panel's listeners go too, so nothing on the menu answers during the hand-over.
  gd::EventDispatcher::shared().removeListenersForNode(this, true);
  // Closes the second gate as well: onTouchBegan() turns touches away while scene touch is off.
  // Together with the removed listeners this keeps a second tap from starting the hand-over twice.
  disableSceneTouch();
  gd::Node* btn = playBtn_.get();
  play(playBtnTimeline_.get(), kTouchOnPlay, false);
  // The delay is an action of the button itself, so the button has to stay in the tree until the
  // second is over. The layer is cleaned up first and the level map is started after that.
  btn->runAction(gd::seq(gd::wait(kPlayDelay), gd::call([this] {
                           cleanup();
                           runScene(GamePlaySceneSelection::createScene());
                         })));
}

void MainMenu::replayTitle() {
  // Cleared at once and set again 1.6 s later, so taps in between fall through onTouchBegan() and
  // cannot stack replays.
  titleReady_ = false;
  playEffect(kWelcome, false);
  title_.get()->runAction(gd::seq(gd::call([this] {
                                    // This return leaves only the first step. The wait and the
                                    // last step still run, so the title becomes ready again even
                                    // without a timeline.
                                    if (!titleTimeline_) return;
                                    // Goes back to the rest frame first, so that the click
                                    // animation begins from the same pose wherever the idle loop
                                    // had got to.
                                    titleTimeline_->gotoFrameAndPause(kTitleRestFrame);
                                    titleTimeline_->play(kTitleClick, false);
                                  }),
                                  gd::wait(kTitleClickTime), gd::call([this] {
                                    play(titleTimeline_.get(), kTitleAni, true);
                                    titleReady_ = true;
                                  })));
}

// `home` is the lens's rest position in its parent's space, as init() recorded it, while `p` is in
// layer points.
void MainMenu::moveEye(gd::Node* lens, gd::Vec2 home, gd::Vec2 p) {
  if (!lens) return;
  // A finger on exactly the eye's x or y would put the lens at its world position, far off
  // the face: the eye stays as it is for that move instead.
  const gd::Vec2 w =
      lens->parent() ? lens->parent()->convertToWorldSpace(lens->position()) : lens->position();
  if (getQuardent(w, p) == 0) return;
  iMover(kEyeReach, lens, home, p);
}

void MainMenu::onTouchMoved(gd::Touch* touch, gd::Event*) {
  // The same conversion as in onTouchBegan(), so the eyes and the heart get the finger in the
  // layer's own points.
  const gd::Vec2 p = convertToNodeSpace(touch->getLocation());
  moveEye(girlLens_.get(), girlLensHome_, p);
  moveEye(trainerLens_.get(), trainerLensHome_, p);
  heart_->setPosition(p);
}

void MainMenu::onTouchEnded(gd::Touch*, gd::Event*) {
  heart_->stopSystem();
  // Puts both eyes back exactly at their recorded rest position, so that no drag leaves an offset
  // for the next one.
  if (gd::Node* lens = girlLens_.get()) lens->setPosition(girlLensHome_);
  if (gd::Node* lens = trainerLens_.get()) lens->setPosition(trainerLensHome_);
}
