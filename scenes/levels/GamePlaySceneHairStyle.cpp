/*
 * Runs a hairdressing level as a chain of steps in which each step's closing sequence raises the
 * flag that opens the next one. setUpLevel finds the nodes and registers the steps, introSequence
 * opens the first step, and touchBeganLevel runs the steps a touch hits. Most steps play by
 * themselves on one shared timeline; the hand, the towel and the colour brush are held tools that
 * change an opacity by one per move over the head. That opacity is the progress of the rubbing,
 * and latherDone, hairDry and colourDone close those three parts. colourDone also ends the level.
 */
#include "scenes/levels/GamePlaySceneHairStyle.h"

#include <string>

#include "engine/actions/builders.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/node_lookup.h"
#include "engine/timeline/scene_reader.h"
#include "engine/timeline/timeline.h"

using gd::call;
using gd::seq;
using gd::wait;

namespace {

constexpr const char* kHintFile = "indication.csb";

// Paths under the root. "hair1" names both a style button (a child of the root) and a
// strand of the heroine's hair, so the strands go by their full path.
constexpr const char* kHairBone = "girl/centreBone/faceBone/hairBone/";
constexpr const char* kHairBackBone = "girl/centreBone/faceBone/hairBackBone/";

// Pictures of a style choice.
constexpr const char* kFrontHair = "frontHair/";             // + k + ".png"
constexpr const char* kFrontHairColour = "frontHairColor/";  // + k + ".png"
// One picture serves every style: chooseStyle gives it to hairBack1_ whatever k is.
constexpr const char* kBackHairColour = "backHairColor/1.png";

// Speech.
constexpr const char* kShampooSpeech = "sounds/hairStyle/speaking/shampoo.mp3";
constexpr const char* kRubInSpeech = "sounds/spa/speaking/shampoo.mp3";
constexpr const char* kShowerSpeech = "sounds/hairStyle/speaking/shower.mp3";
constexpr const char* kTowelSpeech = "sounds/hairStyle/speaking/towel.mp3";
// Played twice: when the dryer becomes ready and again when the style button does.
constexpr const char* kDryerSpeech = "sounds/hairStyle/speaking/dryer.mp3";
constexpr const char* kSteamerSpeech = "sounds/hairStyle/speaking/steamer.mp3";
constexpr const char* kCutSpeech = "sounds/hairStyle/speaking/cut-hairs.mp3";
// Played once the colouring is finished, not when it begins.
constexpr const char* kColourSpeech = "sounds/hairStyle/speaking/face-mask-apply.mp3";
constexpr const char* kChoiceDone = "sounds/hairStyle/when-style-or-colour-done (1).mp3";
constexpr const char* kLoveIt = "sounds/makeup/1.mp3";
// Effects.
constexpr const char* kStarSound = "sounds/star-particles-2.mp3";
constexpr const char* kMaskDrop = "sounds/faceSpa/mask-drop.mp3";
constexpr const char* kRubbing = "sounds/faceSpa/rubbing-sound.mp3";
constexpr const char* kShower = "sounds/faceSpa/shower.mp3";
constexpr const char* kTowelRub = "sounds/faceSpa/towel.mp3";
constexpr const char* kDryer = "sounds/hairStyle/dryer.mp3";
constexpr const char* kSteamer = "sounds/faceSpa/steamer.mp3";
constexpr const char* kScissor = "sounds/hairStyle/scissor.mp3";
constexpr const char* kBrushHair = "sounds/hairStyle/brush_hair.mp3";
constexpr const char* kSelectDesign = "sounds/hairStyle/select-hair-design.mp3";
constexpr const char* kCount = "sounds/expressions/count.mp3";
constexpr const char* kDrop = "sounds/wakeUp/milkDrop.mp3";
constexpr const char* kOoh = "sounds/expressions/1.mp3";
constexpr const char* kYay = "sounds/expressions/3.mp3";
constexpr const char* kWow = "sounds/expressions/4.mp3";
constexpr const char* kWooHoo = "sounds/expressions/5.mp3";
constexpr const char* kLovely = "sounds/expressions/6.mp3";

// Character animations.
constexpr const char* kBreathing = "breathing";
constexpr const char* kExpress = "express";
// The trainer's pose while the steamer works.
constexpr int kRelaxedFrame = 20;

// Frames where the hair timeline stops as a step begins.
constexpr int kHintOffFrame = 0;
constexpr int kShampooFrame = 90;
constexpr int kShowerFrame = 360;
constexpr int kTowelFrame = 670;
constexpr int kDryerFrame = 720;
constexpr int kSteamerFrame = 890;
constexpr int kScissorFrame = 1350;
// The hand is the second step although its frame lies behind the scissors' 1350, so the size of
// these numbers says nothing about the order of play.
constexpr int kHandFrame = 1630;
constexpr int kColorBtnFrame = 1690;
constexpr int kBrushFrame = 2020;

// The tick's pulse once a style is chosen: scaleUpDown(tick, 0.3, 1.1, 1.0).
constexpr float kTickPulseTime = 0.3f;
constexpr float kTickPulseUp = 1.1f;
constexpr float kTickPulseDown = 1.0f;
constexpr float kStyleFlight = 0.4f;

// Both casts give null for a missing node as well as for one of another type, so one null check
// covers the two cases.
gd::ParticleSystem* asParticles(gd::Node* n) { return dynamic_cast<gd::ParticleSystem*>(n); }
gd::Sprite* asSprite(gd::Node* n) { return dynamic_cast<gd::Sprite*>(n); }

// Adds in int and clamps before narrowing to a byte. 255 + 1 becomes 256 and is held at 255, and 0
// - 1 becomes -1 and is held at 0; without the clamp the byte would wrap and a finished layer
// would jump to the opposite end.
void opacityStep(gd::Node* n, int by) {
  const int v = int(n->opacity()) + by;
  n->setOpacity(uint8_t(v < 0 ? 0 : v > 255 ? 255 : v));
}

// Takes null because brush1_ is not among the nodes that setUpLevel insists on.
void showNode(gd::Node* n, bool on) {
  if (n) n->setVisible(on);
}

}  // namespace

