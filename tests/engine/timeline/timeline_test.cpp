// Timeline playback on plain nodes: frames at 60 per second stepped by 1/30 s engine frames,
// jumps, once and looping plays, callbacks, events, the trace and bad names.

#include "engine/timeline/timeline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/node.h"
#include "engine/timeline/scene_document.h"
#include "engine/timeline/scene_reader.h"
#include "timeline_test_support.h"

namespace gd {
namespace {

// Plays one small timeline on a tree of plain nodes and compares node values, callbacks, log lines
// and trace events with numbers worked out from these keys. SetUp builds the tree and the timeline
// from this text but does not run the timeline, so a test can also act on it before it has a node.
// Once runAction() has tied it to the root, jumps and plays write the tracks to the nodes.
// runFrames() then moves a playing timeline on by two frames per engine frame. So 15 engine frames
// of "move" put node a at x = 30.
constexpr const char* kDoc = R"({
  "format": "glowday-csb", "version": 1,
  "root": {"name": "root", "children": [
    {"name": "a", "children": [{"name": "b"}]},
    {"name": "c"}]},
  "timeline": {"fps": 60, "duration": 120,
    "animations": [{"name": "move", "start": 0, "end": 60}, {"name": "spin", "start": 60, "end": 90},
                   {"name": "still", "start": 100, "end": 100}],
    "tracks": [
      {"path": "a", "property": "position", "keys": [[0, [0, 0]], [60, [60, 0]]]},
      {"path": "a/b", "property": "opacity", "keys": [[0, 255], [60, 0, "quadIn"], [90, 255]]},
      {"path": "a/b", "property": "visible", "keys": [[0, true], [30, false], [45, true]]},
      {"path": "c", "property": "rotation", "keys": [[60, 0, "sineInOut"], [90, 90]]},
      {"path": "c", "property": "color", "keys": [[0, [255, 0, 0]], [100, [0, 0, 255]]]},
      {"path": "", "property": "scale", "keys": [[0, [1, 1]], [100, [2, 3]]]}],
    "events": [{"frame": 60, "name": "end"}, {"frame": 0, "name": "begin"}, {"frame": 30, "name": "half"}]}
})";

// The parsed document is kept beside the tree and the timeline, so a test can build a second tree
// or timeline from the same text.
class TimelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto doc = SceneDocument::parse(kDoc, "fixture.csb");
    ASSERT_TRUE(doc);
    doc_ = std::move(*doc);
    root_ = SceneReader::createNode(doc_, "fixture.csb");
    timeline_ = SceneReader::createTimeline(doc_, "fixture.csb");
    root_->onEnter();  // actions step only on running nodes
  }
  void TearDown() override {
    // Leaves the tree and drops its actions, so no timeline of this test remains for the next one
    // to step.
    root_->onExit();
    root_->cleanup();
  }
  Node* a() { return root_->getChildByName("a"); }
  Node* b() { return root_->getChildByPath("a/b"); }
  Node* c() { return root_->getChildByName("c"); }

  test::LogCapture capture_;
  test::TraceCapture trace_;
  SceneDocument doc_;
  RefPtr<Node> root_;
  RefPtr<Timeline> timeline_;
};

TEST_F(TimelineTest, StoppingAtAFrameWritesEveryTrackThereAndStaysPaused) {
  root_->runAction(timeline_);
  struct Case {
    int frame;
    float ax, rotation;
    uint8_t opacity;
    bool visible;
    float sx, sy;
    uint8_t red;
  };
  // A key's ease covers the stretch from that key to the next. Opacity therefore falls in a
  // straight line from 0 to 60, and 255 * (1 - 20/60) = 170. "quadIn" belongs to the key at 60 and
  // shapes the rise after it: at 75, 255 * 0.25 = 63.75, which is rounded to 64. Red at 44 is 255
  // * 0.56 = 142.8 and becomes 143.
  const Case cases[] = {
      {0, 0, 0, 255, true, 1, 1, 255},
      {20, 20, 0, 170, true, 1.2f, 1.4f, 204},
      {32, 32, 0, 119, false, 1.32f, 1.64f, 173},  // hidden from 30
      {44, 44, 0, 68, false, 1.44f, 1.88f, 143},
      {45, 45, 0, 64, true, 1.45f, 1.9f, 140},
      {75, 60, 45, 64, true, 1.75f, 2.5f, 64},  // quadIn at half = 1/4; sineInOut at half = 1/2
      {120, 60, 90, 255, true, 2, 3, 0},        // after the last keys: the last values
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.frame);
    timeline_->gotoFrameAndPause(k.frame);
    EXPECT_EQ(timeline_->currentFrame(), k.frame);
    EXPECT_FALSE(timeline_->isPlaying());
    EXPECT_FLOAT_EQ(a()->positionX(), k.ax);
    EXPECT_NEAR(c()->rotation(), k.rotation, 1e-3);
    EXPECT_EQ(b()->opacity(), k.opacity);
    EXPECT_EQ(b()->isVisible(), k.visible);
    EXPECT_NEAR(root_->scaleX(), k.sx, 1e-5);
    EXPECT_NEAR(root_->scaleY(), k.sy, 1e-5);
    EXPECT_EQ(c()->color().r, k.red);
  }
  // Engine frames after the stop must change nothing, since a jump with pause leaves the timeline
  // standing.
  test::runFrames(10);
  EXPECT_EQ(timeline_->currentFrame(), 120);
  EXPECT_FLOAT_EQ(a()->positionX(), 60);
}

