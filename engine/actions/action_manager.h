#pragma once
// Runs every action of every node. The director ticks it once per frame. Actions of a node
// that is not running (not in the running scene) are paused.
//
// Callbacks inside actions may add or remove actions and nodes, including stopping the
// action that runs them: removals during the walk only blank their slot, and actions added
// during the walk take their first step on the next frame. Targets are stepped in the order
// they first got an action, a target's actions in the order they were added, so a run is
// repeatable. Main thread only.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"

namespace gd {

class Action;
class Node;

class ActionManager {
 public:
  /// The process-wide manager (never destroyed, so nodes may die after main returns).
  static ActionManager& shared();

  /// Starts `action` on `target` (startWithTarget is called here). `paused` applies only when
  /// the target has no actions yet; afterwards the target's pause state stands. An action
  /// runs on one target at a time (asserted).
  void addAction(const RefPtr<Action>& action, Node* target, bool paused);
  /// Stops one action (its stop() is called); nothing when it is not running.
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  /// Stops the first action of `target` with `tag`.
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  /// The first running action of `target` with `tag`, or null.
  Action* getActionByTag(int tag, const Node* target) const;
  size_t numberOfRunningActionsInTarget(const Node* target) const;
  /// The running actions of `target`, in the order they were added.
  std::vector<Action*> runningActionsInTarget(const Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;
  /// Steps every unpaused action by `dt` seconds; finished actions are stopped and dropped.
  void update(double dt);
  /// Drops every action (the director's purge and tests).
  void removeAll();
  /// Number of live actions across all targets.
  size_t totalActions() const;

 private:
  struct Slot {
    RefPtr<Action> action;  // null once removed during a walk
    bool fresh = false;     // added during the current walk: first step next frame
  };
  struct Element {
    Node* target = nullptr;  // null once the target's actions were all removed
    WeakRef<Node> weak;
    std::vector<Slot> slots;
    bool paused = false;
  };

  // Held by every mutating call: the lists are compacted only when the outermost call
  // returns, since stopping or releasing an action can reach back in here (a callback that
  // held the last reference to a node, for one).
  struct Busy {
    explicit Busy(ActionManager& m) : m_(m) { ++m_.busy_; }
    ~Busy();
    ActionManager& m_;
  };

  Element* find(const Node* target) const;
  void stopSlot(Element* e, size_t j);
  void removeElement(Element* e);
  void compact();

  std::vector<std::unique_ptr<Element>> elements_;  // in order of first action
  std::unordered_map<const Node*, Element*> index_;
  int busy_ = 0;
  bool walking_ = false;
  bool dirty_ = false;  // slots were blanked or added since the last compaction
  size_t live_ = 0;
};

}  // namespace gd
