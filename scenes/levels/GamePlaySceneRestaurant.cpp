/*
 * Plays a meal as a chain of nineteen touch steps, from the plate to the last forkful. Each step
 * ties a node and a flag to a scene clip, and its follow-up sequence times the sounds, her
 * reaction and the next idle clip. The last callback of a sequence raises the flag of the next
 * step, so the order of play lies in these callbacks; the intro raises the first flag and the
 * final step calls levelComplete() instead. Scene clips run on the level's timeline and hers on
 * characterTimeline(0), which lets her eat while the food moves.
 */
#include "scenes/levels/GamePlaySceneRestaurant.h"

#include "engine/actions/builders.h"
#include "engine/scene/scene.h"
#include "engine/timeline/timeline.h"

using gd::call;
using gd::seq;
using gd::wait;

namespace {

// Speech.
constexpr const char* kNextItemSpeech = "sounds/restaurant/speaking/make-dumb-bells.mp3";
constexpr const char* kEggBreakingSpeech = "sounds/restaurant/speaking/egg-breaking.mp3";
constexpr const char* kTeaDoneSpeech = "sounds/restaurant/speaking/tea-making-done.mp3";
// Effects.
constexpr const char* kEggCracking = "sounds/restaurant/egg-cracking.mp3";
constexpr const char* kPouring = "sounds/restaurant/pouring-liquid.mp3";
constexpr const char* kEating = "sounds/wakeUp/eating.mp3";
constexpr const char* kDrink = "sounds/wakeUp/drink.mp3";
constexpr const char* kExpression1 = "sounds/expressions/1.mp3";
constexpr const char* kExpression2 = "sounds/expressions/2.mp3";
constexpr const char* kExpression3 = "sounds/expressions/3.mp3";
constexpr const char* kExpression5 = "sounds/expressions/5.mp3";
constexpr const char* kExpression6 = "sounds/expressions/6.mp3";
constexpr const char* kExpression7 = "sounds/expressions/7.mp3";
constexpr const char* kExpression8 = "sounds/expressions/8.mp3";
constexpr const char* kExpression9 = "sounds/expressions/9.mp3";

// Character animations.
constexpr const char* kBreathing = "breathing";
constexpr const char* kEat = "eat";

}  // namespace

gd::RefPtr<gd::Scene> GamePlaySceneRestaurant::createScene() {
  return createPhysicsScene<GamePlaySceneRestaurant>();
}

gd::RefPtr<GamePlaySceneRestaurant> GamePlaySceneRestaurant::create(gd::PhysicsWorld* world) {
  return createLevel<GamePlaySceneRestaurant>(world);
}

GamePlaySceneRestaurant::GamePlaySceneRestaurant() : LevelBase(levels::values(kLevel)) {}

GamePlaySceneRestaurant::~GamePlaySceneRestaurant() = default;

// --- set-up ---------------------------------------------------------------------------------

bool GamePlaySceneRestaurant::setUpLevel() {
  girl_ = lookUp("girl");
  plate_ = lookUp("plate");
  egg_ = lookUp("egg");
  eggBoiled1_ = lookUp("eggBoiled1");
  eggBoiled2_ = lookUp("eggBoiled2");
  jug_ = lookUp("jug");
  glass_ = lookUp("glass");
  knife_ = lookUp("knife");
  apple1_ = lookUp("apple1");
  apple2_ = lookUp("apple2");
  // This one node serves two steps, "kettle1" and "kettle2".
  cattle_ = lookUp("cattle");
  milk_ = lookUp("milk");
  spoon_ = lookUp("spoon");
  cup_ = lookUp("cup");
  knife1_ = lookUp("knife1");
  fork_ = lookUp("fork");
  // Has to follow the look-ups, because the steps are built from the node members filled above.
  addSteps();
  return true;
}

void GamePlaySceneRestaurant::character(const char* animation, bool loop) {
  play(characterTimeline(0), animation, loop);
}

void GamePlaySceneRestaurant::scene(const char* animation, bool loop) { play(timeline(), animation, loop); }

