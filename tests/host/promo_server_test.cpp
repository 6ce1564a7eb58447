/*
 * Starts a real PromoServer on a scratch folder and asks it for files through the engine's own
 * HTTP client and downloader. SetUp lays out the served tree, plus a text file just outside it,
 * before the server starts; the tests then check the address substitution, binary copies and
 * refused paths. Replies arrive only while HttpClient is pumped, so every request is followed by a
 * pump loop. The last test calls the static path resolver directly.
 */
#include "host/promo_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/base/log.h"
#include "engine/net/downloader.h"
#include "engine/net/http_client.h"
#include "tests/support/common.h"

namespace gd::host {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class PromoServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    root = top / "promotion";
    fs::create_directories(root / "qubo_extra" / "universal");
    fs::create_directories(root / "pictures");
    std::ofstream(root / "qubo_extra/universal/back_exit.xml")
        << "<ids>a,b,c,d</ids><img>@PROMO_HOST@/pictures/exit.png</img>";
    // The length 16 keeps the two zero bytes; built from the bare literal, the string would end at
    // the first zero, after 8 bytes.
    picture = std::string("\x89PNG\r\n\x1a\n\0\0binary", 16);
    std::ofstream(root / "pictures/exit.png", std::ios::binary) << picture;
    std::ofstream(top / "secret.txt") << "outside";
    // The link's own path lies inside the root but its target does not, so a check of the path
    // text alone would let it through.
    fs::create_symlink(top / "secret.txt", root / "leak.txt");
    std::string error;
    ASSERT_TRUE(server.start(root.string(), error)) << error;
  }
  void TearDown() override {
    server.stop();
    setLogToStderr(true);
  }

  HttpResponse get(const std::string& path) {
    std::optional<HttpResponse> out;
    HttpRequest r;
    r.url = server.baseUrl() + path;
    r.callback = [&](const HttpResponse& resp) { out = resp; };
    HttpClient::shared().send(r);
    // The callback fills `out` from within pump; after 1000 rounds without a reply the caller gets
    // a default HttpResponse.
    for (int i = 0; i < 1000 && !out; ++i) HttpClient::shared().pump(10ms);
    return out.value_or(HttpResponse{});
  }

  // Declared before `top`, which is initialised from it, and before `server`, so the folder
  // outlives the server on destruction.
  test::ScratchDir scratch_;
  fs::path top{scratch_.path()}, root;
  std::string picture;
  PromoServer server;
};

TEST_F(PromoServerTest, ServesConfigurationsWithItsOwnAddressFilledIn) {
  EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(server.port()));
  HttpResponse r = get("/qubo_extra/universal/back_exit.xml");
  EXPECT_EQ(r.statusCode, 200);
  EXPECT_EQ(r.body, "<ids>a,b,c,d</ids><img>" + server.baseUrl() + "/pictures/exit.png</img>");
}

TEST_F(PromoServerTest, PicturesDownloadByteForByte) {
  Downloader d;
  bool done = false;
  d.onSuccess = [&](const DownloadReport&) { done = true; };
  d.onError = [&](const DownloadReport& e) {
    // An error also sets `done`, so a failed download ends the loop at once.
    ADD_FAILURE() << e.error;
    done = true;
  };
  d.batchDownloadAsync({{server.baseUrl() + "/pictures/exit.png", (top / "exitImage.png").string(), "u"}},
                       "exitLoader");
  for (int i = 0; i < 1000 && !done; ++i) HttpClient::shared().pump(10ms);
  std::ifstream in(top / "exitImage.png", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), picture);
}

TEST_F(PromoServerTest, AnswersNotFoundForMissingAndEscapingPaths) {
  // %2e%2e is an encoded "..": the last path climbs from pictures past the root to secret.txt.
  for (const char* path : {"/qubo_extra/universal/start_universal_landscape.txt", "/leak.txt", "/pictures",
                           "/%2e%2e/secret.txt", "/pictures/%2e%2e/%2e%2e/secret.txt"}) {
    HttpResponse r = get(path);
    EXPECT_EQ(r.statusCode, 404) << path;
    EXPECT_EQ(r.body.find("outside"), std::string::npos) << path;
  }
}

TEST_F(PromoServerTest, ResolvesOnlyRegularFilesInsideTheRoot) {
  const std::string base = fs::canonical(root).string();
  EXPECT_EQ(PromoServer::resolve(root.string(), "/pictures/exit.png"), base + "/pictures/exit.png");
  EXPECT_EQ(PromoServer::resolve(root.string(), "//pictures//exit.png"), base + "/pictures/exit.png");
  // "/pictures/../pictures/exit.png" would end inside the root, yet it is refused for its ".."
  // alone.
  for (const char* bad : {"", "pictures/exit.png", "/../secret.txt", "/pictures/../../secret.txt",
                          "/pictures/../pictures/exit.png", "/leak.txt", "/", "/pictures", "/a\\b"}) {
    EXPECT_EQ(PromoServer::resolve(root.string(), bad), "") << bad;
  }
  EXPECT_EQ(PromoServer::resolve((top / "nothing").string(), "/pictures/exit.png"), "");
}

}  // namespace
}  // namespace gd::host
