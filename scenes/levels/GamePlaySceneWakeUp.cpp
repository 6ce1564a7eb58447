/*
 * Runs a wake-up and breakfast scene as a chain of touch steps, each closed by a boolean flag
 * until an earlier stage raises it. Set-up finds the nodes, starts the timelines of the parts and
 * then registers the steps; the intro opens the first one. A step usually stops a looping
 * invitation, plays its own animation and, after timed waits, raises the flag of the next step.
 * Brush and comb are held tools instead: every move over the target fades some nodes by one, and a
 * finishing method opens the next panel button. The flags are the only link between stages, so one
 * that is never raised halts the level there.
 */
#include "scenes/levels/GamePlaySceneWakeUp.h"

#include <string>

#include "engine/actions/builders.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/timeline/scene_reader.h"
#include "engine/timeline/timeline.h"

using gd::call;
using gd::seq;
using gd::wait;

namespace {

// Timelines of the level's parts.
constexpr const char* kClockFile = "clcok.csb";
constexpr const char* kButtonsFile = "wakeUpBtns.csb";
constexpr const char* kPopUpFile = "popUp.csb";
constexpr const char* kHintFile = "indication.csb";

// Paths under the root.
constexpr const char* kDustPath = "girl/centreBone/faceBone/dust";
constexpr const char* kDust1Path = "girl/centreBone/faceBone/dust1";
constexpr const char* kHairPath = "girl/centreBone/faceBone/hairBone/hair";  // + 1 .. 5

// Speech.
constexpr const char* kWhenGirlWakeUp = "sounds/wakeUp/speaking/when-girl-wake-up.mp3";
constexpr const char* kWhenBrushingStart = "sounds/wakeUp/speaking/when-brushing-start.mp3";
constexpr const char* kTubeSpeech = "sounds/wakeUp/speaking/tube.mp3";
constexpr const char* kBrushSpeech = "sounds/wakeUp/speaking/brush.mp3";
constexpr const char* kCombSpeech = "sounds/wakeUp/speaking/comb.mp3";
constexpr const char* kPerfumeSpeech = "sounds/wakeUp/speaking/perfume.mp3";
constexpr const char* kFoodSpeech = "sounds/wakeUp/speaking/food.mp3";
constexpr const char* kMilkAddedSpeech = "sounds/wakeUp/speaking/milk-added.mp3";
constexpr const char* kCalenderClickSpeech = "sounds/wakeUp/speaking/calender-click.mp3";
constexpr const char* kPopUpLine = "sounds/popUp/1.mp3";
// Effects.
constexpr const char* kPopUpSound = "sounds/popUp.mp3";
constexpr const char* kPasteApply = "sounds/wakeUp/paste-apply.mp3";
constexpr const char* kTeethBrush = "sounds/wakeUp/teeth-brush.mp3";
constexpr const char* kCombSound = "sounds/wakeUp/comb-sound.mp3";
constexpr const char* kSpraySound = "sounds/wakeUp/spray-sound.mp3";
constexpr const char* kSuger = "sounds/wakeUp/suger.mp3";
constexpr const char* kMilkDrop = "sounds/wakeUp/milkDrop.mp3";
constexpr const char* kEating = "sounds/wakeUp/eating.mp3";
constexpr const char* kDrink = "sounds/wakeUp/drink.mp3";
constexpr const char* kClickOnPen = "sounds/wakeUp/click-on-pen.mp3";
constexpr const char* kHappy = "sounds/expressions/4.mp3";

// Character animations.
constexpr const char* kBreathing = "breathing";
constexpr const char* kBreathing1 = "breathing1";
constexpr const char* kEat = "eat";

// Frames where the timelines stop as a step begins.
constexpr int kClockQuietFrame = 70;
// One rest frame serves all five button presses, although the panel loops a different animation,
// "btnAni1" to "btnAni5", before each of them.
constexpr int kPanelRestFrame = 50;
// The hint timeline is parked here both on the first contact of a tool with its target and when
// the tool is let go.
constexpr int kHintOffFrame = 0;
// From here down the frames belong to the timeline returned by timeline(); the three above belong
// to the clock, the panel and the hint. Moving an animation in the scene data means checking these
// numbers too.
constexpr int kTubeFrame = 190;
constexpr int kBrushFrame = 280;
constexpr int kCombFrame = 540;
constexpr int kCerealFrame = 1020;
constexpr int kMilkFrame = 1220;
constexpr int kSpoon1Frame = 1330;
constexpr int kSpoon2Frame = 1700;
constexpr int kSpoon3Frame = 1830;
constexpr int kGlassFrame = 2060;
constexpr int kPenFrame = 2330;

// Local z-order of "shineStars".
constexpr int kShineStarsZ = 5;

// Gives null for a missing node as well as for a node of another type, so the particle members set
// from it are tested before each use.
gd::ParticleSystem* asParticles(gd::Node* n) { return dynamic_cast<gd::ParticleSystem*>(n); }

// One opacity step down, never below 0.
void fadeStep(gd::Node* n) {
  // The test against 0 guards the cast: 0 - 1 would wrap to 255 and turn a fully faded node opaque
  // again. Null is accepted because combHair passes strands that may be missing.
  if (n && n->opacity() > 0) n->setOpacity(uint8_t(n->opacity() - 1));
}

}  // namespace

