// The worker pool: tasks submitted one by one or together each run once on a worker, their
// futures become ready when they have run, and an exception comes out of its own future.

#include "engine/render/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace gd {
namespace {

TEST(WorkerPool, TasksSubmittedTogetherRunOnceEachOffTheCallersThread) {
  WorkerPool pool(3);
  std::vector<std::atomic<int>> runs(50);
  std::atomic<int> onCaller{0};
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<std::function<void()>> tasks;
  for (size_t i = 0; i < runs.size(); ++i)
    tasks.push_back([&, i] {
      ++runs[i];
      if (std::this_thread::get_id() == caller) ++onCaller;
      if (i == 7) throw std::runtime_error("task 7");
    });
  std::vector<std::future<void>> done = pool.submitAll(std::move(tasks));
  ASSERT_EQ(done.size(), runs.size());
  for (size_t i = 0; i < done.size(); ++i) {
    if (i == 7) {
      EXPECT_THROW(done[i].get(), std::runtime_error) << "the failure comes out of its own future";
    } else {
      EXPECT_NO_THROW(done[i].get()) << i;
    }
  }
  for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << i;
  EXPECT_EQ(onCaller.load(), 0);

  EXPECT_TRUE(pool.submitAll({}).empty());
  std::atomic<bool> single{false};
  pool.submit([&] { single = true; }).get();
  EXPECT_TRUE(single.load());
}

}  // namespace
}  // namespace gd
