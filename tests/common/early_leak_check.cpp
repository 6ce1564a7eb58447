// Runs the leak check when the tests are done, before the process exits.
//
// At exit the GL driver's worker threads wind down while LeakSanitizer stops the world to
// scan them, and its tracer can crash on a thread that is half gone. Checking once here,
// while every thread is still idle, gives the same report without that race; LeakSanitizer
// then skips its own check at exit.

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

namespace {

class EarlyLeakCheck : public ::testing::Environment {
 public:
  void TearDown() override { __lsan_do_leak_check(); }
};

[[maybe_unused]] const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new EarlyLeakCheck);

}  // namespace
#endif
