// The restaurant level: the intro and all nineteen taps in the order of the step table (their
// sounds and animations and when), taps that come early or on an item that is not offered,
// the egg's hand pointer, a drag over the table, and home and next while a course is served.

#include <ostream>

#include "engine/scene/sprite.h"
#include "restaurant_support.h"
#include "scenes/front/GamePlaySceneSelection.h"

namespace game_test {
namespace {

constexpr double F = kFrame;

TEST_F(RestaurantTest, TheIntroAndTheNineteenTapsPlayTheirSoundsAndAnimationsAtTheirTimesInOrder) {
  start();
  const auto& rows = restaurantSteps();
  double t0 = now();
  Mark since = mark();
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string step = rows[r].step;
    if (step != "intro") {
      ASSERT_EQ(waitingStep(), step) << "at " << now();
      t0 = now();
      since = mark();
      tapNode(stepNode(step.c_str()));
    }
    if (r + 1 < rows.size()) {
      ASSERT_TRUE(waitFor(rows[r + 1].step, 10)) << rows[r + 1].step << " never waits";
      EXPECT_EQ(waitingCount(), 1) << "before " << rows[r + 1].step;
    } else {
      advance(7.333 + 2 * F);
    }
    const Happenings got = rowHappenings(happeningsSince(since), t0);
    const Happenings want = expectedOf(rows[r]);
    EXPECT_TRUE(sameHappenings(got, want)) << "step " << step;
  }
  // Completion: the popup for level 8 over the level; home and next vanish.
  ASSERT_NE(level->levelUp(), nullptr);
  EXPECT_EQ(level->levelUp()->level(), GamePlaySceneRestaurant::kLevel);
  EXPECT_EQ(level->levelUp()->parent(), level);
  EXPECT_EQ(level->homeButton()->scaleX(), 0);
  EXPECT_EQ(level->nextButton()->scaleX(), 0);
  EXPECT_EQ(waitingStep(), "");
}

// While one item is offered, a tap on another one (a later course, or one whose turn is over)
// plays nothing and leaves the offered item waiting.
struct WrongTap {
  const char* waiting;
  const char* tapped;  // the node of this step is tapped
};

void PrintTo(const WrongTap& c, std::ostream* os) { *os << c.tapped << " while " << c.waiting << " waits"; }

class RestaurantWrongTap : public RestaurantTest, public ::testing::WithParamInterface<WrongTap> {};

TEST_P(RestaurantWrongTap, DoesNothing) {
  start();
  playUntil(GetParam().waiting);
  gd::Node* tapped = stepNode(GetParam().tapped);
  ASSERT_FALSE(stepNode(GetParam().waiting)->worldBoundingBox().containsPoint(centre(tapped)));
  const Mark before = mark();
  tapNode(tapped);
  advance(2.0);
  EXPECT_TRUE(happeningsSince(before).empty()) << happeningsSince(before).front().what;
  EXPECT_EQ(waitingStep(), GetParam().waiting);
}

INSTANTIATE_TEST_SUITE_P(, RestaurantWrongTap,
                         ::testing::Values(WrongTap{"jug", "glass"}, WrongTap{"glass", "jug"},
                                           WrongTap{"knife1", "apple1"}, WrongTap{"milk", "kettle1"},
                                           WrongTap{"spoon", "kettle2"}, WrongTap{"kettle2", "milk"},
                                           WrongTap{"sandwichKnife", "fork1"}),
                         [](const auto& p) {
                           return std::string(p.param.waiting) + "_" + p.param.tapped;
                         });

TEST_F(RestaurantTest, ThePlateAnswersOnlyOnceTheIntroHasOfferedIt) {
  start();
  advanceTo(4.4 - 3 * F);  // the gate is open, the plate is coming but not yet offered
  tapNode(level->step("plate")->node());
  EXPECT_TRUE(anims("restaurant", "plateMove").empty());
  EXPECT_TRUE(effects("sounds/selection.mp3").empty());
  ASSERT_TRUE(waitFor("plate", 1.0));
  EXPECT_TRUE(nearTime(now(), 4.4));
  tapNode(level->step("plate")->node());
  EXPECT_EQ(anims("restaurant", "plateMove").size(), 1u);
}

TEST_F(RestaurantTest, ASecondTapOnTheEggBeforeItsSecondFlagDoesNothingThenTheHandPointsAtItUntilItCracks) {
  start();
  playUntil("egg1");
  gd::Node* egg = stepNode("egg1");
  tapNode(egg);
  advance(0.5);
  tapNode(egg);  // 0.57 s after the first: the egg is not waiting yet
  EXPECT_TRUE(anims("restaurant", "eggBreak").empty());
  EXPECT_TRUE(effects("sounds/restaurant/egg-cracking.mp3").empty());
  EXPECT_FALSE(level->handPointer()->isVisible());
  ASSERT_TRUE(waitFor("egg2", 1.0));
  EXPECT_TRUE(level->handPointer()->isVisible());
  EXPECT_EQ(level->handPointer()->position(), GamePlaySceneRestaurant::kEggHint);
  advance(3.0);
  EXPECT_TRUE(level->handPointer()->isVisible());
  tapNode(egg);
  EXPECT_FALSE(level->handPointer()->isVisible());
  EXPECT_EQ(anims("restaurant", "eggBreak").size(), 1u);
  EXPECT_EQ(effects("sounds/restaurant/egg-cracking.mp3").size(), 1u);
}

TEST_F(RestaurantTest, ADragOverTheTableOnlyMovesTheTrailAndNoItemFollowsTheFinger) {
  start();
  playUntil("jug");
  gd::Node* jug = stepNode("jug");
  gd::Node* glass = stepNode("glass");
  const gd::Vec2 jugAt = jug->position(), glassAt = glass->position();
  const Mark before = mark();
  touchDown({450, 60});  // the cloth, in front of the plate
  frames(1);
  for (int i = 0; i < 40; ++i) {
    touchMove({450.0f + 10 * float(i), 60.0f + 4 * float(i)});  // over the glass and the jug
    frames(1);
    EXPECT_EQ(level->trail()->position(), (gd::Vec2{450.0f + 10 * float(i), 60.0f + 4 * float(i)}));
  }
  touchUp({840, 216});
  frames(1);
  EXPECT_FALSE(level->trail()->isActive());
  EXPECT_EQ(jug->position(), jugAt);
  EXPECT_EQ(glass->position(), glassAt);
  EXPECT_TRUE(happeningsSince(before).empty());
  EXPECT_EQ(waitingStep(), "jug");
}

TEST_F(RestaurantTest, HomeWhileACourseIsServedStopsItStoresEightAndOpensTheMap) {
  start();
  playUntil("glass");
  tapNode(stepNode("glass"));
  advance(2.0);  // she drinks; the reaction is due at 4.333 s
  const size_t reactions = effects("sounds/expressions/9.mp3").size();
  tapNode(level->homeButton());
  EXPECT_EQ(keys::get(keys::kHandPointerPosition), GamePlaySceneRestaurant::kLevel);
  finishFade();
  EXPECT_EQ(runningLayer(), "GamePlaySceneSelection");
  advance(6.0);
  EXPECT_EQ(effects("sounds/expressions/9.mp3").size(), reactions);
  EXPECT_TRUE(anims("restaurant", "appleCome").empty());
}

TEST_F(RestaurantTest, NextWhileACourseIsServedOpensTheStageWithoutTouchingTheSettingsStore) {
  start();
  playUntil("knife1");
  tapNode(stepNode("knife1"));
  advance(1.0);
  keys::set(keys::kHandPointerPosition, 3);
  tapNode(level->nextButton());
  EXPECT_EQ(keys::get(keys::kHandPointerPosition), 3);
  finishFade();
  EXPECT_EQ(runningLayer(), "GamePlaySceneStage");
  advance(4.0);
  EXPECT_TRUE(anims("restaurant", "knifeAni2").empty());
}

}  // namespace
}  // namespace game_test
