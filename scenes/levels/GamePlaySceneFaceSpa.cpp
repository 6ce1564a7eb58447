/*
 * Plays a face treatment as twelve steps opened one after another by bool flags. Set-up finds the
 * nodes, then registers the held tools and after them the steps that pick those tools up. Dragging
 * steps work through their tool's move callback: rubbing shifts a layer's opacity by one per call
 * until a threshold, while the remover and the tweezers act on the first contact. A finished drag
 * lowers its flag, drops the tool and runs a sequence that raises the next flag; tapped steps hand
 * back such a sequence directly. The opacities left by one step are the starting point of the
 * next, so the order matters.
 */
#include "scenes/levels/GamePlaySceneFaceSpa.h"

#include <algorithm>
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

constexpr const char* kHintFile = "indication.csb";

// Paths under the root.
constexpr const char* kFace = "girl/centreBone/faceBone/";
constexpr const char* kBrows = "girl/centreBone/faceBone/eyeBrowBone/";

// Speech.
constexpr const char* kWhenBrushUse = "sounds/faceSpa/speaking/whenBrusUse.mp3";
constexpr const char* kFruitMaskApply = "sounds/faceSpa/speaking/fruit-mask-apply.mp3";
constexpr const char* kShowerSpeech = "sounds/faceSpa/speaking/shower.mp3";
constexpr const char* kTowelSpeech = "sounds/faceSpa/speaking/towel.mp3";
constexpr const char* kSteamerSpeech = "sounds/faceSpa/speaking/steamer.mp3";
constexpr const char* kWhileSteamer = "sounds/faceSpa/speaking/while-using-steamer.mp3";
constexpr const char* kCucumberSpeech = "sounds/faceSpa/speaking/cocum.mp3";
constexpr const char* kShadowsGone = "sounds/hospital/speaking/4.mp3";
// Effects.
constexpr const char* kStar = "sounds/star-particles-2.mp3";
constexpr const char* kCucumberClick = "sounds/faceSpa/cocumber.mp3";
constexpr const char* kRubbing = "sounds/faceSpa/rubbing-sound.mp3";
constexpr const char* kShowerSound = "sounds/faceSpa/shower.mp3";
constexpr const char* kTowelSound = "sounds/faceSpa/towel.mp3";
constexpr const char* kSteamerSound = "sounds/faceSpa/steamer.mp3";
constexpr const char* kRub = "sounds/faceSpa/rub.mp3";
constexpr const char* kDrops = "sounds/faceSpa/drops.mp3";
constexpr const char* kOoh = "sounds/expressions/1.mp3";
constexpr const char* kYay = "sounds/expressions/3.mp3";
constexpr const char* kLovely = "sounds/expressions/6.mp3";

// Trainer animations and her still pose (eyes closed).
constexpr const char* kBreathing = "breathing";
constexpr const char* kExpress = "express";
constexpr int kTrainerStillFrame = 20;

// Frames where the spa timeline stops.
constexpr int kHintOffFrame = 0;
constexpr int kBrushFrame = 70;
// The one stop in this group that is not tied to a press: maskDone applies it when the brush is
// back at its place.
constexpr int kMaskDoneFrame = 105;
constexpr int kShowerFrame = 120;
constexpr int kTowelFrame = 460;
constexpr int kSteamerFrame = 510;
constexpr int kRemoverFrame = 840;
constexpr int kBrush2Frame = 1110;
constexpr int kLotionFrame = 1160;
constexpr int kHandFrame = 1450;
constexpr int kCucumber1Frame = 1520;
constexpr int kCucumber2Frame = 1620;
// Shared by both tweezer steps, since the same tool is picked up for either eyebrow.
constexpr int kPluckerFrame = 1780;

constexpr float kFadeTime = 6.0f;           // mask out, drops in, under the shower
constexpr float kLotionFadeTime = 1.8333f;  // each lotion spot fading in

// Gives null both for a missing node and for a node of another type, so users of bubble_ and
// shineStars_ test the pointer first.
gd::ParticleSystem* asParticles(gd::Node* n) { return dynamic_cast<gd::ParticleSystem*>(n); }