gd::RefPtr<gd::Scene> GamePlaySceneWakeUp::createScene() { return createPhysicsScene<GamePlaySceneWakeUp>(); }

gd::RefPtr<GamePlaySceneWakeUp> GamePlaySceneWakeUp::create(gd::PhysicsWorld* world) {
  return createLevel<GamePlaySceneWakeUp>(world);
}

GamePlaySceneWakeUp::GamePlaySceneWakeUp() : LevelBase(levels::values(kLevel)) {}

GamePlaySceneWakeUp::~GamePlaySceneWakeUp() = default;

// --- set-up ---------------------------------------------------------------------------------

bool GamePlaySceneWakeUp::setUpLevel() {
  girl_ = lookUp("girl");
  dust_ = lookUp(kDustPath);
  dust1_ = lookUp(kDust1Path);
  // Index i maps to the node numbered i + 1, so hair_[0] is "hair1". Only that one is required
  // below, since its opacity decides when the combing is done; the others may be null.
  for (int i = 0; i < kStrandCount; ++i) hair_[size_t(i)] = lookUp(kHairPath + std::to_string(i + 1));

  pasteBubbles_ = asParticles(lookUp("pasteBubbles"));
  hairFall_ = asParticles(lookUp("hairFall"));
  shineStars_ = asParticles(lookUp("shineStars"));
  waterSPlash_ = asParticles(lookUp("waterSPlash"));
  // None of the four may emit before its moment. Bubbles and falling hair are started again by
  // brushTeeth and combHair, which look at isActive() first and so rely on this stop.
  for (gd::ParticleSystem* p : {shineStars_, pasteBubbles_, waterSPlash_, hairFall_}) {
    if (p) p->stopSystem();
  }
  if (shineStars_) shineStars_->setLocalZOrder(kShineStarsZ);

  clock_ = lookUp("clock");
  btns_ = lookUp("btns");
  for (int i = 0; i < 5; ++i) {
    btn_[size_t(i)] = btns_ ? btns_->getChildByName("btn" + std::to_string(i + 1)) : nullptr;
    // A missing button is only logged and its entry stays null, whereas a missing rubbing node
    // makes the set-up fail. Without "btns" itself all five entries are null and five warnings
    // appear.
    if (!btn_[size_t(i)])
      gd::logWarn("game", "wakeUp.csb: no button btn" + std::to_string(i + 1) + " under btns");
  }
  popUp_ = lookUp("popUp");
  indication_ = lookUp("indication");
  tube_ = lookUp("tube");
  brush_ = lookUp("brush");
  brush1_ = lookUp("brush1");
  paste1_ = lookUp("paste1");
  teethDummy_ = lookUp("teethDummy");
  comb_ = lookUp("comb");
  headDummy_ = lookUp("headDummy");
  perfume_ = lookUp("perfume");
  cereal_ = lookUp("cereal");
  milk_ = lookUp("milk");
  spoon_ = lookUp("spoon");
  glass_ = lookUp("glass");
  pen_ = lookUp("pen");

  // The rubbing works on these; without them the level cannot be played.
  if (!girl_ || !dust_ || !dust1_ || !hair_[0] || !brush_ || !comb_ || !teethDummy_ || !headDummy_)
    return false;

  // The timeline is returned even when the node is missing, in which case it runs on nothing. A
  // file that gives no timeline leaves the member null. The members keep a reference so that later
  // steps can switch animations on the same running object.
  auto runOn = [](gd::Node* n, const char* file) -> gd::RefPtr<gd::Timeline> {
    gd::RefPtr<gd::Timeline> t = gd::SceneReader::createTimeline(file);
    if (n && t) n->runAction(t);
    return t;
  };
  btnsTimeline_ = runOn(btns_, kButtonsFile);
  clockTimeline_ = runOn(clock_, kClockFile);
  hintTimeline_ = runOn(indication_, kHintFile);
  popUpTimeline_ = runOn(popUp_, kPopUpFile);

  // Has to come last: addSteps reads the node and timeline pointers while it builds the steps, so
  // anything looked up or created later would reach them as null.
  addSteps();
  return true;
}