TEST_F(TimelineTest, PlayingOnceAdvancesTwoFramesPerEngineFrameAndStopsOnTheLastFrame) {
  int ends = 0;
  timeline_->setLastFrameCallback([&] { ++ends; });
  root_->runAction(timeline_);
  ASSERT_TRUE(timeline_->play("move", false));
  EXPECT_EQ(timeline_->currentAnimation(), "move");
  test::runFrames(15);
  EXPECT_EQ(timeline_->currentFrame(), 30);
  EXPECT_FLOAT_EQ(a()->positionX(), 30);
  EXPECT_TRUE(timeline_->isPlaying());
  EXPECT_EQ(ends, 0);
  // The second 15 engine frames reach frame 60, the end. That frame is written in full before the
  // play counts as over.
  test::runFrames(15);
  EXPECT_EQ(timeline_->currentFrame(), 60);
  EXPECT_FLOAT_EQ(a()->positionX(), 60);
  EXPECT_FALSE(timeline_->isPlaying());
  EXPECT_EQ(ends, 1);
  // Further engine frames neither move a finished play nor report its end again.
  test::runFrames(5);
  EXPECT_EQ(timeline_->currentFrame(), 60);
  EXPECT_EQ(ends, 1);
}

TEST_F(TimelineTest, LoopingWrapsToTheFirstFrameAndReportsEveryRound) {
  int ends = 0;
  timeline_->setLastFrameCallback([&] { ++ends; });
  root_->runAction(timeline_);
  ASSERT_TRUE(timeline_->play("spin", true));  // frames 60..90: 31 frames a round
  for (int k = 1; k <= 200; ++k) {
    test::runFrames(1);
    // After 15 engine frames the play is at 60 + 30 = 90, the last frame. After 16 it is at 60 +
    // 32 % 31 = 61, having passed frame 60 inside the step.
    ASSERT_EQ(timeline_->currentFrame(), 60 + (2 * k) % 31) << "after " << k << " engine frames";
    // An end is counted when frame 90 is reached or passed. At k = 15, 31 / 31 = 1. At k = 31, 63
    // / 31 = 2, though that step went from 89 over 90 to 60.
    ASSERT_EQ(ends, (2 * k + 1) / 31) << "after " << k << " engine frames";
  }
  EXPECT_TRUE(timeline_->isPlaying());
}

TEST_F(TimelineTest, WholeFramesDoNotDriftOverLongRuns) {
  root_->runAction(timeline_);
  timeline_->gotoFrameAndPlay(0, 120, true);
  test::runFrames(3000);
  // 6000 frames in rounds of 121 leave 71. A step of 1/30 s has no exact binary value, so a sum of
  // rounded steps could end up a frame off.
  EXPECT_EQ(timeline_->currentFrame(), 6000 % 121);
}

TEST_F(TimelineTest, AOneFrameAnimationEndsOnTheNextEngineFrame) {
  int ends = 0;
  timeline_->setLastFrameCallback([&] { ++ends; });
  root_->runAction(timeline_);
  ASSERT_TRUE(timeline_->play("still", false));
  // play() has already written frame 100, where the root's scale key is 2. The end itself is
  // reported by the next engine frame.
  EXPECT_FLOAT_EQ(root_->scaleX(), 2);
  test::runFrames(1);
  EXPECT_FALSE(timeline_->isPlaying());
  EXPECT_EQ(timeline_->currentFrame(), 100);
  EXPECT_EQ(ends, 1);
}

