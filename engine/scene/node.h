#pragma once
// Node: the element of the scene graph. A node owns its children (reference counted), has
// a transform (position, anchor, size, scale, rotation), visibility, opacity and colour that
// cascade to its children, a local z-order among its siblings and a global z-order for the
// renderer, and runs actions and scheduled callbacks while it is part of the running scene.
//
// Units: positions and sizes in points of the parent's space, rotation in degrees clockwise,
// opacity 0..255. All node functions are main-thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace gd {

class Action;
class Renderer;

class Node : public Ref {
 public:
  static RefPtr<Node> create();
  Node();
  ~Node() override;

  // --- identity ---------------------------------------------------------------------------
  const std::string& name() const { return name_; }
  void setName(std::string_view n) { name_ = n; }
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  /// A short type name for diagnostics and the trace ("Node", "Sprite", ...).
  virtual const char* typeName() const { return "Node"; }

  // --- tree -------------------------------------------------------------------------------
  /// Adds `child` (which must not have a parent) with its current local z-order.
  void addChild(Node* child);
  void addChild(Node* child, int localZ);
  void addChild(Node* child, int localZ, int tag);
  void addChild(Node* child, int localZ, std::string_view name);
  /// Removes `child`; with `cleanup` its actions, schedules and listeners stop too.
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByName(std::string_view name, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);

  Node* parent() const { return parent_; }
  const std::vector<RefPtr<Node>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  /// The first direct child with this name, or null.
  Node* getChildByName(std::string_view name) const;
  Node* getChildByTag(int tag) const;
  /// Follows a "a/b/c" path of direct-child names from this node; null when a step is missing.
  Node* getChildByPath(std::string_view path) const;
  /// Depth-first search of the whole subtree (this node excluded); null when absent.
  Node* findDescendant(std::string_view name) const;
  /// Calls `fn` for this node and every descendant, parents before children.
  void walk(const std::function<void(Node*)>& fn);
  /// The scene this node belongs to, or null.
  class Scene* scene() const;