gd::RefPtr<gd::Scene> GamePlaySceneHairStyle::createScene() {
  return createPhysicsScene<GamePlaySceneHairStyle>();
}

gd::RefPtr<GamePlaySceneHairStyle> GamePlaySceneHairStyle::create(gd::PhysicsWorld* world) {
  return createLevel<GamePlaySceneHairStyle>(world);
}

GamePlaySceneHairStyle::GamePlaySceneHairStyle() : LevelBase(levels::values(kLevel)) {}

GamePlaySceneHairStyle::~GamePlaySceneHairStyle() = default;

// --- set-up ---------------------------------------------------------------------------------

bool GamePlaySceneHairStyle::setUpLevel() {
  // The look-ups are gathered first and judged together further down. Nodes that do not appear in
  // that check may stay null, so later code that uses them directly has to test them.
  girl_ = lookUp("girl");
  indication_ = lookUp("indication");
  headDummy_ = lookUp("headDummy");
  shampoo_ = lookUp("shampoo");
  hand_ = lookUp("hand");
  shower_ = lookUp("shower");
  towel_ = lookUp("towel");
  towel1_ = lookUp("towel1");
  dryer_ = lookUp("dryer");
  steamer_ = lookUp("steamer");
  scissor_ = lookUp("scissor");
  colorBtn_ = lookUp("colorBtn");
  for (int k = 1; k <= kStyleCount; ++k)
    styleBtn_[size_t(k - 1)] = gd::requireChild(root(), "hair" + std::to_string(k), values().sceneFile);
  selecHair_ = asSprite(lookUp("selecHair"));
  tickBtn_ = lookUp("tickBtn");
  colorBottle_ = lookUp("colorBottle");
  brush_ = lookUp("brush");
  brush1_ = lookUp("brush1");
  bubble_ = asParticles(lookUp("bubble"));
  shineStars_ = asParticles(lookUp("shineStars"));

  hair_ = asSprite(lookUp(std::string(kHairBone) + "hair"));
  for (int k = 1; k <= kStrandCount; ++k)
    strand_[size_t(k - 1)] = lookUp(std::string(kHairBone) + "hair" + std::to_string(k));
  // The dye layer is the same node as strand 1. The scissors hide it with cut(1), which is why
  // colour() makes it visible again before raising its opacity.
  hairColour_ = asSprite(strand_[0]);
  foam_ = lookUp(std::string(kHairBone) + "foam");
  waterDrops_ = lookUp(std::string(kHairBone) + "waterDrops");
  hairBack1_ = asSprite(lookUp(std::string(kHairBackBone) + "hairBack1"));

  // The rubbing, the choice and the colouring work on these; without them the level cannot
  // be played.
  if (!girl_ || !headDummy_ || !hand_ || !towel_ || !towel1_ || !brush_ || !selecHair_ || !tickBtn_ ||
      !hair_ || !hairColour_ || !foam_ || !waterDrops_ || !hairBack1_)
    return false;
  // The scissors step reaches the strands by number without a null check, so one missing strand
  // already fails the set-up.
  for (gd::Node* n : strand_)
    if (!n) return false;

  // Both emitters are silent until resetSystem starts them: bubble_ while rubbing, shineStars_ at
  // the end of a step. Either may be absent.
  for (gd::ParticleSystem* p : {bubble_, shineStars_}) {
    if (p) p->stopSystem();
  }
  hintTimeline_ = gd::SceneReader::createTimeline(kHintFile);
  // The hint timeline is attached once here; the tools' callbacks later only choose what it plays
  // or stop it through hintTimeline_.
  if (indication_ && hintTimeline_) indication_->runAction(hintTimeline_);
  // Two nodes stand for the brush: brush1_ at rest and brush_ in the hand. The held one stays
  // hidden until the pick-up swaps them.
  brush_->setVisible(false);

  // Comes last because the steps and tools are built from the node pointers found above.
  addSteps();
  return true;
}