TEST_F(TimelineTest, AnUnknownAnimationLogsOneLineAndChangesNothing) {
  root_->runAction(timeline_);
  timeline_->gotoFrameAndPause(30);
  // The jump above was traced as a stop. With that removed, an empty trace shows that the failed
  // play() recorded nothing.
  trace_.clear();
  EXPECT_FALSE(timeline_->play("nope", true));
  EXPECT_EQ(capture_.count({"fixture.csb: no animation 'nope'"}), 1u);
  EXPECT_EQ(timeline_->currentFrame(), 30);
  EXPECT_FALSE(timeline_->isPlaying());
  EXPECT_TRUE(trace_.all().empty());
}

TEST_F(TimelineTest, FramesOutsideTheTimelineAreClippedWithALogLine) {
  root_->runAction(timeline_);
  timeline_->gotoFrameAndPause(500);
  EXPECT_EQ(timeline_->currentFrame(), 120);
  // Only the start lies outside and is moved to 0; the end at 40 is kept, as the log line checked
  // below shows.
  timeline_->gotoFrameAndPlay(-5, 40, false);
  EXPECT_EQ(timeline_->startFrame(), 0);
  EXPECT_EQ(capture_.count({"outside 0..120"}), 1u);
  EXPECT_EQ(capture_.count({"clipped to 0..40"}), 1u);
}

TEST_F(TimelineTest, AnimationStartsAreTracedWithTheNodeTheTimelineRunsOn) {
  // Started before it runs: traced once it knows its node.
  ASSERT_TRUE(timeline_->play("spin", true));
  EXPECT_TRUE(trace_.all().empty());
  root_->runAction(timeline_);
  ASSERT_TRUE(timeline_->play("move", false));
  const std::vector<trace::Event> events = trace_.all();
  ASSERT_EQ(events.size(), 2u);
  // The order in which they were started, though the first was recorded later than its call, when
  // the timeline got its node.
  const std::pair<const char*, bool> expected[] = {{"spin", true}, {"move", false}};
  for (size_t i = 0; i < 2; ++i) {
    const auto& e = events[i];
    EXPECT_EQ(e.ev, "anim");
    ASSERT_EQ(e.fields.size(), 3u);
    EXPECT_EQ(std::get<std::string>(test::field(e, "node")), "root");
    EXPECT_EQ(std::get<std::string>(test::field(e, "name")), expected[i].first);
    EXPECT_EQ(std::get<bool>(test::field(e, "loop")), expected[i].second);
  }
  // Frame jumps are not animation starts.
  timeline_->gotoFrameAndPause(10);
  timeline_->gotoFrameAndPlay(0, 60, false);
  int anims = 0;
  for (const auto& e : trace_.all()) anims += e.ev == "anim";
  EXPECT_EQ(anims, 2);
}

TEST_F(TimelineTest, StopsAtAFrameAreTracedWithTheNodeAndTheFrameStoppedAt) {
  // Collects the stops traced so far as pairs of node and frame, leaving out other events. It
  // reads the whole trace on every call, so the lists below grow from one check to the next.
  auto pauses = [this] {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& e : trace_.all()) {
      if (e.ev != "pause") continue;
      EXPECT_EQ(e.fields.size(), 2u);
      out.emplace_back(std::get<std::string>(test::field(e, "node")),
                       std::get<double>(test::field(e, "frame")));
    }
    return out;
  };
  // Before running, only the last jump counts, and it waits for the node: a play after a
  // stop drops the stop, a stop after a play drops the play.
  timeline_->gotoFrameAndPause(5);
  // Replaces the waiting stop at 5, and is itself replaced by the stop at 20, which is the one
  // traced by runAction().
  ASSERT_TRUE(timeline_->play("spin", true));
  timeline_->gotoFrameAndPause(20);
  EXPECT_TRUE(trace_.all().empty());
  root_->runAction(timeline_);
  ASSERT_EQ(trace_.all().size(), 1u);
  EXPECT_EQ(pauses(), (std::vector<std::pair<std::string, double>>{{"root", 20}}));

  // Running: each stop at once, a frame outside the timeline as the frame stopped at; plays,
  // frame plays and pause() are not stops.
  timeline_->gotoFrameAndPause(40);
  // Stopping again at the same frame is traced again, which gives two entries for 40 below.
  timeline_->gotoFrameAndPause(40);
  timeline_->play("move", false);
  timeline_->gotoFrameAndPlay(10, 30, false);
  timeline_->pause();
  timeline_->gotoFrameAndPause(500);
  // The play, the frame play and pause() added nothing between 40 and 120. The stop asked for at
  // 500 is reported as 120, the last frame.
  EXPECT_EQ(pauses(), (std::vector<std::pair<std::string, double>>{
                          {"root", 20}, {"root", 40}, {"root", 40}, {"root", 120}}));

  // A timeline played on a named child reports that node.
  RefPtr<Timeline> other = SceneReader::createTimeline(doc_, "fixture.csb");
  // Paths such as "c" name no node below a, but the trace reports the node the timeline runs on,
  // whatever its tracks find.
  a()->runAction(other);
  other->gotoFrameAndPause(7);
  EXPECT_EQ(pauses().back(), (std::pair<std::string, double>{"a", 7}));
}

