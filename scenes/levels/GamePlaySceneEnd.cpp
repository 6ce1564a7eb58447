/*
 * Plays the last day as a chain of touch steps: medal, milk, piano, dress, television and lamp.
 * setUpLevel() finds the nodes and addSteps() ties each step to a node and a flag; when a step's
 * sequence has run far enough it sets the flag of the next one, so the flags carry the order of
 * play. The medal, piano and dress stages share one tick button, which their choice methods bring
 * out and putTickAway() removes. The lamp completes the level, showCompletion() opens the popup,
 * and a picture that succeeds leads on to the photo scene.
 */
#include "scenes/levels/GamePlaySceneEnd.h"

#include <string>

#include "engine/actions/animate.h"
#include "engine/actions/builders.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/scene_reader.h"
#include "engine/timeline/timeline.h"
#include "scenes/front/Capture.h"
#include "scenes/front/LevelUp.h"

using gd::call;
using gd::seq;
using gd::wait;

namespace {

constexpr const char* kButtonsFile = "lastSceneBtns.csb";

// Paths under the root.
constexpr const char* kNewDressPath = "girl2/centreBone/newDressBone/newDress";
constexpr const char* kRightSleevePath =
    "girl2/centreBone/rightArmBone/rightArmBone1/rightSleveBone/rightSleve_0";
constexpr const char* kLeftSleevePath = "girl2/centreBone/leftArmBone/leftSleveBone/leftSleve_0";
constexpr const char* kWallMedalPath = "bg/medal";
constexpr const char* kScreenPath = "bg/tv/screen1";

// Pictures: prefix + number + ".png".
constexpr const char* kMedalPictures = "medal/";
// The dress and the two sleeve sets share one number: dress n needs a file n in each of the three
// folders.
constexpr const char* kDressPictures = "end/dress/";
constexpr const char* kRightSleevePictures = "end/rightSleve/";
constexpr const char* kLeftSleevePictures = "end/leftSleve/";
constexpr const char* kScreenPictures = "screen/";
constexpr const char* kArrowPicture = "arrow.png";

// Speech.
constexpr const char* kMilkSpeech = "sounds/last-level/speaking/milk.mp3";
constexpr const char* kCellAddedSpeech = "sounds/last-level/speaking/cell-added.mp3";
// Effects.
constexpr const char* kCellsInserted = "sounds/last-level/cells-inserted.mp3";
constexpr const char* kPianoMusic = "sounds/last-level/piano-music/.mp3";
constexpr const char* kPianoNotes = "sounds/piano/";  // + 1 .. 5 + ".mp3"
constexpr const char* kPouring = "sounds/restaurant/pouring-liquid.mp3";
constexpr const char* kDrink = "sounds/wakeUp/drink.mp3";
constexpr const char* kStars = "sounds/star-particles-2.mp3";
constexpr const char* kCount = "sounds/expressions/count.mp3";
constexpr const char* kDressChosen = "sounds/hairStyle/select-hair-design.mp3";

// Character animations.
constexpr const char* kBreathing = "breathing";
constexpr const char* kEat = "eat";

// The tick's pulse while it waits: scaleUpDown(tick, 0.3, 1.1, 1.0).
constexpr float kTickPulseTime = 0.3f;
constexpr float kTickPulseUp = 1.1f;
constexpr float kTickPulseDown = 1.0f;

// The numbers show how far the level got. A log that stops at 13 during set-up means that the test
// for the required nodes failed, since 14 follows right after it.
void endLog(int n) { gd::logInfo("game", "end " + std::to_string(n)); }

// Gives null for a null node as well as for one that is not a sprite, so it can wrap a lookup
// directly.
gd::Sprite* asSprite(gd::Node* n) { return dynamic_cast<gd::Sprite*>(n); }

// numbered("medal/", 3) gives "medal/3.png", and numbered("sounds/piano/", 2, ".mp3") gives
// "sounds/piano/2.mp3".
std::string numbered(const char* prefix, int n, const char* ext = ".png") {
  return prefix + std::to_string(n) + ext;
}

}  // namespace

