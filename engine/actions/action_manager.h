#pragma once
// Runs every action of every node. The director ticks it once per frame. Actions of a node
// that is not running (not in the running scene) are paused. Actions may add or remove
// actions and nodes from inside their callbacks, including stopping themselves.

#include <cstddef>

#include "engine/base/ref.h"

namespace gd {

class Action;
class Node;

class ActionManager {
 public:
  static ActionManager& shared();

  void addAction(const RefPtr<Action>& action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  void removeActionByTag(int tag, Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  size_t numberOfRunningActionsInTarget(const Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  /// Steps every unpaused action by `dt` seconds.
  void update(float dt);
  /// Drops every action (used when the engine ends).
  void removeAll();
  /// Number of live actions across all targets.
  size_t totalActions() const;
};

}  // namespace gd