void GamePlaySceneHairStyle::enterLevel() {
  // The dye on both hair layers starts at zero because colour() counts it upwards from there. The
  // drops start at zero because the shower fades them in, and dry() later counts them down.
  hairColour_->setOpacity(0);
  hairBack1_->setOpacity(0);
  waterDrops_->setOpacity(0);
  selecHair_->setVisible(false);
  tickBtn_->setVisible(false);
}

void GamePlaySceneHairStyle::character(const char* animation, bool loop) {
  play(characterTimeline(0), animation, loop);
}

void GamePlaySceneHairStyle::hintOff() { stopAt(hintTimeline_.get(), kHintOffFrame); }

void GamePlaySceneHairStyle::sparkle() {
  if (shineStars_) shineStars_->resetSystem();
}

void GamePlaySceneHairStyle::starSound() { playEffect(kStarSound, false); }

// Only builds the action; nothing plays until the sequence it is placed in gets there. It lasts
// three seconds, so whatever follows it in that sequence waits until the character breathes again.
// The sound pointer is kept, not the text, so pass a string that outlives the action, as the
// constants above do.
gd::RefPtr<gd::ActionInterval> GamePlaySceneHairStyle::express(const char* sound) {
  return seq(call([this, sound] {
               character(kExpress, false);
               playEffect(sound, false);
             }),
             wait(3.0f), call([this] { character(kBreathing, true); }));
}

// --- intro ----------------------------------------------------------------------------------

gd::RefPtr<gd::ActionInterval> GamePlaySceneHairStyle::introSequence() {
  gd::Timeline* t = timeline();
  // The shampoo flag goes up two seconds after the tools start to come in, together with the
  // looping invitation and the speech, so the first step stays closed during their entrance.
  return seq(call([this, t] {
               character(kBreathing, true);
               playOpeningSpeech();
               play(t, "toolCome", false);
             }),
             wait(2.0f), call([this, t] {
               play(t, "shampoAni", true);
               shampooFlag_ = true;
               playEffect(kShampooSpeech, false);
             }));
}

// --- steps, in the order they are tested ------------------------------------------------------