gd::RefPtr<gd::Scene> GamePlaySceneEnd::createScene() { return createPhysicsScene<GamePlaySceneEnd>(); }

gd::RefPtr<GamePlaySceneEnd> GamePlaySceneEnd::create(gd::PhysicsWorld* world) {
  return createLevel<GamePlaySceneEnd>(world);
}

GamePlaySceneEnd::GamePlaySceneEnd() : LevelBase(levels::values(kLevel)) {}

GamePlaySceneEnd::~GamePlaySceneEnd() = default;

// --- set-up ---------------------------------------------------------------------------------

bool GamePlaySceneEnd::setUpLevel() {
  // The lookups come first, then the test for the nodes the level cannot do without, then the
  // steps. Nodes outside that test may stay null.
  endLog(1);
  if (gd::Node* home = homeButton()) home->setLocalZOrder(kHomeZ);
  endLog(2);
  girl1_ = lookUp("girl1");
  girl2_ = lookUp("girl2");
  if (girl2_) girl2_->setVisible(false);
  endLog(3);
  // All three hang below girl2 and stay hidden until chooseDress() has given them pictures.
  newDress_ = asSprite(lookUp(kNewDressPath));
  rightSleve_ = asSprite(lookUp(kRightSleevePath));
  leftSleve_ = asSprite(lookUp(kLeftSleevePath));
  for (gd::Sprite* s : {newDress_, rightSleve_, leftSleve_}) {
    if (s) s->setVisible(false);
  }
  endLog(4);
  btns_ = lookUp("btns");
  // Node names count from 1 and the arrays from 0, here and in the loops below: "btn1" is btn_[0].
  // A missing button is logged but does not fail the set-up.
  for (int k = 1; k <= 5; ++k) {
    btn_[size_t(k - 1)] = btns_ ? btns_->getChildByName("btn" + std::to_string(k)) : nullptr;
    if (!btn_[size_t(k - 1)])
      gd::logWarn("game", "lastScene.csb: no button btn" + std::to_string(k) + " under btns");
  }
  endLog(5);
  for (int n = 1; n <= kMedalCount; ++n) medal_[size_t(n - 1)] = lookUp("medal" + std::to_string(n));
  wallMedal_ = asSprite(lookUp(kWallMedalPath));
  // One sprite does the flying for every medal, and selecDress_ does the same for every dress; the
  // choice methods change its picture for each flight.
  selecMedal_ = asSprite(lookUp("selecMedal"));
  endLog(6);
  milkBottle_ = lookUp("milkBottle");
  sugarBox_ = lookUp("sugarBox");
  glass_ = lookUp("glass");
  endLog(7);
  for (int k = 1; k <= kKeyCount; ++k) dummy_[size_t(k - 1)] = lookUp("dummy" + std::to_string(k));
  endLog(8);
  for (int n = 1; n <= kDressCount; ++n) dress_[size_t(n - 1)] = lookUp("dress" + std::to_string(n));
  selecDress_ = asSprite(lookUp("selecDress"));
  endLog(9);
  tickBtn_ = lookUp("tickBtn");
  endLog(10);
  for (int i = 1; i <= kBatteryCount; ++i) tvBtn_[size_t(i - 1)] = lookUp("tvBtn" + std::to_string(i));
  remote_ = lookUp("remote");
  endLog(11);
  screen1_ = asSprite(lookUp(kScreenPath));
  lamp_ = lookUp("lamp");
  endLog(12);
  // The level's own camera button is not used during play; showCompletion() puts the popup's
  // capture button in its place.
  if (gd::Node* camera = cameraButton()) camera->setVisible(false);
  musicParticle_ = dynamic_cast<gd::ParticleSystem*>(lookUp("musicParticle"));
  if (musicParticle_) musicParticle_->stopSystem();
  endLog(13);

  // The choices fly these; the confirmations need the tick. Without them the day cannot end.
  if (!girl1_ || !girl2_ || !btns_ || !tickBtn_ || !selecMedal_ || !selecDress_ || !remote_ || !lamp_)
    return false;

  // Made after the test above, because btns_ is used without a check, and before addSteps(), which
  // copies the raw pointer into the steps; created later, the steps would hold null.
  btnsTimeline_ = gd::SceneReader::createTimeline(kButtonsFile);
  if (btnsTimeline_) btns_->runAction(btnsTimeline_);
  endLog(14);

  arrow_ = gd::Sprite::create(kArrowPicture);
  if (arrow_) {
    arrow_->setName("arrow");
    arrow_->setVisible(false);
    addChild(arrow_.get());
  }
  endLog(15);

  // Last, because the steps take the node pointers as they are at this moment. A lookup placed
  // after this call would not reach them.
  addSteps();
  endLog(16);
  return true;
}