TEST_F(TimelineTest, AJumpBeforeRunningIsWrittenWhenTheTimelineStarts) {
  timeline_->gotoFrameAndPause(30);
  // Without a node there is nowhere to write, so the jump is remembered and the tree is still as
  // it was built.
  EXPECT_FLOAT_EQ(a()->positionX(), 0);
  root_->runAction(timeline_);
  EXPECT_FLOAT_EQ(a()->positionX(), 30);
  EXPECT_FALSE(b()->isVisible());
}

TEST_F(TimelineTest, CodeChangesHoldBetweenKeysButATweenOrAJumpWritesAgain) {
  root_->runAction(timeline_);
  ASSERT_TRUE(timeline_->play("spin", true));  // past the last keys of a's position and b's visibility
  a()->setPosition(5, 5);
  b()->setVisible(false);
  // Ten timeline frames, from 60 to 70. Position and visibility have no more keys there, so
  // nothing is written over the values set by hand.
  test::runFrames(5);
  EXPECT_EQ(a()->position(), Vec2(5, 5));
  EXPECT_FALSE(b()->isVisible());
  // The play is at frame 70 already, so this jump moves nowhere; it still writes all tracks and
  // undoes the changes made by hand.
  timeline_->gotoFrameAndPause(70);
  EXPECT_EQ(a()->position(), Vec2(60, 0));
  EXPECT_TRUE(b()->isVisible());

  ASSERT_TRUE(timeline_->play("move", false));  // a's position changes every frame here
  test::runFrames(2);
  a()->setPosition(500, 500);
  test::runFrames(1);
  // Three engine frames are 6 timeline frames, and x equals the frame number on this track. The
  // 500 set by hand lasted until the next step.
  EXPECT_EQ(a()->position(), Vec2(6, 0));
}

// The document lists the events as 60, 0, 30, yet they must arrive by frame. "begin" lies on the
// start frame itself and must not be skipped.
TEST_F(TimelineTest, FrameEventsArriveInOrderFromTheStartFrameOn) {
  std::vector<std::pair<std::string, int>> seen;
  timeline_->setFrameEventCallback(
      [&](const std::string& name, int frame) { seen.emplace_back(name, frame); });
  root_->runAction(timeline_);
  ASSERT_TRUE(timeline_->play("move", false));
  // Ten engine frames more than the play needs, to show that no event comes twice after the end.
  test::runFrames(40);
  const std::vector<std::pair<std::string, int>> expected = {{"begin", 0}, {"half", 30}, {"end", 60}};
  EXPECT_EQ(seen, expected);
}

TEST_F(TimelineTest, CallbacksMayStartAnotherAnimation) {
  timeline_->setLastFrameCallback([&] {
    // The test for "move" matters because "spin" loops and reports its own ends here too; without
    // it every round would start the animation anew.
    if (timeline_->currentAnimation() == "move") timeline_->play("spin", true);
  });
  root_->runAction(timeline_);
  ASSERT_TRUE(timeline_->play("move", false));
  test::runFrames(30);
  EXPECT_EQ(timeline_->currentAnimation(), "spin");
  // "move" ends at 60 and "spin" begins there, so the new play has not lost or gained a frame in
  // the callback.
  EXPECT_EQ(timeline_->currentFrame(), 60);
  test::runFrames(5);
  EXPECT_TRUE(timeline_->isPlaying());
  EXPECT_EQ(timeline_->currentFrame(), 70);
}

