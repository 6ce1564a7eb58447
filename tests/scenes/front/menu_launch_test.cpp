// The launch: the policy scene's start-of-run settings, the hand-over to the splash, the
// splash's logo, jingle and time-out, the move to the main menu, and what becomes of a
// promotion configuration that comes before or after the splash's time-out.

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "app/AppDelegate.h"
#include "engine/particles/particle_system.h"
#include "scenes/front/Splash.h"
#include "tests/support/front_scene.h"
#include "tests/support/loopback.h"

namespace game_test {
namespace {

constexpr const char* kStartConfig = "a=on|b=on|useCase=3|load=7|show=4|ids=net.qubo.one|thumb=|text=|ad=";

// A loopback HTTP server that answers the start configuration only once released (the exit
// configuration gets 404 at once), so a test decides when the configuration arrives.
class HeldServer {
 public:
  HeldServer() {
    const gd::test::LoopbackSocket s = gd::test::bindLoopback(8);
    fd_ = s.fd;
    port_ = s.port;
    if (port_ != 0) acceptor_ = std::thread([this] { acceptLoop(); });
  }
  ~HeldServer() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    for (auto& t : connections_) t.join();
    close(fd_);
  }
  bool ok() const { return port_ != 0; }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void release() { released_ = true; }
  int startRequests() const { return startRequests_; }

 private:
  void acceptLoop() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      int c = accept(fd_, nullptr, nullptr);
      if (c >= 0) connections_.emplace_back([this, c] { serve(c); });
    }
  }
  void serve(int c) {
    std::string request;
    char buf[1024];
    while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
      pollfd p{c, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, size_t(n));
    }
    std::string reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    if (request.find(Promotion::kStartConfigPath) != std::string::npos) {
      ++startRequests_;
      while (!released_ && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      const std::string body = kStartConfig;
      reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
              "\r\nConnection: close\r\n\r\n" + body;
    }
    send(c, reply.data(), reply.size(), MSG_NOSIGNAL);  // the client may have gone
    close(c);
  }

  int fd_ = -1;
  uint16_t port_ = 0;
  std::thread acceptor_;
  std::vector<std::thread> connections_;  // only the acceptor thread adds to it
  std::atomic<bool> stop_{false}, released_{false};
  std::atomic<int> startRequests_{0};
};

// Launch times: the policy is on at once and moves at 0.4 s; the splash enters half-way
// through the 0.5 s fade (0.65 s) and is fully in at 0.9 s; its logo times out 5 s after it
// entered, and the main menu is fully in 1 s and one fade later.
constexpr double kSplashIn = 0.4 + 0.5;
constexpr double kSplashEntered = 0.4 + 0.25;
constexpr double kTimeOut = kSplashEntered + 5.0;
constexpr double kMenuIn = kTimeOut + 1.0 + 0.5;

class LaunchTest : public FrontSceneTest {
 protected:
  void launch() {
    app_ = std::make_unique<AppDelegate>();
    ASSERT_TRUE(app_->applicationDidFinishLaunching());
  }
  Splash* splash() const {
    gd::Scene* s = gd::Director::shared().runningScene();
    return s && !s->children().empty() ? dynamic_cast<Splash*>(s->children().front().get()) : nullptr;
  }
  std::unique_ptr<AppDelegate> app_;
};

TEST_F(LaunchTest, ThePolicyWritesTheStartOfRunSettingsInOrderBeforeTheFirstFrame) {
  // What a previous run may have left.
  keys::set(keys::kScaleY, true);
  keys::set(keys::kAdData, 100);
  keys::set(keys::kSoundState, false);
  keys::set(keys::kEffectState, false);
  keys::set(keys::kFirstStart, false);
  keys::set(keys::kTouchState, false);
  keys::set(keys::kBannerAllowed, true);
  keys::set(keys::kUseCase, 3);
  keys::set(keys::kLoad, 9);
  keys::set(keys::kShow, 4);
  keys::set(keys::kIsAdLoaded, true);
  keys::set(keys::kIsOnLoading, true);  // killed under a loading screen
  keys::set(keys::kIsAdShowing, true);  // or under a promotion window
  const size_t before = traced("set").size();

  launch();
  EXPECT_EQ(gd::Director::shared().frameCount(), 0u);
  EXPECT_EQ(runningLayer(), "Policy");

  std::vector<std::string> written;
  auto sets = traced("set");
  for (size_t i = before; i < sets.size(); ++i) written.push_back(sets[i].str("key"));
  // Constructing the layer opens the touch gate first; then the policy's list, with the two
  // flags that gate input; then launch.
  const std::vector<std::string> expected{
      "touchState",    "scaleY",  "adData", "soundState", "effectState", "firstStart",  "touchState",
      "bannerAllowed", "useCase", "load",   "show",       "isOnLoading", "isAdShowing", "isAdLoaded"};
  EXPECT_EQ(written, expected);

  EXPECT_FALSE(keys::get(keys::kScaleY));
  EXPECT_EQ(keys::get(keys::kAdData), 0);
  EXPECT_TRUE(keys::get(keys::kSoundState));
  EXPECT_TRUE(keys::get(keys::kEffectState));
  EXPECT_TRUE(keys::get(keys::kFirstStart));
  EXPECT_TRUE(keys::get(keys::kTouchState));
  EXPECT_FALSE(keys::get(keys::kBannerAllowed));
  EXPECT_EQ(keys::get(keys::kUseCase), 2);
  EXPECT_EQ(keys::get(keys::kLoad), 5);
  EXPECT_EQ(keys::get(keys::kShow), 1);
  EXPECT_FALSE(keys::get(keys::kIsAdLoaded));
  EXPECT_FALSE(keys::get(keys::kIsOnLoading));
  EXPECT_FALSE(keys::get(keys::kIsAdShowing));
}