void GamePlaySceneEnd::enterLevel() {
  endLog(17);
  // No null check is needed for the tick or the flying dress: setUpLevel() fails without them.
  tickBtn_->setPosition(kTickPlace);
  endLog(18);
  selecDress_->setVisible(false);
  endLog(19);
  // The hand pointer, the exit dialog and the base entry follow in LevelBase.
  endLog(20);
  endLog(21);
  endLog(22);
}

// The button panel has a timeline of its own, so it can rest or loop while the scene's timeline
// plays the animation of a stage.
void GamePlaySceneEnd::panel(const char* animation, bool loop) { play(btnsTimeline_.get(), animation, loop); }

void GamePlaySceneEnd::completionCue() { success(); }

// The flag comes by reference: the caller passes medalsOpen_, keysOpen_ or dressesOpen_, and
// clearing it ends that stage's choosing. The pulse is stopped before the scale is set, or its
// next step would make the tick grow again. Whoever shows the tick later has to bring the scale
// back from 0.
void GamePlaySceneEnd::putTickAway(bool& choices) {
  choices = false;
  tickBtn_->stopAllActions();
  tickBtn_->setScale(0);
  tickBtn_->setVisible(false);
}

// --- intro ----------------------------------------------------------------------------------

void GamePlaySceneEnd::introStart() { endLog(23); }

gd::RefPtr<gd::ActionInterval> GamePlaySceneEnd::introSequence() {
  return seq(call([this] {
               playOpeningSpeech();
               play(characterTimeline(0), kBreathing, true);
               play(characterTimeline(1), kBreathing, true);
               panel("btnCome", false);
             }),
             wait(1.3f), call([this] {
               panel("btnAni1", true);
               // Opens the first button once the panel has had 1.3 s to come in. The later ones
               // are opened by the step that ends the stage before: the medal tick sets index 1,
               // the glass 2, the piano tick 3 and the dress tick 4.
               buttonFlag_[0] = true;
               endLog(24);
             }));
}

// --- steps, in the order they are tested ------------------------------------------------------

