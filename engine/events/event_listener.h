#pragma once
// Event listeners. A listener is registered with the dispatcher either bound to a node
// (scene-graph priority: the node drawn on top hears first; it hears nothing while the node
// is not running) or with a fixed priority (negative: before every node, positive: after).
// Callbacks run on the main thread. Set the callbacks before registering.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/ref.h"
#include "engine/events/event.h"
#include "engine/events/touch.h"

namespace gd {

class Node;

class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, Keyboard, Acceleration, Custom };

  Type type() const { return type_; }
  /// A disabled listener hears nothing (default enabled).
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  /// The node it is bound to (null for fixed priority, or once the node is gone).
  Node* node() const { return node_.get(); }
  int fixedPriority() const { return priority_; }
  bool isRegistered() const { return registered_; }

 protected:
  explicit EventListener(Type t) : type_(t) {}

 private:
  friend class EventDispatcher;
  Type type_;
  bool enabled_ = true;
  bool registered_ = false;
  bool paused_ = false;
  bool sceneGraph_ = false;
  int priority_ = 0;
  uint64_t order_ = 0;  // order of registration
  WeakRef<Node> node_;
  Node* rawNode_ = nullptr;
};

/// Touches one at a time. onTouchBegan decides: true claims the touch, and then only this
/// listener (and other claimers above it that do not swallow) hear its moves, end or cancel.
/// A swallowing listener that claims hides the touch from every listener below it.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static RefPtr<EventListenerTouchOneByOne> create() { return make<EventListenerTouchOneByOne>(); }
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

  /// Default false: a claimed touch still goes on to the listeners below.
  void setSwallowTouches(bool on) { swallow_ = on; }
  bool isSwallowTouches() const { return swallow_; }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

 private:
  bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
 public:
  static RefPtr<EventListenerKeyboard> create() { return make<EventListenerKeyboard>(); }
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;
};

/// Hears readings only while the dispatcher's accelerometer is switched on.
class EventListenerAcceleration : public EventListener {
 public:
  static RefPtr<EventListenerAcceleration> create(std::function<void(const Acceleration&, Event*)> fn) {
    auto l = make<EventListenerAcceleration>();
    l->onAcceleration = std::move(fn);
    return l;
  }
  EventListenerAcceleration() : EventListener(Type::Acceleration) {}

  std::function<void(const Acceleration&, Event*)> onAcceleration;
};

/// Hears the custom events of one name.
class EventListenerCustom : public EventListener {
 public:
  static RefPtr<EventListenerCustom> create(std::string name, std::function<void(EventCustom*)> fn) {
    auto l = make<EventListenerCustom>(std::move(name));
    l->onEvent = std::move(fn);
    return l;
  }
  explicit EventListenerCustom(std::string name) : EventListener(Type::Custom), name_(std::move(name)) {}
  const std::string& eventName() const { return name_; }

  std::function<void(EventCustom*)> onEvent;

 private:
  std::string name_;
};

}  // namespace gd
