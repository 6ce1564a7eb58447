#pragma once
// WorkerPool: a few threads for work that may leave the main thread (decoding pictures,
// encoding captures). Tasks touch no GL and no game state; their results are picked up on
// the main thread. One pool for the process, started on first use, joined at exit.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace gd {

class WorkerPool {
 public:
  /// Threads of the shared pool at most (one fewer than the machine's cores, at least one):
  /// a scene's pictures decode about this many times faster.
  static constexpr int kMaxSharedThreads = 4;
  /// The shared pool.
  static WorkerPool& shared();

  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  /// Runs `task` on a worker thread; the future is ready when it has run (an exception it
  /// throws comes out of the future's get()).
  std::future<void> submit(std::function<void()> task);
  /// Runs every task of `tasks` as submit() does, queued at once and the workers woken once
  /// (cheaper than one submit each for a scene's worth of pictures); the futures in order.
  std::vector<std::future<void>> submitAll(std::vector<std::function<void()>> tasks);
  int threadCount() const { return int(threads_.size()); }

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace gd
