// What a script's touch point stands for in a running scene: an ambiguous @name is the node
// a finger would find (the level-up popup's next button over a stage's own, scaled to
// nothing), and a point no finger reaches stops the run naming the node and the point.

#include "engine/scene/sprite.h"
#include "host/script.h"
#include "host/script_runner.h"
#include "scenes/front/LevelUp.h"
#include "tests/support/front_map.h"

namespace game_test {
namespace {

class ScriptTouchPointTest : public FrontMapTest {
 protected:
  // Plays `text` frame by frame; returns how it ended (the error in `error`).
  gd::host::ScriptRunner::Status play(const std::string& text) {
    gd::host::ScriptParseError parseError;
    auto commands = gd::host::Script::parse(text, parseError);
    EXPECT_TRUE(commands) << parseError.message;
    gd::host::ScriptRunner runner(commands ? *commands : std::vector<gd::host::ScriptCommand>{}, "t.script", "",
                                  "", {});
    gd::host::ScriptRunner::Status status;
    while ((status = runner.beforeFrame()) == gd::host::ScriptRunner::Status::Running) frames(1);
    error = runner.error();
    return status;
  }
  static gd::RefPtr<gd::Sprite> sprite(const char* name, gd::Vec2 at) {
    gd::RefPtr<gd::Sprite> s = gd::Sprite::create("next_btn.png");
    EXPECT_NE(s, nullptr);
    s->setName(name);
    s->setPosition(at);
    return s;
  }
  std::string error;
};

TEST_F(ScriptTouchPointTest, AnAmbiguousNameTapsTheTopmostNodeAFingerCanTouch) {
  gd::RefPtr<gd::Layer> host = gd::Layer::create();
  runLayer(host.get());
  // The stage's own next button comes first depth first, scaled to nothing.
  gd::RefPtr<gd::Sprite> own = sprite("next_btn", {480, 320});
  own->setScale(0);
  host->addChild(own.get());
  gd::RefPtr<LevelUp> popup = LevelUp::createLevelUp(nullptr, host.get(), 4);
  ASSERT_NE(popup, nullptr);
  host->addChild(popup.get(), LevelUp::kHostZOrder);
  popup->showLevel();
  advance(LevelUp::kReadyTime + kFrame);
  EXPECT_EQ(gd::host::ScriptRunner::findNode("next_btn"), popup->nextButton());
  EXPECT_EQ(play("tap @next_btn\n"), gd::host::ScriptRunner::Status::Done) << error;
  finishFade();
  EXPECT_TRUE(levelOnStage(5)) << "the popup's next button was tapped";
}

TEST_F(ScriptTouchPointTest, APointNoFingerReachesStopsTheRunNamingTheNodeAndThePoint) {
  gd::RefPtr<gd::Layer> layer = gd::Layer::create();
  runLayer(layer.get());
  layer->addChild(sprite("parked", {1200, 140}).get());
  layer->addChild(sprite("shown", {480, 320}).get());
  gd::RefPtr<gd::Sprite> hidden1 = sprite("twin", {100, 100}), hidden2 = sprite("twin", {300, 100});
  hidden1->setVisible(false);
  hidden2->setVisible(false);
  layer->addChild(hidden1.get());
  layer->addChild(hidden2.get());
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"wait 0.1\ntap @parked\n", "t.script:2: '@parked' is at (1200.0, 140.0), off the 960 x 640 screen: no finger reaches it"},
      {"drag @shown @parked 0.5\n", "t.script:1: '@parked' is at (1200.0, 140.0), off the 960 x 640 screen"},
      {"tap 961 20\n", "t.script:1: the point (961.0, 20.0) is off the 960 x 640 screen"},
      {"down 20 -0.5\n", "t.script:1: the point (20.0, -0.5) is off the 960 x 640 screen"},
      {"tap @twin\n", "t.script:1: '@twin' is 2 nodes and none can take a touch (hidden, of no size or off the "
                      "screen): @twin at (100.0, 100.0), @twin at (300.0, 100.0)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(play(c.script), gd::host::ScriptRunner::Status::Failed) << c.script;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  // The screen's edges are on it; a hidden node alone may still be probed.
  EXPECT_EQ(play("tap 0 0\ntap 960 640\nprobe @twin\n"), gd::host::ScriptRunner::Status::Done) << error;
}

}  // namespace
}  // namespace game_test
