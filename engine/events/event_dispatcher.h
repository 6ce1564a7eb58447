#pragma once
// Delivers touch, keyboard, accelerometer and custom events to listeners.
//
// Order: fixed-priority listeners below 0 (lowest first), then listeners bound to nodes of
// the running scene, the node drawn on top first (higher global z-order first, then the
// reverse of the drawing walk: later siblings and higher local z before earlier ones,
// children before their parent, negative-z children after it), then fixed priorities above
// 0. Listeners of a node that is not running hear nothing; visibility does not matter.
// Listeners on the same node hear in the order they were added.
//
// Listeners added during a dispatch first hear the next event; listeners removed during a
// dispatch hear nothing more, at once. While the director runs a scene fade, touch, key and
// accelerometer events are dropped. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/events/event.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"

namespace gd {

class Node;

class EventDispatcher {
 public:
  /// The process-wide dispatcher (never destroyed).
  static EventDispatcher& shared();

  // --- registration -------------------------------------------------------------------------
  /// Binds `listener` to `node` (scene-graph priority). A listener registers once (asserted).
  void addEventListenerWithSceneGraphPriority(const RefPtr<EventListener>& listener, Node* node);
  /// Registers `listener` with a fixed priority (not 0: negative before the scene, positive
  /// after it; lower first).
  void addEventListenerWithFixedPriority(const RefPtr<EventListener>& listener, int priority);
  /// A custom listener with fixed priority 1; returns it for later removal.
  EventListenerCustom* addCustomEventListener(const std::string& name, std::function<void(EventCustom*)> fn);
  void removeEventListener(EventListener* listener);
  /// Removes every listener bound to `node`; with `recursive` those of its subtree too.
  void removeListenersForNode(Node* node, bool recursive = false);
  void removeEventListenersForType(EventListener::Type type);
  void removeCustomEventListeners(const std::string& name);
  /// Removes every listener of every kind (removeAllListeners is the same).
  void removeAllEventListeners();
  void removeAllListeners() { removeAllEventListeners(); }
  /// Listeners of a node that is not running receive nothing (Node::onExit / onEnter).
  void pauseNode(Node* node);
  void resumeNode(Node* node);
  /// A disabled dispatcher delivers nothing (default enabled).
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  /// Accelerometer readings are delivered only while switched on (default off).
  void setAccelerometerEnabled(bool on) { accelerometer_ = on; }
  bool isAccelerometerEnabled() const { return accelerometer_; }
  /// Registered listeners (of one type).
  size_t listenerCount() const;
  size_t listenerCount(EventListener::Type type) const;
  /// Removes every listener, forgets the touches that are down, switches the accelerometer
  /// off and enables the dispatcher (the director's purge and tests).
  void reset();

  // --- host entry points ----------------------------------------------------------------------
  // The host calls these on the main thread, between frames, with positions in view pixels
  // (origin top left, as the window reports them); they are converted into design points
  // through the director's view. `id` tells fingers apart (the mouse is one id).
  void dispatchTouchBegan(int id, Vec2 viewPixels);
  void dispatchTouchMoved(int id, Vec2 viewPixels);
  void dispatchTouchEnded(int id, Vec2 viewPixels);
  void dispatchTouchCancelled(int id, Vec2 viewPixels);
  void dispatchKeyPressed(KeyCode key);
  void dispatchKeyReleased(KeyCode key);
  void dispatchAcceleration(const Acceleration& a);

  // --- code entry points ------------------------------------------------------------------------
  enum class TouchPhase { Began, Moved, Ended, Cancelled };
  /// The same as the host entry points, with the position already in design points.
  void dispatchTouch(TouchPhase phase, int id, Vec2 designPoint);
  /// Delivers a custom event to the listeners of `name` (not dropped during fades).
  void dispatchCustomEvent(const std::string& name, void* userData = nullptr);
  /// Touches that are down now.
  size_t activeTouchCount() const { return touches_.size(); }

 private:
  struct TouchRecord {
    RefPtr<Touch> touch;
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;  // in the order they claimed
  };

  EventDispatcher() = default;
  void registerListener(const RefPtr<EventListener>& l);
  void unregister(EventListener* l);
  /// The listeners of `type` that may hear an event now, in delivery order.
  std::vector<RefPtr<EventListener>> ordered(EventListener::Type type, const std::string* name = nullptr);
  bool canHear(const EventListener* l) const;
  bool inputBlocked() const;
  void touchBegan(int id, Vec2 p);
  void touchFollowUp(TouchPhase phase, int id, Vec2 p);
  void dispatchKey(KeyCode key, bool pressed);

  std::vector<RefPtr<EventListener>> listeners_;  // in order of registration
  std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;
  std::map<int, TouchRecord> touches_;
  uint64_t nextOrder_ = 0;
  bool enabled_ = true;
  bool accelerometer_ = false;
};

}  // namespace gd
