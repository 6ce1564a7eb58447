/*
 * Keeps the registered listeners and, for each incoming event, builds a fresh ordered snapshot of
 * them, then calls each one after a last check that it may still hear. listeners_ owns the
 * listeners; byNode_ holds raw pointers to the node-bound ones, so both must change together,
 * which registration and unregister() see to. A touch leaves a record from its down to its end or
 * cancel, and moves go only to the listeners that claimed it. Callbacks may add or remove
 * listeners, reset the dispatcher or dispatch again, so the loops work on copies that hold
 * references.
 */
#include "engine/events/event_dispatcher.h"

#include <algorithm>
#include <cassert>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace gd {

EventDispatcher& EventDispatcher::shared() {
  static EventDispatcher* d = new EventDispatcher;
  return *d;
}

// --- registration ---------------------------------------------------------------------------

void EventDispatcher::registerListener(const RefPtr<EventListener>& l) {
  // The growing order number breaks ties between equal fixed priorities. Node-bound listeners
  // don't use it: their order on one node is their position in the byNode_ list.
  l->registered_ = true;
  l->order_ = nextOrder_++;
  listeners_.push_back(l);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(const RefPtr<EventListener>& listener,
                                                             Node* node) {
  assert(listener && node);
  assert(!listener->registered_ && "listener registered twice");
  if (!listener || !node || listener->registered_) return;
  listener->sceneGraph_ = true;
  listener->priority_ = 0;
  listener->node_ = WeakRef<Node>(node);
  // The raw pointer is the key into byNode_. It still finds the entry in unregister() when the
  // weak reference already reads null; it is not dereferenced.
  listener->rawNode_ = node;
  // A listener added to a node that is not running starts paused and hears nothing until
  // resumeNode() clears the flag.
  listener->paused_ = !node->isRunning();
  byNode_[node].push_back(listener.get());
  registerListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(const RefPtr<EventListener>& listener, int priority) {
  assert(listener && priority != 0 && "priority 0 is the scene graph's");
  assert(!listener->registered_ && "listener registered twice");
  if (!listener || listener->registered_) return;
  listener->sceneGraph_ = false;
  // Where asserts are compiled out, a priority of 0 becomes 1, so the listener still lands after
  // the scene.
  listener->priority_ = priority == 0 ? 1 : priority;
  listener->paused_ = false;
  registerListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> fn) {
  auto l = EventListenerCustom::create(name, std::move(fn));
  addEventListenerWithFixedPriority(l, 1);
  // The returned pointer is not an owning one: listeners_ holds the reference, so use it only
  // while the listener stays registered or keep a RefPtr.
  return l.get();
}

void EventDispatcher::unregister(EventListener* l) {
  if (!l || !l->registered_) return;
  // Keep it alive until the lists are consistent: releasing its callbacks may release a
  // node, whose destructor comes back here.
  RefPtr<EventListener> keep(l);
  // Cleared first, for two reasons: a nested call for the same listener returns at the top, and a
  // dispatch already under way skips it in canHear() although its snapshot still contains it.
  l->registered_ = false;
  if (l->sceneGraph_) {
    auto it = byNode_.find(l->rawNode_);
    if (it != byNode_.end()) {
      std::erase(it->second, l);
      if (it->second.empty()) byNode_.erase(it);
    }
  }
  std::erase_if(listeners_, [l](const RefPtr<EventListener>& p) { return p.get() == l; });
}

void EventDispatcher::removeEventListener(EventListener* listener) { unregister(listener); }

void EventDispatcher::removeListenersForNode(Node* node, bool recursive) {
  if (!node) return;
  auto it = byNode_.find(node);
  if (it != byNode_.end()) {
    // A copy with references, because unregister() erases from this very vector and drops the map
    // entry once it is empty.
    std::vector<RefPtr<EventListener>> hits(it->second.begin(), it->second.end());
    for (auto& l : hits) unregister(l.get());
  }
  if (recursive) {
    // Children are copied too: releasing a listener's callbacks can release nodes and change the
    // list during the walk.
    auto kids = node->children();
    for (auto& c : kids) removeListenersForNode(c.get(), true);
  }
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
  // Collect first, then unregister, since unregister() erases from listeners_ and would invalidate
  // this loop's iterators.
  std::vector<RefPtr<EventListener>> hits;
  for (auto& l : listeners_)
    if (l->type_ == type) hits.push_back(l);
  for (auto& l : hits) unregister(l.get());
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
  std::vector<RefPtr<EventListener>> hits;
  for (auto& l : listeners_)
    if (l->type_ == EventListener::Type::Custom &&
        static_cast<EventListenerCustom*>(l.get())->eventName() == name)
      hits.push_back(l);
  for (auto& l : hits) unregister(l.get());
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<RefPtr<EventListener>> all;
  // Swapping empties the member before any listener is released, so a destructor that calls back
  // in finds empty lists. The flags are cleared so that snapshots held by a running dispatch fall
  // silent.
  all.swap(listeners_);
  byNode_.clear();
  for (auto& l : all) l->registered_ = false;
  // `all` dies here, after the lists are consistent.
}

void EventDispatcher::pauseNode(Node* node) {
  auto it = byNode_.find(node);
  if (it == byNode_.end()) return;
  for (EventListener* l : it->second) l->paused_ = true;
}

void EventDispatcher::resumeNode(Node* node) {
  auto it = byNode_.find(node);
  if (it == byNode_.end()) return;
  for (EventListener* l : it->second) l->paused_ = false;
}

size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

size_t EventDispatcher::listenerCount(EventListener::Type type) const {
  return static_cast<size_t>(
      std::count_if(listeners_.begin(), listeners_.end(),
                    [type](const RefPtr<EventListener>& l) { return l->type_ == type; }));
}

void EventDispatcher::reset() {
  removeAllEventListeners();
  touches_.clear();
  accelerometer_ = false;
  enabled_ = true;
}

// --- order ----------------------------------------------------------------------------------

namespace {

struct Drawn {
  float globalZ;
  size_t index;
  Node* node;
};

// The drawing walk of Node::visit (invisible subtrees included): negative local z first,
// then the node, then the rest.
void walkDrawOrder(Node* n, const std::unordered_map<const Node*, std::vector<EventListener*>>& byNode,
                   std::vector<Drawn>& out, size_t& counter) {
  // Sorting first puts the negative local z children at the front, which lets the two loops split
  // the list at a single index.
  n->sortAllChildren();
  const auto& kids = n->children();
  size_t i = 0;
  for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i)
    walkDrawOrder(kids[i].get(), byNode, out, counter);
  // The counter advances for every node, but only nodes with listeners are recorded. With children
  // A (z -1) and B (z 0) under P, the walk numbers A 0, P 1, B 2; at equal global z the order of
  // hearing is B, P, A.
  if (byNode.count(n)) out.push_back({n->globalZOrder(), counter, n});
  ++counter;
  for (; i < kids.size(); ++i) walkDrawOrder(kids[i].get(), byNode, out, counter);
}

}  // namespace

// Fixed priorities -1, 5, 2 and -3 come out as -3, -1, then the scene's listeners, then 2, 5.
// Node-bound listeners outside the running scene are left out, as the walk does not reach them.
// The result holds references, so a listener removed by a callback stays valid until the dispatch
// ends.
std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Type type,
                                                            const std::string* name) {
  std::vector<RefPtr<EventListener>> before, after, out;
  bool anyGraph = false;
  for (auto& l : listeners_) {
    if (l->type_ != type) continue;
    // A name is passed only together with the Custom type, which is what makes this cast valid.
    if (name && static_cast<EventListenerCustom*>(l.get())->eventName() != *name) continue;
    if (l->sceneGraph_) {
      anyGraph = true;
    } else {
      (l->priority_ < 0 ? before : after).push_back(l);
    }
  }
  auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
    return a->priority_ != b->priority_ ? a->priority_ < b->priority_ : a->order_ < b->order_;
  };
  std::sort(before.begin(), before.end(), byPriority);
  std::sort(after.begin(), after.end(), byPriority);
  out = std::move(before);

  Scene* root = Director::shared().runningScene();
  // The tree walk is skipped when no node-bound listener matches, so such events cost only the
  // scan and the sorts.
  if (anyGraph && root) {
    std::vector<Drawn> drawn;
    size_t counter = 0;
    walkDrawOrder(root, byNode_, drawn, counter);
    // Top first: higher global z, then later in the walk.
    std::sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) {
      return a.globalZ != b.globalZ ? a.globalZ > b.globalZ : a.index > b.index;
    });
    for (const Drawn& d : drawn) {
      // The lookup inserts nothing: the walk recorded only nodes that have an entry.
      for (EventListener* l : byNode_[d.node]) {
        if (l->type_ != type) continue;
        if (name && static_cast<EventListenerCustom*>(l)->eventName() != *name) continue;
        out.emplace_back(l);
      }
    }
  }
  out.insert(out.end(), after.begin(), after.end());
  return out;
}

