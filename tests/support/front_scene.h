#pragma once
// Shared by the front scene tests: the scene harness plus a trace recorder stamped with game
// time, a frame loop that also pumps the network (as the host does), and lookups into the
// trace.

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/config.h"
#include "engine/base/trace.h"
#include "engine/net/http_client.h"
#include "promo/Promotion.h"
#include "tests/support/harness.h"

namespace game_test {

struct TraceEntry {
  double t = 0;
  gd::trace::Event event;

  /// The string field `name` ("" when absent).
  std::string str(const std::string& name) const {
    for (const auto& [k, v] : event.fields) {
      if (k == name && std::holds_alternative<std::string>(v)) return std::get<std::string>(v);
    }
    return "";
  }
  std::optional<bool> flag(const std::string& name) const {
    for (const auto& [k, v] : event.fields) {
      if (k == name && std::holds_alternative<bool>(v)) return std::get<bool>(v);
    }
    return std::nullopt;
  }
};

class FrontSceneTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Promotion::instance()->reset();
    gd::HttpClient::shared().shutdown();
    gd::trace::setSink([this](const gd::trace::Event& e) {
      std::lock_guard lock(traceMutex_);
      trace_.push_back({gd::Director::shared().gameTime(), e});
    });
  }
  void TearDown() override {
    gd::trace::setSink({});
    gd::HttpClient::shared().shutdown();
    Promotion::instance()->reset();
    SceneTest::TearDown();
  }

  /// `n` frames, each after a network pump that waits up to `netWait_` for transfers.
  void netFrames(int n) {
    for (int i = 0; i < n; ++i) {
      gd::HttpClient::shared().pump(netWait_);
      frames(1);
    }
  }
  void netAdvanceTo(double t) { netFrames(int(std::lround((t - now()) / gd::config::kFrameInterval))); }

  std::vector<TraceEntry> traced(const std::string& ev) const {
    std::lock_guard lock(traceMutex_);
    std::vector<TraceEntry> out;
    for (const auto& e : trace_) {
      if (e.event.ev == ev) out.push_back(e);
    }
    return out;
  }
  /// "anim" events of one node and animation name.
  std::vector<TraceEntry> anims(const std::string& node, const std::string& name) const {
    std::vector<TraceEntry> out;
    for (const auto& e : traced("anim")) {
      if (e.str("node") == node && e.str("name") == name) out.push_back(e);
    }
    return out;
  }
  /// "effect" events of one file.
  std::vector<TraceEntry> effects(const std::string& file) const {
    std::vector<TraceEntry> out;
    for (const auto& e : traced("effect")) {
      if (e.str("file") == file) out.push_back(e);
    }
    return out;
  }
  std::vector<std::string> urls() const {
    std::vector<std::string> out;
    for (const auto& e : traced("url")) out.push_back(e.str("url"));
    return out;
  }
  /// The running scene's layer class ("" when there is none).
  static std::string runningLayer() {
    gd::Scene* s = gd::Director::shared().runningScene();
    if (!s || s->children().empty()) return "";
    return s->children().front()->typeName();
  }

  std::chrono::milliseconds netWait_{0};

 private:
  mutable std::mutex traceMutex_;
  std::vector<TraceEntry> trace_;
};

/// One frame in seconds, the tolerance of the timing checks below (an action due at t runs
/// in the frame that reaches t).
inline constexpr double kFrame = gd::config::kFrameInterval;

inline ::testing::AssertionResult nearTime(double got, double want, double slack = 1.5 * kFrame) {
  if (std::fabs(got - want) <= slack) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at " << got << " s, expected about " << want << " s";
}

}  // namespace game_test