void GamePlaySceneWakeUp::character(const char* animation, bool loop) {
  play(characterTimeline(0), animation, loop);
}

void GamePlaySceneWakeUp::panel(const char* animation, bool loop) {
  play(btnsTimeline_.get(), animation, loop);
}

// --- intro ----------------------------------------------------------------------------------

gd::RefPtr<gd::ActionInterval> GamePlaySceneWakeUp::introSequence() {
  // The clock only accepts a press after 1 s, once its first animation has given way to the
  // looping one and the hand points at it. clockFlag_ is the only flag raised outside the steps
  // and the two finishing methods.
  return seq(call([this] {
               playOpeningSpeech();
               character(kBreathing, true);
               play(clockTimeline_.get(), "clockAni1", false);
             }),
             wait(1.0f), call([this] {
               play(clockTimeline_.get(), "clockAni2", true);
               showHandPointer(kClockHint);
               clockFlag_ = true;
             }));
}

// --- steps, in the order they are tested ------------------------------------------------------

void GamePlaySceneWakeUp::addSteps() {
  // The callbacks below copy this raw pointer, so the timeline has to outlive the steps and must
  // not be replaced after the set-up.
  gd::Timeline* t = timeline();
  gd::Timeline* btns = btnsTimeline_.get();

  // 1. The clock: she wakes up, speaks in her bubble, and the panel comes.
  addStep(LevelStep("clock", clock_, clockFlag_)
              .silenceFirst()
              .stopAt(clockTimeline_.get(), kClockQuietFrame)
              .play(t, "girlWakeUp")
              .also([this] { hideHandPointer(); })
              .then([this] {
                // Counted from the start of this sequence: speech at 2.0 s, bubble in at 2.5 s,
                // its sound and line at 3.0 s, bubble out at 8.0 s, panel in at 8.5 s. Button 1
                // opens at 10.0 s, so it cannot be pressed while the panel is still arriving.
                return seq(wait(2.0f), call([this] {
                             playEffect(kWhenGirlWakeUp, false);
                             success();
                           }),
                           wait(0.5f), call([this] { play(popUpTimeline_.get(), "popCome", false); }),
                           wait(0.5f), call([this] {
                             playEffect(kPopUpSound, false);
                             character(kEat, false);
                             playEffect(kPopUpLine, false);
                           }),
                           wait(5.0f), call([this] { play(popUpTimeline_.get(), "popGo", false); }),
                           wait(0.5f), call([this] {
                             character(kBreathing1, true);
                             panel("btnCome", false);
                           }),
                           wait(1.5f), call([this] {
                             panel("btnAni1", true);
                             buttonFlag_[0] = true;
                             playEffect(kWhenBrushingStart, false);
                           }));
              }));

  // 2. Button 1, the tube, the brush.
  addStep(LevelStep("button1", btn_[0], buttonFlag_[0])
              .stopAt(btns, kPanelRestFrame)
              .play(t, "pasteCome")
              .then([this, t] {
                // The tube's flag waits 1.3 s, until "pasteCome" has been replaced by the inviting
                // loop; raised earlier, a press could cut into the entrance.
                return seq(wait(1.3f), call([this, t] {
                             play(t, "tubeAni", true);
                             tubeFlag_ = true;
                             playEffect(kTubeSpeech, false);
                           }));
              }));
  addStep(LevelStep("tube", tube_, tubeFlag_).stopAt(t, kTubeFrame).play(t, "pasteDrop").then([this, t] {
    // The brush opens 2.333 + 0.5 = 2.833 s after the sequence starts. The half second separates
    // the success feedback from the next spoken instruction.
    return seq(call([this] { playEffect(kPasteApply, false); }), wait(2.333f), call([this] { success(); }),
               wait(0.5f), call([this, t] {
                 play(t, "brushAni", true);
                 brushFlag_ = true;
                 playEffect(kBrushSpeech, false);
               }));
  }));
  // Two nodes stand for the brush: brush1_ with paste1_ is the resting picture, brush_ the one
  // that is dragged. Picking up swaps the first for the second, and arriving back at kBrushRest
  // swaps them again, so an interrupted brushing can be resumed. Progress is not lost, because it
  // lives in the opacity of the dust nodes.
  HeldTool& brush = addHeldTool(HeldTool("brush", brush_, brushFlag_)
                                    .target(teethDummy_)
                                    .rest(kBrushRest)
                                    .invitation(t, "brushAni", 0.2f)
                                    .onPickUp([this] {
                                      if (brush1_) brush1_->setVisible(false);
                                      if (paste1_) paste1_->setVisible(false);
                                      brush_->setVisible(true);
                                      play(hintTimeline_.get(), "handMove1", true);
                                    })
                                    .onMove([this](gd::Vec2) { brushTeeth(); })
                                    .onRelease([this] {
                                      stopRubSound();
                                      if (pasteBubbles_) pasteBubbles_->stopSystem();
                                      stopAt(hintTimeline_.get(), kHintOffFrame);
                                    })
                                    .onArrival([this] {
                                      if (brush1_) brush1_->setVisible(true);
                                      if (paste1_) paste1_->setVisible(true);
                                    })
                                    .hidesOnArrival());
  // Keeps the address of the object addHeldTool returned, because teethClean needs it to end the
  // hold. That object must therefore stay in place when the comb is added further down.
  brushTool_ = &brush;
  addStep(pickUpStep(brush).stopAt(t, kBrushFrame).endsHandler());

  // 3. Buttons 2 to 5, the comb.
  addStep(LevelStep("button2", btn_[1], buttonFlag_[1]).stopAt(btns, kPanelRestFrame).then([this, t] {
    return seq(call([t] { play(t, "comBCome", false); }), wait(2.3f), call([this, t] {
                 play(t, "combAni", true);
                 combFlag_ = true;
                 playEffect(kCombSpeech, false);
               }));
  }));
  // Buttons 3 to 5 are registered ahead of the comb but open later, since the flags set the order
  // of play: hairDone raises buttonFlag_[2], the perfume step buttonFlag_[3] and the third spoon
  // buttonFlag_[4]. Indices count from 0, so each is one below the button's number.
  addStep(LevelStep("button3", btn_[2], buttonFlag_[2]).stopAt(btns, kPanelRestFrame).then([this, t] {
    return seq(call([t] { play(t, "perfumeCome", false); }), wait(1.3f), call([this, t] {
                 play(t, "perfumeAni", true);
                 perfumeFlag_ = true;
               }));
  }));
  addStep(LevelStep("button4", btn_[3], buttonFlag_[3]).stopAt(btns, kPanelRestFrame).then([this, t] {
    return seq(call([t] { play(t, "foodCome", false); }), wait(1.3f), call([this, t] {
                 play(t, "cerealAni", true);
                 cerealFlag_ = true;
               }));
  }));
  // Clears the food away first; the glass opens 1.5 s later, when its inviting loop starts.
  addStep(LevelStep("button5", btn_[4], buttonFlag_[4]).stopAt(btns, kPanelRestFrame).then([this, t] {
    return seq(call([t] { play(t, "foodGo", false); }), wait(1.5f), call([this, t] {
                 play(t, "juiceAni", true);
                 glassFlag_ = true;
               }));
  }));
  // Unlike the brush, the comb has no resting twin: the same node is shown and dragged, so there
  // is nothing to swap on pick-up and it is not hidden on arrival.
  HeldTool& comb = addHeldTool(HeldTool("comb", comb_, combFlag_)
                                   .target(headDummy_)
                                   .rest(kCombRest)
                                   .invitation(t, "combAni", 0.2f)
                                   .onPickUp([this] { play(hintTimeline_.get(), "handMove2", true); })
                                   .onMove([this](gd::Vec2) { combHair(); })
                                   .onRelease([this] {
                                     stopRubSound();
                                     if (hairFall_) hairFall_->stopSystem();
                                     stopAt(hintTimeline_.get(), kHintOffFrame);
                                   }));
  combTool_ = &comb;
  addStep(pickUpStep(comb).stopAt(t, kCombFrame).endsHandler());

  // 4. Perfume, breakfast, the drink, the pen.
  addStep(LevelStep("perfume", perfume_, perfumeFlag_).play(t, "perfumeAPply").then([this] {
    // The spray sound starts with the sequence, and button 4 opens only 5.3333 s later. Changing
    // the length of "perfumeAPply" means adjusting this wait as well.
    return seq(call([this] { playEffect(kSpraySound, false); }), wait(5.3333f), call([this] {
                 success();
                 panel("btnAni4", true);
                 buttonFlag_[3] = true;
                 playEffect(kFoodSpeech, false);
               }));
  }));
  addStep(
      LevelStep("cereal", cereal_, cerealFlag_).stopAt(t, kCerealFrame).play(t, "cerealDrop").then([this, t] {
        return seq(call([this] { playEffect(kSuger, false); }), wait(4.3333f), call([this, t] {
                     success();
                     play(t, "milkAni", true);
                     milkFlag_ = true;
                     playEffect(kMilkAddedSpeech, false);
                   }));
      }));
  addStep(LevelStep("milk", milk_, milkFlag_).stopAt(t, kMilkFrame).play(t, "milkDrop").then([this, t] {
    return seq(call([this] { playEffect(kMilkDrop, false); }), wait(3.16666f), call([this, t] {
                 success();
                 play(t, "spoonAni", true);
                 spoon1Flag_ = true;
               }));
  }));
  addStep(
      LevelStep("spoon1", spoon_, spoon1Flag_).stopAt(t, kSpoon1Frame).play(t, "spoonMove").then([this, t] {
        // Three steps share the node spoon_, so only their flags tell the presses apart. Each flag
        // is raised after the previous spoon's sequence, here after 4.16666 s; two of them up
        // together would make one press ambiguous.
        return seq(wait(4.16666f), call([this, t] {
                     success();
                     play(t, "spoonAni2", true);
                     spoon2Flag_ = true;
                   }));
      }));
  addStep(LevelStep("spoon2", spoon_, spoon2Flag_).stopAt(t, kSpoon2Frame).play(t, "eat1").then([this, t] {
    // The spoon travels for 2.0 s before the eating sound and mouth animation begin. Breathing is
    // looped again at 4.333 s, because "eat" is played once and would otherwise leave her without
    // an idle animation.
    return seq(wait(2.0f), call([this] {
                 playEffect(kEating, false);
                 character(kEat, false);
               }),
               wait(2.333f), call([this, t] {
                 character(kBreathing, true);
                 success();
                 play(t, "spoonAni3", true);
                 spoon3Flag_ = true;
               }));
  }));
  addStep(LevelStep("spoon3", spoon_, spoon3Flag_).stopAt(t, kSpoon3Frame).play(t, "eat2").then([this] {
    // Same timing as the second spoon, but the last one leads back to the panel: button 5 opens
    // after 2.0 + 2.333 + 0.3 = 4.633 s.
    return seq(wait(2.0f), call([this] {
                 playEffect(kEating, false);
                 character(kEat, false);
               }),
               wait(2.333f), call([this] {
                 character(kBreathing, true);
                 success();
               }),
               wait(0.3f), call([this] {
                 panel("btnAni5", true);
                 buttonFlag_[4] = true;
               }));
  }));
  addStep(LevelStep("glass", glass_, glassFlag_).stopAt(t, kGlassFrame).play(t, "drink").then([this, t] {
    // The drinking reuses the "eat" animation. "glassout" starts at 4.6666 s and the pen opens 1.3
    // s after that, at 5.9666 s, so the glass has time to leave before the pen invites.
    return seq(wait(2.0f), call([this] {
                 playEffect(kDrink, false);
                 character(kEat, false);
               }),
               wait(2.6666f), call([this, t] {
                 character(kBreathing, true);
                 success();
                 play(t, "glassout", false);
               }),
               wait(1.3f), call([this, t] {
                 play(t, "penAni", true);
                 penFlag_ = true;
                 playEffect(kCalenderClickSpeech, false);
               }));
  }));
  addStep(
      LevelStep("pen", pen_, penFlag_).click(kClickOnPen).stopAt(t, kPenFrame).play(t, "write1").then([this] {
        // Last step, so it raises no flag: success comes at 3.5 s and levelComplete() at 5.5 s.
        return seq(wait(3.5f), call([this] { success(); }), wait(2.0f), call([this] { levelComplete(); }));
      }));
}