void GamePlaySceneHairStyle::addSteps() {
  gd::Timeline* t = timeline();

  // 1. The shampoo pours; the hand comes to work up the lather.
  addStep(LevelStep("shampoo", shampoo_, shampooFlag_)
              .stopAt(t, kShampooFrame)
              .play(t, "shampoMove")
              .then([this, t] {
                // The pouring loop sounds from 1.0 s to 6.8333 s, the stars come at 7.8333 s and
                // the hand is ready at 8.5333 s. The loop needs stopAllEffect to end it, and that
                // call must stay ahead of the star sound and the speech, or it would cut them off
                // too.
                return seq(wait(1.0f), call([this] { playEffect(kMaskDrop, true); }), wait(5.8333f),
                           call([this] { stopAllEffect(); }), wait(1.0f), call([this] {
                             sparkle();
                             starSound();
                             playEffect(kRubInSpeech, false);
                           }),
                           wait(0.7f), call([this, t] {
                             play(t, "handAni", true);
                             handFlag_ = true;
                           }));
              }));

  // 2. The hand, picked up and rubbed over the head.
  handTool_ = &addHeldTool(HeldTool("hand", hand_, handFlag_)
                               .target(headDummy_)
                               .rest(kHandRest)
                               .invitation(t, "handAni", 0.2f)
                               .onMove([this](gd::Vec2 p) { lather(p); })
                               .onRelease([this] {
                                 // A release only silences the rubbing and the bubbles. The foam's
                                 // opacity is left alone here, so lifting the finger does not
                                 // throw away the progress made so far.
                                 stopRubSound();
                                 if (bubble_) bubble_->stopSystem();
                               }));
  addStep(pickUpStep(*handTool_).stopAt(t, kHandFrame));

  // 3. The shower rinses the lather off and leaves drops.
  addStep(LevelStep("shower", shower_, showerFlag_)
              .stopAt(t, kShowerFrame)
              .play(t, "showerMove")
              .also([this] { playEffect(kShower, true); })
              .then([this, t] {
                // The two fades run on their own nodes beside this sequence, from 1.0 s to 6.0 s,
                // and the water sound goes on until 8.0 s, so both are over before the stars at
                // 8.1 s. With the three seconds of express the towel is ready at 11.1 s. The
                // fade-in leaves the drops fully opaque, which is where dry() begins.
                return seq(wait(1.0f), call([this] {
                             foam_->runAction(gd::fadeOut(5.0f));
                             waterDrops_->runAction(gd::fadeIn(5.0f));
                           }),
                           wait(7.0f), call([this] { stopAllEffect(); }), wait(0.1f), call([this] {
                             sparkle();
                             starSound();
                           }),
                           express(kWow), call([this, t] {
                             play(t, "towelAni", true);
                             towelFlag_ = true;
                             playEffect(kTowelSpeech, false);
                           }));
              }));

  // 4. The towel, picked up (the held towel "towel1" shows) and rubbed over the head.
  towelTool_ = &addHeldTool(HeldTool("towel", towel_, towelFlag_)
                                .follows(towel1_)
                                .target(headDummy_)
                                .rest(kTowelRest)
                                .invitation(t, "towelAni", 0.2f)
                                .onPickUp([this] {
                                  // The resting towel and the held one are separate nodes, so the
                                  // pick-up swaps their visibility and the arrival at home brings
                                  // towel_ back. Change both places together, or the player sees
                                  // two towels or none.
                                  towel1_->setVisible(true);
                                  towel_->setVisible(false);
                                  play(hintTimeline_.get(), "handMove7", true);
                                })
                                .onMove([this](gd::Vec2 p) { dry(p); })
                                .onRelease([this] {
                                  stopRubSound();
                                  hintOff();
                                })
                                .onArrival([this] { towel_->setVisible(true); })
                                .hidesOnArrival());
  addStep(pickUpStep(*towelTool_).stopAt(t, kTowelFrame));

  // 5. The dryer, 6. the steamer, 7. the scissors: each plays by itself.
  addStep(LevelStep("dryer", dryer_, dryerFlag_).stopAt(t, kDryerFrame).play(t, "dryerMove").then([this, t] {
    // The sound starts at once, stops at 9.5 s, and after express the steamer is ready at 12.5 s.
    return seq(call([this] { playEffect(kDryer, true); }), wait(9.5f), call([this] {
                 stopAllEffect();
                 sparkle();
                 starSound();
               }),
               express(kWooHoo), call([this, t] {
                 play(t, "steamerCome", true);
                 steamerFlag_ = true;
                 playEffect(kSteamerSpeech, false);
               }));
  }));
  addStep(LevelStep("steamer", steamer_, steamerFlag_)
              .stopAt(t, kSteamerFrame)
              .play(t, "steamerApply")
              .also([this] { stopAt(characterTimeline(0), kRelaxedFrame); })
              .then([this, t] {
                // The character keeps the relaxed pose for 5.4666 s (5.1666 + 0.3); express then
                // starts her moving again and returns her to breathing.
                return seq(call([this] { playEffect(kSteamer, true); }), wait(5.1666f),
                           call([this] { stopAllEffect(); }), wait(0.3f), call([this] {
                             sparkle();
                             starSound();
                           }),
                           express(kOoh), call([this, t] {
                             playEffect(kCutSpeech, false);
                             play(t, "scissorAni", true);
                             scissorFlag_ = true;
                           }));
              }));
  addStep(LevelStep("scissor", scissor_, scissorFlag_)
              .stopAt(t, kScissorFrame)
              .play(t, "scissorMove")
              .then([this, t] {
                // k counts from 1 like the node names, hence the k - 1. The highest strand cut
                // below is 5, so kStrandCount must not fall under that.
                auto cut = [this](int k) {
                  return call([this, k] { strand_[size_t(k - 1)]->setVisible(false); });
                };
                // Strand 3 goes at 1.0 s, strand 2 at 3.0 s, strand 5 at 5.0 s, and strands 1 and
                // 4 together at 6.16666 s, when the sound stops as well. These are fixed waits
                // that do not follow the timeline, so a change to the pace of scissorMove means
                // changing them too.
                return seq(call([this] { playEffect(kScissor, true); }), wait(1.0f), cut(3), wait(2.0f),
                           cut(2), wait(2.0f), cut(5), wait(1.16666f), cut(1), cut(4),
                           call([this] { stopAllEffect(); }), wait(1.0f), call([this] {
                             sparkle();
                             starSound();
                           }),
                           express(kLovely), call([this, t] {
                             play(t, "hairBtnAni", true);
                             colorBtnFlag_ = true;
                             playEffect(kDryerSpeech, false);
                           }));
              }));

  // 8. The style button brings in the grid.
  addStep(LevelStep("colorBtn", colorBtn_, colorBtnFlag_)
              .stopAt(t, kColorBtnFrame)
              .play(t, "gridCome")
              .also([this] { styleButtonsOpen_ = true; }));

  // The six styles: while the grid is open, a press on one always chooses it.
  for (int k = 1; k <= kStyleCount; ++k) {
    // All six steps share one flag. keepFlag leaves it up after a press, so the player can go on
    // trying styles; without it the first choice would shut the whole grid. The tick lowers the
    // flag.
    addStep(LevelStep("hair" + std::to_string(k), styleBtn_[size_t(k - 1)], styleButtonsOpen_)
                .keepFlag()
                .also([this, k] { chooseStyle(k); }));
  }

  // The tick confirms the style, closes the grid and brings the colour bottle.
  addStep(LevelStep("tickBtn", tickBtn_, tickFlag_)
              .also([this, t] {
                // Closing the grid first means no other style can be chosen after the
                // confirmation. The pulse has to be stopped before the scale is set, because a
                // pulse still running would write its own scale over the zero.
                styleButtonsOpen_ = false;
                tickBtn_->stopAllActions();
                tickBtn_->setScale(0);
                play(t, "tickBtnPress", false);
                tickBtn_->setVisible(false);
              })
              .then([this, t] {
                // The bottle is ready after 1.5 s; the last wait only makes the sequence run one
                // second longer.
                return seq(call([this] { playEffect(kChoiceDone, false); }), wait(1.5f), call([this, t] {
                             play(t, "bottlwAni", true);
                             bottleFlag_ = true;
                           }),
                           wait(1.0f));
              }));

  // The bottle pours the dye into the bowl and the brush mixes it.
  addStep(LevelStep("colorBottle", colorBottle_, bottleFlag_).play(t, "dropWater").then([this, t] {
    // The first drop sounds at 1.0 s, the mixing starts at 3.8333 s and the brush can be picked up
    // at 6.3333 s.
    return seq(wait(1.0f), call([this] { playEffect(kDrop, false); }), wait(2.8333f), call([this, t] {
                 play(t, "mix", false);
                 playEffect(kDrop, false);
               }),
               wait(2.5f), call([this, t] {
                 play(t, "brushAni", true);
                 brushFlag_ = true;
               }));
  }));

  // The colour brush, picked up (the held brush shows) and brushed over the hair.
  brushTool_ = &addHeldTool(HeldTool("brush", brush_, brushFlag_)
                                .target(headDummy_)
                                .rest(kBrushRest)
                                .invitation(t, "brushAni", 0.2f)
                                .onPickUp([this] {
                                  // The resting brush is hidden as the held one appears; the
                                  // arrival at home shows brush1_ again. The hint loops until the
                                  // first stroke on the head or the release calls hintOff.
                                  showNode(brush1_, false);
                                  brush_->setVisible(true);
                                  play(hintTimeline_.get(), "handMove7", true);
                                })
                                .onMove([this](gd::Vec2 p) { colour(p); })
                                .onRelease([this] {
                                  stopRubSound();
                                  if (bubble_) bubble_->stopSystem();
                                  hintOff();
                                })
                                .onArrival([this] { showNode(brush1_, true); })
                                .hidesOnArrival());
  addStep(pickUpStep(*brushTool_).stopAt(t, kBrushFrame));
}

