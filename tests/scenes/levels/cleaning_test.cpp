// The gym-cleaning level: the intro and every task of its table in order (sounds, animations,
// the music and their times), drops short of the target, the touch point deciding a drop
// while the duster rubs by box overlap, the spiders fading one step per sweep and keeping
// what they reached, things offered out of order, the dumbbell's order, the flower choice
// and the tick, home and next during the trainer's walk.

#include "gym_support.h"

namespace game_test {
namespace {

constexpr double F = kFrame;
using L = GamePlaySceneGymCleaning;

TEST_F(CleaningLevelTest, TheIntroAndEveryTaskPlayTheirSoundsAndAnimationsAtTheirTimesInTheTablesOrder) {
  start();
  const std::vector<StepRow>& rows = cleaningSteps();
  Mark m = mark();
  ASSERT_TRUE(waitUntil([&] { return waiting("item1"); }));
  EXPECT_TRUE(sameHappenings(rowHappeningsSince(m), expectedOf(rows[0]), kGymSlack)) << "intro";
  for (size_t r = 1; r < rows.size(); ++r) {
    const std::string step = rows[r].step;
    m = mark();
    if (step.rfind("item", 0) == 0) {
      m.t0 += F;  // the drop comes a frame after the pick-up
      doStep(step);
    } else if (step.rfind("flower", 0) == 0) {
      const int n = step.back() - '0';
      tapNode(level->flowerButton(n));
      advance(1.0);
      EXPECT_EQ(level->chosenFlower(), n);
      EXPECT_EQ(level->vase()->fileName(), "vace/" + std::to_string(n) + ".png");
    } else if (step == "tickBtn") {
      ASSERT_TRUE(level->isTickEnabled());
      tapNode(level->tick());
      advance(7.5 + 3 * F);
    } else {
      doStep(step);
    }
    // Until the next task is offered.
    if (r + 1 < rows.size()) {
      const std::string next = rows[r + 1].step;
      if (next.rfind("flower", 0) == 0 || next == "tickBtn") {
        if (step == "part3") { ASSERT_TRUE(waitForGrid()); }
      } else {
        ASSERT_TRUE(waitUntil([&] { return waiting(next.c_str()); })) << next << " never waits";
        // Exactly one task waits (the flowers have no flag of their own).
        int set = 0;
        for (const LevelStep& s : level->steps()) set += s.isWaiting();
        EXPECT_EQ(set, 1) << "before " << next;
      }
    }
    EXPECT_TRUE(sameHappenings(rowHappeningsSince(m), expectedOf(rows[r]), kGymSlack)) << "step " << step;
  }
  ASSERT_NE(level->levelUp(), nullptr);
  EXPECT_EQ(level->levelUp()->level(), 7);
  EXPECT_EQ(level->homeButton()->scaleY(), 0);
  EXPECT_EQ(level->nextButton()->scaleY(), 0);
  EXPECT_EQ(level->girl()->position(), L::kTrainerIn);
}

// A thing let go anywhere but on its target glides home in 0.2 s; its hint loops again 0.5 s
// after the release.
struct ShortDrop {
  const char* label;
  bool gymThing;  // the second set (onto the shelf) rather than the rubbish
};
void PrintTo(const ShortDrop& c, std::ostream* os) { *os << c.label; }

class CleaningShortDrop : public CleaningLevelTest, public ::testing::WithParamInterface<ShortDrop> {};

TEST_P(CleaningShortDrop, GlidesHomeAndInvitesAgainHalfASecondLater) {
  const ShortDrop c = GetParam();
  start();
  ASSERT_NO_FATAL_FAILURE(playUntil(c.gymThing ? "items1" : "item1"));
  gd::Node* thing = c.gymThing ? level->item1(0) : level->item(0);
  const gd::Vec2 home = c.gymThing ? L::kItem1Home[0] : L::kItemHome[0];
  const std::string hint = c.gymThing ? "item1Ani1" : "itemAni1";
  touchDown(at(thing));
  if (c.gymThing) {
    EXPECT_TRUE(level->shadow(0)->isVisible());
  } else {
    EXPECT_TRUE(level->handPointer()->isVisible());
  }
  frames(1);
  touchMove({480, 400});
  frames(1);
  EXPECT_EQ(thing->position(), (gd::Vec2{480, 400}));
  const size_t loops = anims("cleaning", hint).size();
  touchUp({480, 400});
  EXPECT_FALSE(level->handPointer()->isVisible());
  EXPECT_FALSE(level->shadow(0)->isVisible());
  advance(0.2 + F);
  EXPECT_EQ(thing->position(), home);
  advance(0.3 - 3 * F);
  EXPECT_EQ(anims("cleaning", hint).size(), loops);
  advance(3 * F);
  EXPECT_EQ(anims("cleaning", hint).size(), loops + 1);
  EXPECT_TRUE(waiting(c.gymThing ? "items1" : "item1"));
}

INSTANTIATE_TEST_SUITE_P(Cleaning, CleaningShortDrop,
                         ::testing::Values(ShortDrop{"Rubbish", false}, ShortDrop{"GymThing", true}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(CleaningLevelTest, AThingPickedUpAgainWhileItGlidesHomeStaysInTheHand) {
  start();
  ASSERT_NO_FATAL_FAILURE(playUntil("item1"));
  gd::Node* paper = level->item(0);
  drag(paper, {480, 400});
  ASSERT_NE(paper->position(), L::kItemHome[0]);  // the glide is under way
  touchDown(at(paper));
  const size_t loops = anims("cleaning", "itemAni1").size();
  for (int i = 0; i < 30; ++i) {
    touchMove({400, 300});
    frames(1);
  }
  // Neither the old glide nor its hint pulled it home.
  EXPECT_EQ(paper->position(), (gd::Vec2{400, 300}));
  EXPECT_EQ(anims("cleaning", "itemAni1").size(), loops);
  touchUp({400, 300});
}

TEST_F(CleaningLevelTest, OnlyTheTouchPointDecidesADropWhileTheDusterRubsByBoxOverlap) {
  start();
  ASSERT_NO_FATAL_FAILURE(playUntil("item1"));
  // The paper's box over the basket's edge, the point outside it: no drop.
  const gd::Rect basket = level->basket()->boundingBox();
  const gd::Vec2 beside{basket.origin.x - 20, basket.origin.y + basket.size.height / 2};
  drag(level->item(0), beside, false);
  ASSERT_TRUE(level->item(0)->boundingBox().intersectsRect(basket));
  EXPECT_TRUE(level->isItemHeld(0));
  EXPECT_TRUE(anims("cleaning", "itemMove1").empty());
  touchUp(beside);

  ASSERT_NO_FATAL_FAILURE(playUntil("brush"));
  // The duster's box over the spider, the point well outside the spider's box: it rubs.
  const gd::Rect spider = level->spider(0)->boundingBox();
  const gd::Vec2 off{spider.origin.x - 60, spider.origin.y + spider.size.height / 2};
  touchDown(at(level->brush()));
  frames(1);
  touchMove(off);
  frames(1);
  ASSERT_FALSE(spider.containsPoint(off));
  EXPECT_EQ(level->spider(0)->opacity(), 254);
  EXPECT_TRUE(level->isRubSoundPlaying());
  EXPECT_TRUE(level->dust()->isActive());
  touchUp(off);
}

TEST_F(CleaningLevelTest, TheSpidersFadeOneStepASweepKeepWhatTheyReachedAndGoAtTheTwoHundredThirtySixth) {
  start();
  ASSERT_NO_FATAL_FAILURE(playUntil("brush"));
  ASSERT_EQ(level->spider(0)->opacity(), 255);
  sweep(100, false);
  EXPECT_EQ(level->spider(0)->opacity(), 155);
  EXPECT_EQ(level->spider(1)->opacity(), 155);
  // A duster held still over them fades nothing: the fading counts sweeps, not time.
  advance(1.0);
  EXPECT_EQ(level->spider(0)->opacity(), 155);

  // Let go: the sound and the dust stop, the duster glides back and invites again 0.2 s
  // after the glide; the spiders stay as faded as they got.
  const size_t stops = audio().records(gd::AudioCall::StopAllEffects).size();
  touchUp(at(level->spider(0)));
  EXPECT_EQ(audio().records(gd::AudioCall::StopAllEffects).size(), stops + 1);
  EXPECT_FALSE(level->isRubSoundPlaying());
  EXPECT_FALSE(level->dust()->isActive());
  EXPECT_FALSE(level->isBrushHeld());
  const size_t loops = anims("cleaning", "brushAni").size();
  advance(0.4 + 2 * F);
  EXPECT_EQ(level->brush()->position(), L::kBrushHome);
  EXPECT_EQ(anims("cleaning", "brushAni").size(), loops + 1);
  EXPECT_EQ(level->spider(0)->opacity(), 155);

  // Again: 135 more bring them to 20, not yet gone; the next one finishes.
  sweep(135, false);
  EXPECT_EQ(level->spider(0)->opacity(), 20);
  EXPECT_TRUE(level->isBrushEnabled());
  touchMove(at(level->spider(0)));
  frames(1);
  EXPECT_EQ(level->spider(0)->opacity(), 0);
  EXPECT_EQ(level->spider(1)->opacity(), 0);
  EXPECT_FALSE(level->isBrushEnabled());
  EXPECT_FALSE(level->isBrushHeld());
  EXPECT_FALSE(level->dust()->isActive());
  touchUp(at(level->spider(0)));
  advance(0.3);
  EXPECT_EQ(level->brush()->position(), L::kBrushGone);
  ASSERT_TRUE(waitUntil([&] { return waiting("nut"); }));
}

// Things touched before their turn do nothing but the touch trail.
TEST_F(CleaningLevelTest, ThingsTouchedOutOfOrderDoNothing) {
  start();
  ASSERT_NO_FATAL_FAILURE(playUntil("item1"));
  const size_t effectsBefore = traced("effect").size();
  drag(level->item(2), at(level->basket()));
  drag(level->item1(0), at(level->shadow(0)));
  tapNode(node("hammer"));
  EXPECT_EQ(traced("effect").size(), effectsBefore);
  EXPECT_FALSE(level->isItemHeld(2));
  EXPECT_FALSE(level->isItem1Held(0));
  EXPECT_FALSE(level->shadow(0)->isVisible());
  EXPECT_EQ(level->item(2)->position(), L::kItemHome[2]);
  EXPECT_TRUE(waiting("item1"));

  // The dumbbell: the hammer before the nut does nothing; the nut, then the hammer.
  ASSERT_NO_FATAL_FAILURE(playUntil("nut"));
  tapNode(node("hammer"));
  EXPECT_TRUE(anims("cleaning", "hamerMove").empty());
  EXPECT_TRUE(waiting("nut"));
  tapNode(node("nut"));
  EXPECT_EQ(anims("cleaning", "nutMove").size(), 1u);
  tapNode(node("nut"));
  EXPECT_EQ(anims("cleaning", "nutMove").size(), 1u);
  ASSERT_TRUE(waitUntil([&] { return waiting("hammer"); }, 2.1));
  tapNode(node("hammer"));
  EXPECT_EQ(anims("cleaning", "hamerMove").size(), 1u);
}

TEST_F(CleaningLevelTest,
       ASecondFlowerReplacesTheFirstAndReArmsTheTickWhichReactsOnlyWhileVisibleAndEnabled) {
  start();
  ASSERT_NO_FATAL_FAILURE(playUntil("grid"));
  // No flower yet: the tick is hidden and takes no tap.
  EXPECT_FALSE(level->tick()->isVisible());
  tapNode(level->tick());
  EXPECT_TRUE(anims("cleaning", "gridgo").empty());

  tapNode(level->flowerButton(2));
  // While the flower flies the touch gate is closed.
  EXPECT_FALSE(level->isSceneTouchEnable());
  EXPECT_TRUE(level->flyingFlower()->isVisible());
  advance(0.6);
  EXPECT_TRUE(level->isSceneTouchEnable());
  EXPECT_TRUE(level->vase()->isVisible());
  EXPECT_EQ(level->vase()->fileName(), "vace/2.png");
  EXPECT_FALSE(level->flyingFlower()->isVisible());
  for (const char* part : {"part1", "part2", "part3"}) EXPECT_FALSE(node(part)->isVisible()) << part;
  EXPECT_TRUE(level->tick()->isVisible());
  EXPECT_TRUE(level->isTickEnabled());

  tapNode(level->flowerButton(5));
  EXPECT_FALSE(level->isTickEnabled());  // disarmed while the new flower flies
  advance(0.6);
  EXPECT_EQ(level->vase()->fileName(), "vace/5.png");
  EXPECT_EQ(level->chosenFlower(), 5);
  EXPECT_TRUE(level->isTickEnabled());
  EXPECT_GT(level->tick()->numberOfRunningActions(), 0u);

  // Visible but not enabled, or enabled but not visible: no finish.
  level->tick()->setVisible(false);
  tapNode(level->tick());
  EXPECT_TRUE(anims("cleaning", "gridgo").empty());
  level->tick()->setVisible(true);

  tapNode(level->tick());
  EXPECT_EQ(anims("cleaning", "gridgo").size(), 1u);
  EXPECT_FALSE(level->tick()->isVisible());
  EXPECT_EQ(level->tick()->scaleX(), 0);
  // While the grid leaves, a flower tapped no longer brings the tick back.
  frames(2);
  tapNode(level->flowerButton(1));
  advance(0.6);
  EXPECT_FALSE(level->tick()->isVisible());
  EXPECT_EQ(level->chosenFlower(), 5);
  advance(7.5);
  ASSERT_NE(level->levelUp(), nullptr);
  EXPECT_EQ(level->levelUp()->level(), 7);
}

TEST_F(CleaningLevelTest, HomeDuringTheTrainersWalkStoresSevenAndOpensTheMap) {
  start();
  ASSERT_NO_FATAL_FAILURE(playUntil("item4"));
  doStep("item4");
  advance(3.0);  // the trainer is on her way in
  tapNode(level->homeButton());
  EXPECT_EQ(keys::get(keys::kHandPointerPosition), 7);
  finishFade();
  EXPECT_EQ(runningLayer(), "GamePlaySceneSelection");
}

TEST_F(CleaningLevelTest, NextOpensTheRestaurantWithoutWritingTheSettingsStore) {
  start();
  ASSERT_NO_FATAL_FAILURE(playUntil("item2"));
  const size_t sets = traced("set").size();
  tapNode(level->nextButton());
  finishFade();
  EXPECT_TRUE(levelOnStage(8));
  for (size_t i = sets; i < traced("set").size(); ++i)
    EXPECT_NE(traced("set")[i].str("key"), "HandPointerPosition");
}

}  // namespace
}  // namespace game_test