// A missing node reads as 0, the same as a fully transparent one.
int opacityOf(const gd::Node* n) { return n ? int(n->opacity()) : 0; }
// Clamps before narrowing to a byte, so callers may step past either end: 0 - 1 gives -1, which is
// stored as 0, where a bare uint8_t cast would wrap it to 255 and make the layer opaque.
void putOpacity(gd::Node* n, int v) {
  if (n) n->setOpacity(uint8_t(std::clamp(v, 0, 255)));
}
// Whether the bounding boxes of a and b meet (touching edges count).
bool meets(const gd::Node* a, const gd::Node* b) {
  // A missing node meets nothing, so the caller simply carries on.
  return a && b && a->boundingBox().intersectsRect(b->boundingBox());
}

}  // namespace

gd::RefPtr<gd::Scene> GamePlaySceneFaceSpa::createScene() {
  return createPhysicsScene<GamePlaySceneFaceSpa>();
}

gd::RefPtr<GamePlaySceneFaceSpa> GamePlaySceneFaceSpa::create(gd::PhysicsWorld* world) {
  return createLevel<GamePlaySceneFaceSpa>(world);
}

GamePlaySceneFaceSpa::GamePlaySceneFaceSpa() : LevelBase(levels::values(kLevel)) {}

GamePlaySceneFaceSpa::~GamePlaySceneFaceSpa() = default;

// --- set-up ---------------------------------------------------------------------------------

bool GamePlaySceneFaceSpa::setUpLevel() {
  // Lookups may come back empty. The nodes that the drags dereference are checked further down and
  // make the set-up fail; the rings, the brow hairs, the dry patches, the flat towel and the
  // particle systems may be missing and are tested where they are used.
  girl_ = lookUp("girl");
  indication_ = lookUp("indication");
  headDummy_ = lookUp("headDummy");
  brush_ = lookUp("brush");
  shower_ = lookUp("shower");
  towel_ = lookUp("towel");
  towel1_ = lookUp("towel1");
  stamer_ = lookUp("stamer");
  pRemover_ = lookUp("pRemover");
  brush2_ = lookUp("brush2");
  lotion_ = lookUp("lotion");
  hand_ = lookUp("hand");
  cocumber1_ = lookUp("cocumber1");
  cocumber2_ = lookUp("cocumber2");
  plucker_ = lookUp("plucker");
  browFirst_ = lookUp("sDummy1_1");
  browSecond_ = lookUp("sDummy1_0");
  for (int k = 1; k <= kPimples; ++k) {
    const std::string n = std::to_string(k);
    dummy_[size_t(k - 1)] = lookUp("dummy" + n);
    circle_[size_t(k - 1)] = lookUp("circle" + n);
    pimp_[size_t(k - 1)] = lookUp(kFace + ("pimp" + n));
  }
  for (int k = 1; k <= kShadows; ++k) {
    const std::string n = std::to_string(k);
    sDummy_[size_t(k - 1)] = lookUp("sDummy" + n);
    shadow_[size_t(k - 1)] = lookUp(kFace + ("shadow" + n));
  }
  for (int k = 1; k <= 2; ++k) {
    const std::string n = std::to_string(k);
    lotionSpot_[size_t(k - 1)] = lookUp(kFace + ("lotion" + n));
    dry_[size_t(k - 1)] = lookUp(kFace + ("dry" + n));
  }
  for (int k = 1; k <= kBrowHairs; ++k)
    browHair_[size_t(k - 1)] = lookUp(kBrows + ("eyeBrowHair" + std::to_string(k)));
  mask_ = lookUp(std::string(kFace) + "mask");
  waterDrops_ = lookUp(std::string(kFace) + "waterDrops");

  bubble_ = asParticles(lookUp("bubble"));
  shineStars_ = asParticles(lookUp("shineStars"));
  // Both systems are stopped here so that they wait for a resetSystem call: the bubbles for the
  // first rub of the mask brush, the stars for sparkle.
  for (gd::ParticleSystem* p : {bubble_, shineStars_}) {
    if (p) p->stopSystem();
  }
  hideRings();

  // The drags and the rubbing work on these; without them the level cannot be played.
  for (gd::Node* n : {girl_, headDummy_, brush_, towel1_, pRemover_, brush2_, hand_, plucker_, mask_,
                      waterDrops_, browFirst_, browSecond_, lotionSpot_[0], lotionSpot_[1]}) {
    if (!n) return false;
  }
  // Array entries are checked one by one because pimpleRemoved runs an action on the pimple node
  // without a test of its own.
  for (int k = 0; k < kPimples; ++k) {
    if (!dummy_[size_t(k)] || !pimp_[size_t(k)]) return false;
  }
  for (int k = 0; k < kShadows; ++k) {
    if (!sDummy_[size_t(k)] || !shadow_[size_t(k)]) return false;
  }

  // Must exist before addTools runs, because the tools' callbacks copy the raw pointer of this
  // timeline when they are built.
  hintTimeline_ = gd::SceneReader::createTimeline(kHintFile);
  if (indication_ && hintTimeline_) indication_->runAction(hintTimeline_);

  // Tools come before steps: addSteps dereferences the tool pointers that addTools stores.
  addTools();
  addSteps();
  return true;
}