  // --- transform --------------------------------------------------------------------------
  Vec2 position() const { return position_; }
  void setPosition(Vec2 p);
  void setPosition(float x, float y) { setPosition({x, y}); }
  float positionX() const { return position_.x; }
  float positionY() const { return position_.y; }
  void setPositionX(float x) { setPosition({x, position_.y}); }
  void setPositionY(float y) { setPosition({position_.x, y}); }
  /// Normalised anchor (0..1 of the content size); default (0, 0) for plain nodes,
  /// (0.5, 0.5) for sprites.
  Vec2 anchorPoint() const { return anchor_; }
  void setAnchorPoint(Vec2 a);
  Vec2 anchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
  Size contentSize() const { return size_; }
  virtual void setContentSize(Size s);
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  /// Uniform scale; reads scaleX.
  float scale() const { return scaleX_; }
  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy);
  void setScaleX(float sx) { setScale(sx, scaleY_); }
  void setScaleY(float sy) { setScale(scaleX_, sy); }
  /// Degrees, clockwise.
  float rotation() const { return rotation_; }
  void setRotation(float degrees);
  /// Scenes and layers are placed by their bottom-left corner whatever their anchor.
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool ignoresAnchorPointForPosition() const { return ignoreAnchor_; }

  /// Local space to parent space.
  const Affine& nodeToParentTransform() const;
  Affine parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
  /// Local space to world (scene) space.
  Affine nodeToWorldTransform() const;
  Affine worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
  Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
  Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
  /// As above, but relative to the anchor point.
  Vec2 convertToNodeSpaceAR(Vec2 world) const { return convertToNodeSpace(world) - anchorPointInPoints(); }
  Vec2 convertToWorldSpaceAR(Vec2 local) const { return convertToWorldSpace(local + anchorPointInPoints()); }
  /// The content rectangle in the parent's space (axis-aligned bounds under rotation).
  Rect boundingBox() const;
  /// The content rectangle in world space.
  Rect worldBoundingBox() const;

  // --- appearance -------------------------------------------------------------------------
  bool isVisible() const { return visible_; }
  virtual void setVisible(bool v) { visible_ = v; }
  uint8_t opacity() const { return opacity_; }
  void setOpacity(uint8_t o);
  /// Opacity after multiplying the parents' displayed opacity (when cascading).
  uint8_t displayedOpacity() const { return displayedOpacity_; }
  Color3B color() const { return color_; }
  void setColor(Color3B c);
  Color3B displayedColor() const { return displayedColor_; }
  /// Whether this node's opacity and colour multiply into its children (default on).
  void setCascadeOpacityEnabled(bool on);
  void setCascadeColorEnabled(bool on);

  // --- ordering ---------------------------------------------------------------------------
  int localZOrder() const { return localZ_; }
  /// Reorders among siblings; equal values keep the order of addition.
  void setLocalZOrder(int z);
  float globalZOrder() const { return globalZ_; }
  /// Draw order across the whole scene: higher draws later; 0 keeps scene-graph order.
  void setGlobalZOrder(float z) { globalZ_ = z; }
  /// Scene-graph order of arrival among siblings (stable sort key).
  uint32_t orderOfArrival() const { return arrival_; }

  // --- life cycle -------------------------------------------------------------------------
  /// The node became part of the running scene (called parents first).
  virtual void onEnter();
  /// The fade that brought the node's scene in has ended.
  virtual void onEnterTransitionDidFinish();
  /// A fade that takes the node's scene away starts.
  virtual void onExitTransitionDidStart();
  /// The node left the running scene (children first).
  virtual void onExit();
  /// Stops actions, schedules and event listeners of this node and its subtree.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // --- actions and schedules --------------------------------------------------------------
  /// Starts `action` on this node; returns it. Actions run only while the node is running.
  Action* runAction(const RefPtr<Action>& action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t numberOfRunningActions() const;
  /// Calls update(dt) every frame while running.
  void scheduleUpdate();
  void unscheduleUpdate();
  /// Called every frame after scheduleUpdate(); dt in seconds.
  virtual void update(float dt) {}
  /// Calls `fn(dt)` every `interval` seconds (0: every frame) under `key`.
  void schedule(std::function<void(float)> fn, float interval, std::string key);
  /// Calls `fn` once after `delay` seconds under `key`.
  void scheduleOnce(std::function<void(float)> fn, float delay, std::string key);
  void unschedule(const std::string& key);
  void unscheduleAll();

  // --- drawing ----------------------------------------------------------------------------
  /// Sorts children, computes the world transform and queues draw commands for the
  /// subtree. `parent` is the parent's world transform.
  virtual void visit(Renderer& renderer, const Affine& parent);
  /// Queues this node's own draw commands; `world` is its world transform.
  virtual void draw(Renderer& renderer, const Affine& world) {}
  /// Sorts children by local z-order, then order of arrival, when it changed.
  void sortAllChildren();

  /// Called by the tree when an ancestor's opacity or colour changed.
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  virtual void updateDisplayedColor(Color3B parentColor);

 protected:
  bool cascadeOpacity_ = true;
  bool cascadeColor_ = true;

 private:
  void insertChild(Node* child, int localZ);
  void detachChild(size_t index, bool cleanup);
  void markTransformDirty() { transformDirty_ = true; }

  std::string name_;
  int tag_ = -1;
  Node* parent_ = nullptr;
  std::vector<RefPtr<Node>> children_;
  bool reorderDirty_ = false;

  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool ignoreAnchor_ = false;
  mutable Affine transform_;
  mutable bool transformDirty_ = true;

  bool visible_ = true;
  uint8_t opacity_ = 255, displayedOpacity_ = 255;
  Color3B color_, displayedColor_;

  int localZ_ = 0;
  float globalZ_ = 0;
  uint32_t arrival_ = 0;
  bool running_ = false;
};

/// Draws one frame of the tree under `root` (null: a cleared frame) with `renderer`.
void drawScene(Renderer& renderer, Node* root);

}  // namespace gd