void GamePlaySceneEnd::addSteps() {
  gd::Timeline* t = timeline();
  // The steps keep t and btns as raw pointers. btnsTimeline_ holds the reference that keeps the
  // panel's timeline alive, so it must not be replaced once the steps exist.
  gd::Timeline* btns = btnsTimeline_.get();

  // 1. The medal: the grid comes; a medal flies to the wall (again and again); the tick.
  addStep(LevelStep("button1", btn_[0], buttonFlag_[0])
              .stopAt(btns, kPanelRestFrame)
              .play(t, "medalGridCome")
              .also([this] { medalsOpen_ = true; }));
  // The flag is kept so that another medal can be chosen until the tick clears medalsOpen_. n is
  // captured by value, since the step runs long after this loop has ended. The touch point goes
  // along as the start of the flight.
  for (int n = 1; n <= kMedalCount; ++n) {
    addStep(LevelStep("medal" + std::to_string(n), medal_[size_t(n - 1)], medalsOpen_)
                .keepFlag()
                .click(nullptr)
                .also([this, n] { chooseMedal(n, touchIn(selecMedal_)); }));
  }
  // Three steps share the tick node; their separate flags decide which stage a press confirms. The
  // medals are closed at once, while button 2 opens a second later, after the cue.
  addStep(LevelStep("medalTick", tickBtn_, medalTick_)
              .play(t, "tickPress")
              .also([this] { putTickAway(medalsOpen_); })
              .then([this] {
                return seq(call([this] { completionCue(); }), wait(1.0f), call([this] {
                             panel("btnAni2", true);
                             buttonFlag_[1] = true;
                           }));
              }));

  // 2. The milk: bottle, sugar, glass.
  addStep(LevelStep("button2", btn_[1], buttonFlag_[1]).stopAt(btns, kPanelRestFrame).then([this, t] {
    // The bottle takes touches only after the screen has had a second to come in, together with
    // the speech.
    return seq(call([t] { play(t, "milkScreenCome", false); }), wait(1.0f), call([this, t] {
                 play(t, "milkAni", true);
                 milkBottleFlag_ = true;
                 playEffect(kMilkSpeech, false);
               }));
  }));
  // Counted from the touch: pouring sound at 1.0 s, cue at 3.8333 s, sugar box open at 4.8333 s.
  // The waits are fixed numbers, not read from the timeline, so a change to the length of
  // "milkPour" needs a change here too.
  addStep(LevelStep("milkBottle", milkBottle_, milkBottleFlag_).play(t, "milkPour").then([this, t] {
    return seq(wait(1.0f), call([this] { playEffect(kPouring, false); }), wait(2.8333f),
               call([this] { completionCue(); }), wait(1.0f), call([this, t] {
                 play(t, "sugarAni", true);
                 sugarBoxFlag_ = true;
               }));
  }));
  addStep(LevelStep("sugarBox", sugarBox_, sugarBoxFlag_).play(t, "sugarDrop").then([this, t] {
    return seq(wait(3.3333f), call([this] { completionCue(); }), wait(1.0f), call([this, t] {
                 play(t, "glasssAni", true);
                 glassFlag_ = true;
               }));
  }));
  // Counted from the touch: she drinks at 1.0 s, breathes again at 4.333 s, the table leaves at
  // 5.033 s and button 3 opens at 6.233 s. The breathing loop has to be started again by hand,
  // because the eating animation took its place.
  addStep(LevelStep("glass", glass_, glassFlag_).play(t, "glassMove").then([this, t] {
    return seq(wait(1.0f), call([this] {
                 playEffect(kDrink, false);
                 play(characterTimeline(0), kEat, false);
               }),
               wait(3.333f), call([this] {
                 play(characterTimeline(0), kBreathing, true);
                 completionCue();
               }),
               wait(0.7f), call([t] { play(t, "milkTableGo", false); }), wait(1.2f), call([this] {
                 panel("btnAni3", true);
                 buttonFlag_[2] = true;
               }));
  }));

  // 3. The piano: any key plays its note (again and again) and brings the tick.
  addStep(LevelStep("button3", btn_[2], buttonFlag_[2])
              .stopAt(btns, kPanelRestFrame)
              .also([this] { keysOpen_ = true; })
              .then([this, t] {
                return seq(call([t] { play(t, "pianoScreeCome", false); }), wait(1.2f), call([this, t] {
                             play(t, "handMove", true);
                             playEffect(kPianoMusic, false);
                           }));
              }));
  // Only the first kPlayedKeys of the dummies found in setUpLevel() get a step. The count must not
  // exceed kKeyCount, the number of lookups made there, and each key needs a note file with its
  // number.
  for (int k = 1; k <= kPlayedKeys; ++k) {
    addStep(LevelStep("key" + std::to_string(k), dummy_[size_t(k - 1)], keysOpen_)
                .keepFlag()
                .click(nullptr)
                .also([this, k] { pressKey(k); }));
  }
  // pianoTick_ is set by the first key pressed, so one note is enough to finish the stage.
  addStep(LevelStep("pianoTick", tickBtn_, pianoTick_)
              .play(t, "pianoScreeGo")
              .also([this] { putTickAway(keysOpen_); })
              .then([this] {
                return seq(call([this] { completionCue(); }), wait(1.0f), call([this] {
                             panel("btnAni4", true);
                             buttonFlag_[3] = true;
                           }));
              }));

  // 4. The dress: the grid comes; a dress flies onto her (again and again); the tick.
  addStep(LevelStep("button4", btn_[3], buttonFlag_[3])
              .stopAt(btns, kPanelRestFrame)
              .play(t, "dressGridCome")
              .also([this] {
                // pressKey() moved the tick to its place beside the piano. Without this the dress
                // stage would show it there; the medal stage got its position from enterLevel().
                tickBtn_->setPosition(kTickPlace);
                dressesOpen_ = true;
              }));
  // Works like the medal loop: the flag stays set, so she can change dresses until the tick clears
  // dressesOpen_.
  for (int n = 1; n <= kDressCount; ++n) {
    addStep(LevelStep("dress" + std::to_string(n), dress_[size_t(n - 1)], dressesOpen_)
                .keepFlag()
                .click(nullptr)
                .also([this, n] { chooseDress(n, touchIn(selecDress_)); }));
  }
  addStep(LevelStep("dressTick", tickBtn_, dressTick_)
              .play(t, "tickPress1")
              .also([this] { putTickAway(dressesOpen_); })
              .then([this] {
                return seq(call([this] { completionCue(); }), wait(1.0f), call([this] {
                             panel("btnAni5", true);
                             buttonFlag_[4] = true;
                           }));
              }));

  // 5. The television: four batteries in turn, then the remote.
  addStep(LevelStep("button5", btn_[4], buttonFlag_[4])
              .stopAt(btns, kPanelAwayFrame)
              .play(t, "remoteScreenCome")
              .then([this, t] {
                return seq(wait(1.0f), call([this, t] {
                             play(t, "partAni1", true);
                             batteryFlag_[0] = true;
                           }));
              }));
  // Each battery opens the next, so they can only go in one after the other. i counts from 1:
  // battery 1 uses tvBtn_[0] and batteryFlag_[0] and plays "partMove1".
  for (int i = 1; i <= kBatteryCount; ++i) {
    addStep(LevelStep("battery" + std::to_string(i), tvBtn_[size_t(i - 1)], batteryFlag_[size_t(i - 1)])
                .play(t, "partMove" + std::to_string(i))
                .then([this, t, i] {
                  return seq(wait(1.5f), call([this] {
                               playEffect(kCellsInserted, false);
                               burst()->resetSystem();
                             }),
                             wait(1.3f), call([this, t, i] {
                               // i counts from 1 and the flags from 0, so batteryFlag_[i] belongs
                               // to the next battery: after battery 2, "partAni3" plays and
                               // batteryFlag_[2] opens battery 3. For the last battery that index
                               // would lie past the end, so it takes the other branch.
                               if (i < kBatteryCount) {
                                 play(t, "partAni" + std::to_string(i + 1), true);
                                 batteryFlag_[size_t(i)] = true;
                                 return;
                               }
                               // All four are in: the remote comes.
                               play(t, "remoteCome", false);
                               playEffect(kCellAddedSpeech, false);
                               // The extra second concerns the last battery only, so it is started
                               // from this branch and not added to the chain that all batteries
                               // share. The remote opens 3.8 s after the last battery is touched:
                               // 1.5 + 1.3 + 1.0.
                               runSequence(seq(wait(1.0f), call([this] {
                                                 showHandPointer(kRemoteHint);
                                                 remoteFlag_ = true;
                                               })));
                             }));
                }));
  }
  addStep(LevelStep("remote", remote_, remoteFlag_)
              .also([this, t] {
                // The hint goes at the touch itself, not after the 4 s wait that follows.
                hideHandPointer();
                play(t, "tvAnimation", true);
              })
              .then([this, t] {
                // Counted from the touch: the television comes on at 4.0 s, "bg2Come" starts at
                // 9.0 s and the lamp opens at 10.5 s.
                return seq(wait(4.0f), call([this, t] {
                             play(t, "tvOn", false);
                             // The cartoon is optional. When no animation could be made, the
                             // sequence still goes on to the lamp.
                             if (gd::RefPtr<gd::Animation> cartoon = gd::Animation::createNumbered(
                                     kScreenPictures, kScreenFrames, kScreenFrameTime)) {
                               screen1_->runAction(gd::repeatForever(gd::animate(cartoon)));
                             }
                           }),
                           wait(5.0f), call([t] { play(t, "bg2Come", false); }), wait(1.5f), call([this] {
                             showHandPointer(kLampHint);
                             lampFlag_ = true;
                           }));
              }));

  // 6. The lamp: she falls asleep, and the day is over.
  addStep(LevelStep("lamp", lamp_, lampFlag_)
              .play(t, "girlSleep")
              .also([this] { hideHandPointer(); })
              .then([this] { return seq(wait(2.5f), call([this] { levelComplete(); })); }));
}