TEST_F(LaunchTest, TheSplashComesAtPointNineAndTheMenuAfterFiveSecondsOneSecondAndTheFades) {
  keys::set(keys::kExitImagePath, "/old/exitImage.png");
  keys::set(keys::kDownloadExitImageComplete, true);
  launch();
  advanceTo(kSplashIn + 2 * kFrame);
  ASSERT_EQ(runningLayer(), "Splash");
  ASSERT_EQ(sceneChanges().size(), 2u);
  EXPECT_TRUE(nearTime(sceneChanges()[0], 0.0, 0));
  EXPECT_TRUE(nearTime(sceneChanges()[1], kSplashIn));
  // This run's promotion state starts empty.
  EXPECT_EQ(keys::get(keys::kExitImagePath), "NULL");
  EXPECT_EQ(keys::get(keys::kRulesMetaResponce), "NULL");
  EXPECT_FALSE(keys::get(keys::kDownloadExitImageComplete));

  // The logo plays once the splash is in; the podium particle and the jingle a second later.
  Splash* s = splash();
  ASSERT_NE(s, nullptr);
  auto logo = anims("splashLandQUBO", "timeLineSN");
  ASSERT_EQ(logo.size(), 1u);
  EXPECT_TRUE(nearTime(logo[0].t, kSplashIn));
  EXPECT_EQ(logo[0].flag("loop"), false);
  EXPECT_FALSE(s->podiumParticle()->isActive());
  advanceTo(kSplashIn + 1.0 + 2 * kFrame);
  auto jingle = effects("allPubSounds/qubo.mp3");
  ASSERT_EQ(jingle.size(), 1u);
  EXPECT_TRUE(nearTime(jingle[0].t, kSplashIn + 1.0));
  EXPECT_TRUE(s->podiumParticle()->isActive());

  advanceTo(kTimeOut - 2 * kFrame);
  EXPECT_FALSE(s->isNextSceneRequested());
  advanceTo(kTimeOut + 2 * kFrame);
  EXPECT_TRUE(s->isNextSceneRequested());
  EXPECT_EQ(logCount("load next scene crash"), 1u);

  advanceTo(kMenuIn + 3 * kFrame);
  EXPECT_EQ(runningLayer(), "MainMenu");
  ASSERT_EQ(sceneChanges().size(), 3u);
  EXPECT_TRUE(nearTime(sceneChanges()[2], kMenuIn, 2 * kFrame));
  EXPECT_EQ(logCount("load next scene crash"), 1u);
}

TEST_F(LaunchTest, LoadNextSceneActsOnceAndTheTimeOutThenDoesNothing) {
  launch();
  advanceTo(2.0);
  Splash* s = splash();
  ASSERT_NE(s, nullptr);
  s->loadNextScene();
  s->loadNextScene();
  advanceTo(2.0 + 1.0 + 0.5 + 3 * kFrame);
  EXPECT_EQ(runningLayer(), "MainMenu");
  advanceTo(kMenuIn + 1.0);
  EXPECT_EQ(sceneChanges().size(), 3u);
  EXPECT_EQ(logCount("load next scene crash"), 1u);
}

// A start configuration that comes before the splash's time-out is stored and tunes the ad
// loading screen; one that comes after it is dropped and the run keeps the defaults.
TEST_F(LaunchTest, APromotionConfigurationCountsOnlyWhenItArrivesBeforeTheTimeOut) {
  struct Case {
    const char* name;
    bool early;
  };
  for (const Case& c : {Case{"early", true}, Case{"late", false}}) {
    SCOPED_TRACE(c.name);
    if (!c.early) {
      // A fresh launch in the same process, as a host that starts over would do.
      app_.reset();
      gd::Director::shared().reset();
      gd::HttpClient::shared().shutdown();
    }
    HeldServer server;
    ASSERT_TRUE(server.ok());
    keys::set(keys::kPromoHost, server.baseUrl());
    if (c.early) server.release();
    // The held request still needs wall time to reach the server before the time-out
    // drops it: each frame waits a little for the transfer even in the late case.
    netWait_ = std::chrono::milliseconds(c.early ? 200 : 10);
    const double start = now();
    launch();
    netAdvanceTo(start + kTimeOut + 2 * kFrame);
    EXPECT_EQ(server.startRequests(), 1);
    if (!c.early) {
      server.release();
      netWait_ = std::chrono::milliseconds(100);
    }
    netAdvanceTo(start + kMenuIn + 3 * kFrame);
    EXPECT_EQ(runningLayer(), "MainMenu");
    if (c.early) {
      EXPECT_EQ(keys::get(keys::kRulesMetaResponce), kStartConfig);
      EXPECT_EQ(keys::get(keys::kUseCase), 3);
      EXPECT_EQ(keys::get(keys::kLoad), 7);
      EXPECT_EQ(keys::get(keys::kShow), 4);
    } else {
      EXPECT_EQ(keys::get(keys::kRulesMetaResponce), "NULL");
      EXPECT_EQ(keys::get(keys::kUseCase), 2);
      EXPECT_EQ(keys::get(keys::kLoad), 5);
      EXPECT_EQ(keys::get(keys::kShow), 1);
      // The panel saw no configuration, so it asked for none.
      EXPECT_EQ(server.startRequests(), 1);
    }
  }
}

}  // namespace
}  // namespace game_test