// One recording serves every hand-over that calls this, whatever the next item is; steps with a
// line of their own, such as the egg breaking, play that directly.
void GamePlaySceneRestaurant::speech() { playEffect(kNextItemSpeech, false); }

// The eating clip is not looped, so each step that calls this starts the looping breathing again
// later in its sequence.
void GamePlaySceneRestaurant::bite() {
  playEffect(kEating, false);
  character(kEat, false);
}

// Drinking shares the "eat" clip with biting and differs only in its sound; the caller has to
// bring the breathing back here too.
void GamePlaySceneRestaurant::sip() {
  playEffect(kDrink, false);
  character(kEat, false);
}

// --- intro ----------------------------------------------------------------------------------

gd::RefPtr<gd::ActionInterval> GamePlaySceneRestaurant::introSequence() {
  // The entrance clip gets 1.4 s before the looping idle clip takes over the same timeline. The
  // flag goes up only then, so the plate is not offered while it is still arriving. Later arrivals
  // (juice, apple, tea, cup) keep the same 1.4 s.
  return seq(call([this] {
               playOpeningSpeech();
               character(kBreathing, true);
               scene("plateCome", false);
             }),
             wait(1.4f), call([this] {
               scene("plateAni", true);
               plateFlag_ = true;
             }));
}

// --- steps, in the order they are tested ------------------------------------------------------