// These four layers start invisible: paintMask counts the mask up from 0, the shower fades the
// drops in, and lotionSequence fades in the two spots.
void GamePlaySceneFaceSpa::enterLevel() {
  for (gd::Node* n : {mask_, waterDrops_, lotionSpot_[0], lotionSpot_[1]}) putOpacity(n, 0);
}

// Gives the node that moves with the touch. For the towel that is the spread towel1_, not the flat
// towel_ that is pressed, and both tweezer phases share one node.
gd::Node* GamePlaySceneFaceSpa::tool(Tool t) const {
  switch (t) {
    case Tool::Brush:
      return brush_;
    case Tool::Towel:
      return towel1_;
    case Tool::Remover:
      return pRemover_;
    case Tool::Brush2:
      return brush2_;
    case Tool::Hand:
      return hand_;
    case Tool::Pluck1:
    case Tool::Pluck2:
      return plucker_;
  }
  return nullptr;
}

// Unlike tool(), this tells the two tweezer phases apart, since they have separate flags, targets
// and hint moves on the same node.
const HeldTool* GamePlaySceneFaceSpa::toolRow(Tool t) const {
  switch (t) {
    case Tool::Brush:
      return brushTool_;
    case Tool::Towel:
      return towelTool_;
    case Tool::Remover:
      return removerTool_;
    case Tool::Brush2:
      return brush2Tool_;
    case Tool::Hand:
      return handTool_;
    case Tool::Pluck1:
      return pluck1Tool_;
    case Tool::Pluck2:
      return pluck2Tool_;
  }
  return nullptr;
}

void GamePlaySceneFaceSpa::spa(const char* animation, bool loop) { play(timeline(), animation, loop); }

// Her own timeline is separate from the level's, so she can breathe, react or hold still while a
// tool's invitation loop runs on the other.
void GamePlaySceneFaceSpa::trainer(const char* animation, bool loop) {
  play(characterTimeline(0), animation, loop);
}

void GamePlaySceneFaceSpa::sparkle() {
  if (shineStars_) shineStars_->resetSystem();
}

// Called from the rub handlers on every effective move as well as on release, so the hint shown at
// pick-up ends as soon as the player does the right thing.
void GamePlaySceneFaceSpa::hintStops() { stopAt(hintTimeline_.get(), kHintOffFrame); }

// Used at set-up, on release of the remover and when a pimple goes. Rings are optional nodes,
// hence the test.
void GamePlaySceneFaceSpa::hideRings() {
  for (gd::Node* c : circle_) {
    if (c) c->setVisible(false);
  }
}

// --- intro ----------------------------------------------------------------------------------

gd::RefPtr<gd::ActionInterval> GamePlaySceneFaceSpa::introSequence() {
  // The tools slide in at 2 s, and the brush flag goes up at 3 s together with its invitation
  // loop, so the brush is not open to a press while it is still arriving.
  return seq(call([this] {
               trainer(kBreathing, true);
               playOpeningSpeech();
             }),
             wait(2.0f), call([this] { spa("toolCome", false); }), wait(1.0f), call([this] {
               spa("brushAni", true);
               brushFlag_ = true;
               playEffect(kWhenBrushUse, false);
             }));
}

// --- presses, in the order they are tested --------------------------------------------------

