/*
 * Takes the player through a fixed chain of touch tasks in which each finished task plays an
 * animation, waits, and only then sets the flag that lets the next one react. Two rounds of
 * dragged objects come first, then a rubbing task, a row of single presses, and a free choice of
 * picture confirmed with a tick. Between the drag and rub stages an interlude walks the figure in
 * and out, and the end of that interlude opens the next stage. Presses enter through
 * touchBeganLevel, while drags report back through the callbacks that addSteps registers. The
 * delays run as action sequences, so animation, flag and successor must stay in step.
 */
#include "scenes/levels/GamePlaySceneGymCleaning.h"

#include <string>

#include "engine/actions/builders.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/scene_reader.h"
#include "engine/timeline/timeline.h"

using gd::call;
using gd::seq;
using gd::wait;

namespace {

constexpr const char* kHintFile = "indication.csb";
constexpr const char* kArrowPicture = "arrow.png";
constexpr const char* kVasePrefix = "vace/";

// Speech.
constexpr const char* kDrop2 = "sounds/cleaning/speaking/drop2.mp3";
constexpr const char* kJoinNuts = "sounds/cleaning/speaking/join-nuts.mp3";
constexpr const char* kMakeDumbBells = "sounds/cleaning/speaking/make-dumb-bells.mp3";
constexpr const char* kStyleDone = "sounds/hairStyle/when-style-or-colour-done (1).mp3";
// Effects and music.
constexpr const char* kDustBinItems = "sounds/cleaning/dust-bin-items.mp3";
constexpr const char* kPlaced = "sounds/cleaning/2.mp3";
constexpr const char* kDustClean = "sounds/cleaning/dust-clean.mp3";
constexpr const char* kFlowerJoin = "sounds/cleaning/flower-join.mp3";
constexpr const char* kStarParticles = "sounds/star-particles-2.mp3";
constexpr const char* kMusic2 = "sounds/music.mp3";
constexpr const char* kHappy = "sounds/expressions/4.mp3";
constexpr const char* kWooHoo = "sounds/expressions/5.mp3";
constexpr const char* kCount = "sounds/expressions/count.mp3";

constexpr const char* kBreathing = "breathing";
constexpr const char* kSpeak = "speak";
constexpr const char* kHandMove = "handMove8";
// Stopping the hint timeline at this frame is how the rubbing hint is ended, both on contact and
// on release.
constexpr int kHintOffFrame = 0;

// The flying flower and the tick.
constexpr float kFlowerFlight = 0.4f;
constexpr float kTickPulseTime = 0.3f;
constexpr float kTickPulseUp = 1.1f;
constexpr float kTickPulseDown = 1.0f;

// Scene names count from 1 and the arrays from 0, so callers pass i + 1. The prefix may itself end
// in a digit: numbered("item1Ani", 2) gives "item1Ani2", the second animation of the second round,
// not the twelfth of the first.
std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

gd::RefPtr<gd::Scene> GamePlaySceneGymCleaning::createScene() {
  return createPhysicsScene<GamePlaySceneGymCleaning>();
}

gd::RefPtr<GamePlaySceneGymCleaning> GamePlaySceneGymCleaning::create(gd::PhysicsWorld* world) {
  return createLevel<GamePlaySceneGymCleaning>(world);
}

GamePlaySceneGymCleaning::GamePlaySceneGymCleaning() : LevelBase(levels::values(kLevel)) {}

GamePlaySceneGymCleaning::~GamePlaySceneGymCleaning() = default;

// --- set-up -----------------------------------------------------------------------------------

bool GamePlaySceneGymCleaning::setUpLevel() {
  girl_ = lookUp("girl");
  basket_ = lookUp("basket");
  for (int i = 0; i < kItems; ++i) {
    item_[size_t(i)] = lookUp(numbered("item", i + 1));
    items_[size_t(i)] = lookUp(numbered("items", i + 1));
    shadow_[size_t(i)] = lookUp(numbered("shadow", i + 1));
  }
  brush_ = lookUp("brush");
  spider1_ = lookUp("spider1");
  spider2_ = lookUp("spider2");
  // The cast gives null when the node is absent or is no particle system. The dust is optional, so
  // each use of it tests the pointer first.
  dust_ = dynamic_cast<gd::ParticleSystem*>(lookUp("dustParticle"));
  nut_ = lookUp("nut");
  hammer_ = lookUp("hammer");
  cdBtn_ = lookUp("cdBtn");
  playBtn_ = lookUp("playBtn");
  // Missing parts and flowers do not fail the set-up, which is why later loops over them test each
  // pointer.
  for (int i = 0; i < kParts; ++i) part_[size_t(i)] = lookUp(numbered("part", i + 1));
  for (int n = 0; n < kFlowers; ++n) flowerBtn_[size_t(n)] = lookUp(numbered("flower", n + 1));
  selecFlower_ = dynamic_cast<gd::Sprite*>(lookUp("selecFlower"));
  vase_ = dynamic_cast<gd::Sprite*>(lookUp("flower"));
  tick_ = lookUp("tickBtn");
  indication_ = lookUp("indication");

  // What the drags, the rubbing and the flower choice work on.
  for (int i = 0; i < kItems; ++i) {
    // One missing node of an item's three fails the whole set-up, because the drag callbacks use
    // the outlines without a null test and the chain cannot skip an item.
    if (!item_[size_t(i)] || !items_[size_t(i)] || !shadow_[size_t(i)]) return false;
  }
  // These nodes are used unguarded later on. A "selecFlower" or "flower" node that exists but is
  // no sprite also ends here, since its cast gave null.
  if (!girl_ || !basket_ || !brush_ || !spider1_ || !spider2_ || !selecFlower_ || !vase_ || !tick_)
    return false;

  girl_->setLocalZOrder(kTrainerZ);
  if (dust_) dust_->stopSystem();
  // An outline appears only while its object is held, so all of them start hidden.
  for (gd::Node* s : shadow_) s->setVisible(false);
  selecFlower_->setVisible(false);
  vase_->setVisible(false);
  hintTimeline_ = gd::SceneReader::createTimeline(kHintFile);
  if (indication_ && hintTimeline_) indication_->runAction(hintTimeline_);
  arrow_ = gd::Sprite::create(kArrowPicture);

  // Must come after the look-ups: the steps and tools are built from the node pointers as they are
  // at this moment.
  addSteps();
  return true;
}

// --- intro ------------------------------------------------------------------------------------

gd::RefPtr<gd::ActionInterval> GamePlaySceneGymCleaning::introSequence() {
  return seq(call([this] {
               playOpeningSpeech();
               play(trainerTimeline(), kBreathing, true);
               level("basketCome", false);
             }),
             wait(1.4f), call([this] {
               level("itemAni1", true);
               // Set together with the invitation, 1.4 s after the basket starts to come, so the
               // first item cannot be picked up while the basket is still arriving.
               itemEnabled_[0] = true;
             }));
}

// --- steps, in the order they are tested ------------------------------------------------------

void GamePlaySceneGymCleaning::addSteps() {
  gd::Timeline* t = timeline();

  // The rubbish and the gym things: picked up (the handler ends), then dragged into the
  // basket and onto their outlines.
  for (int i = 0; i < kItems; ++i) {
    // The invitation delay is kHintAgain less the glide time, so glide and delay add up to
    // kHintAgain.
    itemTool_[size_t(i)] =
        &addHeldTool(HeldTool(numbered("item", i + 1), item_[size_t(i)], itemEnabled_[size_t(i)])
                         .target(basket_)
                         .rest(kItemHome[size_t(i)])
                         .invitation(t, numbered("itemAni", i + 1), kHintAgain - kGlideTime)
                         .onPickUp([this] { showHandPointer(kBasketHint); })
                         .onMove([this, i](gd::Vec2 p) {
                           // The drop is decided during the move, as soon as the finger's point is
                           // over the basket; the player need not let go there.
                           if (hits(basket_, p)) dropItem(i);
                         })
                         .onRelease([this] { hideHandPointer(); }));
    addStep(pickUpStep(*itemTool_[size_t(i)]).stopAt(t, kItemHeldFrame[size_t(i)]).endsHandler());
  }
  for (int i = 0; i < kItems; ++i) {
    // The second round works like the first, but each object has its own target, and that target
    // is made visible only for the time of the drag.
    item1Tool_[size_t(i)] =
        &addHeldTool(HeldTool(numbered("items", i + 1), items_[size_t(i)], item1Enabled_[size_t(i)])
                         .target(shadow_[size_t(i)])
                         .rest(kItem1Home[size_t(i)])
                         .invitation(t, numbered("item1Ani", i + 1), kHintAgain - kGlideTime)
                         .onPickUp([this, i] { shadow_[size_t(i)]->setVisible(true); })
                         .onMove([this, i](gd::Vec2 p) {
                           if (hits(shadow_[size_t(i)], p)) dropItem1(i);
                         })
                         .onRelease([this, i] {
                           shadow_[size_t(i)]->setVisible(false);
                           hideHandPointer();
                         }));
    addStep(pickUpStep(*item1Tool_[size_t(i)]).stopAt(t, kItem1HeldFrame[size_t(i)]).endsHandler());
  }
  // The move callback ignores the finger's point, because rub() compares the boxes of the brush
  // and the web instead.
  brushTool_ = &addHeldTool(HeldTool("brush", brush_, brushEnabled_)
                                .target(spider1_)
                                .rest(kBrushHome)
                                .invitation(t, "brushAni", 0.2f)
                                .onPickUp([this] { play(hintTimeline_.get(), kHandMove, true); })
                                .onMove([this](gd::Vec2) { rub(); })
                                .onRelease([this] {
                                  // rub() starts the sound and the dust on contact but does not
                                  // stop them when the brush merely leaves the web, so a release
                                  // has to end both.
                                  stopRubSound();
                                  if (dust_) dust_->stopSystem();
                                  stopAt(hintTimeline_.get(), kHintOffFrame);
                                }));
  addStep(pickUpStep(*brushTool_).stopAt(t, kBrushHeldFrame).endsHandler());

  // The dumbbell.
  addStep(LevelStep("nut", nut_, nutEnabled_).play(t, "nutMove").then([this] {
    // The hammer is offered 2 s into this sequence: 1 s to the cue and 1 s more. The single
    // presses that follow use the same pattern of wait, cue, wait, then invitation and flag
    // together.
    return seq(wait(1.0f), call([this] { cue(); }), wait(1.0f), call([this] {
                 level("hammerAni", true);
                 hammerEnabled_ = true;
                 playEffect(kMakeDumbBells, false);
               }));
  }));
  addStep(LevelStep("hammer", hammer_, hammerEnabled_).play(t, "hamerMove").then([this] {
    // Adds up to 9 s before the next press is possible: 6.5 to the cue, 1 to the screen change and
    // 1.5 for the new screen to come in.
    return seq(wait(6.5f), call([this] { cue(); }), wait(1.0f),
               call([this] { level("musicScreenCome", false); }), wait(1.5f), call([this] {
                 level("cdBtnAni", true);
                 cdEnabled_ = true;
               }));
  }));
  // The music.
  addStep(LevelStep("cdBtn", cdBtn_, cdEnabled_).play(t, "cdPlaced").then([this] {
    return seq(wait(2.3333f), call([this] { cue(); }), wait(1.0f), call([this] {
                 level("playBtnAni", true);
                 playEnabled_ = true;
               }));
  }));
  addStep(LevelStep("playBtn", playBtn_, playEnabled_).play(t, "musicOn").then([this] {
    // The music changes at once, at the head of the sequence, while the first part is offered only
    // after 2.6666 + 1.5 + 1.5 = 5.6666 s.
    return seq(call([this] {
                 stopbackGroundMusic();
                 playbackGroundMusic(kMusic2);
               }),
               wait(2.6666f), call([this] { cue(); }), wait(1.5f),
               call([this] { level("flowerScreenCome", false); }), wait(1.5f), call([this] {
                 level("partAni1", true);
                 partEnabled_[0] = true;
               }));
  }));
  // The vase, part by part; the third brings the flower grid.
  for (int i = 0; i < kParts; ++i) {
    // Only part 1 is enabled from outside this loop; each part then enables its successor 1.5 +
    // 1.3 = 2.8 s into its own sequence.
    addStep(LevelStep(numbered("part", i + 1), part_[size_t(i)], partEnabled_[size_t(i)])
                .play(t, numbered("partMove", i + 1))
                .also([this, i] { lastPart_ = i; })
                .then([this, i] {
                  return seq(wait(1.5f), call([this] { cue(); }), wait(1.3f), call([this, i] {
                               if (i + 1 < kParts) {
                                 level(numbered("partAni", i + 2), true);
                                 partEnabled_[size_t(i + 1)] = true;
                               } else {
                                 // No flag is set after the last part, since the flowers that
                                 // arrive here are tested by position alone.
                                 level("grodCome", false);
                               }
                             }));
                }));
  }
}

// Tests run in a fixed order: steps, flowers, tick. Except after an item or the brush, one press
// goes through all three groups.
bool GamePlaySceneGymCleaning::touchBeganLevel(gd::Vec2 p) {
  // Picking up an item or the duster ends the handler; the other tests each run.
  for (const LevelStep& s : steps()) {
    if (!s.hits(p)) continue;
    runStep(s);
    // rfind with position 0 is a prefix test, so it matches both rounds, "item2" as well as
    // "items2", but not "nut". A new step whose name begins with "item" would end the handler too.
    if (s.name().rfind("item", 0) == 0 || s.name() == "brush") return true;
  }
  // The flowers have no flag of their own: the grid keeps them out of reach until it has
  // come; once the tick was pressed they react no more (the grid is still leaving).
  for (int n = 1; n <= kFlowers && !finished_; ++n) {
    // flowerButton takes the number from 1, the same number that chooseFlower turns into a picture
    // name.
    gd::Node* f = flowerButton(n);
    if (f && hits(f, p)) chooseFlower(n, p);
  }
  // chooseFlower clears tickEnabled_, so a press that has just chosen a flower cannot also confirm
  // it here.
  if (tickEnabled_ && tick_->isVisible() && hits(tick_, p)) finish();
  return true;
}

// Called from the move callback with the finger still down, so the tool is dropped and disabled
// here and not by a release. For i = 0 it plays "itemMove1", and 1.5 s later "itemAni2" starts and
// item_[1] can be picked up. The last item leads to firstInterlude instead.
void GamePlaySceneGymCleaning::dropItem(int i) {
  hideHandPointer();
  itemTool_[size_t(i)]->drop();
  itemEnabled_[size_t(i)] = false;
  runSequence(seq(call([this, i] {
                    level(numbered("itemMove", i + 1), false);
                    playEffect(kDustBinItems, false);
                  }),
                  wait(1.5f), call([this, i] {
                    if (i + 1 < kItems) {
                      level(numbered("itemAni", i + 2), true);
                      itemEnabled_[size_t(i + 1)] = true;
                    } else {
                      firstInterlude();
                    }
                  })));
}

// Same course as dropItem, with the outline hidden here because the object now takes its place.
// The last object leads to secondInterlude.
void GamePlaySceneGymCleaning::dropItem1(int i) {
  shadow_[size_t(i)]->setVisible(false);
  item1Tool_[size_t(i)]->drop();
  item1Enabled_[size_t(i)] = false;
  runSequence(seq(call([this, i] {
                    level(numbered("item1Move", i + 1), false);
                    playEffect(kPlaced, false);
                  }),
                  wait(1.5f), call([this, i] {
                    if (i + 1 < kItems) {
                      level(numbered("item1Ani", i + 2), true);
                      item1Enabled_[size_t(i + 1)] = true;
                    } else {
                      secondInterlude();
                    }
                  })));
}

// Runs for each move of the held brush, so progress counts overlapping moves, not time or
// distance. Both webs lose one step of opacity per hit, but spider1_ alone decides the end: at
// kSpiderDoneOpacity + 1 a hit still lowers it, and the next hit finishes the task.
void GamePlaySceneGymCleaning::rub() {
  if (!brush_->boundingBox().intersectsRect(spider1_->boundingBox())) return;
  stopAt(hintTimeline_.get(), kHintOffFrame);
  startRubSound(kDustClean);
  // Restarting only an inactive system lets the dust flow on; a reset at each move would begin it
  // anew every time.
  if (dust_ && !dust_->isActive()) dust_->resetSystem();
  if (spider1_->opacity() > kSpiderDoneOpacity) {
    spider1_->setOpacity(uint8_t(spider1_->opacity() - 1));
    // spider2_ may reach zero before spider1_ is done. Without the clamp, 0 - 1 would wrap to 255
    // in eight bits and the web would be fully visible again.
    spider2_->setOpacity(uint8_t(spider2_->opacity() > 0 ? spider2_->opacity() - 1 : 0));
    return;
  }
  spidersGone();
}

// Clears the opacity that is left at the threshold. The tool is dropped before thirdInterlude
// starts, because that moves the same brush node with an action of its own.
void GamePlaySceneGymCleaning::spidersGone() {
  stopRubSound();
  spider1_->setOpacity(0);
  spider2_->setOpacity(0);
  if (dust_) dust_->stopSystem();
  playEffect(kCompletionSound, false);
  playEffect(kHappy, false);
  burst()->resetSystem();
  brushTool_->drop();
  brushEnabled_ = false;
  thirdInterlude();
}

// --- the trainer's interludes -----------------------------------------------------------------

gd::RefPtr<gd::ActionInterval> GamePlaySceneGymCleaning::walkIn() const {
  // Each call makes a new action, which moves whichever node runs it. It therefore has to run on
  // girl_, either inside her own sequence or through girl_->runAction.
  return gd::moveTo(kWalkTime, kTrainerIn);
}
gd::RefPtr<gd::ActionInterval> GamePlaySceneGymCleaning::walkOut() const {
  return gd::moveTo(kWalkTime, kTrainerOut);
}

// Runs on girl_, so the walks are steps of the sequence and the waits after them start only when
// she has arrived. The second round opens after she has left.
void GamePlaySceneGymCleaning::firstInterlude() {
  girl_->runAction(seq(call([this] {
                         playEffect(kStarParticles, false);
                         burst()->resetSystem();
                         playEffect(kDrop2, false);
                         burst()->resetSystem();
                         level("basketGo", false);
                       }),
                       wait(1.2f), walkIn(), call([this] { play(trainerTimeline(), kSpeak, false); }),
                       wait(3.4f), walkOut(), call([this] {
                         level("item1Ani1", true);
                         item1Enabled_[0] = true;
                       })));
}

// Built like firstInterlude, but the brush must first come in: its flag is set 1.5 s after
// "brushCome" starts.
void GamePlaySceneGymCleaning::secondInterlude() {
  girl_->runAction(seq(call([this] {
                         playEffect(kStarParticles, false);
                         playEffect(kWooHoo, false);
                         burst()->resetSystem();
                         burst()->resetSystem();
                       }),
                       wait(0.7f), walkIn(), call([this] { play(trainerTimeline(), kSpeak, false); }),
                       wait(3.4f), walkOut(), call([this] { level("brushCome", false); }), wait(1.5f),
                       call([this] {
                         level("brushAni", true);
                         brushEnabled_ = true;
                       })));
}

void GamePlaySceneGymCleaning::thirdInterlude() {
  // This sequence runs on brush_, so the walks are started on girl_ and go on beside it. The 2.0 s
  // waits stand in for their length, and a longer kWalkTime would make speech or screen change
  // overlap the walk. After the glide, the nut is enabled 10.3 s later.
  brush_->runAction(seq(gd::moveTo(kGlideTime, kBrushGone), wait(0.4f), call([this] {
                          burst()->resetSystem();
                          playEffect(kCompletionSound, false);
                        }),
                        wait(1.1f), call([this] { girl_->runAction(walkIn()); }), wait(2.0f),
                        call([this] { play(trainerTimeline(), kSpeak, false); }), wait(3.4f),
                        call([this] { girl_->runAction(walkOut()); }), wait(2.0f),
                        call([this] { level("dumbleScreenCome", false); }), wait(1.4f), call([this] {
                          level("nutAni", true);
                          nutEnabled_ = true;
                          playEffect(kJoinNuts, false);
                        })));
}

// --- the flowers and the tick -----------------------------------------------------------------

void GamePlaySceneGymCleaning::chooseFlower(int n, gd::Vec2 p) {
  playEffect(kSelectionSound, false);
  // Touches stay off until the flower has landed, so a second choice cannot interrupt the flight.
  disableSceneTouch();
  flower_ = n;
  tick_->stopAllActions();
  tickEnabled_ = false;
  // For n = 3 this gives "vace/3.png", used both for the flying sprite and for the vase it turns
  // into.
  const std::string picture = kVasePrefix + std::to_string(n) + ".png";
  selecFlower_->stopAllActions();
  selecFlower_->setPosition(p);
  // The picture is set before the sprite is shown, so the previous choice does not flash up at the
  // touch point. On landing, the sprite is hidden and the vase takes over its picture.
  selecFlower_->runAction(seq(call([this, picture] { selecFlower_->setTexture(picture); }), gd::show(),
                              gd::moveTo(kFlowerFlight, kVase), gd::hide(), call([this, picture] {
                                vase_->setTexture(picture);
                                vase_->setVisible(true);
                                // The vase picture replaces the assembled parts; on later choices
                                // they are already hidden and this changes nothing.
                                for (gd::Node* part : part_) {
                                  if (part) part->setVisible(false);
                                }
                                tick_->setVisible(true);
                                enableSceneTouch();
                              }),
                              call([this] {
                                scaleUpDown(tick_, kTickPulseTime, kTickPulseUp, kTickPulseDown);
                                // The tick reacts only from here on, once a flower is in the vase,
                                // and each new choice disables it again until its own landing.
                                tickEnabled_ = true;
                              }),
                              call([this] { playEffect(kFlowerJoin, false); }), call([this] {
                                playEffect(kCount, false);
                                burst()->resetSystem();
                              })));
}

void GamePlaySceneGymCleaning::finish() {
  playEffect(kSelectionSound, false);
  tickEnabled_ = false;
  // Closes the flower tests in touchBeganLevel, which would otherwise still react while the grid
  // moves out.
  finished_ = true;
  // The pulse has to stop before the scale is set to 0, or it would go on writing its own scale.
  tick_->stopAllActions();
  tick_->setScale(0);
  tick_->setVisible(false);
  level("gridgo", false);
  // She starts walking 1.5 + 1.0 + 0.7 = 3.2 s after the press and stays in view: the level
  // completes 3.4 s after her speech begins, with no walk out.
  girl_->runAction(seq(call([this] { playEffect(kStyleDone, false); }), wait(1.5f), wait(1.0f), wait(0.7f),
                       walkIn(), call([this] { play(trainerTimeline(), kSpeak, false); }), wait(3.4f),
                       call([this] { levelComplete(); })));
}