// Asked right before each callback rather than once per event, because an earlier callback may
// have removed, disabled or paused this listener or taken its node out of the scene.
bool EventDispatcher::canHear(const EventListener* l) const {
  if (!l->registered_ || !l->enabled_ || l->paused_) return false;
  if (!l->sceneGraph_) return true;
  Node* n = l->node_.get();
  return n && n->isRunning();
}

bool EventDispatcher::inputBlocked() const { return !enabled_ || Director::shared().isInTransition(); }

// --- touches --------------------------------------------------------------------------------

void EventDispatcher::dispatchTouchBegan(int id, Vec2 px) {
  dispatchTouch(TouchPhase::Began, id, Director::shared().view().viewToDesign(px));
}
void EventDispatcher::dispatchTouchMoved(int id, Vec2 px) {
  dispatchTouch(TouchPhase::Moved, id, Director::shared().view().viewToDesign(px));
}
void EventDispatcher::dispatchTouchEnded(int id, Vec2 px) {
  dispatchTouch(TouchPhase::Ended, id, Director::shared().view().viewToDesign(px));
}
void EventDispatcher::dispatchTouchCancelled(int id, Vec2 px) {
  dispatchTouch(TouchPhase::Cancelled, id, Director::shared().view().viewToDesign(px));
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 p) {
  Director::Busy busy;
  if (phase == TouchPhase::Began) {
    if (touches_.count(id)) {
      logWarn("events", "touch " + std::to_string(id) + " went down twice; the first one is cancelled");
      // The cancel carries the position of the new down and erases the old record, so touchBegan()
      // starts with a new Touch.
      touchFollowUp(TouchPhase::Cancelled, id, p);
    }
    // A down that arrives while input is blocked leaves no record, so its later moves and end are
    // ignored even if the block has lifted by then.
    if (!inputBlocked()) touchBegan(id, p);
  } else {
    touchFollowUp(phase, id, p);
  }
}

