// Scheduler: update hooks, keyed timers, pausing with the node, changes during a tick, and
// the main-thread queue.

#include "engine/platform/scheduler.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/support/core_fixture.h"

namespace gd::test {
namespace {

class Scheduling : public CoreFixture {};

class Counter : public Node {
 public:
  void update(float dt) override {
    ++updates;
    total += dt;
  }
  int updates = 0;
  double total = 0;
};

TEST_F(Scheduling, UpdateHookRunsEveryFrameWhileTheNodeIsRunning) {
  auto c = make<Counter>();
  c->scheduleUpdate();
  frames(3);
  EXPECT_EQ(c->updates, 0);  // not on stage yet
  layer->addChild(c.get());
  frames(3);
  EXPECT_EQ(c->updates, 3);
  // Three frames add up to 0.1 s, so the fixture's step is 1/30 s; the frame numbers in the tests
  // below rest on it.
  EXPECT_NEAR(c->total, 0.1, 1e-6);
  c->removeFromParent(false);
  frames(3);
  EXPECT_EQ(c->updates, 3);
  layer->addChild(c.get());
  c->unscheduleUpdate();
  frames(3);
  EXPECT_EQ(c->updates, 3);
}

// One row of the timer table. repeat counts the extra firings after the first, so 1 means two
// calls, and an interval of 0 means each frame.
struct TimerCase {
  const char* name;
  float interval;
  unsigned repeat;
  float delay;
  std::vector<uint64_t> frames;  // frames on which it fires within the first 30
};
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class TimerFrames : public Scheduling, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerFrames, FireOnTheExpectedFrames) {
  const auto& c = GetParam();
  std::vector<uint64_t> at;
  Scheduler::shared().schedule([&](float) { at.push_back(frame()); }, layer.get(), c.interval, c.repeat,
                               c.delay, "t");
  frames(30);
  EXPECT_EQ(at, c.frames);
}

// At 1/30 s a frame, IntervalForever comes due at 0.25, 0.5, 0.75 and 1.0 s, or frames 7.5, 15,
// 22.5 and 30, and fires on the first whole frame at or after each: 8, 15, 23, 30. The overshoot
// has to be carried over; counting afresh from frame 8 would give 16 next. DelayThenInterval fires
// at 0.1, 0.3 and 0.5 s, so the delay takes the place of the first interval.
INSTANTIATE_TEST_SUITE_P(
    Table, TimerFrames,
    ::testing::Values(TimerCase{"EveryFrameTwice", 0, 1, 0, {1, 2}},
                      TimerCase{"OnceAfterDelay", 0, 0, 0.5f, {15}},
                      TimerCase{"IntervalForever", 0.25f, Scheduler::kRepeatForever, 0, {8, 15, 23, 30}},
                      TimerCase{"DelayThenInterval", 0.2f, 2, 0.1f, {3, 9, 15}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Scheduling, ScheduleOnceFiresOnceAndIsGone) {
  int calls = 0;
  layer->scheduleOnce([&](float) { ++calls; }, 0.2f, "once");
  EXPECT_TRUE(Scheduler::shared().isScheduled("once", layer.get()));
  frames(30);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(Scheduler::shared().isScheduled("once", layer.get()));
}

TEST_F(Scheduling, SameKeyReplacesTheEarlierTimer) {
  int first = 0, second = 0;
  layer->schedule([&](float) { ++first; }, 0, "k");
  layer->schedule([&](float) { ++second; }, 0, "k");
  frames(2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
}

TEST_F(Scheduling, TimerMayUnscheduleItselfAndOthersDuringATick) {
  int a = 0, b = 0, c = 0;
  layer->schedule([&](float) { ++a; }, 0, "a");
  layer->schedule(
      [&](float) {
        ++b;
        layer->unschedule("b");
        layer->unschedule("c");
      },
      0, "b");
  // Scheduled after b and reached after it in a tick, so c is unscheduled before its first call.
  layer->schedule([&](float) { ++c; }, 0, "c");
  frames(3);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 0);
}

TEST_F(Scheduling, TimerAddedDuringATickStartsNextFrame) {
  std::vector<uint64_t> at;
  // The outer timer fires at 0.1 s, which is frame 3; the one it adds has an interval of 0 yet
  // waits for frame 4.
  layer->scheduleOnce([&](float) { layer->schedule([&](float) { at.push_back(frame()); }, 0, "later"); },
                      0.1f, "first");
  frames(5);
  EXPECT_EQ(at, (std::vector<uint64_t>{4, 5}));
}

TEST_F(Scheduling, TimerMayDeleteItsOwnNode) {
  // A bare pointer: the tree alone keeps the node alive, so removeFromParent() in the callback
  // lets it be freed and n must not be used after that. No timer may be left behind, hence the
  // count of 0.
  Node* n = addNode(layer.get());
  WeakRef<Node> watch(n);
  int calls = 0;
  n->schedule(
      [&](float) {
        ++calls;
        n->removeFromParent();
      },
      0, "bye");
  frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(watch.alive());
  EXPECT_EQ(Scheduler::shared().count(), 0u);
}

TEST_F(Scheduling, QueuedFunctionsFromOtherThreadsRunInOrderOnTheNextFrame) {
  std::vector<int> got;
  std::thread t([&] {
    for (int i = 0; i < 100; ++i) Scheduler::shared().performInMainThread([&got, i] { got.push_back(i); });
  });
  t.join();
  EXPECT_TRUE(got.empty());
  frames(1);
  ASSERT_EQ(got.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(got[i], i);
}

TEST_F(Scheduling, FunctionQueuedByAQueuedFunctionWaitsAFrame) {
  int stage = 0;
  // A function added while the queue is being run is left for the following frame, which keeps one
  // that queues itself again from holding up a frame forever.
  Scheduler::shared().performInMainThread([&] {
    stage = 1;
    Scheduler::shared().performInMainThread([&] { stage = 2; });
  });
  frames(1);
  EXPECT_EQ(stage, 1);
  frames(1);
  EXPECT_EQ(stage, 2);
}

}  // namespace
}  // namespace gd::test
