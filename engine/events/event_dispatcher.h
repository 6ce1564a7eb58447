#pragma once
// Delivers touch, keyboard, accelerometer and custom events to listeners.
// (Skeleton: the node-facing part. The full dispatcher is built out in this header.)

namespace gd {

class Node;

class EventDispatcher {
 public:
  static EventDispatcher& shared();

  /// Removes every listener bound to `node` (not its children).
  void removeListenersForNode(Node* node);
  /// Listeners of a node that is not running receive nothing.
  void pauseNode(Node* node);
  void resumeNode(Node* node);
};

}  // namespace gd
