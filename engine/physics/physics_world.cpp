/*
 * Runs a Box2D world in fixed sub-steps and keeps it matched to the scene nodes. A step first
 * pushes node poses that changed since the last sync into the bodies, then runs the sub-steps,
 * then pulls the poses of non-static bodies back to their nodes. Each b2Body carries a pointer to
 * its PhysicsBody, by which the contact bridge finds the nodes to report to listeners. Removals
 * asked for while Box2D is locked wait in pendingRemoval_ until the sub-step returns; others
 * happen at once.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_set>

#include "engine/base/config.h"
#include "engine/scene/node.h"

namespace gd {
namespace {

constexpr float kPtm = config::kPhysicsPointsPerMetre;
// Below these a node is taken not to have been moved by the game since the last sync.
constexpr float kMoveEpsilon = 1e-3f;  // points
constexpr float kTurnEpsilon = 1e-5f;  // radians

// Velocities, impulses and gravity go through the same factor as positions, so they stay
// consistent with each other.
b2Vec2 toMetres(Vec2 p) { return {p.x / kPtm, p.y / kPtm}; }
Vec2 toPoints(const b2Vec2& v) { return {v.x * kPtm, v.y * kPtm}; }

// World pose of a node's anchor point: position in design points, angle counter-clockwise.
struct Pose {
  Vec2 position;
  float angle = 0;
};

// The angle is the world direction of the node's x axis, so a positive scale does not affect it: a
// = 0, b = 2 gives pi/2. The result lies in -pi..pi.
Pose worldPose(const Node* node) {
  Affine t = node->nodeToWorldTransform();
  return {t.apply(node->anchorPointInPoints()), std::atan2(t.b, t.a)};
}

// Puts the node's anchor at `pose` in world space.
void setWorldPose(Node* node, const Pose& pose) {
  // The node's position is relative to its parent, so the world point goes through the inverse
  // parent transform and the parent's own angle is taken off below.
  Node* parent = node->parent();
  Vec2 local = pose.position;
  float parentAngle = 0;
  if (parent) {
    Affine pt = parent->nodeToWorldTransform();
    local = pt.inverted().apply(pose.position);
    parentAngle = std::atan2(pt.b, pt.a);
  }
  // The position of such a node does not name its anchor, so the anchor's offset is taken off
  // first.
  if (node->ignoresAnchorPointForPosition()) local -= node->anchorPointInPoints();
  node->setPosition(local);
  // Node rotation is in degrees with the opposite sign: a world angle of pi/2 under an unrotated
  // parent becomes -90.
  node->setRotation(-radToDeg(pose.angle - parentAngle));
}

b2BodyType toBox2d(PhysicsBodyType t) {
  switch (t) {
    case PhysicsBodyType::Static:
      return b2_staticBody;
    case PhysicsBodyType::Kinematic:
      return b2_kinematicBody;
    case PhysicsBodyType::Dynamic:
      return b2_dynamicBody;
  }
  return b2_staticBody;
}

PhysicsBody* bodyOf(b2Fixture* f) {
  // The pointer holds no reference. It stays valid because the world's lists, or a local
  // reference, keep the PhysicsBody alive until its b2Body is destroyed.
  return reinterpret_cast<PhysicsBody*>(f->GetBody()->GetUserData().pointer);
}

// Box2D copies the shape, so callers can pass one from the stack. Out-of-range material values are
// pulled in: restitution 1.4 becomes 1, density -2 becomes 0.
void addFixture(b2Body* body, const b2Shape& shape, const PhysicsMaterial& m) {
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = std::max(0.0f, m.density);
  fd.restitution = std::clamp(m.restitution, 0.0f, 1.0f);
  fd.friction = std::max(0.0f, m.friction);
  body->CreateFixture(&fd);
}

}  // namespace

// --- contact bridge -----------------------------------------------------------------------

// Turns Box2D's contact callbacks into PhysicsContact calls on the world's listeners.
class PhysicsWorld::ContactBridge : public b2ContactListener {
 public:
  explicit ContactBridge(PhysicsWorld& w) : world_(w) {}

  void BeginContact(b2Contact* c) override {
    PhysicsContact pc;
    if (!describe(c, pc)) return;
    begun_.insert(c);
    bool accept = true;
    // Every listener with a begin callback is asked, even after one has refused; a single false is
    // enough to reject the pair.
    for (auto& e : world_.liveListeners())
      if (e.listener->onContactBegin && !e.listener->onContactBegin(pc)) accept = false;
    if (!accept) {
      // The refusal has to be remembered for the life of the contact, since disabling it lasts
      // only until Box2D next updates it.
      rejected_.insert(c);
      c->SetEnabled(false);
    }
  }

  void EndContact(b2Contact* c) override {
    // Both sets drop the contact before any early return. Box2D may reuse the address for a later
    // contact, which must not inherit this one's state.
    bool wasBegun = begun_.erase(c) > 0;
    rejected_.erase(c);
    PhysicsContact pc;
    if (!wasBegun || !describe(c, pc)) return;
    for (auto& e : world_.liveListeners())
      if (e.listener->onContactSeparate) e.listener->onContactSeparate(pc);
  }

  void PreSolve(b2Contact* c, const b2Manifold*) override {
    // Box2D re-enables every contact before each sub-step; keep rejected pairs apart.
    if (rejected_.count(c)) {
      c->SetEnabled(false);
      return;
    }
    PhysicsContact pc;
    if (!describe(c, pc)) return;
    bool accept = true;
    for (auto& e : world_.liveListeners())
      if (e.listener->onContactPreSolve && !e.listener->onContactPreSolve(pc)) accept = false;
    // Unlike a refusal at begin, this one is not stored, so the listeners are asked again at the
    // next sub-step.
    if (!accept) c->SetEnabled(false);
  }

  void PostSolve(b2Contact* c, const b2ContactImpulse* impulse) override {
    if (rejected_.count(c)) return;
    PhysicsContact pc;
    if (!describe(c, pc)) return;
    // A contact has one or two points and their impulses are summed: 0.5 and 0.7 add 1.2. The sum
    // stays in Box2D's units and is not scaled to points.
    for (int i = 0; i < impulse->count; ++i) pc.normalImpulse += impulse->normalImpulses[i];
    for (auto& e : world_.liveListeners())
      if (e.listener->onContactPostSolve) e.listener->onContactPostSolve(pc);
  }

  void clear() {
    begun_.clear();
    rejected_.clear();
  }

 private:
  // Fills `pc`; false when either body has no live node (then nothing is reported).
  static bool describe(b2Contact* c, PhysicsContact& pc) {
    pc.bodyA = bodyOf(c->GetFixtureA());
    pc.bodyB = bodyOf(c->GetFixtureB());
    if (!pc.bodyA || !pc.bodyB) return false;
    // A node can die before its body does, as the body stays until the next pushNodesToBodies.
    pc.nodeA = pc.bodyA->node();
    pc.nodeB = pc.bodyB->node();
    if (!pc.nodeA || !pc.nodeB) return false;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    pc.normal = {wm.normal.x, wm.normal.y};
    pc.pointCount = std::clamp(c->GetManifold()->pointCount, 0, 2);
    // Only the first pointCount entries are filled in, converted from metres.
    for (int i = 0; i < pc.pointCount; ++i) pc.points[i] = toPoints(wm.points[i]);
    return true;
  }

  PhysicsWorld& world_;
  // Contacts whose start was reported; EndContact reports a separation only for these.
  std::unordered_set<b2Contact*> begun_;
  std::unordered_set<b2Contact*> rejected_;
};

// --- world --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, config::kPhysicsDefaultGravityY / kPtm))),
      bridge_(std::make_unique<ContactBridge>(*this)) {
  // The b2World keeps a plain pointer to the bridge, so bridge_ must stay alive while it is set.
  world_->SetContactListener(bridge_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Callers may hold a PhysicsBody longer than the world. With both pointers cleared its getters
  // return zero values and removeFromWorld does nothing.
  for (auto& b : bodies_) {
    b->world_ = nullptr;
    b->body_ = nullptr;
  }
  for (auto& b : pendingRemoval_) {
    b->world_ = nullptr;
    b->body_ = nullptr;
  }
  world_->SetContactListener(nullptr);
  world_.reset();  // frees every b2Body
}

void PhysicsWorld::setGravity(Vec2 g) { world_->SetGravity(toMetres(g)); }
Vec2 PhysicsWorld::gravity() const { return toPoints(world_->GetGravity()); }
bool PhysicsWorld::isLocked() const { return world_->IsLocked(); }

void PhysicsWorld::step(float dt) {
  if (!(dt > 0)) return;  // also rejects NaN
  std::erase_if(listeners_, [](const ListenerEntry& e) { return !e.owner.alive(); });
  pushNodesToBodies();
  // With sub-steps of 1/60 s and a cap of at least two, a dt of 0.04 s runs two and carries about
  // 0.0067 s to the next call.
  accumulator_ += dt;
  int n = 0;
  // The small slack keeps 1/30 s from being read as slightly less than two 1/60 s steps.
  while (accumulator_ + 1e-9 >= config::kPhysicsSubStep && n < config::kPhysicsMaxSubSteps) {
    world_->Step(static_cast<float>(config::kPhysicsSubStep), config::kPhysicsVelocityIterations,
                 config::kPhysicsPositionIterations);
    // Bodies removed by callbacks go before the next sub-step, so they are not simulated again.
    flushRemovals();
    accumulator_ -= config::kPhysicsSubStep;
    ++n;
    ++subSteps_;
  }
  // After a long stall the backlog is cut to at most one sub-step. The simulation falls behind
  // real time instead of hitting the cap on frame after frame to catch up.
  if (n == config::kPhysicsMaxSubSteps) accumulator_ = std::min(accumulator_, config::kPhysicsSubStep);
  // The slack in the loop condition can leave a tiny negative remainder.
  accumulator_ = std::max(accumulator_, 0.0);
  pullBodiesToNodes();
}

void PhysicsWorld::pushNodesToBodies() {
  // Bodies whose node is gone leave first.
  std::vector<RefPtr<PhysicsBody>> dead;
  // Collected first because destroyBody erases from bodies_, which would upset a loop running over
  // it.
  for (auto& b : bodies_)
    if (!b->node()) dead.push_back(b);
  for (auto& b : dead) destroyBody(b.get());

  for (auto& b : bodies_) {
    // Static bodies are checked too; this is the way they follow a node that moves, since
    // pullBodiesToNodes skips them.
    Pose p = worldPose(b->node());
    if (p.position.distance(b->syncedPosition_) > kMoveEpsilon ||
        std::fabs(p.angle - b->syncedAngle_) > kTurnEpsilon) {
      b->body_->SetTransform(toMetres(p.position), p.angle);
      // A sleeping body would otherwise stay asleep at its new place and not react to what is
      // around it.
      b->body_->SetAwake(true);
      b->syncedPosition_ = p.position;
      b->syncedAngle_ = p.angle;
    }
  }
}

void PhysicsWorld::pullBodiesToNodes() {
  for (auto& b : bodies_) {
    Node* node = b->node();
    // The node may have been destroyed by a contact callback during the sub-steps just run.
    if (!node || b->type_ == PhysicsBodyType::Static) continue;
    Pose p{toPoints(b->body_->GetPosition()), b->body_->GetAngle()};
    setWorldPose(node, p);
    // Keep what the node now reports, so rounding in the transform is not taken for a move.
    Pose back = worldPose(node);
    b->syncedPosition_ = back.position;
    b->syncedAngle_ = back.angle;
  }
}

// Makes the body without any shape; the add functions give it fixtures afterwards. The body takes
// the node's present world pose.
RefPtr<PhysicsBody> PhysicsWorld::attach(Node* node, PhysicsBodyType type) {
  assert(node && "a physics body needs a node");
  assert(!isLocked() && "bodies cannot be added from inside a contact callback");
  if (PhysicsBody* old = bodyForNode(node)) destroyBody(old);
  RefPtr<PhysicsBody> body(new PhysicsBody(this, node, type));
  Pose p = worldPose(node);
  b2BodyDef def;
  def.type = toBox2d(type);
  def.position = toMetres(p.position);
  def.angle = p.angle;
  // Must be set before any fixture exists, so that no contact is ever seen without its
  // PhysicsBody.
  def.userData.pointer = reinterpret_cast<uintptr_t>(body.get());
  body->body_ = world_->CreateBody(&def);
  // Recording the starting pose keeps the first step from taking it for a move by the game.
  body->syncedPosition_ = p.position;
  body->syncedAngle_ = p.angle;
  bodies_.push_back(body);
  return body;
}

RefPtr<PhysicsBody> PhysicsWorld::addEdgeBox(Node* node, Size size, const PhysicsMaterial& material,
                                             float border, Vec2 offset) {
  RefPtr<PhysicsBody> body = attach(node, PhysicsBodyType::Static);
  // Half extents in metres, as Box2D expects. The sign of the size is ignored and a negative
  // border counts as zero.
  float hw = std::fabs(size.width) / 2 / kPtm, hh = std::fabs(size.height) / 2 / kPtm;
  float ht = std::max(border, 0.0f) / 2 / kPtm;
  b2Vec2 c = toMetres(offset);
  if (ht <= 0) {
    // A border of zero: four bare edges.
    b2Vec2 v[4] = {{c.x - hw, c.y - hh}, {c.x + hw, c.y - hh}, {c.x + hw, c.y + hh}, {c.x - hw, c.y + hh}};
    for (int i = 0; i < 4; ++i) {
      b2EdgeShape e;
      // The modulo joins the last corner back to the first, closing the loop.
      e.SetTwoSided(v[i], v[(i + 1) % 4]);
      addFixture(body->body_, e, material);
    }
    return body;
  }
  // Walls reach past the corners by half the border so the frame is closed.
  struct Wall {
    float hx, hy, cx, cy;
  };
  // In points, a 480 x 320 frame with a border of 10 gets side walls of half size 5 x 165 centred
  // 240 either side of the middle, which leaves 470 x 310 free inside.
  const Wall walls[4] = {{hw + ht, ht, c.x, c.y - hh},
                         {hw + ht, ht, c.x, c.y + hh},
                         {ht, hh + ht, c.x - hw, c.y},
                         {ht, hh + ht, c.x + hw, c.y}};
  for (const Wall& w : walls) {
    b2PolygonShape s;
    s.SetAsBox(w.hx, w.hy, b2Vec2(w.cx, w.cy), 0.0f);
    addFixture(body->body_, s, material);
  }
  return body;
}

RefPtr<PhysicsBody> PhysicsWorld::addBox(Node* node, Size size, PhysicsBodyType type,
                                         const PhysicsMaterial& material) {
  RefPtr<PhysicsBody> body = attach(node, type);
  // Box2D rejects degenerate polygons; keep at least a hair of size.
  float hx = std::max(std::fabs(size.width) / 2 / kPtm, b2_linearSlop);
  float hy = std::max(std::fabs(size.height) / 2 / kPtm, b2_linearSlop);
  b2PolygonShape s;
  // The box is centred on the body's origin, which attach placed at the node's anchor.
  s.SetAsBox(hx, hy);
  addFixture(body->body_, s, material);
  return body;
}

RefPtr<PhysicsBody> PhysicsWorld::addCircle(Node* node, float radius, PhysicsBodyType type,
                                            const PhysicsMaterial& material) {
  RefPtr<PhysicsBody> body = attach(node, type);
  b2CircleShape s;
  // A negative radius counts by its size, and a zero one is raised to the same small minimum as a
  // box side.
  s.m_radius = std::max(std::fabs(radius) / kPtm, b2_linearSlop);
  addFixture(body->body_, s, material);
  return body;
}

// A linear search of bodies_, so a body waiting in pendingRemoval_ is no longer found.
PhysicsBody* PhysicsWorld::bodyForNode(const Node* node) const {
  for (auto& b : bodies_)
    if (b->node() == node) return b.get();
  return nullptr;
}

void PhysicsWorld::removeAllBodies() {
  // Works on a copy because each removal erases from bodies_, whether the body is destroyed now or
  // queued.
  auto all = bodies_;
  for (auto& b : all) b->removeFromWorld();
}

void PhysicsWorld::requestRemoval(PhysicsBody* body) {
  if (!isLocked()) {
    destroyBody(body);
    return;
  }
  // Box2D cannot destroy a body while locked. Moving it out of bodies_ at once also makes a second
  // request find nothing, so it is not queued twice.
  auto it = std::find(bodies_.begin(), bodies_.end(), body);
  if (it == bodies_.end()) return;
  pendingRemoval_.push_back(*it);
  bodies_.erase(it);
}

void PhysicsWorld::flushRemovals() {
  // Taken into a local first, because DestroyBody can report separations and so run listener code
  // during the loop.
  auto pending = std::move(pendingRemoval_);
  pendingRemoval_.clear();
  for (auto& b : pending) {
    if (b->body_) world_->DestroyBody(b->body_);
    b->body_ = nullptr;
    b->world_ = nullptr;
    b->node_ = WeakRef<Node>();
  }
}

void PhysicsWorld::destroyBody(PhysicsBody* body) {
  assert(!isLocked());
  // Erasing from bodies_ may drop the last other reference, and the body is still used below.
  RefPtr<PhysicsBody> keep(body);
  auto it = std::find(bodies_.begin(), bodies_.end(), body);
  if (it != bodies_.end()) bodies_.erase(it);
  if (body->body_) world_->DestroyBody(body->body_);  // reports separations of touching pairs
  // The links are cleared only now because the separations reported by DestroyBody still need the
  // node.
  body->body_ = nullptr;
  body->world_ = nullptr;
  body->node_ = WeakRef<Node>();
}

void PhysicsWorld::addContactListener(const RefPtr<PhysicsContactListener>& listener, Node* owner) {
  assert(listener && owner);
  // Adding a listener again changes nothing, even with another owner: the first owner keeps
  // deciding how long it lives.
  for (auto& e : listeners_)
    if (e.listener == listener) return;
  listeners_.push_back({listener, WeakRef<Node>(owner)});
}

void PhysicsWorld::removeContactListener(PhysicsContactListener* listener) {
  std::erase_if(listeners_, [&](const ListenerEntry& e) { return e.listener.get() == listener; });
}

void PhysicsWorld::removeAllContactListeners() { listeners_.clear(); }

std::vector<PhysicsWorld::ListenerEntry> PhysicsWorld::liveListeners() {
  std::erase_if(listeners_, [](const ListenerEntry& e) { return !e.owner.alive(); });
  // A listener removed during a round is therefore still called in that round.
  return listeners_;  // a copy: callbacks may add or remove listeners
}

// --- body ---------------------------------------------------------------------------------

PhysicsBody::PhysicsBody(PhysicsWorld* world, Node* node, PhysicsBodyType type)
    : world_(world), node_(node), type_(type) {}

// Nothing to free here: the b2Body belongs to the b2World.
PhysicsBody::~PhysicsBody() = default;

Node* PhysicsBody::node() const { return node_.get(); }

Vec2 PhysicsBody::position() const { return body_ ? toPoints(body_->GetPosition()) : Vec2{}; }

Vec2 PhysicsBody::velocity() const { return body_ ? toPoints(body_->GetLinearVelocity()) : Vec2{}; }

void PhysicsBody::setVelocity(Vec2 v) {
  if (body_) body_->SetLinearVelocity(toMetres(v));
}

void PhysicsBody::applyImpulse(Vec2 impulse) {
  // The change in velocity is impulse / mass in points per second: 100 on a dynamic body of mass 2
  // adds 50. The final argument wakes a sleeping body.
  if (body_) body_->ApplyLinearImpulseToCenter(toMetres(impulse), true);
}

float PhysicsBody::mass() const { return body_ ? body_->GetMass() : 0.0f; }

void PhysicsBody::setEnabled(bool on) {
  if (!body_) return;
  // Switching a body on or off changes Box2D's collision structures, which must not happen in
  // mid-step.
  assert(!world_->isLocked() && "bodies cannot be enabled or disabled inside a contact callback");
  body_->SetEnabled(on);
}

bool PhysicsBody::isEnabled() const { return body_ && body_->IsEnabled(); }

// Safe to repeat: once the body has left, world_ is null.
void PhysicsBody::removeFromWorld() {
  if (world_) world_->requestRemoval(this);
}

}  // namespace gd

// box2d times each phase of b2World::Step for b2World::GetProfile, which nothing here reads:
// a dozen clock reads per sub-step. These definitions take the place of the library's timer
// for the whole program (the library calls it through its procedure linkage table), so a
// step reads no clock; every profile time is 0.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