void GamePlaySceneRestaurant::addSteps() {
  gd::Timeline* t = timeline();

  // 1. The plate.
  addStep(LevelStep("plate", plate_, plateFlag_).play(t, "plateMove").then([this] {
    // The egg is offered 1.0 + 2.3 = 3.3 s after this sequence starts, which leaves a gap between
    // the praise and the next request.
    return seq(wait(1.0f), call([this] {
                 playEffect(kExpression5, false);
                 success();
               }),
               wait(2.3f), call([this] {
                 scene("eggAni", true);
                 egg1Flag_ = true;
                 speech();
               }));
  }));

  // 2, 3. The egg into the pot, then cracked; its halves drop onto the plate.
  addStep(LevelStep("egg1", egg_, egg1Flag_).play(t, "eggMove").then([this] {
    // The second egg step uses the same node, so its flag must stay down until this wait is over;
    // otherwise one node would answer for two steps at once. The pointer shown here stays up until
    // "egg2" hides it.
    return seq(wait(1.0f), call([this] {
                 showHandPointer(kEggHint);
                 egg2Flag_ = true;
                 playEffect(kEggBreakingSpeech, false);
               }));
  }));
  addStep(LevelStep("egg2", egg_, egg2Flag_)
              .play(t, "eggBreak")
              .also([this] {
                playEffect(kEggCracking, false);
                hideHandPointer();
              })
              .then([this] {
                // The two waits in a row simply add up to 2.3 s, as after the plate. The first
                // half is therefore offered 2.1677 + 1.3 + 1.0 = 4.4677 s into the sequence.
                return seq(wait(2.1677f), call([this] {
                             playEffect(kExpression8, false);
                             success();
                           }),
                           wait(1.3f), wait(1.0f), call([this] {
                             scene("eggAni1", true);
                             eggHalf1Flag_ = true;
                             speech();
                           }));
              }));

  // 4, 5. The two halves of the egg, one bite each.
  addStep(LevelStep("eggHalf1", eggBoiled1_, eggHalf1Flag_).play(t, "eggEat1").then([this] {
    // The bite starts one second in, and 3.333 s are left for it before the praise. Breathing
    // returns only with the next offer, at 1.0 + 3.333 + 1.3 = 5.633 s.
    return seq(wait(1.0f), call([this] { bite(); }), wait(3.333f), call([this] {
                 playEffect(kExpression7, false);
                 success();
               }),
               wait(1.3f), call([this] {
                 character(kBreathing, true);
                 scene("eggAni2", true);
                 eggHalf2Flag_ = true;
                 speech();
               }));
  }));
  addStep(LevelStep("eggHalf2", eggBoiled2_, eggHalf2Flag_).play(t, "eggEat2").then([this] {
    // Follows the first half up to 5.633 s, then brings in the juice instead of offering food at
    // once. The jug's flag waits for that entrance, so it rises at 5.633 + 1.4 = 7.033 s.
    return seq(wait(1.0f), call([this] { bite(); }), wait(3.333f), call([this] {
                 playEffect(kExpression9, false);
                 success();
               }),
               wait(1.3f), call([this] {
                 character(kBreathing, true);
                 scene("juiceCome", false);
               }),
               wait(1.4f), call([this] {
                 scene("jugAni", true);
                 jugFlag_ = true;
               }));
  }));

  // 6, 7. Juice poured and drunk.
  addStep(LevelStep("jug", jug_, jugFlag_).play(t, "pourJuice").then([this] {
    // The pouring sound starts a second into the sequence, and the glass is offered at 1.0 + 3.666
    // + 1.3 = 5.966 s.
    return seq(wait(1.0f), call([this] { playEffect(kPouring, false); }), wait(3.666f), call([this] {
                 playEffect(kExpression3, false);
                 success();
               }),
               wait(1.3f), call([this] {
                 scene("glassAni", true);
                 glassFlag_ = true;
                 speech();
               }));
  }));
  addStep(LevelStep("glass", glass_, glassFlag_).play(t, "glassMove").then([this] {
    // Built like a bite, but with the drinking sound. Breathing comes back as the apple enters,
    // and the knife is offered after that entrance, 7.033 s in.
    return seq(wait(1.0f), call([this] { sip(); }), wait(3.333f), call([this] {
                 playEffect(kExpression9, false);
                 success();
               }),
               wait(1.3f), call([this] {
                 character(kBreathing, true);
                 scene("appleCome", false);
               }),
               wait(1.4f), call([this] {
                 scene("knifeAni1", true);
                 knife1Flag_ = true;
               }));
  }));

  // 8, 9. The apple cut twice.
  addStep(LevelStep("knife1", knife_, knife1Flag_).play(t, "cut1").then([this] {
    // Both cuts use the node knife_, and only their flags tell them apart. The second cut is
    // offered 3.333 + 1.3 = 4.633 s in, after the first has had its time.
    return seq(wait(3.333f), call([this] { success(); }), wait(1.3f), call([this] {
                 scene("knifeAni2", true);
                 knife2Flag_ = true;
                 speech();
               }));
  }));
  addStep(LevelStep("knife2", knife_, knife2Flag_).play(t, "cut2").then([this] {
    return seq(wait(3.333f), call([this] {
                 playEffect(kExpression2, false);
                 success();
               }),
               wait(1.3f), call([this] {
                 scene("appleAni1", true);
                 apple1Flag_ = true;
                 speech();
               }));
  }));

  // 10, 11. The apple pieces, one bite each.
  addStep(LevelStep("apple1", apple1_, apple1Flag_).play(t, "appleEat1").then([this] {
    // Here breathing returns together with the praise, at 4.333 s, rather than 1.3 s later with
    // the next offer as after the egg halves.
    return seq(wait(1.0f), call([this] { bite(); }), wait(3.333f), call([this] {
                 character(kBreathing, true);
                 success();
               }),
               wait(1.3f), call([this] {
                 scene("appleAni2", true);
                 apple2Flag_ = true;
                 speech();
               }));
  }));
  addStep(LevelStep("apple2", apple2_, apple2Flag_).play(t, "appleEat2").then([this] {
    // The last piece leads to a change of table: the tea enters at 5.633 s and the kettle is
    // offered 1.4 s later, at 7.033 s.
    return seq(wait(1.0f), call([this] { bite(); }), wait(3.333f), call([this] {
                 character(kBreathing, true);
                 success();
               }),
               wait(1.3f), call([this] { scene("teaCome", false); }), wait(1.4f), call([this] {
                 scene("cattleAni", true);
                 kettle1Flag_ = true;
               }));
  }));

  // 12 to 15. Tea: the kettle, milk, a stir, the kettle again.
  addStep(LevelStep("kettle1", cattle_, kettle1Flag_).play(t, "cattleMove").then([this] {
    // The tea is one job in several touches, so this step and the milk pass straight on without
    // success(); the praise comes after the stir.
    return seq(wait(1.333f), call([this] {
                 scene("milkAni", true);
                 milkFlag_ = true;
                 speech();
               }));
  }));
  addStep(LevelStep("milk", milk_, milkFlag_).play(t, "milkMove").then([this] {
    return seq(wait(4.0f), call([this] {
                 scene("spoonAni", true);
                 spoonFlag_ = true;
                 speech();
               }));
  }));
  addStep(LevelStep("spoon", spoon_, spoonFlag_).play(t, "spoonMove").then([this] {
    // The cup has to arrive before the kettle is offered again, so the second kettle flag rises at
    // 2.666 + 1.3 + 1.4 = 5.366 s. It is the flag that makes the same node pour tea this time
    // instead of playing "cattleMove".
    return seq(wait(2.666f), call([this] { success(); }), wait(1.3f), call([this] {
                 playEffect(kExpression1, false);
                 scene("cupCome", false);
               }),
               wait(1.4f), call([this] {
                 scene("cattleAni1", true);
                 kettle2Flag_ = true;
                 playEffect(kTeaDoneSpeech, false);
               }));
  }));
  addStep(LevelStep("kettle2", cattle_, kettle2Flag_).play(t, "pourTea").then([this] {
    return seq(wait(3.3333f), call([this] {
                 scene("cupAni", true);
                 cupFlag_ = true;
               }));
  }));

  // 16. The tea drunk; the sandwich comes.
  addStep(LevelStep("cup", cup_, cupFlag_).play(t, "takeTea").then([this] {
    // Once she has drunk, "teaGo" gets 1.4 s to play before the sandwich knife's idle clip
    // replaces it on the scene timeline.
    return seq(wait(1.0f), call([this] { sip(); }), wait(3.333f), call([this] {
                 character(kBreathing, true);
                 success();
               }),
               wait(1.3f), call([this] { scene("teaGo", false); }), wait(1.4f), call([this] {
                 scene("knifeAni3", true);
                 sandwichKnifeFlag_ = true;
               }));
  }));

  // 17 to 19. The sandwich cut and eaten in two forkfuls; then the level-up popup.
  addStep(LevelStep("sandwichKnife", knife1_, sandwichKnifeFlag_).play(t, "sandwichCut").then([this] {
    return seq(wait(2.83333f), call([this] {
                 playEffect(kExpression5, false);
                 success();
               }),
               wait(1.3f), call([this] {
                 scene("forkAni1", true);
                 fork1Flag_ = true;
               }));
  }));
  addStep(LevelStep("fork1", fork_, fork1Flag_).play(t, "forkMove1").then([this] {
    // The first forkful goes on to the second without success() or an extra pause: the fork is
    // offered again at 1.0 + 3.333 = 4.333 s. Both forkfuls share fork_, so the second flag waits
    // until this bite has had its time.
    return seq(wait(1.0f), call([this] { bite(); }), wait(3.333f), call([this] {
                 character(kBreathing, true);
                 scene("forkAni2", true);
                 fork2Flag_ = true;
               }));
  }));
  addStep(LevelStep("fork2", fork_, fork2Flag_).play(t, "forkMove2").then([this] {
    // No flag is raised here, which ends the chain. She breathes again at 5.633 s, and
    // levelComplete() follows 1.7 s later, at 7.333 s, after the final praise.
    return seq(wait(1.0f), call([this] { bite(); }), wait(3.333f), call([this] {
                 playEffect(kExpression6, false);
                 success();
               }),
               wait(1.3f), call([this] { character(kBreathing, true); }), wait(1.7f),
               call([this] { levelComplete(); }));
  }));
}