void GamePlaySceneFaceSpa::addTools() {
  // The raw timeline pointers are copied into the callbacks below. Replacing hintTimeline_ after
  // this point would leave the callbacks with the old pointer.
  gd::Timeline* t = timeline();
  gd::Timeline* hint = hintTimeline_.get();
  // Every tool glides back to its place and invites with its loop of the level timeline.
  auto tool = [t](const char* name, gd::Node* n, bool& flag, gd::Vec2 rest, const char* loop) {
    return HeldTool(name, n, flag).rest(rest).invitation(t, loop, kGlideTime);
  };
  // The hint's hand shows the rub while the tool is held.
  auto hinted = [hint](const char* move) { return [hint, move] { play(hint, move, true); }; };
  // Release of the two brushes. The opacity reached so far is left alone, so a rub that was broken
  // off continues from there at the next pick-up.
  auto rubbing = [this] {
    stopRubSound();
    if (bubble_) bubble_->stopSystem();
    hintStops();
  };
  // The same release for the towel and the tweezers, which have no bubbles to stop.
  auto quiet = [this] {
    stopRubSound();
    hintStops();
  };
  // The address of the registered tool is kept for later drop() calls and for addSteps, so
  // addHeldTool has to store its tools where adding more does not move them.
  brushTool_ = &addHeldTool(tool("brush", brush_, brushFlag_, kBrushRest, "brushAni")
                                .target(headDummy_)
                                .onPickUp(hinted("handMove3"))
                                .onMove([this](gd::Vec2) { paintMask(); })
                                .onRelease(rubbing));
  // Two nodes act as one towel: the flat one takes the press, the spread one follows the finger.
  // Pick-up swaps their visibility and arrival swaps it back. When the face is dry, faceDry does
  // the same swap at the end of its own flight.
  towelTool_ = &addHeldTool(tool("towel", towel_, towelFlag_, kTowelRest, "towelAni")
                                .follows(towel1_)
                                .target(headDummy_)
                                .onPickUp([this, hint] {
                                  towel1_->setVisible(true);
                                  if (towel_) towel_->setVisible(false);
                                  play(hint, "handMove3", true);
                                })
                                .onMove([this](gd::Vec2) { dryFace(); })
                                .onRelease(quiet)
                                .onArrival([this] {
                                  if (towel_) towel_->setVisible(true);
                                })
                                .hidesOnArrival());
  // She is held in her still pose while the remover is in the hand, and breathes again on release.
  // Rings appear for the pimples not yet marked as removed, so after pimple 2 is gone the next
  // pick-up shows rings 1 and 3.
  removerTool_ = &addHeldTool(tool("remover", pRemover_, removerFlag_, kRemoverRest, "pRemoverAni")
                                  .onPickUp([this] {
                                    stopAt(characterTimeline(0), kTrainerStillFrame);
                                    for (int k = 0; k < kPimples; ++k) {
                                      if (!pimpleRemoved_[size_t(k)] && circle_[size_t(k)])
                                        circle_[size_t(k)]->setVisible(true);
                                    }
                                  })
                                  .onMove([this](gd::Vec2) { removePimple(); })
                                  .onRelease([this] {
                                    hideRings();
                                    trainer(kBreathing, true);
                                  }));
  brush2Tool_ = &addHeldTool(tool("brush2", brush2_, brush2Flag_, kBrush2Rest, "brushAni2")
                                 .onPickUp(hinted("handMove4"))
                                 .onMove([this](gd::Vec2) { brushShadows(); })
                                 .onRelease(rubbing));
  // No hint is started at pick-up, so the release has just the sound to stop.
  handTool_ = &addHeldTool(tool("hand", hand_, handFlag_, kHandRest, "handAni")
                               .target(headDummy_)
                               .onMove([this](gd::Vec2) { massage(); })
                               .onRelease([this] { stopRubSound(); }));
  // The tweezers, once for each eyebrow.
  pluck1Tool_ = &addHeldTool(tool("pluck1", plucker_, pluck1Flag_, kPluckerRest, "pluckerAni1")
                                 .target(browFirst_)
                                 .onPickUp(hinted("handMove5"))
                                 .onMove([this](gd::Vec2) { pluck(1); })
                                 .onRelease(quiet));
  // Differs from the first row in flag, target, hint and phase. The separate flag keeps the second
  // eyebrow closed until the first one's sequence has ended.
  pluck2Tool_ = &addHeldTool(tool("pluck2", plucker_, pluck2Flag_, kPluckerRest, "pluckerAni1")
                                 .target(browSecond_)
                                 .onPickUp(hinted("handMove6"))
                                 .onMove([this](gd::Vec2) { pluck(2); })
                                 .onRelease(quiet));
}

