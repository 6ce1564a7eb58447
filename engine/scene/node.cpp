/*
 * Keeps a tree of reference-counted nodes and carries transforms, opacity, colour, running state
 * and drawing down through it. Parents own their children, while the link back to the parent is a
 * plain pointer that is cleared on removal or destruction. Setters mostly mark state dirty, and
 * the matrix and child order are recomputed when next needed; displayed opacity and colour are
 * instead pushed down the subtree at once. Entering and leaving the running scene resumes and
 * pauses the node's entries in the shared action, schedule and event managers, which are keyed by
 * the node's address. A frame visits the tree depth first, passing world transforms downwards.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/scheduler.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace gd {
namespace {
// One counter serves every parent, so a later insertion gets a larger number, short of wraparound.
// Only comparisons between siblings matter.
uint32_t g_arrival = 0;
}

RefPtr<Node> Node::create() { return make<Node>(); }

Node::Node() = default;

Node::~Node() {
  // A child that someone else still references outlives this node, so its plain parent pointer
  // must not be left dangling. The managers are cleared for the same reason: they know this node
  // by its address.
  for (auto& c : children_) c->parent_ = nullptr;
  ActionManager::shared().removeAllActionsFromTarget(this);
  Scheduler::shared().unscheduleAll(this);
  EventDispatcher::shared().removeListenersForNode(this);
}

// --- tree ---------------------------------------------------------------------------------

void Node::addChild(Node* child) {
  assert(child);
  addChild(child, child->localZ_);
}

void Node::addChild(Node* child, int localZ, int tag) {
  // Set before the insertion, so onEnter() already sees the tag when this node is running.
  child->setTag(tag);
  addChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, std::string_view name) {
  child->setName(name);
  addChild(child, localZ);
}

void Node::addChild(Node* child, int localZ) {
  assert(child && child != this);
  assert(child->parent_ == nullptr && "child already has a parent");
  insertChild(child, localZ);
  // Displayed opacity and colour are brought up to date before onEnter(), so its callbacks see the
  // values inherited from the new parent. 255 and white are the neutral factors used when
  // cascading is off.
  child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
  child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : colors::kWhite);
  if (running_) {
    child->onEnter();
    // A child added after the transition ended gets its "finished" call at once.
    Scene* s = scene();
    if (!s || s->isTransitionFinished()) child->onEnterTransitionDidFinish();
  }
}

void Node::insertChild(Node* child, int localZ) {
  reorderDirty_ = true;
  children_.emplace_back(child);
  child->localZ_ = localZ;
  child->arrival_ = ++g_arrival;
  child->parent_ = this;
}

// The exit callbacks and cleanup run while the child still has its parent, so scene() and parent()
// work inside them. The link is cut only afterwards. Without cleanup, actions and schedules stay
// registered but paused, ready for the child to be added again.
void Node::detachChild(size_t index, bool cleanup) {
  RefPtr<Node> child = children_[index];  // keep alive through the callbacks
  if (running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  child->parent_ = nullptr;
  // The callbacks may have changed the list: find the child again.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) {
      detachChild(i, cleanup);
      return;
    }
  }
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
  removeChild(getChildByName(name), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

// Takes children from the back, so erasing shifts nothing, and rereads the size each time because
// exit callbacks may change the list.
void Node::removeAllChildren(bool cleanup) {
  while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByName(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Node* Node::getChildByTag(int tag) const {
  for (auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

// Empty parts are skipped, so "/a//b" finds the same node as "a/b", and an empty path gives this
// node itself. For "a/b" the first pass looks up "a" and leaves "b"; the second finds no slash,
// looks up "b" and ends.
Node* Node::getChildByPath(std::string_view path) const {
  const Node* n = this;
  while (n && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) n = n->getChildByName(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(n);
}

// Each child's subtree is searched before its next sibling, so a deep match under the first child
// wins over a direct child further on.
Node* Node::findDescendant(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* d = c->findDescendant(name)) return d;
  }
  return nullptr;
}

void Node::walk(const std::function<void(Node*)>& fn) {
  fn(this);
  // Copy: fn may change the children.
  auto kids = children_;
  for (auto& c : kids) c->walk(fn);
}

// Climbs to the root of the tree; the cast gives null when that root is not a Scene, as in a
// detached subtree.
Scene* Node::scene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return const_cast<Scene*>(dynamic_cast<const Scene*>(n));
}

// --- transform ----------------------------------------------------------------------------

void Node::setPosition(Vec2 p) {
  position_ = p;
  markTransformDirty();
}

void Node::setAnchorPoint(Vec2 a) {
  anchor_ = a;
  markTransformDirty();
}

void Node::setContentSize(Size s) {
  size_ = s;
  markTransformDirty();
}

void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
  markTransformDirty();
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  ignoreAnchor_ = ignore;
  markTransformDirty();
}

const Affine& Node::nodeToParentTransform() const {
  if (!transformDirty_) return transform_;
  // parent <- translate(position) * rotate * scale * translate(-anchor)
  float rad = -degToRad(rotation_);  // clockwise degrees
  float cr = std::cos(rad), sr = std::sin(rad);
  Vec2 ap = anchorPointInPoints();
  Vec2 pos = position_;
  // Shifting by the anchor puts the bottom-left corner at the position when scale is 1 and
  // rotation 0. Scaling and rotation still pivot on the anchor.
  if (ignoreAnchor_) pos += ap;
  Affine t;
  t.a = cr * scaleX_;
  t.b = sr * scaleX_;
  t.c = -sr * scaleY_;
  t.d = cr * scaleY_;
  // Chosen so that the anchor lands exactly on pos. With the anchor at (50, 25), pos (200, 100),
  // scale 2 and no rotation, the translation is (100, 50), and 2 * 50 + 100 gives 200 again.
  t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
  t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
  transform_ = t;
  transformDirty_ = false;
  return transform_;
}

Affine Node::nodeToWorldTransform() const {
  Affine t = nodeToParentTransform();
  // Each ancestor's matrix is applied on the left, from the nearest parent up to the root. World
  // results are not cached, so the cost grows with depth.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().applyToRect({0, 0, size_.width, size_.height});
}

Rect Node::worldBoundingBox() const {
  return nodeToWorldTransform().applyToRect({0, 0, size_.width, size_.height});
}

// --- appearance ---------------------------------------------------------------------------

void Node::setOpacity(uint8_t o) {
  opacity_ = o;
  updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  // The product is computed as int, so it cannot overflow, and the division rounds down: 128 under
  // a parent at 128 gives 16384 / 255 = 64. A factor of 255 leaves the value unchanged.
  displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
  for (auto& c : children_) c->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
}

void Node::setColor(Color3B c) {
  color_ = c;
  updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : colors::kWhite);
}

void Node::updateDisplayedColor(Color3B pc) {
  displayedColor_ = {static_cast<uint8_t>(color_.r * pc.r / 255), static_cast<uint8_t>(color_.g * pc.g / 255),
                     static_cast<uint8_t>(color_.b * pc.b / 255)};
  for (auto& c : children_) c->updateDisplayedColor(cascadeColor_ ? displayedColor_ : colors::kWhite);
}

void Node::setCascadeOpacityEnabled(bool on) {
  cascadeOpacity_ = on;
  // Only the children need refreshing: this node's own displayed value depends on its parent's
  // flag, not on this one.
  for (auto& c : children_) c->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool on) {
  cascadeColor_ = on;
  for (auto& c : children_) c->updateDisplayedColor(on ? displayedColor_ : colors::kWhite);
}

// --- ordering -----------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
  if (z == localZ_) return;
  localZ_ = z;
  // The sort itself waits for the parent's next sortAllChildren(), so several changes in one frame
  // cost one sort.
  if (parent_) parent_->reorderDirty_ = true;
}

void Node::sortAllChildren() {
  if (!reorderDirty_) return;
  // Stability alone would not keep the order of addition, because the list may already be
  // rearranged by earlier z values. Comparing arrival numbers returns a child whose z goes 0, 5, 0
  // to its original place.
  std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& l, const RefPtr<Node>& r) {
    if (l->localZ_ != r->localZ_) return l->localZ_ < r->localZ_;
    return l->arrival_ < r->arrival_;
  });
  reorderDirty_ = false;
}

// --- life cycle ---------------------------------------------------------------------------

void Node::onEnter() {
  // Set before the children enter: a child added by one of their callbacks is then entered by
  // addChild(), and since the loop runs over a copy it is not entered twice. The parent check
  // skips children removed meanwhile.
  running_ = true;
  ActionManager::shared().resumeTarget(this);
  Scheduler::shared().resumeTarget(this);
  EventDispatcher::shared().resumeNode(this);
  auto kids = children_;
  for (auto& c : kids)
    if (c->parent_ == this) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
  auto kids = children_;
  for (auto& c : kids)
    if (c->parent_ == this && c->running_) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  auto kids = children_;
  for (auto& c : kids)
    if (c->parent_ == this) c->onExitTransitionDidStart();
}

// Children leave while this node still counts as running. The managers are paused rather than
// emptied, so a later onEnter() picks the work up again; cleanup() is what removes it.
void Node::onExit() {
  auto kids = children_;
  for (auto& c : kids)
    if (c->parent_ == this) c->onExit();
  running_ = false;
  ActionManager::shared().pauseTarget(this);
  Scheduler::shared().pauseTarget(this);
  EventDispatcher::shared().pauseNode(this);
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAll();
  EventDispatcher::shared().removeListenersForNode(this);
  auto kids = children_;
  for (auto& c : kids) c->cleanup();
}

// --- actions and schedules ----------------------------------------------------------------

Action* Node::runAction(const RefPtr<Action>& action) {
  assert(action);
  // On a node that is not running the action is added paused, and onEnter() resumes it.
  ActionManager::shared().addAction(action, this, !running_);
  return action.get();
}

void Node::stopAllActions() { ActionManager::shared().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { ActionManager::shared().removeAction(action); }
void Node::stopActionByTag(int tag) { ActionManager::shared().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return ActionManager::shared().getActionByTag(tag, this); }
size_t Node::numberOfRunningActions() const {
  return ActionManager::shared().numberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() {
  Scheduler::shared().scheduleUpdate(this);
  // Scheduling on a node outside the running scene must not start ticking, so the target is paused
  // until onEnter() resumes it.
  if (!running_) Scheduler::shared().pauseTarget(this);
}
void Node::unscheduleUpdate() { Scheduler::shared().unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> fn, float interval, std::string key) {
  Scheduler::shared().schedule(std::move(fn), this, interval, Scheduler::kRepeatForever, 0, std::move(key));
  if (!running_) Scheduler::shared().pauseTarget(this);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, std::string key) {
  // Interval 0 and repeat count 0 leave a single call after the delay.
  Scheduler::shared().schedule(std::move(fn), this, 0, 0, delay, std::move(key));
  if (!running_) Scheduler::shared().pauseTarget(this);
}

void Node::unschedule(const std::string& key) { Scheduler::shared().unschedule(key, this); }
void Node::unscheduleAll() { Scheduler::shared().unscheduleAll(this); }

// --- drawing ------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Affine& parent) {
  // An invisible node hides its whole subtree, and a pending sort stays pending until it is shown.
  if (!visible_) return;
  sortAllChildren();
  Affine world = parent * nodeToParentTransform();
  // Children with negative local z draw before this node, the rest after.
  size_t i = 0;
  // After the sort the negative values sit together at the front, so one index splits the list:
  // with z values -1, 0 and 2, the child at -1 draws, then this node, then the other two. Both
  // loops walk the live list, so draw() must not add or remove children.
  for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->visit(renderer, world);
  draw(renderer, world);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

void drawScene(Renderer& renderer, Node* root) {
  if (!root) {
    renderer.drawFrame(nullptr);
    return;
  }
  renderer.drawFrame([root](Renderer& r) { root->visit(r, Affine::identity()); });
}

}  // namespace gd
