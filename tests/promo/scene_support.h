#pragma once
// Scene tests of the promotion panel and the exit dialog: the front scene harness (the trace,
// the network pumped with the frames) plus a real loopback promotion server (the host's) over
// a folder, and pixels read back from the drawn frame.

#include <GLES2/gl2.h>

#include "engine/net/http_client.h"
#include "engine/render/renderer.h"
#include "host/promo_server.h"
#include "promo/Promotion.h"
#include "support.h"
#include "tests/support/front_scene.h"

namespace promo_test {

/// Configurations and pictures like the shipped samples, with pictures whose four quarters
/// have four colours (red, green / blue, yellow) so a test can see which quarter is drawn.
struct Samples {
  std::string exitConfig =
      "<ids>app.zero,app.one,app.two,app&three=3</ids><img>@PROMO_HOST@/pics/exit.png</img>";
  std::string startConfig =
      "a=on|b=on|useCase=2|load=5|show=1|apps=icon.zero,icon.one,icon.two,icon.three|"
      "thumb=@PROMO_HOST@/pics/thumb.png|adApp=ad.app|ad=@PROMO_HOST@/pics/ad.png";
  std::string exitPng = quarterPng(400, 400);
  std::string thumbPng = quarterPng(300, 300);
  std::string adPng = quarterPng(600, 400);
};

// The front scene harness with a promotion server over the test's own folder; frames pump
// the network for up to 2 ms first.
class PromoSceneTest : public game_test::FrontSceneTest {
 protected:
  void SetUp() override {
    FrontSceneTest::SetUp();
    netWait_ = std::chrono::milliseconds(2);
    served_ = dir_ + "/served";
    fs::create_directories(served_);
    splashReset();
  }
  void TearDown() override {
    FrontSceneTest::TearDown();
    server_.stop();
  }

  /// Serves `root` (default: the test's own folder) and makes it the promotion host.
  void startServer(const std::string& root = "") {
    std::string error;
    ASSERT_TRUE(server_.start(root.empty() ? served_ : root, error)) << error;
    keys::set(keys::kPromoHost, server_.baseUrl());
  }
  void serve(const std::string& path, const std::string& bytes) { writeFile(served_ + path, bytes); }
  void serveSamples(const Samples& s = {}) {
    serve(Promotion::kExitConfigPath, s.exitConfig);
    serve(Promotion::kStartConfigPath, s.startConfig);
    serve("/pics/exit.png", s.exitPng);
    serve("/pics/thumb.png", s.thumbPng);
    serve("/pics/ad.png", s.adPng);
  }
  /// What the splash starts: the downloader runs until its pictures are in (or failed).
  void prefetch(int pictures = 3) {
    Promotion::instance()->callForLinks();
    pumpUntil([&] { return Promotion::instance()->finishedCount() >= pictures; });
    ASSERT_EQ(Promotion::instance()->finishedCount(), pictures);
  }

  void netAdvance(double seconds) { netFrames(int(std::lround(seconds / gd::config::kFrameInterval))); }
  /// Frames until `done` (at most 10 s of wall time).
  void netUntil(const std::function<bool()>& done) {
    auto start = std::chrono::steady_clock::now();
    while (!done() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
      gd::HttpClient::shared().pump(std::chrono::milliseconds(5));
      frames(1);
    }
  }

  /// The messages about the banner ("showAd" / "hideAd"), in order.
  std::vector<std::string> bannerMessages() const {
    std::vector<std::string> out;
    for (const std::string& n : sentNames()) {
      if (n == "showAd" || n == "hideAd") out.push_back(n);
    }
    return out;
  }

  /// The drawn frame's pixel at design point p (frame 960 x 640, one pixel a point).
  gd::Color4B framePixel(gd::Vec2 p) {
    drawNow();
    uint8_t c[4] = {};
    glBindFramebuffer(GL_FRAMEBUFFER, game_test::glContext()->defaultFramebuffer());
    gd::Director::shared().renderer()->readPixels(int(p.x), int(p.y), 1, 1, c);
    return {c[0], c[1], c[2], c[3]};
  }

  std::string served_;
  gd::host::PromoServer server_;
};

}  // namespace promo_test