void GamePlaySceneFaceSpa::addSteps() {
  // All the steps are registered at once, while their flags are raised later by the intro and by
  // the sequence or drag that ends the step before. A new step therefore needs both an entry here
  // and a place that raises its flag.
  gd::Timeline* t = timeline();

  // 1. The brush: picked up to paint the mask on.
  addStep(pickUpStep(*brushTool_).stopAt(t, kBrushFrame));
  // 2. The shower rinses the mask off.
  addStep(LevelStep("shower", shower_, showerFlag_)
              .stopAt(t, kShowerFrame)
              .play(t, "showerMove")
              .also([this] { playEffect(kShowerSound, true); })
              .then([this] { return showerSequence(); }));
  // 3. The towel: picked up (the spread towel in the hand) to dry the face.
  addStep(pickUpStep(*towelTool_).stopAt(t, kTowelFrame));
  // 4. The steamer.
  addStep(
      LevelStep("steamer", stamer_, steamerFlag_).stopAt(t, kSteamerFrame).play(t, "stemerMove").then([this] {
        return steamerSequence();
      }));
  // 5. The remover: picked up; the rings mark the pimples still there. (Pimple 1 stays
  // visible until it is removed, like the others.)
  addStep(pickUpStep(*removerTool_)
              .dragTo(dummy_[0])
              .dragTo(dummy_[1])
              .dragTo(dummy_[2])
              .stopAt(t, kRemoverFrame));
  // 6. The second brush: picked up to rub the shadows away.
  addStep(pickUpStep(*brush2Tool_).dragTo(sDummy_[0]).dragTo(sDummy_[1]).stopAt(t, kBrush2Frame));
  // 7. The lotion drips onto the cheeks.
  addStep(
      LevelStep("lotion", lotion_, lotionFlag_).stopAt(t, kLotionFrame).play(t, "lotionAPply").then([this] {
        return lotionSequence();
      }));
  // 8. The hand: picked up to massage the lotion in.
  addStep(pickUpStep(*handTool_).stopAt(t, kHandFrame));
  // 9, 10. The cucumber slices, one onto each eye.
  addStep(LevelStep("cocumber1", cocumber1_, cocumber1Flag_)
              .click(kCucumberClick)
              .stopAt(t, kCucumber1Frame)
              .play(t, "cocumberMove1")
              .then([this] {
                // She stays in her still pose from the first slice on; cucumbersSequence starts
                // the breathing again after both slices have left. The second slice opens 1.5 s
                // after this sequence starts.
                return seq(call([this] { stopAt(characterTimeline(0), kTrainerStillFrame); }), wait(1.5f),
                           call([this] {
                             spa("cocumberAni2", true);
                             cocumber2Flag_ = true;
                           }));
              }));
  addStep(LevelStep("cocumber2", cocumber2_, cocumber2Flag_)
              .click(kCucumberClick)
              .stopAt(t, kCucumber2Frame)
              .play(t, "cocumberMove2")
              .then([this] { return cucumbersSequence(); }));
  // 11, 12. The tweezers: picked up for the first eyebrow, then for the second.
  addStep(pickUpStep(*pluck1Tool_).stopAt(t, kPluckerFrame));
  // Same node and same stop frame as the step before, so the flags alone decide which eyebrow the
  // press is for.
  addStep(pickUpStep(*pluck2Tool_).stopAt(t, kPluckerFrame));
}

// --- drags ----------------------------------------------------------------------------------

void GamePlaySceneFaceSpa::paintMask() {
  // The test uses the brush's own position, not the touch point. Each call over the head adds one
  // to the opacity, so the mask grows with movement and not with time; a brush held still adds
  // nothing through this callback.
  if (!hits(headDummy_, brush_->position())) return;
  hintStops();
  startRubSound(kRubbing);
  // Restarting an active system on every move would keep throwing its bubbles away, so it is reset
  // only when it has stopped.
  if (bubble_ && !bubble_->isActive()) bubble_->resetSystem();
  if (opacityOf(mask_) < kMaskFull) {
    putOpacity(mask_, opacityOf(mask_) + 1);
  } else {
    // The opacity is tested before it is raised: the move that reaches kMaskFull still counts as
    // painting, and the next one over the head finishes.
    maskDone();
  }
}

void GamePlaySceneFaceSpa::maskDone() {
  // Jumps the mask to 255 from wherever kMaskFull left it, so the shower starts from a fully
  // opaque layer. The tool is dropped and its flag lowered before the flight home, and the shower
  // opens 3.3 s after the brush arrives: 0.3 s, then 3 s of her reaction.
  stopRubSound();
  putOpacity(mask_, 255);
  if (bubble_) bubble_->stopSystem();
  sparkle();
  brushTool_->drop();
  brushFlag_ = false;
  gd::Timeline* t = timeline();
  brush_->runAction(seq(call([this] {
                          playEffect(kStar, false);
                          playEffect(kFruitMaskApply, false);
                        }),
                        gd::moveTo(kGlideTime, kBrushRest), call([t] { stopAt(t, kMaskDoneFrame); }),
                        wait(0.3f), call([this] {
                          trainer(kExpress, false);
                          playEffect(kYay, false);
                        }),
                        wait(3.0f), call([this] {
                          trainer(kBreathing, true);
                          spa("showerAni", true);
                          showerFlag_ = true;
                          playEffect(kShowerSpeech, false);
                        })));
}