bool GamePlaySceneHairStyle::touchBeganLevel(gd::Vec2 p) {
  // The loop does not end at the first hit, so one touch can run several steps whose nodes lie
  // under the same point. They run in the order addSteps added them, and a flag changed by an
  // earlier step already counts for the later ones.
  for (const LevelStep& s : steps()) {
    if (!s.hits(p)) continue;
    // The tick is hidden before the first choice and again after it is pressed, so its step is
    // passed over unless the button can be seen.
    if (s.node() == tickBtn_ && !tickBtn_->isVisible()) continue;
    runStep(s);
  }
  return true;
}

// --- the style grid ---------------------------------------------------------------------------

void GamePlaySceneHairStyle::chooseStyle(int k) {
  // For k = 3 this gives "frontHair/3.png" and the next line "frontHairColor/3.png", so the plain
  // and the dyed picture of a style share one number.
  const std::string front = kFrontHair + std::to_string(k) + ".png";
  const std::string colour = kFrontHairColour + std::to_string(k) + ".png";
  // No touch until the chosen style has landed on her head.
  disableSceneTouch();
  // A second choice may come while the tick still pulses from the first. The old pulse is ended so
  // that two do not run at once, and the flag goes down so that the tick cannot confirm a style
  // still in flight.
  tickBtn_->stopAllActions();
  tickFlag_ = false;
  // The flight starts where the button was touched.
  selecHair_->setPosition(touchIn(selecHair_));
  // The picture is set before gd::show, so the previous style never flashes up at the start of the
  // flight. hairColour_ and hairBack1_ can take their new pictures early because both still have
  // zero opacity. The file names are captured by value, since the calls run after this method has
  // returned.
  selecHair_->runAction(seq(call([this, front] { selecHair_->setTexture(front); }),
                            call([this] { hairBack1_->setTexture(kBackHairColour); }),
                            call([this, colour] { hairColour_->setTexture(colour); }), gd::show(),
                            gd::moveTo(kStyleFlight, kStyleLanding), gd::hide(), call([this, front] {
                              // The plain hair and its dye layer get the same place so that the
                              // dyed picture covers the plain one exactly when colour() brings it
                              // up.
                              hair_->setPosition(kHairPlace);
                              hairColour_->setPosition(kHairPlace);
                              hair_->setTexture(front);
                              tickBtn_->setVisible(true);
                              enableSceneTouch();
                              scaleUpDown(tickBtn_, kTickPulseTime, kTickPulseUp, kTickPulseDown);
                              // Raised only after the landing, when the tick is visible and
                              // touches are accepted again.
                              tickFlag_ = true;
                              playEffect(kSelectDesign, false);
                              playEffect(kCount, false);
                              hair_->setTexture(front);
                            })));
}

