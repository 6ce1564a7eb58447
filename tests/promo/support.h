#pragma once
// Shared by the promotion tests: a scratch writable directory with its own settings store,
// a real loopback promotion server (the host's) over a folder the test fills, pumping the
// network, and the start-of-run keys that the splash writes.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/common/SettingsKeys.h"
#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/system/file_utils.h"
#include "engine/platform/settings_store.h"
#include "engine/render/image.h"
#include "host/promo_server.h"
#include "promo/Promotion.h"
#include "tests/support/common.h"
#include "tests/support/loopback.h"

namespace promo_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using gd::test::closedPort;
using gd::test::readFile;
using gd::test::TraceCapture;
using gd::test::writeFile;

/// The colours of the four quarters of quarterPng(), in reading order: red, green, blue,
/// yellow.
inline constexpr gd::Color4B kQuarterColours[4] = {
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};

/// A PNG of `w` x `h` whose four quarters have four different colours (kQuarterColours), so
/// a test can tell which quarter a sprite shows.
inline std::string quarterPng(int w, int h) {
  gd::Image img(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) img.setPixel(x, y, kQuarterColours[(y >= h / 2) * 2 + (x >= w / 2)]);
  }
  return *img.encodePng();
}

/// Writes what the splash writes at every launch, before the downloader starts.
inline void splashReset() {
  for (auto k : {keys::kRulesMetaResponce, keys::kRulesExitMetaResponce, keys::kExitImagePath,
                 keys::kAdImagePath, keys::kNewImagePath}) {
    keys::set(k, "NULL");
  }
  keys::set(keys::kLaodingImages, true);
  keys::set(keys::kDownloadAdImageComplete, false);
  keys::set(keys::kDownloadExitImageComplete, false);
  keys::set(keys::kDownloadThumbImageComplete, false);
}

/// Runs the network until `done` or 10 s of wall time.
inline void pumpUntil(const std::function<bool()>& done) {
  auto start = std::chrono::steady_clock::now();
  while (!done() && std::chrono::steady_clock::now() - start < 10s) gd::HttpClient::shared().pump(5ms);
}

/// Runs the network until no request and no download of the promotion is left.
inline void pumpIdle() {
  pumpUntil([] { return gd::HttpClient::shared().pendingCount() == 0; });
  // Downloads started from a reply run in the same pool; give them their own turn.
  int last = -1;
  auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < 10s) {
    gd::HttpClient::shared().pump(20ms);
    int now = Promotion::instance()->finishedCount();
    if (now == last && gd::HttpClient::shared().pendingCount() == 0) break;
    last = now;
  }
}

/// Fixture: scratch writable directory and settings, a served folder, a clean singleton.
class PromoEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    gd::setLogToStderr(getenv("GD_PROMO_LOG") != nullptr);
    dir = scratch_.path();
    served = dir + "/served";
    writable = dir + "/writable/";
    fs::create_directories(served);
    gd::FileUtils::shared().setWritablePath(writable);
    ASSERT_TRUE(gd::SettingsStore::shared().openAt(dir + "/settings.sqlite"));
    Promotion::instance()->reset();
    gd::HttpClient::shared().shutdown();
    std::string error;
    ASSERT_TRUE(server.start(served, error)) << error;
    keys::set(keys::kPromoHost, server.baseUrl());
    splashReset();
  }
  void TearDown() override {
    Promotion::instance()->reset();
    gd::HttpClient::shared().shutdown();
    server.stop();
    gd::SettingsStore::shared().close();
    gd::setLogToStderr(true);
  }

  /// Serves `bytes` at the URL path `path`.
  void serve(const std::string& path, const std::string& bytes) { writeFile(served + path, bytes); }
  std::string url(const std::string& path) const { return server.baseUrl() + path; }

  gd::test::ScratchDir scratch_;
  std::string dir, served, writable;
  gd::host::PromoServer server;
};

}  // namespace promo_test