void GamePlaySceneFaceSpa::dryFace() {
  // The reverse of paintMask: the shower leaves the drops opaque, and each move over the head
  // takes one off. The move after the opacity has fallen below kRubbedBelow ends the step.
  if (!hits(headDummy_, towel1_->position())) return;
  hideHandPointer();
  startRubSound(kTowelSound);
  hintStops();
  if (opacityOf(waterDrops_) < kRubbedBelow) {
    faceDry();
  } else {
    putOpacity(waterDrops_, opacityOf(waterDrops_) - 1);
  }
}

void GamePlaySceneFaceSpa::faceDry() {
  // Clears the few units of opacity that the threshold leaves. The spread towel flies back on its
  // own and is hidden before the flat one reappears, so the two are not seen together; the steamer
  // opens 3 s later.
  stopRubSound();
  putOpacity(waterDrops_, 0);
  playEffect(kCompletionSound, false);
  playEffect(kOoh, false);
  sparkle();
  towelFlag_ = false;
  towelTool_->drop();
  towel1_->runAction(seq(call([this] { playEffect(kStar, false); }), gd::moveTo(kGlideTime, kTowelRest),
                         gd::hide(), call([this] {
                           if (towel_) towel_->setVisible(true);
                           trainer(kExpress, false);
                           playEffect(kLovely, false);
                         }),
                         wait(3.0f), call([this] {
                           trainer(kBreathing, true);
                           spa("steamerAni", true);
                           steamerFlag_ = true;
                           playEffect(kSteamerSpeech, false);
                         })));
}

void GamePlaySceneFaceSpa::removePimple() {
  // The first box, in pimple order, that the remover meets and whose pimple is still there.
  for (int k = 1; k <= kPimples; ++k) {
    // At most one pimple goes per contact, because the removal drops the tool. If the remover
    // overlaps boxes 1 and 2, pimple 1 goes and pimple 2 needs another pick-up.
    if (!pimpleRemoved_[size_t(k - 1)] && meets(pRemover_, dummy_[size_t(k - 1)])) {
      pimpleRemoved(k);
      return;
    }
  }
}

void GamePlaySceneFaceSpa::pimpleRemoved(int k) {
  hideRings();
  // Marked before the animation starts, so the later check for remaining pimples already counts
  // this one as gone.
  pimpleRemoved_[size_t(k - 1)] = true;
  removerTool_->drop();
  removerFlag_ = false;
  static constexpr const char* kRemove[] = {"remove1", "remove2", "remove3"};
  // Here k runs from 1 to 3 and indexes a table of three names, so raising kPimples needs more
  // names as well.
  const char* animation = kRemove[k - 1];
  pimp_[size_t(k - 1)]->runAction(
      seq(call([this, animation] { spa(animation, false); }), wait(k == 1 ? 0.5f : 0.9f),
          gd::scaleTo(1.0f, 0.0f), wait(0.4f), call([this, k] {
            // The pimples may go in any order, so the end is found from the marks and not from k.
            // Removing 3 and then 1 leaves the marks true, false, true, and the remover opens
            // again; removing 2 then opens the second brush. The check comes 1.9 s after contact
            // for pimple 1 and 2.3 s for the others, once the shrinking is over.
            const bool left =
                std::find(pimpleRemoved_.begin(), pimpleRemoved_.end(), false) != pimpleRemoved_.end();
            if (left) {
              removerFlag_ = true;
              if (k != 3) trainer(kBreathing, true);
              spa("pRemoverAni", true);
            } else {
              removerTool_->drop();
              removerFlag_ = false;
              burst()->resetSystem();
              trainer(kBreathing, true);
              spa("brushAni2", true);
              brush2Flag_ = true;
            }
          })));
}