// --- the choices ------------------------------------------------------------------------------

void GamePlaySceneEnd::chooseMedal(int n, gd::Vec2 p) {
  // selecMedal_ flies from p to the wall, where wallMedal_ takes over the same picture and the
  // flying sprite is hidden. The tick appears only after the landing.
  playEffect(kSelectionSound, false);
  // Touches stay off during the flight and are turned on again by the last call of the sequence
  // below. Code that stops the actions of selecMedal_ before then must enable them itself, or the
  // scene stays deaf.
  disableSceneTouch();
  tickBtn_->stopAllActions();
  // After an earlier choice the tick may still be armed; it must not confirm while the new medal
  // is in the air.
  medalTick_ = false;
  const std::string picture = numbered(kMedalPictures, n);
  selecMedal_->stopAllActions();
  selecMedal_->setPosition(p);
  // The picture is changed before show(), so the medal of the last choice does not flash up at the
  // start.
  selecMedal_->runAction(seq(call([this, picture] { changeTexture(selecMedal_, picture); }), gd::show(),
                             gd::moveTo(kChoiceFlight, kMedalWall), gd::hide(), call([this, picture] {
                               // The medal on the wall is not among the required nodes; without it
                               // the stage still reaches the tick.
                               if (wallMedal_) {
                                 changeTexture(wallMedal_, picture);
                                 wallMedal_->setVisible(true);
                               }
                               burst()->resetSystem();
                               playEffect(kStars, false);
                               tickBtn_->setVisible(true);
                               enableSceneTouch();
                               scaleUpDown(tickBtn_, kTickPulseTime, kTickPulseUp, kTickPulseDown);
                               medalTick_ = true;
                               playEffect(kCount, false);
                             })));
}

