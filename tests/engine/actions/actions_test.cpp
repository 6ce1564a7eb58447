// Actions: timing at fixed 1/30 s frames, exact end values, easing, reverse, and changes to
// actions and nodes made from inside action callbacks.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/actions/action_manager.h"
#include "engine/actions/builders.h"
#include "tests/support/core_fixture.h"

namespace gd::test {
namespace {

// Builds actions from the builder functions, runs them on nodes of the fixture's layer and
// compares the nodes' values and the recorded call frames with numbers worked out by hand. Most
// tests move time forward with frames(n), where each frame is 1/30 s, so a duration times 30 gives
// the frame an action should end on. The parameterized suites read their rows from tables, while
// the easing-curve tests call easeValue directly and need no scene. The later tests stop, restart
// or destroy actions and nodes from inside a callback, while the action manager is still working
// through that frame.
class Actions : public CoreFixture {};

// --- timing ---------------------------------------------------------------------------------

// A step list: a number is a wait of that many seconds, kCall a call that records its frame.
constexpr float kCall = -1;
struct CallFramesCase {
  const char* name;
  // Waits are never negative, so -1 can stand for a call without clashing with a real duration.
  std::vector<float> steps;
  std::vector<uint64_t> frames;  // frame of each call, counted from the frame the action runs
};
// GoogleTest finds PrintTo by argument-dependent lookup and prints the row's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const CallFramesCase& c, std::ostream* os) { *os << c.name; }

class SequenceCallFrames : public Actions, public ::testing::WithParamInterface<CallFramesCase> {};

// Turns the row into one sequence and records the frame on which each call runs. In TwoSteps the
// calls are due after 0.1 s and 0.2 s, which is frames 3 and 6.
TEST_P(SequenceCallFrames, FireEachCallOnTheFrameItsTimeIsReached) {
  const auto& c = GetParam();
  std::vector<uint64_t> fired;
  std::vector<RefPtr<ActionInterval>> parts;
  for (float s : c.steps) {
    // An exact float comparison is enough here, because the tables store kCall itself and not a
    // computed value.
    if (s == kCall) {
      parts.push_back(call([&] { fired.push_back(frame()); }));
    } else {
      parts.push_back(wait(s));
    }
  }
  layer->runAction(seq(parts));
  // The latest call in the table is due on frame 138, so 200 frames finish every row and also
  // leave room for a call that wrongly fires again to show up in the comparison.
  frames(200);
  EXPECT_EQ(fired, c.frames);
}

// HalfFrameRoundsUp waits 0.05 s, which is 1.5 frames, so the call comes on frame 2. A zero wait
// still needs the first step, hence frame 1. LongIntro adds 3.0 s and 1.6 s to 4.6 s, or frame
// 138. ManySmallSteps guards against drift: 0.1 has no exact binary form, yet ten waits must still
// end on frame 30.
INSTANTIATE_TEST_SUITE_P(
    Table, SequenceCallFrames,
    ::testing::Values(CallFramesCase{"WaitThenCall", {0.2f, kCall}, {6}},
                      CallFramesCase{"CallFirst", {kCall, 0.2f, kCall}, {1, 6}},
                      CallFramesCase{"TwoSteps", {0.1f, kCall, 0.1f, kCall}, {3, 6}},
                      CallFramesCase{"CallsBackToBack", {0.5f, kCall, kCall, kCall}, {15, 15, 15}},
                      CallFramesCase{"ThreeWaitsAddUp", {0.5f, 0.25f, 0.25f, kCall}, {30}},
                      CallFramesCase{"HalfFrameRoundsUp", {0.05f, kCall}, {2}},
                      CallFramesCase{"LongIntro", {3.0f, kCall, 1.6f, kCall}, {90, 138}},
                      CallFramesCase{"ZeroWait", {0.0f, kCall}, {1}},
                      CallFramesCase{"ManySmallSteps",
                                     {0.1f, kCall, 0.1f, kCall, 0.1f, kCall, 0.1f, kCall, 0.1f, kCall,
                                      0.1f, kCall, 0.1f, kCall, 0.1f, kCall, 0.1f, kCall, 0.1f, kCall},
                                     {3, 6, 9, 12, 15, 18, 21, 24, 27, 30}}),
    [](const auto& p) { return std::string(p.param.name); });

// The outer call runs on frame 3. The inner action takes its first step on frame 4 and needs six
// frames for its 0.2 s, so it ends on frame 9. Stepping it already on frame 3 would give 8.
TEST_F(Actions, ActionStartedByACallbackTakesItsFirstStepOnTheNextFrame) {
  Node* n = addNode(layer.get());
  uint64_t inner = 0;
  layer->runAction(
      seq(wait(0.1f), call([&] { n->runAction(seq(wait(0.2f), call([&] { inner = frame(); }))); })));
  frames(20);
  EXPECT_EQ(inner, 3u + 6u);
}

// The two opacities must differ, or the check one frame before the end could not hold.
struct FadeCase {
  const char* name;
  uint8_t from, to;
};
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class FadeOverFiveSeconds : public Actions, public ::testing::WithParamInterface<FadeCase> {};

// Five seconds are 150 frames. The smallest change in the table is 160 units, a little over one
// unit a frame in a linear fade, so on frame 149 the opacity still differs from the end value
// however it is rounded.
TEST_P(FadeOverFiveSeconds, ReachesItsEndValueAtFiveSecondsAndNotBefore) {
  const auto& c = GetParam();
  Node* n = addNode(layer.get());
  n->setOpacity(c.from);
  n->runAction(fadeTo(5.0f, c.to));
  frames(149);
  EXPECT_NE(n->opacity(), c.to);
  frames(1);
  EXPECT_EQ(n->opacity(), c.to);
  // The finished action must be gone on the same frame that sets the end value.
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, FadeOverFiveSeconds,
                         ::testing::Values(FadeCase{"In", 0, 255}, FadeCase{"Out", 255, 0},
                                           FadeCase{"Partial", 40, 200}, FadeCase{"Down", 200, 40}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Actions, FadeInAndOutGoFromTheCurrentOpacity) {
  Node* n = addNode(layer.get());
  n->setOpacity(0);
  n->runAction(seq(fadeIn(0.5f), fadeOut(0.5f)));
  frames(15);
  EXPECT_EQ(n->opacity(), 255);
  // Frame 23 lies eight frames into the 15-frame fade out, so the opacity must be strictly between
  // the two ends.
  frames(8);
  EXPECT_GT(n->opacity(), 0);
  EXPECT_LT(n->opacity(), 255);
  frames(7);
  EXPECT_EQ(n->opacity(), 0);
}

// Computing start + (end - start) in floats can miss the end by a rounding error, so the checks
// use exact equality: the last step has to land on the given end value itself.
TEST_F(Actions, IntervalsEndOnTheirExactEndValues) {
  Node* n = addNode(layer.get(), {10, 10}, {0.1f, 0.3f});
  n->setScale(0.37f);
  n->setRotation(12.3f);
  n->setColor({1, 2, 3});
  n->runAction(spawn(moveTo(0.2f, {751.05f, 128.46f}), scaleTo(0.7f, 1.3f, 0.9f), rotateTo(0.3f, 10.0f),
                     tintTo(0.4f, 255, 128, 7)));
  // The longest part lasts 0.7 s, or 21 frames. The others end after 6, 9 and 12 frames and must
  // hold their end values until then.
  frames(21);
  EXPECT_EQ(n->position(), Vec2(751.05f, 128.46f));
  EXPECT_EQ(n->scaleX(), 1.3f);
  EXPECT_EQ(n->scaleY(), 0.9f);
  EXPECT_EQ(n->rotation(), 10.0f);
  EXPECT_EQ(n->color(), (Color3B{255, 128, 7}));
}

TEST_F(Actions, MoveToIsHalfWayAtHalfTime) {
  Node* n = addNode(layer.get());
  n->runAction(moveTo(1.0f, {300, -60}));
  frames(15);
  EXPECT_NEAR(n->positionX(), 150, 1e-3);
  EXPECT_NEAR(n->positionY(), -30, 1e-3);
}

// A relative action takes its start value when its turn comes in the sequence, not when it is
// built or handed to runAction. The move therefore goes from (100, 100) to (110, 80), the scale
// from 2 to 2 * 1.5 = 3 and the rotation from 30 to -60.
TEST_F(Actions, ByActionsStartFromTheValueAtTheirStart) {
  Node* n = addNode(layer.get(), {10, 10}, {5, 5});
  n->setScale(2);
  n->setRotation(30);
  n->runAction(seq(wait(0.1f), spawn(moveBy(0.5f, {10, -20}), scaleBy(0.5f, 1.5f), rotateBy(0.5f, -90))));
  n->setPosition(100, 100);  // before the moveBy starts
  // Three frames of waiting and 15 of moving.
  frames(18);
  EXPECT_EQ(n->position(), Vec2(110, 80));
  EXPECT_EQ(n->scale(), 3.0f);
  EXPECT_EQ(n->rotation(), -60.0f);
}

// Each moveBy must add its own share to whatever the position is at that moment. Writing start
// plus progress instead would let the two moves overwrite each other and would lose the jump;
// kept, it gives 1000 + 100 = 1100.
TEST_F(Actions, MoveByAddsUpWithOtherMoves) {
  Node* n = addNode(layer.get());
  n->runAction(moveBy(1.0f, {100, 0}));
  n->runAction(moveBy(1.0f, {0, 50}));
  frames(15);
  n->setPosition(n->position() + Vec2(1000, 0));  // a jump while both run
  frames(15);
  EXPECT_NEAR(n->positionX(), 1100, 1e-3);
  EXPECT_NEAR(n->positionY(), 50, 1e-3);
}

TEST_F(Actions, ShowHidePlaceAndRemoveSelfActOnTheirFrame) {
  Node* n = addNode(layer.get());
  // Keeps the node alive after removeSelf takes it out of the layer, so that its parent can still
  // be read at the end.
  RefPtr<Node> keep(n);
  n->runAction(seq(hide(), wait(0.1f), place({7, 8}), show(), wait(0.1f), removeSelf()));
  frames(1);
  EXPECT_FALSE(n->isVisible());
  // The wait ends on frame 3, and place and show, which take no time, act on that same frame.
  frames(2);
  EXPECT_TRUE(n->isVisible());
  EXPECT_EQ(n->position(), Vec2(7, 8));
  EXPECT_EQ(n->parent(), layer.get());
  frames(3);
  EXPECT_EQ(n->parent(), nullptr);
  EXPECT_EQ(ActionManager::shared().totalActions(), 0u);
}

TEST_F(Actions, RepeatRunsItsPartTheGivenNumberOfTimes) {
  Node* n = addNode(layer.get());
  int calls = 0;
  n->runAction(repeat(seq(moveBy(0.1f, {10, 0}), call([&] { ++calls; })), 3));
  // One pass takes three frames, so calls come on frames 3, 6 and 9, and after eight frames only
  // two have happened.
  frames(8);
  EXPECT_EQ(calls, 2);
  frames(1);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(n->positionX(), 30.0f);
  frames(10);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

// A pass is nominally three frames. If the small remainder at the end of each pass were dropped,
// the error would add up over 100 passes and the last call could slip off frame 300.
TEST_F(Actions, RepeatForeverCarriesLeftoverTimeIntoTheNextRun) {
  int calls = 0;
  std::vector<uint64_t> at;
  layer->runAction(repeatForever(seq(wait(0.1f), call([&] {
                                       ++calls;
                                       at.push_back(frame());
                                     }))));
  frames(300);
  EXPECT_EQ(calls, 100);
  EXPECT_EQ(at.front(), 3u);
  EXPECT_EQ(at.back(), 300u);
}

// An instant uses up no time, so a loop that repeats until the frame's time is spent would never
// end. The rule is one run for each frame.
TEST_F(Actions, RepeatForeverOfAnInstantRunsOnceAFrame) {
  int calls = 0;
  layer->runAction(repeatForever(call([&] { ++calls; })));
  frames(5);
  EXPECT_EQ(calls, 5);
}

TEST_F(Actions, SpawnLastsAsLongAsItsLongestPart) {
  Node* n = addNode(layer.get());
  bool after = false;
  n->runAction(seq(spawn(moveTo(0.2f, {10, 0}), fadeTo(1.0f, 0)), call([&] { after = true; })));
  frames(6);
  EXPECT_EQ(n->position(), Vec2(10, 0));
  EXPECT_GT(n->opacity(), 0);
  // This reaches frame 29, one short of the fade's full second. The move ended long ago, but the
  // sequence must not go on to its call yet.
  frames(23);
  EXPECT_FALSE(after);
  frames(1);
  EXPECT_TRUE(after);
  EXPECT_EQ(n->opacity(), 0);
}

// --- easing ---------------------------------------------------------------------------------

struct EaseCase {
  EaseCurve curve;
  EaseDir dir;
  float t, expected;
};
void PrintTo(const EaseCase& c, std::ostream* os) {
  *os << "curve " << int(c.curve) << " dir " << int(c.dir) << " t " << c.t;
}

class EasingCurve : public ::testing::TestWithParam<EaseCase> {};

// Compares with a small tolerance, as several curves go through powers or trigonometric functions.
TEST_P(EasingCurve, GivesTheTabledValue) {
  const auto& c = GetParam();
  EXPECT_NEAR(easeValue(c.curve, c.dir, c.t), c.expected, 1e-5);
}

// For a cubic, In at 0.5 is 0.5^3 = 0.125 and Out is the mirror image, 1 - 0.125 = 0.875. InOut
// squeezes In into the first half: at 0.25 it is 0.125 / 2 = 0.0625. The Bounce rows follow the
// same pattern. Back starts by going the wrong way, so its value is below zero.
INSTANTIATE_TEST_SUITE_P(Table, EasingCurve,
                         ::testing::Values(EaseCase{EaseCurve::Linear, EaseDir::InOut, 0.3f, 0.3f},
                                           EaseCase{EaseCurve::Exponential, EaseDir::InOut, 0.25f, 0.015625f},
                                           EaseCase{EaseCurve::Exponential, EaseDir::InOut, 0.5f, 0.5f},
                                           EaseCase{EaseCurve::Exponential, EaseDir::InOut, 0.75f, 0.984375f},
                                           EaseCase{EaseCurve::Exponential, EaseDir::In, 0.5f, 0.03125f},
                                           EaseCase{EaseCurve::Exponential, EaseDir::Out, 0.5f, 0.96875f},
                                           EaseCase{EaseCurve::Cubic, EaseDir::In, 0.5f, 0.125f},
                                           EaseCase{EaseCurve::Cubic, EaseDir::Out, 0.5f, 0.875f},
                                           EaseCase{EaseCurve::Cubic, EaseDir::InOut, 0.25f, 0.0625f},
                                           EaseCase{EaseCurve::Cubic, EaseDir::InOut, 0.75f, 0.9375f},
                                           EaseCase{EaseCurve::Bounce, EaseDir::Out, 0.5f, 0.765625f},
                                           EaseCase{EaseCurve::Bounce, EaseDir::In, 0.5f, 0.234375f},
                                           EaseCase{EaseCurve::Bounce, EaseDir::InOut, 0.25f, 0.1171875f},
                                           EaseCase{EaseCurve::Bounce, EaseDir::InOut, 0.75f, 0.8828125f},
                                           EaseCase{EaseCurve::Sine, EaseDir::In, 0.5f, 0.2928932f},
                                           EaseCase{EaseCurve::Sine, EaseDir::Out, 0.5f, 0.7071068f},
                                           EaseCase{EaseCurve::Sine, EaseDir::InOut, 0.5f, 0.5f},
                                           EaseCase{EaseCurve::Quad, EaseDir::Out, 0.5f, 0.75f},
                                           EaseCase{EaseCurve::Back, EaseDir::In, 0.5f, -0.0876975f}));

// Exact ends matter because an eased action can only finish on its exact end value if the curve
// does. The plain exponential 2^(10(t-1)) gives 1/1024 at t = 0, not 0, so such a curve needs its
// ends handled separately.
TEST(EasingCurves, StartAtExactlyZeroAndEndAtExactlyOne) {
  for (EaseCurve c : {EaseCurve::Linear, EaseCurve::Sine, EaseCurve::Quad, EaseCurve::Cubic,
                      EaseCurve::Exponential, EaseCurve::Back, EaseCurve::Bounce}) {
    for (EaseDir d : {EaseDir::In, EaseDir::Out, EaseDir::InOut}) {
      EXPECT_EQ(easeValue(c, d, 0.0f), 0.0f);
      EXPECT_EQ(easeValue(c, d, 1.0f), 1.0f);
    }
  }
}

TEST_F(Actions, EasedActionFollowsTheCurveAndEndsExactly) {
  Node* n = addNode(layer.get());
  n->runAction(easeCubicIn(moveTo(1.0f, {100, 0})));
  frames(15);
  // Half the time gives 0.5^3 = 0.125 of the way, or 12.5 of 100 points.
  EXPECT_NEAR(n->positionX(), 12.5f, 1e-3);
  frames(15);
  EXPECT_EQ(n->positionX(), 100.0f);
}

TEST_F(Actions, EasedSequenceRunsItsPartsAndEndsOnTheLastValue) {
  // The shape of a pulsing button: wait, scale up, wait, scale back, eased as a whole.
  Node* n = addNode(layer.get());
  n->runAction(easeBounceInOut(seq(wait(0.2f), scaleTo(0.2f, 1.2f), wait(0.2f), scaleTo(0.2f, 0.9f))));
  // Half of the 0.8 s total. The curve is at 0.5 there, so the inner sequence stands at 0.4 s,
  // where the scale up to 1.2 has just ended.
  frames(12);
  EXPECT_GT(n->scale(), 1.0f);
  frames(12);
  EXPECT_EQ(n->scale(), 0.9f);
}

// The curve passes 0.5 at half time, so on frame 15 the first move is complete at 50 - 5 = 45 and
// on frame 30 the second has undone it. Two more passes check that no offset builds up.
TEST_F(Actions, EasedShakeReturnsToItsStartAfterEachPair) {
  Node* n = addNode(layer.get(), {10, 10}, {50, 50});
  n->runAction(repeatForever(easeExponentialInOut(seq(moveBy(0.5f, {0, -5}), moveBy(0.5f, {0, 5})))));
  frames(15);
  EXPECT_NEAR(n->positionY(), 45, 1e-3);
  frames(15);
  EXPECT_NEAR(n->positionY(), 50, 1e-3);
  frames(60);
  EXPECT_NEAR(n->positionY(), 50, 1e-3);
}

// --- reverse and clone ----------------------------------------------------------------------

TEST_F(Actions, ReversedByActionsUndoTheOriginals) {
  Node* n = addNode(layer.get(), {10, 10}, {20, 30});
  // These parts last 0.7 s, or 21 frames, so going there and back takes 42.
  RefPtr<ActionInterval> there =
      seq(moveBy(0.2f, {40, -10}), scaleBy(0.2f, 2.0f), rotateBy(0.2f, 45), wait(0.1f));
  RefPtr<ActionInterval> back = there->reverseInterval();
  // Stops the test here on a null result, before it is used as a part of the next sequence.
  ASSERT_TRUE(back);
  n->runAction(seq(there, back));
  frames(42);
  EXPECT_NEAR(n->positionX(), 20, 1e-4);
  EXPECT_NEAR(n->positionY(), 30, 1e-4);
  EXPECT_NEAR(n->scale(), 1, 1e-6);
  EXPECT_NEAR(n->rotation(), 0, 1e-4);
}

// A moveTo doesn't know where it will start, so it has no opposite, and one such part makes a
// whole sequence irreversible. Undoing a scale by 0 would need a division by zero. Calls and hide
// do not stand in the way, and an eased action can be reversed when its inner action can.
TEST(ActionReverse, IsNullWhereNoOppositeIsMeaningful) {
  EXPECT_FALSE(moveTo(1, {0, 0})->reverse());
  EXPECT_FALSE(seq(moveBy(1, {1, 0}), fadeTo(1, 0))->reverse());
  EXPECT_FALSE(scaleBy(1, 0.0f)->reverse());
  EXPECT_TRUE(seq(moveBy(1, {1, 0}), call([] {}), hide())->reverse());
  EXPECT_TRUE(easeCubicIn(rotateBy(1, 10))->reverse());
}

TEST_F(Actions, CloneRunsOnAnotherNodeIndependently) {
  Node* a = addNode(layer.get());
  Node* b = addNode(layer.get(), {10, 10}, {100, 0});
  RefPtr<ActionInterval> move = moveBy(0.2f, {10, 0});
  a->runAction(move);
  // An action tracks one target and its own progress, so a second node gets a clone and moves from
  // its own start, 100 to 110.
  b->runAction(move->clone());
  frames(6);
  EXPECT_EQ(a->positionX(), 10.0f);
  EXPECT_EQ(b->positionX(), 110.0f);
}

// --- tags, pause, weak targets --------------------------------------------------------------

TEST_F(Actions, TagsFindAndStopActions) {
  Node* n = addNode(layer.get());
  n->runAction(moveBy(1, {100, 0}))->setTag(7);
  n->runAction(moveBy(1, {0, 100}))->setTag(8);
  ASSERT_NE(n->getActionByTag(7), nullptr);
  // Stopped before the first frame, so the horizontal move leaves no trace and only the vertical
  // one arrives.
  n->stopActionByTag(7);
  EXPECT_EQ(n->getActionByTag(7), nullptr);
  frames(30);
  EXPECT_EQ(n->position(), Vec2(0, 100));
}

// Time off stage does not count. The six-frame move gets three frames on stage and reaches 5,
// stands still during ten frames away, then resumes where it was and ends at 10.
TEST_F(Actions, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
  auto n = Node::create();
  n->runAction(moveBy(0.2f, {10, 0}));
  frames(10);
  EXPECT_EQ(n->positionX(), 0.0f);
  layer->addChild(n.get());
  frames(3);
  EXPECT_EQ(n->positionX(), 5.0f);
  n->removeFromParent(false);  // leaves the stage, keeps its actions
  frames(10);
  EXPECT_EQ(n->positionX(), 5.0f);
  layer->addChild(n.get());
  frames(3);
  EXPECT_EQ(n->positionX(), 10.0f);
}

// Drives the action by hand, without the manager. Clearing n drops the last reference to the node,
// which shows that the action does not keep its target alive. The action then has to report that
// it is done, though its call never ran.
TEST_F(Actions, ActionWhoseTargetDiedStopsQuietly) {
  auto n = Node::create();
  RefPtr<ActionInterval> a = seq(moveBy(1, {10, 0}), call([] { FAIL() << "ran after its target died"; }));
  a->startWithTarget(n.get());
  a->step(0.5);
  n = nullptr;
  EXPECT_EQ(a->target(), nullptr);
  a->step(1.0);  // no target: nothing to touch, no crash
  EXPECT_TRUE(a->isDone());
}

// --- changes from inside callbacks ----------------------------------------------------------

TEST_F(Actions, CallbackMayStopItsOwnAction) {
  Node* n = addNode(layer.get());
  bool after = false;
  n->runAction(seq(call([&] { n->stopAllActions(); }), call([&] { after = true; })));
  frames(3);
  EXPECT_FALSE(after);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

// Node a got its action first and is stepped first, so on frame 3 its call stops b before b's own
// step. Two steps of 30 / 30 = 1 point leave b at 2.
TEST_F(Actions, CallbackMayStopAnotherNodesActionBeforeItsTurn) {
  Node* a = addNode(layer.get());
  Node* b = addNode(layer.get());
  a->runAction(seq(wait(0.1f), call([&] { b->stopAllActions(); })));
  b->runAction(moveBy(1, {30, 0}));
  frames(10);
  EXPECT_NEAR(b->positionX(), 2.0f, 1e-4);  // stepped on frames 1 and 2 only
}

TEST_F(Actions, CallbackMayRemoveItsTargetWhileOtherNodesKeepRunning) {
  Node* doomed = addNode(layer.get());
  Node* other = addNode(layer.get());
  // A weak reference shows whether the node has died without keeping it alive.
  WeakRef<Node> watch(doomed);
  bool after = false;
  doomed->runAction(seq(wait(0.1f), call([&] { doomed->removeFromParent(); }), call([&] { after = true; })));
  doomed->runAction(moveBy(1, {100, 0}));
  other->runAction(moveBy(0.1f, {10, 0}));
  frames(3);
  EXPECT_FALSE(watch.alive());
  EXPECT_FALSE(after);
  EXPECT_EQ(other->positionX(), 10.0f);
  EXPECT_EQ(ActionManager::shared().totalActions(), 0u);
}

TEST_F(Actions, CallbackMayRestartActionsOnItsOwnNode) {
  Node* n = addNode(layer.get());
  int runs = 0;
  // A std::function with a name lets the callback hand itself to the next action. It captures
  // locals by reference, so the frames have to run before this scope ends.
  std::function<void()> again = [&] {
    ++runs;
    // The old action is stopped before the new one starts; in the other order the new one would be
    // stopped too. Runs fall on frames 3, 6 and 9, and the third starts nothing.
    n->stopAllActions();
    if (runs < 3) n->runAction(seq(wait(0.1f), call(again)));
  };
  n->runAction(seq(wait(0.1f), call(again)));
  frames(20);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(Actions, CallbackMayRemoveTheWholeLayerWithItsRunningActions) {
  std::vector<Node*> nodes;
  for (int i = 0; i < 5; ++i) {
    nodes.push_back(addNode(layer.get()));
    nodes.back()->runAction(repeatForever(rotateBy(1, 360)));
  }
  // The call sits on the middle node, so when the layer goes on frame 3 there are nodes both
  // before and after it in the manager's walk. The pointers in nodes must not be used after that.
  nodes[2]->runAction(seq(wait(0.1f), call([&] { scene->removeAllChildren(); })));
  // Drops the test's own reference; otherwise the layer would outlive its removal from the scene.
  layer = nullptr;
  frames(5);
  EXPECT_EQ(ActionManager::shared().totalActions(), 0u);
}

}  // namespace
}  // namespace gd::test