// --- rubbing ----------------------------------------------------------------------------------

void GamePlaySceneWakeUp::brushTeeth() {
  // Called for each move of the held brush; moves off the teeth change nothing. Sound and bubbles
  // started by a contact run on until the release callback or teethClean stops them.
  if (!checkCollosion(brush_, teethDummy_)) return;
  stopAt(hintTimeline_.get(), kHintOffFrame);
  startRubSound(kTeethBrush);
  // Restarting on every move would throw away the bubbles already on screen, hence the check that
  // the system is idle.
  if (pasteBubbles_ && !pasteBubbles_->isActive()) pasteBubbles_->resetSystem();
  // The test stands before the fade, so the finish comes on the contact after the one that crossed
  // the limit. If dust_ began at 255 and the limit were 10, contact 246 would bring it to 9 and
  // contact 247 would finish. dust1_ fades alongside but is not measured.
  if (dust_->opacity() < kCleanBelow) {
    teethClean();
    return;
  }
  fadeStep(dust_);
  fadeStep(dust1_);
  if (dust_->opacity() == kPasteGoneOpacity && paste1_) paste1_->setVisible(false);
}

void GamePlaySceneWakeUp::teethClean() {
  stopRubSound();
  // The finish is reached with a little opacity left, anything below kCleanBelow, so both dust
  // nodes are set to 0 outright.
  dust_->setOpacity(0);
  dust1_->setOpacity(0);
  if (pasteBubbles_) pasteBubbles_->stopSystem();
  playEffect(kCompletionSound, false);
  playEffect(kHappy, false);
  burst()->resetSystem();
  brushTool_->drop();
  // Closed before the glide starts, so the brush cannot be picked up again while it travels back
  // or during the pause that follows.
  brushFlag_ = false;
  // Shows brush1_ but leaves paste1_ alone, unlike the tool's arrival callback, because the paste
  // is used up. brush_ is hidden only after the glide, once its resting twin is visible. Button 2
  // opens kGlideTime + 0.4 s after the start.
  brush_->runAction(seq(gd::moveTo(kGlideTime, kBrushRest), call([this] {
                          if (brush1_) brush1_->setVisible(true);
                        }),
                        gd::hide(), wait(0.4f), call([this] {
                          character(kBreathing, true);
                          success();
                          panel("btnAni2", true);
                          buttonFlag_[1] = true;
                          playEffect(kCombSpeech, false);
                        })));
}