void GamePlaySceneFaceSpa::brushShadows() {
  // Both shadows can fade in the same move if the brush meets both boxes, so the loop goes on
  // after a hit, unlike removePimple.
  for (int k = 0; k < kShadows; ++k) {
    // A cleared shadow is done: rubbing on over it starts no sound or voice again.
    if (shadowCleared_[size_t(k)] || !meets(brush2_, sDummy_[size_t(k)])) continue;
    hintStops();
    // Ties the voice to the start of the rub sound, so it is not repeated on every move. Clearing
    // one shadow stops that sound, and reaching the other one then plays the voice again.
    if (!isRubSoundPlaying()) {
      startRubSound(kRub);
      playEffect(kYay, false);
    }
    gd::Node* layer = shadow_[size_t(k)];
    if (opacityOf(layer) < kRubbedBelow) {
      putOpacity(layer, 0);
      shadowCleared_[size_t(k)] = true;
      stopRubSound();
    } else {
      putOpacity(layer, opacityOf(layer) - 1);
    }
  }
  // Names both marks directly, so this test has to change along with kShadows.
  if (shadowCleared_[0] && shadowCleared_[1]) shadowsDone();
}

void GamePlaySceneFaceSpa::shadowsDone() {
  // Clearing the first mark makes this fire once.
  shadowCleared_[0] = false;
  sparkle();
  stopRubSound();
  playEffect(kCompletionSound, false);
  playEffect(kShadowsGone, false);
  brush2Tool_->drop();
  brush2Flag_ = false;
  // The lotion opens 0.2 s after the brush is back at its place, with no reaction from her in
  // between.
  brush2_->runAction(seq(call([this] { playEffect(kStar, false); }), gd::moveTo(kGlideTime, kBrush2Rest),
                         wait(0.2f), call([this] {
                           trainer(kBreathing, true);
                           spa("lotionAni", true);
                           lotionFlag_ = true;
                         })));
}

void GamePlaySceneFaceSpa::massage() {
  // Called for each move of the hand, with the hand's own position tested against the head. The
  // first spot's opacity alone decides when the massage is finished; the second spot and the dry
  // patches just follow.
  if (!hits(headDummy_, hand_->position())) return;
  hideHandPointer();
  startRubSound(kTowelSound);
  gd::Node* l1 = lotionSpot_[0];
  gd::Node* l2 = lotionSpot_[1];
  if (opacityOf(l1) < kRubbedBelow) {
    massageDone();
    return;
  }
  putOpacity(l1, opacityOf(l1) - 1);
  // Reads the first spot after it has been lowered, so the second stays one below it: a first spot
  // at 100 becomes 99 and the second 98. Near the end putOpacity holds the second at 0.
  putOpacity(l2, opacityOf(l1) - 1);
  for (gd::Node* spot : {l1, l2})
    spot->setScale(spot->scaleX() + kLotionGrowth, spot->scaleY() + kLotionGrowth);
  // The patches fade from their own opacity, so they need not reach 0 together with the lotion;
  // massageDone clears what is left.
  for (gd::Node* patch : dry_) putOpacity(patch, opacityOf(patch) - 1);
}

void GamePlaySceneFaceSpa::massageDone() {
  // The hand leaves for kHandOut instead of its rest place and is made transparent there, as no
  // later step uses it. The first cucumber slice opens 3 s after that.
  stopRubSound();
  for (gd::Node* n : {lotionSpot_[0], lotionSpot_[1], dry_[0], dry_[1]}) putOpacity(n, 0);
  playEffect(kCompletionSound, false);
  playEffect(kOoh, false);
  sparkle();
  handFlag_ = false;
  handTool_->drop();
  hand_->runAction(seq(call([this] { playEffect(kStar, false); }), gd::moveTo(kHandOutTime, kHandOut),
                       call([this] {
                         hand_->setOpacity(0);
                         trainer(kExpress, false);
                         playEffect(kLovely, false);
                       }),
                       wait(3.0f), call([this] {
                         trainer(kBreathing, true);
                         spa("cocumberAni1", true);
                         cocumber1Flag_ = true;
                         playEffect(kCucumberSpeech, false);
                       })));
}

void GamePlaySceneFaceSpa::pluck(int phase) {
  // There is no rubbing here: the first contact with the eyebrow's box ends the drag and the
  // sequence does the plucking. The flag is lowered first, and the next one is raised by the first
  // phase's sequence.
  if (!meets(plucker_, phase == 1 ? browFirst_ : browSecond_)) return;
  hintStops();
  hideHandPointer();
  if (phase == 1) {
    pluck1Flag_ = false;
    pluck1Tool_->drop();
  } else {
    pluck2Flag_ = false;
    pluck2Tool_->drop();
  }
  runSequence(pluckSequence(phase));
}

// --- sequences on the layer -------------------------------------------------------------------

