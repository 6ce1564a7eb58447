/*
 * Checks that nodes and physics bodies stay in step: bodies move their nodes, moved nodes carry
 * their bodies along, and both leave the world together. The tests build a world with nodes and
 * bodies, advance it in fixed frames and compare positions, body counts and the contact callbacks
 * received. A contact listener belongs to an owner node and can refuse a contact by returning
 * false from its begin or pre-solve callback. One test drives Box2D directly, without the engine's
 * world, and the last one lets a running scene do the stepping.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/base/config.h"
#include "engine/physics/physics_scene.h"
#include "engine/platform/scheduler.h"
#include "engine/scene/node.h"

namespace gd {
namespace {

// One frame is 1/30 s, which the world splits into two sub-steps.
constexpr float kFrame = static_cast<float>(config::kFrameInterval);

// A level-like world: an edge box the size of the design area on a node at its centre
// (border 3), and a 40 x 40 dynamic box dropped from `dropY`.
struct BoxDrop {
  // Declared first and so destroyed last: the nodes and body handles below go while the world
  // still exists.
  PhysicsWorld world;
  RefPtr<Node> root = Node::create();
  RefPtr<Node> frame = Node::create();
  RefPtr<Node> box = Node::create();
  RefPtr<PhysicsBody> frameBody, boxBody;

  explicit BoxDrop(float dropY = 300, PhysicsMaterial boxMaterial = {}, PhysicsMaterial frameMaterial = {}) {
    frame->setPosition(config::kDesignWidth / 2, config::kDesignHeight / 2);
    frameBody =
        world.addEdgeBox(frame.get(), {config::kDesignWidth, config::kDesignHeight}, frameMaterial, 3);
    root->addChild(frame.get());
    // With the anchor in the middle, the node's position is the centre of the box, the same point
    // the body uses.
    box->setContentSize({40, 40});
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(480, dropY);
    root->addChild(box.get());
    boxBody = world.addBox(box.get(), {40, 40}, PhysicsBodyType::Dynamic, boxMaterial);
  }
  void run(float seconds) {
    // Adding 0.5 rounds to the nearest whole number, so that 0.2 s stays 6 frames even if the
    // division comes out a little below 6.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.step(kFrame);
  }
};

TEST(PhysicsWorldTest, ADroppedBoxFallsOntoTheEdgeBoxAndReportsContactBeginWithBothNodes) {
  BoxDrop s(300, {1.0f, 0.0f, 0.5f}, {1.0f, 0.0f, 0.5f});  // no bounce: one begin
  std::vector<std::pair<Node*, Node*>> begins;
  int postSolves = 0;
  auto listener = PhysicsContactListener::create();
  listener->onContactBegin = [&](PhysicsContact& c) {
    // Which of the two bodies comes as A is not fixed by the test, so the checks below accept
    // either order.
    begins.push_back({c.nodeA, c.nodeB});
    EXPECT_GT(c.pointCount, 0);
    // True accepts the contact, so the floor holds the box.
    return true;
  };
  // Counts calls with a real push only; a call with zero impulse adds nothing.
  listener->onContactPostSolve = [&](PhysicsContact& c) { postSolves += c.normalImpulse > 0; };
  s.world.addContactListener(listener, s.root.get());

  s.run(0.5f);
  EXPECT_LT(s.box->positionY(), 300) << "gravity pulls the node down";
  s.run(3.0f);

  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0].first == s.box.get() ? begins[0].second : begins[0].first, s.frame.get());
  EXPECT_TRUE(begins[0].first == s.box.get() || begins[0].second == s.box.get());
  EXPECT_GT(postSolves, 0);
  // Resting on the floor wall, whose top is half the border above y = 0 (plus Box2D's skin).
  EXPECT_NEAR(s.box->positionY(), 1.5f + 20.0f, 1.0f);
  EXPECT_NEAR(s.box->positionX(), 480.0f, 0.5f);
  EXPECT_NEAR(s.boxBody->velocity().y, 0.0f, 1.0f);
}

TEST(PhysicsWorldTest, ARefusedContactLetsTheBodiesPassThrough) {
  struct Case {
    bool beginAccepts, preSolveAccepts, passesThrough;
  } cases[] = {{true, true, false}, {false, true, true}, {true, false, true}};
  for (const Case& c : cases) {
    BoxDrop s(100);
    int preSolves = 0, separates = 0;
    auto listener = PhysicsContactListener::create();
    listener->onContactBegin = [&](PhysicsContact&) { return c.beginAccepts; };
    listener->onContactPreSolve = [&](PhysicsContact&) {
      ++preSolves;
      return c.preSolveAccepts;
    };
    listener->onContactSeparate = [&](PhysicsContact&) { ++separates; };
    s.world.addContactListener(listener, s.root.get());
    s.run(2.0f);
    // The floor lies at y = 0, so a centre below zero means that the box went through it.
    EXPECT_EQ(s.box->positionY() < 0, c.passesThrough) << c.beginAccepts << c.preSolveAccepts;
    if (!c.beginAccepts) {
      EXPECT_EQ(preSolves, 0) << "a refused pair gets no pre-solve";
      // A refused pair still overlaps and then parts again, so its end is reported although it was
      // never pushed apart.
      EXPECT_EQ(separates, 1) << "but its separation is reported";
    }
  }
}

TEST(PhysicsWorldTest, ABouncingBallBeginsAndSeparatesRepeatedly) {
  PhysicsWorld world;
  RefPtr<Node> root = Node::create(), frame = Node::create(), ball = Node::create();
  frame->setPosition(480, 320);
  world.addEdgeBox(frame.get(), {960, 640}, {}, 3);
  ball->setPosition(480, 200);
  // The second number of the material is the bounce; at 0.9 the ball loses little speed at the
  // floor and leaves it again.
  world.addCircle(ball.get(), 10, PhysicsBodyType::Dynamic, {1.0f, 0.9f, 0.0f});
  root->addChild(frame.get());
  root->addChild(ball.get());
  int begins = 0, separates = 0;
  auto listener = PhysicsContactListener::create();
  listener->onContactBegin = [&](PhysicsContact& c) {
    EXPECT_EQ(c.other(ball.get()), frame.get());
    ++begins;
    return true;
  };
  listener->onContactSeparate = [&](PhysicsContact&) { ++separates; };
  world.addContactListener(listener, root.get());
  // 150 frames are 5 s, time for more than one landing.
  for (int i = 0; i < 150; ++i) world.step(kFrame);
  EXPECT_GE(begins, 2);
  EXPECT_GE(separates, 1);
  // The run may end with the ball on the floor, where the last begin has no separation yet. The
  // counts may differ by that one contact.
  EXPECT_LE(begins - separates, 1);
}

TEST(PhysicsWorldTest, AMovedNodeTakesItsBodyAlongAndTheBodyFollowsTheParentsTransform) {
  BoxDrop s(300);
  s.run(0.2f);
  s.box->setPosition(100, 500);  // the game teleports the node
  // The step takes over the node's new place and then lets the body fall for one frame, so y has a
  // wider margin than x.
  s.world.step(kFrame);
  EXPECT_NEAR(s.boxBody->position().x, 100, 0.5f);
  EXPECT_NEAR(s.boxBody->position().y, 500, 5.0f);
  EXPECT_NEAR(s.box->positionX(), 100, 0.5f);

  // A parent shifted by (50, 0): the node keeps its place in the parent, the body moves
  // in world space.
  s.root->setPosition(50, 0);
  s.world.step(kFrame);
  EXPECT_NEAR(s.boxBody->position().x, 150, 0.5f);
  EXPECT_NEAR(s.box->positionX(), 100, 0.5f);
  // 480 + 50 = 530: the node's own position is unchanged, and the shift comes from the root.
  EXPECT_NEAR(s.frameBody->position().x, 530, 0.01f) << "the static frame follows its node too";
}

TEST(PhysicsWorldTest, ABodyLeavesTheWorldWithItsNodeAndAListenerWithItsOwner) {
  PhysicsWorld world;
  // Held outside the inner block, so that the handle outlives the node and can be asked about it
  // afterwards.
  RefPtr<PhysicsBody> body;
  {
    RefPtr<Node> n = Node::create();
    body = world.addBox(n.get(), {10, 10});
    EXPECT_TRUE(body->isValid());
    EXPECT_EQ(world.bodyForNode(n.get()), body.get());
    // A node has one body at a time. The old handle turns invalid at once, without waiting for a
    // step.
    world.addBox(n.get(), {20, 20});  // a second body replaces the first
    EXPECT_FALSE(body->isValid());
    EXPECT_EQ(world.bodyCount(), 1u);
    body = world.bodyForNode(n.get());
    RefPtr<Node> owner = Node::create();
    world.addContactListener(PhysicsContactListener::create(), owner.get());
  }
  // The node and the owner are gone here, but the world lets go of an orphaned body in its next
  // step, so it is still counted.
  EXPECT_EQ(world.bodyCount(), 1u);
  world.step(kFrame);
  EXPECT_EQ(world.bodyCount(), 0u);
  EXPECT_FALSE(body->isValid());
  // The handle must not keep pointing at the destroyed node.
  EXPECT_EQ(body->node(), nullptr);
  body->setVelocity({1, 1});  // harmless on a removed body
  EXPECT_EQ(world.contactListenerCount(), 0u);
}

TEST(PhysicsWorldTest, BodiesCanBeRemovedFromInsideAContactCallback) {
  BoxDrop s(100);
  auto listener = PhysicsContactListener::create();
  listener->onContactBegin = [&](PhysicsContact& c) {
    // Box2D locks its world during contact callbacks and does not allow bodies to be destroyed
    // there, so the engine has to cope with a removal asked for at this point.
    c.bodyA->removeFromWorld();
    c.bodyB->removeFromWorld();
    // Taking the node out of its parent does not destroy it, because the fixture holds a
    // reference.
    s.box->removeFromParent();
    return true;
  };
  s.world.addContactListener(listener, s.root.get());
  s.run(2.0f);
  EXPECT_EQ(s.world.bodyCount(), 0u);
  EXPECT_FALSE(s.boxBody->isValid());
}

TEST(PhysicsWorldTest, StepsRunFixedSubStepsAndCarryTheRest) {
  PhysicsWorld world;
  world.step(kFrame);
  EXPECT_EQ(world.subStepCount(), 2) << "1/30 s is two 1/60 s sub-steps";
  // 1/120 s is half a sub-step. The first call runs nothing and keeps the time, and the second
  // completes it.
  world.step(1.0f / 120);
  EXPECT_EQ(world.subStepCount(), 2);
  world.step(1.0f / 120);
  EXPECT_EQ(world.subStepCount(), 3);
  // 10 s would be 600 sub-steps; the limit applies to a single call.
  world.step(10.0f);
  EXPECT_EQ(world.subStepCount(), 3 + config::kPhysicsMaxSubSteps) << "a long stall is capped";
  // Zero and negative times run no sub-step and, as the checks after them show, do not use up the
  // time carried.
  world.step(0);
  world.step(-1);
  EXPECT_EQ(world.subStepCount(), 3 + config::kPhysicsMaxSubSteps);
  // This time is far below a sub-step, so the one that runs was paid for by the time left from the
  // stall.
  world.step(1e-4f);
  EXPECT_EQ(world.subStepCount(), 3 + config::kPhysicsMaxSubSteps + 1) << "one sub-step was carried";
  world.step(1e-4f);
  EXPECT_EQ(world.subStepCount(), 3 + config::kPhysicsMaxSubSteps + 1) << "and no more";
}

TEST(PhysicsWorldTest, TheSameSceneRunTwiceEndsInTheSameState) {
  auto runOnce = [] {
    BoxDrop s(400, {1.0f, 0.6f, 0.3f});
    // A sideways start makes x change as well, so that the comparison covers more than a straight
    // fall.
    s.boxBody->setVelocity({120, 50});
    s.run(3.0f);
    return std::vector<float>{s.box->positionX(), s.box->positionY(), s.box->rotation()};
  };
  // Each run builds its own world and nodes. The floats must match exactly, so a small drift
  // between runs fails the test.
  EXPECT_EQ(runOnce(), runOnce());
}

TEST(PhysicsWorldTest, AStepReadsNoClock) {
  // Contacts that take time: box2d's own profile would count it in the step.
  struct Slow : b2ContactListener {
    int begun = 0;
    void BeginContact(b2Contact*) override {
      ++begun;
      // Two milliseconds inside the step would show up in the profile if Box2D measured its time.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  } slow;
  b2World world(b2Vec2(0, -10));
  world.SetContactListener(&slow);
  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  b2PolygonShape groundBox;
  groundBox.SetAsBox(50, 1);
  ground->CreateFixture(&groundBox, 0);
  b2BodyDef boxDef;
  boxDef.type = b2_dynamicBody;
  // The ground's top is at y = 1, and the box's underside at 1.5 - 0.5 = 1. They touch from the
  // start, so the slow callback runs within the ten steps.
  boxDef.position.Set(0, 1.5f);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  world.CreateBody(&boxDef)->CreateFixture(&box, 1);
  float profiled = 0;
  for (int i = 0; i < 10; ++i) {
    world.Step(1 / 60.0f, 8, 3);
    profiled += world.GetProfile().step + world.GetProfile().collide;
  }
  // Without a contact there would be no delay, and a profile of zero would prove nothing.
  ASSERT_GT(slow.begun, 0);
  EXPECT_EQ(profiled, 0.0f);
}

TEST(PhysicsSceneTest, ARunningSceneStepsItsWorldEachFrame) {
  RefPtr<PhysicsScene> scene = PhysicsScene::create();
  ASSERT_NE(scene->physicsWorld(), nullptr);
  RefPtr<Node> ball = Node::create();
  ball->setPosition(480, 400);
  scene->physicsWorld()->addCircle(ball.get(), 8);
  scene->addChild(ball.get());

  // The scheduler runs, but the scene has not entered yet, so the ball must stay exactly at its
  // height.
  Scheduler::shared().update(kFrame);
  EXPECT_EQ(ball->positionY(), 400) << "not stepped before the scene runs";
  scene->onEnter();
  for (int i = 0; i < 15; ++i) Scheduler::shared().update(kFrame);
  EXPECT_LT(ball->positionY(), 390);
  float y = ball->positionY();
  scene->onExit();
  // After onExit the same scheduler update must leave the ball untouched, down to the last bit.
  Scheduler::shared().update(kFrame);
  EXPECT_EQ(ball->positionY(), y) << "paused with the scene";
  scene->cleanup();
}

}  // namespace
}  // namespace gd
