#pragma once
// Per-frame callbacks: node update() hooks and keyed timers. The director ticks it once per
// frame, after the action manager. Paused targets (nodes not in the running scene) do not
// tick. Timers added during a tick take their first tick on the next frame; removals during
// a tick take effect at once (a removed timer is not called again) and are swept afterwards.
// Everything but performInMainThread is main-thread only.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"

namespace gd {

class Node;

class Scheduler {
 public:
  /// The process-wide scheduler (never destroyed).
  static Scheduler& shared();

  /// node->update(dt) every frame, in the order the nodes were scheduled. Scheduling twice
  /// keeps the first place.
  void scheduleUpdate(Node* target);
  void unscheduleUpdate(Node* target);
  /// fn(dt) every `interval` seconds (0: every frame), `repeat` extra times after the first
  /// (kRepeatForever: endless), first call after `delay` seconds (0: after one interval).
  /// dt is the time since the previous call (or since scheduling). `target` may be null for
  /// engine timers that belong to no node. The same key on the same target replaces the
  /// earlier timer. A timer fires at most once a frame.
  static constexpr unsigned kRepeatForever = ~0u;
  void schedule(std::function<void(float)> fn, Node* target, float interval, unsigned repeat, float delay,
                std::string key);
  void unschedule(const std::string& key, Node* target);
  [[nodiscard]] bool isScheduled(const std::string& key, const Node* target) const;
  /// Removes the update hook and every timer of `target`.
  void unscheduleAll(Node* target);
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  /// Queues `fn` to run on the main thread at the start of the next frame. Any thread may
  /// call it; functions run in the order they were queued.
  void performInMainThread(std::function<void()> fn);
  /// Runs the functions queued so far (the director calls it first thing in a frame).
  /// Functions they queue wait for the next frame.
  void runMainThreadQueue();

  /// One frame of update hooks, then timers; dt in seconds.
  void update(double dt);
  /// Drops every hook, timer and queued function.
  void removeAll();
  /// Live update hooks plus timers.
  size_t count() const { return live_; }

 private:
  struct Entry {
    Node* target = nullptr;
    WeakRef<Node> weak;
    bool isUpdate = false;
    std::function<void(float)> fn;
    std::string key;
    double interval = 0, delay = 0, elapsed = 0, sinceLast = 0;
    unsigned repeat = 0, runs = 0;
    bool useDelay = false;
    bool paused = false, removed = false, fresh = false;
  };

  Entry* findTimer(const std::string& key, const Node* target) const;
  void remove(Entry* e);
  void tick(Entry* e, double dt);
  void sweep();

  std::vector<std::unique_ptr<Entry>> updates_, timers_;
  struct TargetRecord {
    std::vector<Entry*> entries;
    bool paused = false;
  };
  Entry* add(std::unique_ptr<Entry> e, std::vector<std::unique_ptr<Entry>>& list);

  std::unordered_map<const Node*, TargetRecord> byTarget_;
  bool walking_ = false;
  bool dirty_ = false;
  size_t live_ = 0;

  std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace gd
