#pragma once
// Per-frame callbacks: node update() hooks and keyed timers. Ticked by the director once per
// frame, after the action manager. Paused targets (not in the running scene) do not tick.

#include <functional>
#include <string>

namespace gd {

class Node;

class Scheduler {
 public:
  static Scheduler& shared();

  /// node->update(dt) every frame.
  void scheduleUpdate(Node* target);
  void unscheduleUpdate(Node* target);
  /// fn(dt) every `interval` seconds (0: every frame), `repeat` extra times after the first
  /// (kRepeatForever: endless), first call after `delay` seconds.
  static constexpr unsigned kRepeatForever = ~0u;
  void schedule(std::function<void(float)> fn, Node* target, float interval, unsigned repeat,
                float delay, std::string key);
  void unschedule(const std::string& key, Node* target);
  void unscheduleAll(Node* target);
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  /// Runs `fn` on the main thread at the start of the next frame (any thread may call it).
  void performInMainThread(std::function<void()> fn);
  /// One frame: pending main-thread functions, update hooks, timers.
  void update(float dt);
  void removeAll();
};

}  // namespace gd
