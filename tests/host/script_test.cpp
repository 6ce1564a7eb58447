/*
 * Checks the script language from text to touches. Two tables of single lines go through
 * Script::parseLine, one of lines that must give a command and one of lines that must give a
 * reason. Script::parse is then tested on whole texts, where line numbers and stopping at an error
 * matter, and framesFor on turning seconds into frames. The last test runs parsed commands through
 * ScriptRunner frame by frame and compares what a touch listener and the record hook hear.
 */
#include "host/script.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"
#include "host/script_runner.h"
#include "tests/support/core_fixture.h"

namespace gd::host {
namespace {

// One row of the accepted lines: the text, the operation it must give, and a check of the fields
// that matter for that operation. A row whose lambda is empty tests the operation only.
struct Good {
  const char* line;
  ScriptOp op;
  // What the parsed command must hold (checked by the lambda).
  std::function<void(const ScriptCommand&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Good. A
// failing case is then shown by its script line, with tabs and carriage returns escaped.
void PrintTo(const Good& g, std::ostream* os) { *os << ::testing::PrintToString(std::string(g.line)); }

class ScriptGoodLineTest : public ::testing::TestWithParam<Good> {};

// The 7 is an arbitrary line number that must come back in the command. ASSERT_TRUE has to precede
// the field checks, since they dereference the optional result.
TEST_P(ScriptGoodLineTest, ParsesIntoTheCommand) {
  std::string error;
  auto c = Script::parseLine(GetParam().line, 7, error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(c->op, GetParam().op);
  EXPECT_EQ(c->line, 7);
  GetParam().check(*c);
}

// Checks that a point was given as coordinates and not as a node path; isNode() tells the two
// forms apart.
void plainPoint(const ScriptPoint& p, float x, float y) {
  EXPECT_FALSE(p.isNode());
  EXPECT_FLOAT_EQ(p.point.x, x);
  EXPECT_FLOAT_EQ(p.point.y, y);
}

// The first rows also fix the spacing and number rules: tabs separate words, a trailing carriage
// return is dropped, and "2e2" is read as 200.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptGoodLineTest,
    ::testing::Values(
        Good{"wait 2.5", ScriptOp::Wait, [](auto& c) { EXPECT_DOUBLE_EQ(c.seconds, 2.5); }},
        Good{"  wait 0   # settle", ScriptOp::Wait, [](auto& c) { EXPECT_DOUBLE_EQ(c.seconds, 0); }},
        Good{"tap 480 320", ScriptOp::Tap, [](auto& c) { plainPoint(c.a, 480, 320); }},
        Good{"tap\t-1.5\t2e2\r", ScriptOp::Tap, [](auto& c) { plainPoint(c.a, -1.5f, 200); }},
        Good{"tap @play", ScriptOp::Tap, [](auto& c) { EXPECT_EQ(c.a.nodePath, "play"); }},
        Good{"down @a/b/c", ScriptOp::Down, [](auto& c) { EXPECT_EQ(c.a.nodePath, "a/b/c"); }},
        Good{"move 1 2", ScriptOp::Move, [](auto& c) { plainPoint(c.a, 1, 2); }},
        Good{"up 3 4", ScriptOp::Up, [](auto& c) { plainPoint(c.a, 3, 4); }},
        Good{"cancel @hand-XS", ScriptOp::Cancel, [](auto& c) { EXPECT_EQ(c.a.nodePath, "hand-XS"); }},
        Good{"drag 10 20 30 40 1.5", ScriptOp::Drag,
             [](auto& c) {
               plainPoint(c.a, 10, 20);
               plainPoint(c.b, 30, 40);
               EXPECT_DOUBLE_EQ(c.seconds, 1.5);
             }},
        Good{"drag @tool 300 200 0.5", ScriptOp::Drag,
             [](auto& c) {
               // A node path takes one word where coordinates take two, so 300 200 is the end
               // point and 0.5 the seconds.
               EXPECT_EQ(c.a.nodePath, "tool");
               plainPoint(c.b, 300, 200);
             }},
        Good{"drag 1 2 @target 1", ScriptOp::Drag, [](auto& c) { EXPECT_EQ(c.b.nodePath, "target"); }},
        // A finger before the point; without one it is finger 1 ("move 2 3" is a point).
        Good{"move 2 3", ScriptOp::Move, [](auto& c) {
               plainPoint(c.a, 2, 3);
               EXPECT_EQ(c.finger, 1);
             }},
        Good{"down 2 @cup", ScriptOp::Down, [](auto& c) {
               EXPECT_EQ(c.finger, 2);
               EXPECT_EQ(c.a.nodePath, "cup");
             }},
        Good{"up 3 10 20", ScriptOp::Up, [](auto& c) {
               // Three numbers are a finger and a point, while the two of "move 2 3" are a point
               // alone.
               EXPECT_EQ(c.finger, 3);
               plainPoint(c.a, 10, 20);
             }},
        Good{"tap 10 @a", ScriptOp::Tap, [](auto& c) { EXPECT_EQ(c.finger, 10); }},
        Good{"drag 2 1 2 @target 1", ScriptOp::Drag, [](auto& c) {
               // Three numbers stand before the node, so 2 is the finger and 1 2 the start. In
               // "drag 1 2 @target 1" only two do, and they are the start.
               EXPECT_EQ(c.finger, 2);
               plainPoint(c.a, 1, 2);
               EXPECT_EQ(c.b.nodePath, "target");
               EXPECT_DOUBLE_EQ(c.seconds, 1);
             }},
        Good{"key back", ScriptOp::KeyBack, [](auto&) {}},
        Good{R"(java {"calling_method_name":"onCloseReturn", "x":"#1"} )", ScriptOp::Java,
             [](auto& c) { EXPECT_EQ(c.text, R"({"calling_method_name":"onCloseReturn", "x":"#1"})"); }},
        Good{"java not json at all", ScriptOp::Java, [](auto& c) { EXPECT_EQ(c.text, "not json at all"); }},
        Good{"java-file replies/banner.json", ScriptOp::JavaFile,
             [](auto& c) { EXPECT_EQ(c.text, "replies/banner.json"); }},
        Good{"shot menu.png", ScriptOp::Shot, [](auto& c) { EXPECT_EQ(c.text, "menu.png"); }},
        Good{"set scaleY bool true", ScriptOp::Set,
             [](auto& c) {
               EXPECT_EQ(c.text, "scaleY");
               EXPECT_EQ(c.setType, SettingType::Bool);
               EXPECT_TRUE(c.boolValue);
             }},
        Good{"set touchState bool false # closed", ScriptOp::Set, [](auto& c) { EXPECT_FALSE(c.boolValue); }},
        Good{"set adData int -90", ScriptOp::Set,
             [](auto& c) {
               EXPECT_EQ(c.setType, SettingType::Int);
               EXPECT_EQ(c.intValue, -90);
             }},
        Good{"set rulesMetaResponce string a=on|b=#x y ", ScriptOp::Set,
             [](auto& c) {
               // A string value is the raw rest of the line, so the '#' and the trailing space
               // stay in it. After a bool, as in "false # closed", the '#' starts a comment.
               EXPECT_EQ(c.setType, SettingType::String);
               EXPECT_EQ(c.stringValue, "a=on|b=#x y ");
             }},
        Good{"set empty string", ScriptOp::Set, [](auto& c) { EXPECT_EQ(c.stringValue, ""); }},
        Good{"probe @btn_3", ScriptOp::Probe, [](auto& c) { EXPECT_EQ(c.text, "btn_3"); }},
        Good{"fail capture", ScriptOp::FailCapture, [](auto&) {}},
        Good{"fail capture # the disk is full", ScriptOp::FailCapture, [](auto&) {}},
        Good{"quit", ScriptOp::Quit, [](auto&) {}}));

// A row of the refused lines; `messageHas` need only be a part of the error, so a row can pin the
// telling words and leave the rest free.
struct Bad {
  const char* line;
  const char* messageHas;
};

void PrintTo(const Bad& b, std::ostream* os) { *os << ::testing::PrintToString(std::string(b.line)); }

class ScriptBadLineTest : public ::testing::TestWithParam<Bad> {};

TEST_P(ScriptBadLineTest, IsRefusedWithAReason) {
  std::string error;
  auto c = Script::parseLine(GetParam().line, 1, error);
  EXPECT_FALSE(c);
  EXPECT_NE(error.find(GetParam().messageHas), std::string::npos) << error;
}

// Some rows mark exact borders: "Wait" fails because commands are case-sensitive, and fingers 0
// and 11 lie just outside 1 to 10. "tap 1 2 3 4" is reported at '3', so with four numbers the
// first two are taken as the point, not the first as a finger.
INSTANTIATE_TEST_SUITE_P(
    Errors, ScriptBadLineTest,
    ::testing::Values(
        Bad{"jump 1 2", "unknown command 'jump'"}, Bad{"Wait 1", "unknown command"},
        Bad{"wait", "expected seconds"}, Bad{"wait -1", "expected seconds"}, Bad{"wait soon", "got 'soon'"},
        Bad{"wait nan", "expected seconds"}, Bad{"wait 1 2", "unexpected '2'"},
        Bad{"tap", "expected a point"}, Bad{"tap 1", "expected a point"}, Bad{"tap 1 x", "expected a point"},
        Bad{"tap 1 2 3 4", "unexpected '3'"},
        Bad{"tap 0 @a", "the finger is 1 to 10, got '0'"}, Bad{"up 11 5 5", "the finger is 1 to 10"}, Bad{"tap @", "bad node path"}, Bad{"tap @a//b", "bad node path"},
        Bad{"tap @a/", "bad node path"}, Bad{"drag 1 2 3 4", "expected seconds"},
        Bad{"drag @a 1", "expected a point"}, Bad{"key home", "only key is 'back'"}, Bad{"key", "only key"},
        Bad{"java", "expected a JSON text"}, Bad{"java-file", "expected a file name"},
        Bad{"shot", "expected a file name"}, Bad{"shot picture.jpg", "must end in .png"},
        Bad{"shot a.png b.png", "unexpected"}, Bad{"set", "expected KEY"},
        Bad{"set k float 1", "bool, int or string"}, Bad{"set k bool yes", "true or false"},
        Bad{"set k int 1.5", "32-bit integer"}, Bad{"set k int 99999999999", "32-bit integer"},
        Bad{"set k int", "one value"}, Bad{"probe btn", "expected @name"}, Bad{"probe", "expected @name"},
        Bad{"quit now", "unexpected 'now'"}, Bad{"fail", "only thing that can fail is 'capture'"},
        Bad{"fail shot", "only thing that can fail"}, Bad{"fail capture twice", "unexpected"}));

TEST(ScriptTest, ParsesAWholeFileSkippingBlanksAndComments) {
  ScriptParseError error;
  auto cmds = Script::parse("# a script\n\nwait 1\n   \n  # indented comment\ntap @play\nquit", error);
  ASSERT_TRUE(cmds);
  ASSERT_EQ(cmds->size(), 3u);
  EXPECT_EQ((*cmds)[0].line, 3);
  EXPECT_EQ((*cmds)[1].line, 6);
  EXPECT_EQ((*cmds)[2].op, ScriptOp::Quit);
}

TEST(ScriptTest, StopsAtTheFirstBadLineAndNamesIt) {
  ScriptParseError error;
  auto cmds = Script::parse("wait 1\r\ntap 1 2\r\nfly away\r\nwait x\r\n", error);
  EXPECT_FALSE(cmds);
  EXPECT_EQ(error.line, 3);
  EXPECT_EQ(error.message, "unknown command 'fly'");
}

// The count is rounded to the nearest frame: 10.01 s at 30 frames a second is 300.3 frames, giving
// 300. Since 1/30 has no exact binary form, cutting off the fraction could lose a frame on whole
// values.
TEST(ScriptTest, RoundsSecondsToWholeFrames) {
  const double dt = 1.0 / 30.0;
  EXPECT_EQ(Script::framesFor(0, dt), 0);
  EXPECT_EQ(Script::framesFor(1.0, dt), 30);
  EXPECT_EQ(Script::framesFor(0.5, dt), 15);
  EXPECT_EQ(Script::framesFor(0.05, dt), 2);  // 1.5 frames rounds up
  EXPECT_EQ(Script::framesFor(0.04, dt), 1);  // 1.2 frames
  EXPECT_EQ(Script::framesFor(10.01, dt), 300);
}

}  // namespace
}  // namespace gd::host

namespace gd::host {
namespace {

// Fingers reach the game as touches of their own: finger F is touch id F - 1, held apart
// while the other is down, and the record hook hears each with its finger.
class ScriptFingersTest : public test::CoreFixture {};

TEST_F(ScriptFingersTest, ASecondFingerIsATouchOfItsOwn) {
  // Frame and design resolution are the same size, so neither scaling nor borders come between
  // script points and the listener's node, which is 960x640 too.
  Director::shared().view().setFrameSize({960, 640});
  Director::shared().view().setDesignResolutionSize({960, 640});
  std::vector<std::string> heard, hooked;
  auto l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](Touch* t, Event*) {
    heard.push_back("began" + std::to_string(t->id()));
    // Returning true claims the touch, so that the listener goes on to hear its end.
    return true;
  };
  l->onTouchEnded = [&](Touch* t, Event*) { heard.push_back("ended" + std::to_string(t->id())); };
  EventDispatcher::shared().addEventListenerWithSceneGraphPriority(l, addNode(layer.get(), {960, 640}));

  ScriptParseError error;
  // Finger 1 goes down first and up last, so fingers 2 and 3 come and go while it is held. The tap
  // needs no separate "up": it yields both a down and an up for finger 3.
  auto commands = Script::parse("down 10 10\ndown 2 20 20\nup 2 20 20\ntap 3 5 5\nup 10 10\n", error);
  ASSERT_TRUE(commands) << error.message;
  ScriptRunner::Hooks hooks;
  // The hook is given the finger as the script writes it, from 1, while the listener sees touch
  // ids from 0; hence "down1" beside "began0".
  hooks.touched = [&](const char* phase, Vec2, int finger) { hooked.push_back(phase + std::to_string(finger)); };
  // The runner takes the command list over, so `commands` must not be read after this. beforeFrame
  // comes ahead of each frame and decides whether another one is run.
  ScriptRunner runner(std::move(*commands), "fingers", "", "", hooks);
  while (runner.beforeFrame() == ScriptRunner::Status::Running) frames(1);

  EXPECT_EQ(heard, (std::vector<std::string>{"began0", "began1", "ended1", "began2", "ended2", "ended0"}));
  EXPECT_EQ(hooked, (std::vector<std::string>{"down1", "down2", "up2", "down3", "up3", "up1"}));
}

}  // namespace
}  // namespace gd::host
