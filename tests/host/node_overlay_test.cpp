// The inspector's pure part: which node is under a point, the @path a script would write for
// a node (and that it finds the node again), the lines about a node and a level.
#include "host/node_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/harness.h"
#include "engine/scene/node.h"
#include "engine/timeline/timeline.h"
#include "scenes/front/LevelTable.h"
#include "scenes/levels/LevelBase.h"

namespace gd::host {
namespace {

RefPtr<Node> box(const char* name, float x, float y, float w, float h) {
  RefPtr<Node> n = Node::create();
  n->setName(name);
  n->setAnchorPoint({0, 0});
  n->setPosition(x, y);
  n->setContentSize({w, h});
  return n;
}

// root
//   panel (0,0 400x400)            z 0
//     button (10,10 100x100)       z 0
//       label (10,10 50x50)        z 0
//     button (200,10 100x100)      z 0   second of the name: only panel/button's first is found
//   cover (0,0 400x400), hidden    z 5
//   ghost (0,0 400x400), opacity 0 z 6
//   back (0,0 400x400)             z -1   drawn first
//   (unnamed) (300,300 50x50)      z 2
struct Tree {
  RefPtr<Node> root = Node::create(), panel = box("panel", 0, 0, 400, 400),
               button = box("button", 10, 10, 100, 100), label = box("label", 10, 10, 50, 50),
               second = box("button", 200, 10, 100, 100), cover = box("cover", 0, 0, 400, 400),
               ghost = box("ghost", 0, 0, 400, 400), back = box("back", 0, 0, 400, 400),
               unnamed = box("", 300, 300, 50, 50);
  Tree() {
    root->addChild(panel.get());
    panel->addChild(button.get());
    button->addChild(label.get());
    panel->addChild(second.get());
    root->addChild(cover.get(), 5);
    cover->setVisible(false);
    root->addChild(ghost.get(), 6);
    ghost->setOpacity(0);
    root->addChild(back.get(), -1);
    root->addChild(unnamed.get(), 2);
  }
};

TEST(InspectorTest, FindsTheTopmostVisibleNodeUnderAPoint) {
  Tree t;
  struct Case {
    Vec2 at;
    Node* expected;
  };
  const std::vector<Case> cases = {
      {{30, 30}, t.label.get()},      // the deepest child drawn last
      {{100, 100}, t.button.get()},   // outside the label, inside the button
      {{250, 50}, t.second.get()},    // the second button
      {{150, 300}, t.panel.get()},    // over back (z -1), under the hidden cover and the clear ghost
      {{320, 320}, t.unnamed.get()},  // z 2 over the panel
      {{500, 500}, nullptr},          // outside everything
  };
  for (const Case& c : cases)
    EXPECT_EQ(NodeOverlay::nodeAt(t.root.get(), c.at), c.expected) << c.at.x << "," << c.at.y;
  t.panel->setVisible(false);
  EXPECT_EQ(NodeOverlay::nodeAt(t.root.get(), {30, 30}), t.back.get())
      << "a hidden parent hides its children";
}

TEST(InspectorTest, GivesTheShortestAtPathThatFindsTheNodeAgain) {
  Tree t;
  struct Case {
    Node* node;
    std::string path;
  };
  const std::vector<Case> cases = {
      {t.label.get(), "@label"}, {t.button.get(), "@button"}, {t.panel.get(), "@panel"},
      {t.second.get(), ""},  // panel/button finds the first button: no path reaches it
      {t.unnamed.get(), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NodeOverlay::atPath(t.root.get(), c.node), c.path) << c.node->name();
    if (!c.path.empty()) { EXPECT_EQ(NodeOverlay::find(t.root.get(), c.path.substr(1)), c.node); }
  }
  // A name met earlier elsewhere makes the path go through the named parent.
  RefPtr<Node> root = Node::create(), a = box("a", 0, 0, 1, 1), b = box("b", 0, 0, 1, 1);
  RefPtr<Node> early = box("label", 0, 0, 1, 1), target = box("label", 0, 0, 1, 1);
  root->addChild(a.get());
  a->addChild(early.get());
  root->addChild(b.get());
  b->addChild(target.get());
  EXPECT_EQ(NodeOverlay::atPath(root.get(), early.get()), "@label");
  EXPECT_EQ(NodeOverlay::atPath(root.get(), target.get()), "@b/label");
  EXPECT_EQ(NodeOverlay::find(root.get(), "b/label"), target.get());
}

TEST(InspectorTest, NodeLinesGiveThePathClassPositionScaleOpacityAndZ) {
  Tree t;
  t.unnamed->setScale(2);
  auto lines = NodeOverlay::nodeLines(t.root.get(), t.unnamed.get());
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "(no @path) unnamed  Node");
  EXPECT_EQ(lines[1], "position 300.0 300.0");
  EXPECT_EQ(lines[2], "scale 2 2");
  EXPECT_EQ(lines[3], "opacity 255  z 2");
  EXPECT_EQ(NodeOverlay::nodeLines(t.root.get(), t.label.get())[0], "@label  Node");
  EXPECT_TRUE(NodeOverlay::nodeLines(t.root.get(), nullptr).empty());
  EXPECT_TRUE(NodeOverlay::levelLines(t.root.get()).empty()) << "not a level";
}

class InspectorLevelTest : public game_test::SceneTest {};

TEST_F(InspectorLevelTest, LevelLinesNameTheWaitingStepsTheTimelinesAndTheGate) {
  run(LevelTable::createLevelScene(1));
  advance(8);  // past the intro: the first step waits
  auto* level = dynamic_cast<LevelBase*>(Director::shared().runningScene()->children().front().get());
  ASSERT_NE(level, nullptr);
  auto lines = NodeOverlay::levelLines(level);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind(std::string("level ") + level->typeName() + "  touch ", 0), 0u) << lines[0];
  std::string waiting;
  for (const LevelStep& s : level->steps())
    if (s.isWaiting()) waiting += (waiting.empty() ? "" : " ") + s.name();
  ASSERT_FALSE(waiting.empty()) << "level 1 waits on its first step after the intro";
  EXPECT_EQ(lines[1], "waiting: " + waiting);
  ASSERT_NE(level->timeline(0), nullptr);
  EXPECT_EQ(lines[2].rfind("timeline 0 ", 0), 0u) << lines[2];
  EXPECT_NE(lines[2].find(" frame " + std::to_string(level->timeline(0)->currentFrame())), std::string::npos)
      << lines[2];
}

}  // namespace
}  // namespace gd::host