void GamePlaySceneWakeUp::combHair() {
  if (!checkCollosion(comb_, headDummy_)) return;
  stopAt(hintTimeline_.get(), kHintOffFrame);
  startRubSound(kCombSound);
  if (hairFall_ && !hairFall_->isActive()) hairFall_->resetSystem();
  // Only the first strand is measured, which is why the set-up insists on it. All strands lose one
  // step per contact, so they stay level only if they begin with equal opacity.
  if (hair_[0]->opacity() < kCleanBelow) {
    hairDone();
    return;
  }
  for (gd::Node* strand : hair_) fadeStep(strand);
}

void GamePlaySceneWakeUp::hairDone() {
  stopRubSound();
  // Hiding the strands ends the job whatever opacity each has left, including any that started
  // higher than the measured one.
  for (gd::Node* strand : hair_) {
    if (strand) strand->setVisible(false);
  }
  if (hairFall_) hairFall_->stopSystem();
  playEffect(kCompletionSound, false);
  playEffect(kHappy, false);
  burst()->resetSystem();
  combTool_->drop();
  combFlag_ = false;
  gd::Timeline* t = timeline();
  // The order matters: the comb first glides to kCombRest, and "combMoveOut" starts 0.4 s later,
  // so the action and the timeline do not run together. Button 3 opens 1.0 s after that,
  // kGlideTime + 1.4 s in all.
  comb_->runAction(seq(gd::moveTo(kGlideTime, kCombRest), wait(0.4f),
                       call([t] { play(t, "combMoveOut", false); }), wait(1.0f), call([this] {
                         panel("btnAni3", true);
                         buttonFlag_[2] = true;
                         playEffect(kPerfumeSpeech, false);
                       })));
}
