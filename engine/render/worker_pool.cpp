/*
 * Runs tasks on a fixed set of threads. submit() and submitAll() wrap a task in a packaged_task,
 * queue it under mutex_ and return its future. run(), the loop of each thread, takes jobs from the
 * front and runs them outside the lock, so a long job holds up neither submitters nor other
 * workers.
 */
#include "engine/render/worker_pool.h"

#include <algorithm>

namespace gd {

WorkerPool& WorkerPool::shared() {
  // hardware_concurrency() may return 0: -1 then clamps to 1. With 16 cores, 15 clamps to 4.
  static WorkerPool pool(std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, kMaxSharedThreads));
  return pool;
}

WorkerPool::WorkerPool(int threads) {
  for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

std::future<void> WorkerPool::submit(std::function<void()> task) {
  std::packaged_task<void()> job(std::move(task));
  std::future<void> done = job.get_future();
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
  return done;
}

std::vector<std::future<void>> WorkerPool::submitAll(std::vector<std::function<void()>> tasks) {
  std::vector<std::future<void>> done;
  if (tasks.empty()) return done;
  done.reserve(tasks.size());
  {
    std::lock_guard lock(mutex_);
    for (std::function<void()>& task : tasks) {
      std::packaged_task<void()> job(std::move(task));
      done.push_back(job.get_future());
      queue_.push_back(std::move(job));
    }
  }
  if (tasks.size() == 1) {
    wake_.notify_one();
  } else {
    wake_.notify_all();
  }
  return done;
}

void WorkerPool::run() {
  for (;;) {
    std::packaged_task<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Stopping alone does not end the loop: jobs still queued run first, so the destructor's
      // join waits for them.
      if (queue_.empty()) return;  // stopping, nothing left
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job();
  }
}

}  // namespace gd