void GamePlaySceneEnd::chooseDress(int n, gd::Vec2 p) {
  // The same flow as chooseMedal(), with three pictures: dress 3 uses end/dress/3.png,
  // end/rightSleve/3.png and end/leftSleve/3.png. Only the dress is seen flying; the sleeves
  // appear with it on landing.
  playEffect(kSelectionSound, false);
  disableSceneTouch();
  selecDress_->setScale(kDressStartScale);
  // The piano tick left the scale at 0, and after an earlier dress the pulse may stop anywhere
  // between 1.0 and 1.1. Either way the next pulse starts from the normal size.
  tickBtn_->setScale(1.0f);
  tickBtn_->stopAllActions();
  dressTick_ = false;
  const std::string dress = numbered(kDressPictures, n);
  const std::string right = numbered(kRightSleevePictures, n);
  const std::string left = numbered(kLeftSleevePictures, n);
  selecDress_->stopAllActions();
  selecDress_->setPosition(p);
  selecDress_->runAction(seq(call([this, dress] {
                               selecDress_->setScale(kDressFlightScale);
                               changeTexture(selecDress_, dress);
                             }),
                             gd::show(), gd::moveTo(kChoiceFlight, kDressTarget), gd::hide(),
                             call([this, dress, right, left] {
                               // Dress and sleeves are each tested on their own, so a missing
                               // piece leaves the others and the tick working.
                               if (newDress_) {
                                 changeTexture(newDress_, dress);
                                 newDress_->setVisible(true);
                               }
                               if (rightSleve_) changeTexture(rightSleve_, right);
                               if (leftSleve_) changeTexture(leftSleve_, left);
                               if (newDress_) newDress_->setVisible(true);
                               burst()->resetSystem();
                               playEffect(kStars, false);
                               if (rightSleve_) rightSleve_->setVisible(true);
                               if (leftSleve_) leftSleve_->setVisible(true);
                               tickBtn_->setVisible(true);
                               enableSceneTouch();
                               scaleUpDown(tickBtn_, kTickPulseTime, kTickPulseUp, kTickPulseDown);
                               dressTick_ = true;
                               playEffect(kDressChosen, false);
                               playEffect(kCount, false);
                             })));
}

