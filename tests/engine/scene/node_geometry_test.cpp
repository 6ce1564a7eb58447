// Node geometry: bounding boxes in the parent's space and conversions between spaces under
// position, anchor, scale and rotation.

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace gd::test {
namespace {

// Compares boxes and converted points of nodes with values worked out by hand, to within 1e-3
// because the transforms are in floats. A table of cases covers the box of a single node under
// anchor, scale and rotation. The other tests nest nodes and go from world to node space and back,
// or compare a box in the parent's space with the same box in the world.
void expectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.origin.x, x, 1e-3);
  EXPECT_NEAR(r.origin.y, y, 1e-3);
  EXPECT_NEAR(r.size.width, w, 1e-3);
  EXPECT_NEAR(r.size.height, h, 1e-3);
}

// One row of the table. The rotation is in degrees, and positive turns clockwise with y pointing
// up.
struct BoxCase {
  const char* name;
  Vec2 anchor;
  float sx, sy, rotation;
  Rect box;  // in the parent's space, node 100 x 50 at (200, 100)
};
// Found by GoogleTest through the argument's type, so a failing case is reported by its name
// instead of as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class BoundingBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoundingBox, IsTheContentRectangleInTheParentsSpace) {
  const auto& c = GetParam();
  auto n = Node::create();
  n->setContentSize({100, 50});
  n->setPosition(200, 100);
  // The anchor picks the point of the content, as a fraction of its size, that lands on the
  // position. Scale and rotation work about that same point.
  n->setAnchorPoint(c.anchor);
  n->setScale(c.sx, c.sy);
  n->setRotation(c.rotation);
  Rect b = n->boundingBox();
  expectRect(b, c.box.origin.x, c.box.origin.y, c.box.size.width, c.box.size.height);
}

// In "Scaled", 100 * 2 = 200 wide about x 200 starts at 100, and 50 * 0.5 = 25 high about y 100
// starts at 87.5. In "QuarterTurnClockwise" the long side points down from (200, 100) and the
// short side to the right, giving x 200..250 and y 0..100.
INSTANTIATE_TEST_SUITE_P(
    Table, BoundingBox,
    ::testing::Values(BoxCase{"Plain", {0, 0}, 1, 1, 0, {200, 100, 100, 50}},
                      BoxCase{"CentreAnchor", {0.5f, 0.5f}, 1, 1, 0, {150, 75, 100, 50}},
                      BoxCase{"Scaled", {0.5f, 0.5f}, 2, 0.5f, 0, {100, 87.5f, 200, 25}},
                      BoxCase{"Mirrored", {0, 0}, -1, 1, 0, {100, 100, 100, 50}},
                      BoxCase{"QuarterTurnClockwise", {0, 0}, 1, 1, 90, {200, 0, 50, 100}},
                      BoxCase{"QuarterTurnAboutCentre", {0.5f, 0.5f}, 1, 1, 90, {175, 50, 50, 100}},
                      BoxCase{"ScaledAndTurned", {0.5f, 0.5f}, 2, 2, -90, {150, 0, 100, 200}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(NodeSpaces, ConversionsAreInversesThroughNestedTransforms) {
  auto root = Node::create();
  auto mid = Node::create();
  auto leaf = Node::create();
  root->addChild(mid.get());
  mid->addChild(leaf.get());
  mid->setPosition(100, 50);
  mid->setScale(2);
  mid->setRotation(30);
  leaf->setContentSize({40, 20});
  leaf->setAnchorPoint({0.5f, 0.5f});
  leaf->setPosition(10, 10);
  leaf->setScale(0.5f, 3);
  for (Vec2 p : {Vec2(0, 0), Vec2(123, -45), Vec2(960, 640)}) {
    Vec2 local = leaf->convertToNodeSpace(p);
    Vec2 back = leaf->convertToWorldSpace(local);
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
  // The leaf's anchor sits at its position in mid's space, mid scales by 2 and turns 30 deg.
  Vec2 anchorWorld = leaf->convertToWorldSpaceAR({0, 0});
  // The root keeps its default transform, so mid's transform alone leads from mid's space to the
  // world.
  Vec2 expected = mid->nodeToParentTransform().apply({10, 10});
  EXPECT_NEAR(anchorWorld.x, expected.x, 1e-3);
  EXPECT_NEAR(anchorWorld.y, expected.y, 1e-3);
}

TEST(NodeSpaces, TouchPointFallsInsideTheBoxOfAScaledChildOfAScaledLayer) {
  auto scene = Scene::create();
  auto layer = Layer::create();
  scene->addChild(layer.get());
  layer->setScale(1, 0.9f);  // squashed below a banner
  auto button = Node::create();
  button->setContentSize({80, 40});
  button->setAnchorPoint({0.5f, 0.5f});
  button->setPosition(480, 500);
  layer->addChild(button.get());
  Vec2 world = button->convertToWorldSpaceAR({0, 0});
  EXPECT_NEAR(world.y, 320 + (500 - 320) * 0.9f, 1e-3);  // layers scale about their centre
  Vec2 inLayer = layer->convertToNodeSpace(world);
  EXPECT_TRUE(button->boundingBox().containsPoint(inLayer));
  // 25 world units are 25 / 0.9, about 27.8, in the layer, which is beyond the button's half
  // height of 20.
  EXPECT_FALSE(button->boundingBox().containsPoint(layer->convertToNodeSpace(world + Vec2(0, 25))));
}

TEST(NodeSpaces, WorldBoundingBoxFollowsTheParents) {
  auto parent = Node::create();
  parent->setPosition(100, 100);
  parent->setScale(2);
  auto child = Node::create();
  child->setContentSize({10, 10});
  child->setPosition(5, 5);
  parent->addChild(child.get());
  // The parent doubles everything: 100 + 5 * 2 = 110 for the corner and 10 * 2 = 20 for the side.
  expectRect(child->worldBoundingBox(), 110, 110, 20, 20);
  expectRect(child->boundingBox(), 5, 5, 10, 10);
}

}  // namespace
}  // namespace gd::test