TEST_F(TimelineTest, CallbacksMayStopTheNodesActions) {
  Node* root = root_.get();
  // Takes the raw node pointer and not the fixture's members, because timeline_ is emptied before
  // the callback runs.
  timeline_->setLastFrameCallback([root] { root->stopAllActions(); });
  root_->runAction(timeline_);
  ASSERT_TRUE(timeline_->play("move", false));
  timeline_.reset();  // only the action manager holds it now
  // The callback comes after 30 engine frames and drops the last reference to the timeline while
  // that timeline is still in its step. The other ten show that nothing goes on stepping it.
  test::runFrames(40);
  EXPECT_EQ(root_->numberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(a()->positionX(), 60);
}

TEST_F(TimelineTest, PauseKeepsTheFrameAndResumeGoesOn) {
  root_->runAction(timeline_);
  ASSERT_TRUE(timeline_->play("move", false));
  test::runFrames(5);
  timeline_->pause();
  // These five engine frames must not count, so the timeline stays at 10 and later reaches 20
  // instead of 30.
  test::runFrames(5);
  EXPECT_EQ(timeline_->currentFrame(), 10);
  timeline_->resume();
  test::runFrames(5);
  EXPECT_EQ(timeline_->currentFrame(), 20);
}

TEST_F(TimelineTest, AClonePlaysOnItsOwnNode) {
  auto other = SceneReader::createNode(doc_, "fixture.csb");
  other->onEnter();
  // clone() returns an action of a more general type, so it is cast back before play() can be
  // called.
  auto copy = actionCast<Timeline>(timeline_->clone());
  root_->runAction(timeline_);
  other->runAction(copy);
  ASSERT_TRUE(copy->play("move", false));
  test::runFrames(10);
  EXPECT_FLOAT_EQ(other->getChildByName("a")->positionX(), 20);
  // The original runs on its own tree but was never told to play, so playing the copy must move
  // neither its frame nor its node.
  EXPECT_FLOAT_EQ(a()->positionX(), 0);
  EXPECT_EQ(timeline_->currentFrame(), 0);
  // TearDown looks after root_ alone, so this second tree has to be left and cleaned up here.
  other->onExit();
  other->cleanup();
}

TEST(TimelinePaths, AMissingNodeLogsOnceAndTheOtherTracksStillPlay) {
  test::LogCapture capture;
  auto doc = SceneDocument::parse(R"({"format": "glowday-csb", "version": 1, "root": {"name": "r",
      "children": [{"name": "a"}]}, "timeline": {"animations": [{"name": "go", "start": 0, "end": 10}],
      "tracks": [{"path": "a/zz", "property": "position", "keys": [[0, [1, 1]], [10, [2, 2]]]},
                 {"path": "a/zz", "property": "rotation", "keys": [[0, 0], [10, 5]]},
                 {"path": "a", "property": "position", "keys": [[0, [0, 0]], [10, [10, 0]]]}]}})",
                                  "paths.csb");
  ASSERT_TRUE(doc);
  auto root = SceneReader::createNode(*doc, "paths.csb");
  auto timeline = SceneReader::createTimeline(*doc, "paths.csb");
  // Two tracks name "a/zz", but the path is listed once.
  EXPECT_EQ(timeline->unresolvedPaths(root.get()), std::vector<std::string>{"a/zz"});
  root->onEnter();
  root->runAction(timeline);
  // Logged when the timeline is given its node, and again once for the two tracks.
  EXPECT_EQ(capture.count({"paths.csb: no node 'a/zz' under 'r'"}), 1u);
  ASSERT_TRUE(timeline->play("go", false));
  test::runFrames(5);
  // Five engine frames are 10 timeline frames, the last key of the track that does find its node.
  EXPECT_FLOAT_EQ(root->getChildByName("a")->positionX(), 10);
  root->onExit();
  root->cleanup();
}

TEST(KeyEase, NamesGiveTheCurvesOfTheEasingTable) {
  // Each name is paired with its value halfway: 0.5 squared is 0.25, cubed 0.125, and "quadOut" is
  // 1 - 0.25 = 0.75. "constant" is still 0 there.
  const std::pair<const char*, float> cases[] = {
      {"linear", 0.5f},   {"constant", 0.0f},  {"quadIn", 0.25f},
      {"quadOut", 0.75f}, {"cubicIn", 0.125f}, {"sineInOut", 0.5f},
  };
  for (const auto& [name, atHalf] : cases) {
    auto e = keyEaseFromName(name);
    ASSERT_TRUE(e) << name;
    EXPECT_NEAR(e->apply(0.5f), atHalf, 1e-5) << name;
    // All of them reach 1 at the end, "constant" too, which gets there in one jump.
    EXPECT_NEAR(e->apply(1.0f), 1.0f, 1e-6) << name;
  }
  // A name must match exactly: capitals count, and a curve such as "quad" needs its In or Out.
  for (const char* bad : {"", "quad", "quadin", "wobbleIn", "Linear"})
    EXPECT_FALSE(keyEaseFromName(bad)) << bad;
}

}  // namespace
}  // namespace gd