// --- rubbing ----------------------------------------------------------------------------------

void GamePlaySceneHairStyle::lather(gd::Vec2 p) {
  // Moves beside the head change nothing, so they do not count as progress.
  if (!hits(headDummy_, p)) return;
  hideHandPointer();
  startRubSound(kRubbing);
  // Restarted only when idle; a reset on every move would keep throwing the running bubbles away.
  if (bubble_ && !bubble_->isActive()) bubble_->resetSystem();
  // Each move over the head is worth one step. At kLatherDone - 1 a move brings the foam to
  // kLatherDone, and the move after that finishes, so the speed depends on the number of moves and
  // not on their length.
  if (foam_->opacity() < kLatherDone) {
    opacityStep(foam_, 1);
  } else {
    latherDone();
  }
}

void GamePlaySceneHairStyle::latherDone() {
  stopRubSound();
  foam_->setOpacity(255);
  playEffect(kCompletionSound, false);
  playEffect(kLoveIt, false);
  sparkle();
  if (bubble_) bubble_->stopSystem();
  // The flag is lowered and the tool dropped before the hand's exit starts. Otherwise a finger
  // still moving over the head could finish the step a second time or pull the hand away from its
  // path.
  handFlag_ = false;
  handTool_->drop();
  gd::Timeline* t = timeline();
  // The hand needs 0.4 s to leave and express another 3 s, so the shower is ready after 3.4 s.
  hand_->runAction(seq(call([this] { starSound(); }), gd::moveTo(0.4f, kHandGone),
                       call([this] { hand_->setOpacity(0); }), express(kLovely), call([this, t] {
                         play(t, "showerAni", true);
                         showerFlag_ = true;
                         playEffect(kShowerSpeech, false);
                       })));
}