void EventDispatcher::touchBegan(int id, Vec2 p) {
  TouchRecord& rec = touches_[id];
  rec.touch = make<Touch>(id, p);
  // This reference keeps the Touch alive if a callback erases the record; `rec` must not be used
  // after the first callback.
  RefPtr<Touch> touch = rec.touch;
  std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
  Event ev(Event::Type::Touch);
  for (auto& l : ordered(EventListener::Type::TouchOneByOne)) {
    auto* t = static_cast<EventListenerTouchOneByOne*>(l.get());
    if (!canHear(t) || !t->onTouchBegan) continue;
    ev.setCurrentTarget(t->node());
    bool claimed = t->onTouchBegan(touch.get(), &ev);
    // A listener that removes itself while claiming is neither recorded nor able to swallow, so
    // the touch goes on to the next one.
    if (claimed && t->registered_) {
      claimers.emplace_back(t);
      if (t->isSwallowTouches()) break;
    }
  }
  // The callbacks may have reset the dispatcher: look the record up again.
  auto it = touches_.find(id);
  // Comparing the Touch, not just the id, keeps these claimers out of a newer record that a
  // callback may have started under the same id.
  if (it != touches_.end() && it->second.touch == touch) it->second.claimers = std::move(claimers);
}

void EventDispatcher::touchFollowUp(TouchPhase phase, int id, Vec2 p) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  RefPtr<Touch> touch = it->second.touch;
  auto claimers = it->second.claimers;
  // An end or cancel forgets the touch before any callback runs, so a callback may start the same
  // id again. This also happens while input is blocked, when the claimers are told nothing.
  if (phase != TouchPhase::Moved) touches_.erase(it);
  // Moved before the blocked check, so getDelta() after a block covers just the last step, not the
  // whole distance travelled meanwhile.
  touch->moveTo(p);
  if (inputBlocked()) return;
  Event ev(Event::Type::Touch);
  for (auto& c : claimers) {
    // A claimer that cannot hear now is passed over but keeps its claim, and may hear later moves
    // of the same touch.
    if (!canHear(c.get())) continue;
    ev.setCurrentTarget(c->node());
    const auto& fn = phase == TouchPhase::Moved   ? c->onTouchMoved
                     : phase == TouchPhase::Ended ? c->onTouchEnded
                                                  : c->onTouchCancelled;
    if (fn) fn(touch.get(), &ev);
  }
}

// --- keys, accelerometer, custom ------------------------------------------------------------

void EventDispatcher::dispatchKeyPressed(KeyCode key) { dispatchKey(key, true); }
void EventDispatcher::dispatchKeyReleased(KeyCode key) { dispatchKey(key, false); }

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
  Director::Busy busy;
  if (inputBlocked()) return;
  Event ev(Event::Type::Keyboard);
  for (auto& l : ordered(EventListener::Type::Keyboard)) {
    auto* k = static_cast<EventListenerKeyboard*>(l.get());
    if (!canHear(k)) continue;
    ev.setCurrentTarget(k->node());
    const auto& fn = pressed ? k->onKeyPressed : k->onKeyReleased;
    if (fn) fn(key, &ev);
    // The stop is checked after each callback, so the listener that calls stopPropagation() is the
    // last to hear the key.
    if (ev.isStopped()) break;
  }
}

void EventDispatcher::dispatchAcceleration(const Acceleration& a) {
  Director::Busy busy;
  if (!accelerometer_ || inputBlocked()) return;
  Event ev(Event::Type::Acceleration);
  for (auto& l : ordered(EventListener::Type::Acceleration)) {
    auto* al = static_cast<EventListenerAcceleration*>(l.get());
    if (!canHear(al)) continue;
    ev.setCurrentTarget(al->node());
    if (al->onAcceleration) al->onAcceleration(a, &ev);
    if (ev.isStopped()) break;
  }
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
  Director::Busy busy;
  // Only the enabled flag counts here, not inputBlocked(), so code can still signal during a scene
  // fade.
  if (!enabled_) return;
  EventCustom ev(name, userData);
  for (auto& l : ordered(EventListener::Type::Custom, &name)) {
    auto* cl = static_cast<EventListenerCustom*>(l.get());
    if (!canHear(cl)) continue;
    ev.setCurrentTarget(cl->node());
    if (cl->onEvent) cl->onEvent(&ev);
    if (ev.isStopped()) break;
  }
}

}  // namespace gd