gd::RefPtr<gd::ActionInterval> GamePlaySceneFaceSpa::showerSequence() {
  // The fades run from 2 s to 8 s and the looping shower sound stops at 9 s, so kFadeTime must
  // stay under the 7 s wait. If the drops were still fading in when the towel opens at 13.5 s, the
  // fade would work against dryFace lowering them.
  return seq(wait(2.0f), call([this] {
               waterDrops_->runAction(gd::fadeIn(kFadeTime));
               mask_->runAction(gd::fadeOut(kFadeTime));
             }),
             wait(7.0f), call([this] { stopAllEffect(); }), wait(1.0f), call([this] {
               sparkle();
               playEffect(kStar, false);
               success();
             }),
             wait(0.5f), call([this] {
               trainer(kExpress, false);
               playEffect(kLovely, false);
             }),
             wait(3.0f), call([this] {
               trainer(kBreathing, true);
               spa("towelAni", true);
               towelFlag_ = true;
               playEffect(kTowelSpeech, false);
             }));
}

gd::RefPtr<gd::ActionInterval> GamePlaySceneFaceSpa::steamerSequence() {
  // The steamer sound loops until stopAllEffect at 6 s. The second set of tools then comes in at
  // 6.5 s, and the remover opens at 8.7 s, after its 2.2 s to arrive.
  return seq(call([this] { playEffect(kSteamerSound, true); }), wait(1.0f),
             call([this] { playEffect(kWhileSteamer, false); }), wait(5.0f), call([this] {
               stopAllEffect();
               sparkle();
               playEffect(kStar, false);
             }),
             wait(0.5f), call([this] { spa("neToolsCome", false); }), wait(2.2f), call([this] {
               spa("pRemoverAni", true);
               removerFlag_ = true;
             }));
}

gd::RefPtr<gd::ActionInterval> GamePlaySceneFaceSpa::lotionSequence() {
  // The spots fade in half a second apart, from 1 s and from 1.5 s. The second is done at about
  // 3.33 s, just before the looping drop sound stops at 3.5 s. A longer kLotionFadeTime could run
  // into the massage, which opens at 4.9 s and lowers the same opacities.
  return seq(wait(1.0f), call([this] {
               playEffect(kDrops, true);
               lotionSpot_[0]->runAction(gd::fadeIn(kLotionFadeTime));
             }),
             wait(0.5f), call([this] { lotionSpot_[1]->runAction(gd::fadeIn(kLotionFadeTime)); }), wait(2.0f),
             call([this] { stopAllEffect(); }), wait(0.5f), call([this] {
               sparkle();
               playEffect(kStar, false);
             }),
             wait(0.9f), call([this] {
               spa("handAni", true);
               handFlag_ = true;
             }));
}

gd::RefPtr<gd::ActionInterval> GamePlaySceneFaceSpa::cucumbersSequence() {
  // The slices rest on her eyes for 4.5 s and leave; she breathes again at 5.5 s, and the tweezers
  // open for the first eyebrow at 6.4 s.
  return seq(wait(4.5f), call([this] { spa("cocumbergo", false); }), wait(1.0f), call([this] {
               trainer(kBreathing, true);
               sparkle();
               playEffect(kStar, false);
             }),
             wait(0.9f), call([this] {
               spa("pluckerAni1", true);
               pluck1Flag_ = true;
             }));
}

gd::RefPtr<gd::ActionInterval> GamePlaySceneFaceSpa::pluckSequence(int phase) {
  // Takes the hair's number from 1 and copies it into the callback, which runs long after this
  // call has returned. A missing hair is skipped, and the sequence keeps its timing.
  auto hideHair = [this](int k) {
    return call([this, k] {
      if (gd::Node* h = browHair_[size_t(k - 1)]) h->setVisible(false);
    });
  };
  // The first phase hides hairs 4 and 3, at 1 s and 2 s to go with the tweezers' animation, and
  // opens the second phase at 3.9 s.
  if (phase == 1) {
    return seq(call([this] { spa("pluck1", false); }), wait(1.0f), hideHair(4), wait(1.0f), hideHair(3),
               wait(1.2f), call([this] {
                 playEffect(kStar, false);
                 sparkle();
               }),
               wait(0.7f), call([this] {
                 spa("pluckerAni2", true);
                 pluck2Flag_ = true;
               }));
  }
  // The second phase hides hairs 2 and 1. It raises no flag: at 3.3 s it completes the level
  // instead.
  return seq(call([this] { spa("pluck2", false); }), wait(1.0f), hideHair(2), wait(1.0f), hideHair(1),
             wait(1.3f), call([this] { levelComplete(); }));
}