void GamePlaySceneHairStyle::dry(gd::Vec2 p) {
  if (!hits(headDummy_, p)) return;
  hideHandPointer();
  startRubSound(kTowelRub);
  hintOff();
  // The mirror image of lather(): the drops fade and the limit is a lower one. At exactly
  // kDryBelow a move still takes one step down; the next move finds the value below the limit and
  // finishes.
  if (waterDrops_->opacity() < kDryBelow) {
    hairDry();
  } else {
    opacityStep(waterDrops_, -1);
  }
}

void GamePlaySceneHairStyle::hairDry() {
  stopRubSound();
  waterDrops_->setOpacity(0);
  playEffect(kCompletionSound, false);
  playEffect(kLoveIt, false);
  sparkle();
  towelFlag_ = false;
  towelTool_->drop();
  gd::Timeline* t = timeline();
  // The held towel glides away and is hidden before the resting one is shown, so the two are not
  // seen together. The rest of the sequence keeps running on the hidden node and opens the dryer.
  towel1_->runAction(seq(call([this] { starSound(); }), gd::moveTo(kGlideTime, kTowelDone), gd::hide(),
                         call([this] { towel_->setVisible(true); }), express(kLovely), call([this, t] {
                           play(t, "dryerAni", true);
                           dryerFlag_ = true;
                           playEffect(kDryerSpeech, false);
                         })));
}

void GamePlaySceneHairStyle::colour(gd::Vec2 p) {
  if (!hits(headDummy_, p)) return;
  hintOff();
  startRubSound(kBrushHair);
  if (bubble_ && !bubble_->isActive()) bubble_->resetSystem();
  if (hairColour_->opacity() < kColourDone) {
    // Needed because the scissors hid this node as strand 1; raising the opacity alone would show
    // nothing.
    hairColour_->setVisible(true);
    opacityStep(hairColour_, 1);
    // The back hair rises in step with the front. Both began at zero and only the front is
    // compared with the limit, so keep the two steps equal.
    opacityStep(hairBack1_, 1);
  } else {
    colourDone();
  }
}

void GamePlaySceneHairStyle::colourDone() {
  stopRubSound();
  hairColour_->setOpacity(255);
  hairBack1_->setOpacity(255);
  if (bubble_) bubble_->stopSystem();
  sparkle();
  // As with the hand, the tool is closed and let go first so that further moves cannot start the
  // ending twice.
  brushFlag_ = false;
  brushTool_->drop();
  gd::Timeline* t = timeline();
  // The resting brush is shown before the held one is hidden, so the brush does not vanish for a
  // moment on landing. After colorGo starts, 0.4 s, the three seconds of express and two more
  // seconds pass, so levelComplete comes 5.4 s later. It stays last so that the finished hair can
  // be seen before the level closes.
  brush_->runAction(seq(call([this] {
                          playEffect(kWow, false);
                          starSound();
                          playEffect(kColourSpeech, false);
                        }),
                        gd::moveTo(kGlideTime, kBrushRest), call([this] { showNode(brush1_, true); }),
                        gd::hide(), call([t] { play(t, "colorGo", false); }), wait(0.4f), express(kYay),
                        wait(2.0f), call([this] { levelComplete(); })));
}
