// The inspector's pure part: which node is under a point, the @path a script would write for
// a node (and that it finds the node again), the lines about a node and a level.
#include "host/node_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/timeline.h"
#include "host/node_finder.h"
#include "scenes/front/GamePlaySceneSelection.h"
#include "scenes/levels/LevelBase.h"
#include "scenes/front/LevelTable.h"
#include "tests/support/harness.h"

namespace gd::host {
namespace {

// A node that draws: a coloured layer.
RefPtr<Node> box(const char* name, float x, float y, float w, float h) {
  RefPtr<Node> n = LayerColor::create({200, 100, 50, 255}, {w, h});
  n->setName(name);
  n->setAnchorPoint({0, 0});
  n->setPosition(x, y);
  return n;
}

// A node that draws nothing: a container.
RefPtr<Node> container(const char* name, float x, float y, float w, float h) {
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
//     button (200,10 100x100)      z 0   second of the name, drawn over the first
//   cover (0,0 400x400), hidden    z 5
//   ghost (0,0 400x400), opacity 0 z 6
//   glass (0,0 960x640), draws nothing  z 7   (a dialog's empty full-screen layer)
//   back (0,0 400x400)             z -1   drawn first
//     badge (20,20 20x20)          global z 1: drawn after everything of global z 0
//   (unnamed) (300,300 50x50)      z 2
struct Tree {
  RefPtr<Node> root = Node::create(), panel = box("panel", 0, 0, 400, 400),
               button = box("button", 10, 10, 100, 100), label = box("label", 10, 10, 50, 50),
               second = box("button", 200, 10, 100, 100), cover = box("cover", 0, 0, 400, 400),
               ghost = box("ghost", 0, 0, 400, 400), glass = container("glass", 0, 0, 960, 640),
               back = box("back", 0, 0, 400, 400), badge = box("badge", 20, 20, 20, 20),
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
    root->addChild(glass.get(), 7);
    root->addChild(back.get(), -1);
    back->addChild(badge.get());
    badge->setGlobalZOrder(1);
    root->addChild(unnamed.get(), 2);
  }
};

TEST(InspectorTest, FindsTheTopmostDrawnNodeUnderAPointInTheRenderersOrder) {
  Tree t;
  struct Case {
    Vec2 at;
    Node* expected;
  };
  const std::vector<Case> cases = {
      {{45, 45}, t.label.get()},      // the deepest child drawn last
      {{25, 25}, t.badge.get()},      // under the label in the tree, over it by global z
      {{100, 100}, t.button.get()},   // outside the label, inside the button
      {{250, 50}, t.second.get()},    // the second button
      {{150, 300}, t.panel.get()},    // over back (z -1), under the hidden cover, the clear ghost, the glass
      {{320, 320}, t.unnamed.get()},  // z 2 over the panel
      {{500, 500}, nullptr},          // only the glass, which draws nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(NodeFinder::nodeAt(t.root.get(), c.at), c.expected) << c.at.x << "," << c.at.y;
  t.panel->setVisible(false);
  EXPECT_EQ(NodeFinder::nodeAt(t.root.get(), {45, 45}), t.back.get()) << "a hidden parent hides its children";
}

TEST(InspectorTest, GivesTheShortestAtPathThatFindsTheNodeAgain) {
  Tree t;
  struct Case {
    Node* node;
    std::string path;
  };
  const std::vector<Case> cases = {
      {t.label.get(), "@label"},
      {t.second.get(), "@button"},          // of the two buttons, @button is the one drawn on top
      {t.button.get(), "@panel/button"},    // the first child of the name
      {t.panel.get(), "@panel"},
      {t.unnamed.get(), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NodeOverlay::atPath(t.root.get(), c.node), c.path) << c.node->name();
    if (!c.path.empty()) { EXPECT_EQ(NodeFinder::find(t.root.get(), c.path.substr(1)), c.node); }
  }
  // A name met earlier elsewhere (both drawing nothing) makes the path go through the named parent.
  RefPtr<Node> root = Node::create(), a = container("a", 0, 0, 1, 1), b = container("b", 0, 0, 1, 1);
  RefPtr<Node> early = container("label", 0, 0, 1, 1), target = container("label", 0, 0, 1, 1);
  root->addChild(a.get());
  a->addChild(early.get());
  root->addChild(b.get());
  b->addChild(target.get());
  EXPECT_EQ(NodeOverlay::atPath(root.get(), early.get()), "@label");
  EXPECT_EQ(NodeOverlay::atPath(root.get(), target.get()), "@b/label");
  EXPECT_EQ(NodeFinder::find(root.get(), "b/label"), target.get());
}

// Two or more nodes of one name: the one a finger can touch and that is drawn on top.
TEST(NodeFinderTest, AnAmbiguousNameIsTheTopmostNodeAFingerCanTouch) {
  RefPtr<Node> root = Node::create();
  RefPtr<Node> stage = container("stage", 0, 0, 960, 640), popup = container("popup", 0, 0, 960, 640);
  RefPtr<Node> shrunk = box("next_btn", 400, 300, 100, 80), shown = box("next_btn", 700, 100, 100, 80);
  RefPtr<Node> parked = box("next_btn", 1200, 100, 100, 80), hidden = box("next_btn", 100, 100, 100, 80);
  root->addChild(stage.get());
  stage->addChild(shrunk.get());
  stage->addChild(parked.get());
  stage->addChild(hidden.get(), 9);
  root->addChild(popup.get());
  popup->addChild(shown.get());
  shrunk->setScale(0);  // the stage's own button, scaled to nothing
  hidden->setVisible(false);
  std::vector<Node*> candidates;
  EXPECT_EQ(NodeFinder::find(root.get(), "next_btn", &candidates), shown.get());
  EXPECT_EQ(candidates, (std::vector<Node*>{shrunk.get(), parked.get(), hidden.get(), shown.get()}));
  EXPECT_EQ(NodeFinder::namePath(root.get(), shown.get()), "@popup/next_btn");

  // Of two that can be touched, the one drawn later; a container counts by what it holds.
  RefPtr<Node> over = container("next_btn", 600, 50, 300, 200);
  over->addChild(box("face", 0, 0, 300, 200).get());
  root->addChild(over.get(), 1);
  EXPECT_EQ(NodeFinder::find(root.get(), "next_btn"), over.get());
  over->setLocalZOrder(-1);
  EXPECT_EQ(NodeFinder::find(root.get(), "next_btn"), shown.get());

  // None that can be touched: the first depth first, which the caller may refuse.
  shown->setVisible(false);
  over->setVisible(false);
  EXPECT_EQ(NodeFinder::find(root.get(), "next_btn"), shrunk.get());
  EXPECT_FALSE(NodeFinder::touchable(shrunk.get()));
  // A path: the nodes named by its first name whose child path exists.
  EXPECT_EQ(NodeFinder::find(root.get(), "next_btn/face"), over->getChildByName("face"));
  EXPECT_EQ(NodeFinder::find(root.get(), "popup/nothing"), nullptr);
}

TEST(InspectorTest, NodeLinesGiveThePathClassPositionScaleOpacityAndZ) {
  Tree t;
  t.unnamed->setScale(2);
  auto lines = NodeOverlay::nodeLines(t.root.get(), t.unnamed.get());
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "(no @path) unnamed  LayerColor");
  EXPECT_EQ(lines[1], "position 300.0 300.0");
  EXPECT_EQ(lines[2], "scale 2 2");
  EXPECT_EQ(lines[3], "opacity 255  z 2");
  EXPECT_EQ(NodeOverlay::nodeLines(t.root.get(), t.label.get())[0], "@label  LayerColor");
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

// In the game's own scenes, where a dialog's empty full-screen layer lies over everything:
// the home button under the mouse is named, and its @path finds it again.
TEST_F(InspectorLevelTest, TheHomeButtonUnderTheMouseIsNamedOnTheMapAndInEveryLevel) {
  struct Case {
    std::string label;
    RefPtr<Scene> (*make)(int);
    int level;
  };
  std::vector<Case> cases = {{"the map", [](int) { return GamePlaySceneSelection::createScene(); }, 0}};
  for (int n = LevelTable::kFirstLevel; n <= LevelTable::kLastLevel; ++n)
    cases.push_back({"level " + std::to_string(n), [](int level) { return LevelTable::createLevelScene(level); }, n});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    run(c.make(c.level));
    advance(8);  // past a level's ad loading screen and intro
    Scene* scene = Director::shared().runningScene();
    Node* layer = scene->children().front().get();
    Node* home = nullptr;
    if (auto* level = dynamic_cast<LevelBase*>(layer)) home = level->homeButton();
    if (auto* map = dynamic_cast<GamePlaySceneSelection*>(layer)) home = map->homeButton();
    ASSERT_NE(home, nullptr);
    Node* picked = NodeFinder::nodeAt(scene, home->worldBoundingBox().center());
    EXPECT_EQ(picked, home) << (picked ? picked->typeName() + std::string(" ") + picked->name() : "nothing");
    EXPECT_EQ(NodeOverlay::atPath(scene, home), "@home");
  }
}

}  // namespace
}  // namespace gd::host
