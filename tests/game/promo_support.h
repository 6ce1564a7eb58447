#pragma once
// Shared by the promotion tests: a scratch writable directory with its own settings store,
// a real loopback promotion server (the host's) over a folder the test fills, pumping the
// network, and the start-of-run keys that the splash writes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/common/SettingsKeys.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/net/http_client.h"
#include "engine/system/file_utils.h"
#include "engine/platform/settings_store.h"
#include "engine/render/image.h"
#include "host/promo_server.h"
#include "promo/Promotion.h"
#include "tests/support/loopback.h"

namespace promo_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline std::string makeTempDir(const char* stem) {
  std::string templ = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  return mkdtemp(templ.data());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// A PNG of `w` x `h` whose four quarters have four different colours (reading order: red,
/// green, blue, yellow), so a test can tell which quarter a sprite shows.
inline std::string quarterPng(int w, int h) {
  gd::Image img(w, h);
  const gd::Color4B c[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) img.setPixel(x, y, c[(y >= h / 2) * 2 + (x >= w / 2)]);
  }
  return *img.encodePng();
}

using gd::test::closedPort;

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

/// Collects trace events of the given kinds while alive.
class Trace {
 public:
  Trace() {
    gd::trace::setSink([this](const gd::trace::Event& e) {
      std::lock_guard lock(mutex_);
      events_.push_back(e);
    });
  }
  ~Trace() { gd::trace::setSink({}); }
  std::vector<gd::trace::Event> events(const std::string& ev) const {
    std::lock_guard lock(mutex_);
    std::vector<gd::trace::Event> out;
    for (const auto& e : events_) {
      if (e.ev == ev) out.push_back(e);
    }
    return out;
  }
  /// The string field `name` of each event `ev`.
  std::vector<std::string> strings(const std::string& ev, const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& e : events(ev)) {
      for (const auto& [k, v] : e.fields) {
        if (k == name && std::holds_alternative<std::string>(v)) out.push_back(std::get<std::string>(v));
      }
    }
    return out;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<gd::trace::Event> events_;
};

/// Fixture: scratch writable directory and settings, a served folder, a clean singleton.
class PromoEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    gd::setLogToStderr(getenv("GD_PROMO_LOG") != nullptr);
    dir = makeTempDir("gd-promo");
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
    std::error_code ec;
    fs::remove_all(dir, ec);
    gd::setLogToStderr(true);
  }

  /// Serves `bytes` at the URL path `path`.
  void serve(const std::string& path, const std::string& bytes) { writeFile(served + path, bytes); }
  std::string url(const std::string& path) const { return server.baseUrl() + path; }

  std::string dir, served, writable;
  gd::host::PromoServer server;
};

}  // namespace promo_test
