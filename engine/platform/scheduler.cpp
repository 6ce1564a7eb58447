/*
 * Keeps update hooks and timers in two lists that own the entries, with an index from node to its
 * entries for quick lookup and pausing. While update() walks the lists, nothing is freed: removal
 * only marks an entry, and additions are marked fresh and skipped. sweep() then frees the marked
 * entries, tidies the index and clears the fresh marks. Functions from other threads wait in a
 * separate queue under a mutex.
 */
#include "engine/platform/scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/base/config.h"
#include "engine/scene/node.h"

namespace gd {

Scheduler& Scheduler::shared() {
  static Scheduler* s = new Scheduler;
  return *s;
}

Scheduler::Entry* Scheduler::add(std::unique_ptr<Entry> e, std::vector<std::unique_ptr<Entry>>& list) {
  Entry* p = e.get();
  // Entries added during a walk land at the end of a list that update() may still reach. Setting
  // dirty_ makes sure a sweep follows and clears the mark, or the entry would never tick.
  p->fresh = walking_;
  dirty_ = dirty_ || walking_;
  if (p->target) {
    p->weak = WeakRef<Node>(p->target);
    TargetRecord& rec = byTarget_[p->target];
    p->paused = rec.paused;
    rec.entries.push_back(p);
  }
  list.push_back(std::move(e));
  ++live_;
  return p;
}

void Scheduler::scheduleUpdate(Node* target) {
  assert(target);
  auto it = byTarget_.find(target);
  if (it != byTarget_.end()) {
    for (Entry* e : it->second.entries)
      if (e->isUpdate && !e->removed) return;
  }
  auto e = std::make_unique<Entry>();
  e->target = target;
  e->isUpdate = true;
  add(std::move(e), updates_);
}

void Scheduler::unscheduleUpdate(Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  for (Entry* e : it->second.entries)
    if (e->isUpdate && !e->removed) {
      // Return at once: outside a walk, remove() sweeps and may erase the very record this loop is
      // reading.
      remove(e);
      return;
    }
}

Scheduler::Entry* Scheduler::findTimer(const std::string& key, const Node* target) const {
  if (target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return nullptr;
    for (Entry* e : it->second.entries)
      if (!e->isUpdate && !e->removed && e->key == key) return e;
    return nullptr;
  }
  // Timers without a target are not in byTarget_, so the whole list is searched.
  for (auto& e : timers_)
    if (!e->target && !e->removed && e->key == key) return e.get();
  return nullptr;
}

void Scheduler::schedule(std::function<void(float)> fn, Node* target, float interval, unsigned repeat,
                         float delay, std::string key) {
  assert(fn);
  // Replacing marks the old timer removed rather than editing it: it may be the one running.
  if (Entry* old = findTimer(key, target)) remove(old);
  auto e = std::make_unique<Entry>();
  e->target = target;
  e->fn = std::move(fn);
  e->key = std::move(key);
  e->interval = std::max(0.0f, interval);
  e->repeat = repeat;
  e->delay = std::max(0.0f, delay);
  e->useDelay = delay > 0;
  add(std::move(e), timers_);
}

void Scheduler::unschedule(const std::string& key, Node* target) {
  if (Entry* e = findTimer(key, target)) remove(e);
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
  return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAll(Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  // remove() may sweep and erase the record: work on a copy.
  std::vector<Entry*> entries = it->second.entries;
  for (Entry* e : entries)
    if (!e->removed) remove(e);
}

void Scheduler::pauseTarget(Node* target) {
  // A target with no entries has no record, so there is nowhere to store the flag and the call
  // does nothing.
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  it->second.paused = true;
  for (Entry* e : it->second.entries) e->paused = true;
}

void Scheduler::resumeTarget(Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  it->second.paused = false;
  for (Entry* e : it->second.entries) e->paused = false;
}

void Scheduler::remove(Entry* e) {
  if (e->removed) return;
  e->removed = true;
  --live_;
  dirty_ = true;
  // During a walk the entry may be the one whose function is running, so update() sweeps it later.
  if (!walking_) sweep();
}

void Scheduler::tick(Entry* e, double dt) {
  if (e->isUpdate) {
    e->target->update(static_cast<float>(dt));
    return;
  }
  e->elapsed += dt;
  e->sinceLast += dt;
  // With an interval of 0.5, reaching 0.6 fires and carries 0.1 over. Reaching 1.7 leaves 1.2,
  // which is cut to 0.5, so the timer fires again next frame. The tolerance lets a sum of steps
  // that rounding left just short still count as due.
  const double due = e->useDelay ? e->delay : e->interval;
  if (e->elapsed < due - config::kTimeEpsilon) return;
  const float passed = static_cast<float>(e->sinceLast);
  e->sinceLast = 0;
  // Keep the remainder for a steady rhythm, but never a backlog of more than one interval.
  e->elapsed = std::clamp(e->elapsed - due, 0.0, e->interval);
  e->useDelay = false;
  // `runs` counts the calls already made: with repeat 2 the third call finds runs at 2 and is the
  // last.
  const bool last = e->repeat != kRepeatForever && e->runs >= e->repeat;
  ++e->runs;
  if (last) remove(e);  // before the call: the call may schedule the same key again
  e->fn(passed);
}

void Scheduler::update(double dt) {
  assert(!walking_ && "Scheduler::update is not reentrant");
  walking_ = true;
  for (auto* list : {&updates_, &timers_}) {
    // Goes by index and reads the size afresh because callbacks may append and move the list's
    // storage. The entry pointer itself stays valid, as entries are allocated one by one.
    for (size_t i = 0; i < list->size(); ++i) {
      Entry* e = (*list)[i].get();
      if (e->removed || e->fresh || e->paused) continue;
      // Catches a node that died without unscheduling; its raw pointer must not be followed.
      if (e->target && !e->weak.alive()) {
        remove(e);
        continue;
      }
      tick(e, dt);
    }
  }
  walking_ = false;
  if (dirty_) sweep();
}

void Scheduler::sweep() {
  dirty_ = false;
  std::vector<std::unique_ptr<Entry>> dead;
  for (auto* list : {&updates_, &timers_}) {
    for (auto& e : *list) {
      if (e->removed) {
        if (e->target) {
          auto it = byTarget_.find(e->target);
          if (it != byTarget_.end()) {
            std::erase(it->second.entries, e.get());
            // The index is keyed by address, so dropping the empty record keeps a later node at
            // the same address from inheriting its paused flag.
            if (it->second.entries.empty()) byTarget_.erase(it);
          }
        }
        dead.push_back(std::move(e));
      } else {
        e->fresh = false;
      }
    }
    std::erase_if(*list, [](const std::unique_ptr<Entry>& e) { return !e; });
  }
  // `dead` dies here, after the lists are consistent: a function's captures may release a
  // node whose destructor calls back into the scheduler.
}

void Scheduler::performInMainThread(std::function<void()> fn) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back(std::move(fn));
}

void Scheduler::runMainThreadQueue() {
  std::vector<std::function<void()>> run;
  {
    std::lock_guard lock(queueMutex_);
    // Taking the whole queue lets the functions run without the lock; one that queues another
    // would otherwise lock the same mutex twice.
    run.swap(queue_);
  }
  for (auto& fn : run)
    if (fn) fn();
}

void Scheduler::removeAll() {
  {
    std::lock_guard lock(queueMutex_);
    queue_.clear();
  }
  bool was = walking_;
  walking_ = true;  // one sweep at the end
  for (auto* list : {&updates_, &timers_})
    for (size_t i = 0; i < list->size(); ++i) remove((*list)[i].get());
  // If a walk was already under way, its own update() does the sweep.
  walking_ = was;
  if (!walking_) sweep();
}

}  // namespace gd