void GamePlaySceneEnd::pressKey(int k) {
  // The pointing hand loops on the scene's timeline; holding that timeline at kPianoFrame ends the
  // hint at the first key.
  stopAt(timeline(), kPianoFrame);
  tickBtn_->setPosition(kTickPianoPlace);
  tickBtn_->stopAllActions();
  // Needed because the medal tick left the scale at 0. No pulse is started here, so nothing else
  // would bring it back.
  tickBtn_->setScale(1.0f);
  tickBtn_->setVisible(true);
  // Armed at once, since nothing flies here. Touches are not turned off either, so notes can
  // follow each other quickly.
  pianoTick_ = true;
  playEffect(numbered(kPianoNotes, k, ".mp3"), false);
}

// --- touches ----------------------------------------------------------------------------------

bool GamePlaySceneEnd::touchBeganLevel(gd::Vec2 p) {
  // The loop does not end at the first hit: each step that accepts the point runs, in the order
  // addSteps() added them. Where nodes overlap, one touch can therefore start more than one step.
  for (const LevelStep& s : steps()) {
    if (!s.hits(p)) continue;
    // The tick answers only while it is shown, whichever of its flags is set.
    if (s.node() == tickBtn_ && !tickBtn_->isVisible()) continue;
    runStep(s);
  }
  // True whether or not a step was hit.
  return true;
}

// --- completion and the picture ----------------------------------------------------------------

void GamePlaySceneEnd::showCompletion() {
  if (gd::Node* home = homeButton()) {
    home->setVisible(false);
    // Hidden is not enough: its box would still take home's touch under the popup.
    home->setScale(0);
  }
  hideSoundBtn();
  LevelUp* popup = createLevelUpPopup();
  if (!popup) return;
  if (gd::Node* capture = popup->returncapture()) {
    // From here on cameraButton() means the popup's capture button. showPopupLayer() depends on
    // this, as it finds the layer to hide through that button's parent.
    setCameraButton(capture);
    capture->setVisible(true);
  }
  addChild(popup, kPopupZ);
  popup->showLevel();
}

// Hides the layer that holds the capture button, so that the popup does not cover the scene in the
// picture.
void GamePlaySceneEnd::beforePicture() { showPopupLayer(false); }

// The result is ignored on purpose of symmetry: the layer hidden by beforePicture() comes back
// after a failed picture too.
void GamePlaySceneEnd::afterPicture(bool) { showPopupLayer(true); }

void GamePlaySceneEnd::showPopupLayer(bool shown) {
  // Without a camera button, or when it has no parent, there is nothing to switch and the call
  // does nothing.
  if (gd::Node* camera = cameraButton()) {
    if (gd::Node* layer = camera->parent()) layer->setVisible(shown);
  }
}

void GamePlaySceneEnd::onScreenShot(bool succeeded, const std::string&) {
  // A picture that could not be saved leaves the popup and its buttons as they were.
  if (!succeeded) {
    // Returns before the photo scene is started, so the player stays in this level and can press
    // the button again.
    pictureFailed();
    return;
  }
  Capture::finishWithPhotoScene(this, true);
}
