/*
 * Keeps one Element per target, owned by elements_ in stepping order and found by node address
 * through index_, and steps its slots from update(). Adding, stopping and stepping all run inside
 * a Busy scope. Stopping goes through stopSlot(), which blanks a slot but leaves it in place, so
 * indices held by a loop further up the stack stay valid. compact() later erases the blanks and
 * the records without a target, once no scope is open.
 */
#include "engine/actions/action_manager.h"

#include <algorithm>
#include <cassert>

#include "engine/actions/action.h"
#include "engine/scene/node.h"

namespace gd {

ActionManager& ActionManager::shared() {
  static ActionManager* m = new ActionManager;
  return *m;
}

ActionManager::Busy::~Busy() {
  // A stop made by a callback inside update() takes busy_ from 2 to 1 and leaves the lists alone;
  // the end of update() takes it to 0 and compacts.
  if (--m_.busy_ == 0 && m_.dirty_) m_.compact();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(const RefPtr<Action>& action, Node* target, bool paused) {
  assert(action && target);
  assert(!action->scheduled_ && "an action runs on one node at a time; clone() it");
  Busy busy(*this);
  Element* e = find(target);
  if (!e) {
    elements_.push_back(std::make_unique<Element>());
    e = elements_.back().get();
    e->target = target;
    e->weak = WeakRef<Node>(target);
    e->paused = paused;
    index_[target] = e;
  }
  action->scheduled_ = true;
  e->slots.push_back({action, walking_});
  // A fresh slot needs compact() to clear its flag, or update() would skip it on later frames too.
  dirty_ = dirty_ || walking_;
  ++live_;
  // Comes last, when slot, index and count are complete, because starting an action may call back
  // into the manager.
  action->startWithTarget(target);
}

void ActionManager::stopSlot(Element* e, size_t j) {
  // The local reference keeps the action alive through stop(). The slot is blanked first, so a
  // nested call finds it empty and live_ drops once per action.
  RefPtr<Action> a = std::move(e->slots[j].action);
  e->slots[j].action = nullptr;
  if (!a) return;
  dirty_ = true;
  a->scheduled_ = false;
  --live_;
  a->stop();
}

void ActionManager::removeElement(Element* e) {
  // Unindexed before any stop() runs: an action added to the same node from there gets a new
  // Element. The address serves only as a key, so the node may already be dead.
  if (e->target) index_.erase(e->target);
  e->target = nullptr;
  dirty_ = true;
  for (size_t j = 0; j < e->slots.size(); ++j) stopSlot(e, j);
}

void ActionManager::removeAction(Action* action) {
  if (!action || !action->scheduled_) return;
  Busy busy(*this);
  for (auto& e : elements_) {
    for (size_t j = 0; j < e->slots.size(); ++j) {
      if (e->slots[j].action.get() == action) {
        stopSlot(e.get(), j);
        // Leaves at once, since stop() may have grown elements_ and invalidated the loop's
        // iterator.
        return;
      }
    }
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Busy busy(*this);
  if (Element* e = find(target)) removeElement(e);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Busy busy(*this);
  Element* e = find(target);
  if (!e) return;
  for (size_t j = 0; j < e->slots.size(); ++j) {
    if (e->slots[j].action && e->slots[j].action->tag() == tag) {
      stopSlot(e, j);
      return;
    }
  }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  Busy busy(*this);
  Element* e = find(target);
  if (!e) return;
  for (size_t j = 0; j < e->slots.size(); ++j)
    if (e->slots[j].action && e->slots[j].action->tag() == tag) stopSlot(e, j);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  if (Element* e = find(target)) {
    for (auto& s : e->slots)
      if (s.action && s.action->tag() == tag) return s.action.get();
  }
  return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  Element* e = find(target);
  if (!e) return 0;
  return static_cast<size_t>(
      std::count_if(e->slots.begin(), e->slots.end(), [](const Slot& s) { return s.action != nullptr; }));
}

// The pointers are a snapshot and hold no references.
std::vector<Action*> ActionManager::runningActionsInTarget(const Node* target) const {
  std::vector<Action*> out;
  if (Element* e = find(target)) {
    for (const Slot& s : e->slots)
      if (s.action) out.push_back(s.action.get());
  }
  return out;
}

void ActionManager::pauseTarget(Node* target) {
  // Without an Element nothing is remembered; a later addAction() takes its own paused argument.
  if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  Element* e = find(target);
  return e && e->paused;
}

void ActionManager::update(double dt) {
  assert(!walking_ && "ActionManager::update is not reentrant");
  Busy busy(*this);
  walking_ = true;
  // Indices, not iterators: the lists may grow while we walk.
  for (size_t i = 0; i < elements_.size(); ++i) {
    Element* e = elements_[i].get();
    for (size_t j = 0; j < e->slots.size(); ++j) {
      // Tested before every slot, as the previous step may have paused or removed this target.
      if (!e->target || e->paused) break;
      if (!e->weak.alive()) {  // the node died without telling us
        removeElement(e);
        break;
      }
      if (!e->slots[j].action || e->slots[j].fresh) continue;
      RefPtr<Action> a = e->slots[j].action;  // alive through its own callbacks
      a->step(dt);
      // The slot may have been blanked (stopped from a callback) or the vector grown.
      if (a->isDone() && e->slots[j].action == a) stopSlot(e, j);
    }
  }
  walking_ = false;
}

void ActionManager::compact() {
  dirty_ = false;
  for (auto& e : elements_) {
    std::erase_if(e->slots, [](const Slot& s) { return !s.action; });
    for (auto& s : e->slots) s.fresh = false;
    // Reached when single stops emptied the record; removeElement() has already unindexed its own.
    if (e->slots.empty() && e->target) {
      index_.erase(e->target);
      e->target = nullptr;
    }
  }
  std::erase_if(elements_, [](const std::unique_ptr<Element>& e) { return !e->target; });
}

void ActionManager::removeAll() {
  Busy busy(*this);
  // The size is read again each round, so records added by a stop() are emptied too.
  for (size_t i = 0; i < elements_.size(); ++i) removeElement(elements_[i].get());
}

size_t ActionManager::totalActions() const { return live_; }

}  // namespace gd
