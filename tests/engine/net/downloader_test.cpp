/*
 * Runs downloads from a loopback HTTP server into a scratch folder and checks the reports, the
 * trace events and the files left on disk. The fixture's callbacks append to vectors, which the
 * tests read once the waiting is over. Nothing here waits on a thread or a signal: transfers are
 * driven by pumping the shared HttpClient, so a test has to pump before it can expect a result.
 * Failures are table-driven, while the later tests cover limits, cancellation and destruction
 * while a download is running.
 */
#include "engine/net/downloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/net/http_client.h"
#include "test_server.h"
#include "tests/support/common.h"

namespace gd {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Tests done before the first pump, so a condition that already holds costs nothing. Running out
// of time is not reported here, so callers must assert on the outcome themselves.
void pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = 10s) {
  auto start = std::chrono::steady_clock::now();
  while (!done() && std::chrono::steady_clock::now() - start < limit) HttpClient::shared().pump(5ms);
}

// A file that cannot be opened reads as an empty string, so a missing download shows up as a
// content mismatch.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Builds the expected body with the server's own byte function: the letters repeat every 26 bytes,
// so index 25 is 'z' and index 26 is 'a' again. A lost or shifted block therefore changes the
// comparison unless it is a multiple of 26 long.
std::string pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = test::TestHttpServer::patternByte(i);
  return s;
}

class DownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(getenv("GD_NET_LOG") != nullptr);
    // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, which copes
    // with a downloader that was never created.
    ASSERT_TRUE(server.ok());
    downloader = std::make_unique<Downloader>();
    downloader->onSuccess = [this](const DownloadReport& r) { successes.push_back(r); };
    downloader->onError = [this](const DownloadReport& r) { errors.push_back(r); };
    downloader->onProgress = [this](const DownloadReport& r) { progress.push_back(r); };
    // The sink is global and sees other events too. Keeping only "download" events lets tests
    // assert exact counts.
    trace::setSink([this](const trace::Event& e) {
      if (e.ev == "download") traced.push_back(e);
    });
  }
  void TearDown() override {
    // The downloader goes first, while the vectors its callbacks write to still exist. The sink
    // also captures this fixture, so it must be cleared before the fixture dies.
    downloader.reset();
    trace::setSink({});
    setLogToStderr(true);
  }

  void runBatch(std::vector<DownloadUnit> units, const std::string& tag) {
    // The count is taken before the move, because units can no longer be relied on afterwards.
    // Each unit is expected to end in exactly one success or one error, so the two sizes together
    // tell when the batch is done.
    size_t n = units.size();
    downloader->batchDownloadAsync(std::move(units), tag);
    pumpUntil([&] { return successes.size() + errors.size() == n; });
  }
  std::vector<std::string> filesInDir() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted to compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TestHttpServer server;
  test::ScratchDir scratch_;
  // Initialised from scratch_, so it must stay declared after it.
  fs::path dir{scratch_.path()};
  std::unique_ptr<Downloader> downloader;
  std::vector<DownloadReport> successes, errors, progress;
  std::vector<trace::Event> traced;
};

TEST_F(DownloaderTest, ABatchWritesEveryWholeFileAndReportsEachUnit) {
  runBatch({{server.url("/bytes?n=300000"), (dir / "adImage.png").string(), "big"},
            {server.url("/chunked?n=777"), (dir / "newImage.png").string(), "small"}},
           "promotionLoader");
  ASSERT_EQ(errors.size(), 0u);
  ASSERT_EQ(successes.size(), 2u);
  EXPECT_EQ(readFile(dir / "adImage.png"), pattern(300000));
  EXPECT_EQ(readFile(dir / "newImage.png"), pattern(777));
  EXPECT_EQ(filesInDir(), (std::vector<std::string>{"adImage.png", "newImage.png"}));  // no temporaries
  // Units may finish in either order, so each report is matched by its customId and not by its
  // position.
  for (auto& r : successes) {
    EXPECT_EQ(r.batchTag, "promotionLoader");
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_TRUE(r.customId == "big" || r.customId == "small");
    EXPECT_EQ(r.storagePath, (dir / (r.customId == "big" ? "adImage.png" : "newImage.png")).string());
  }
  int64_t last = 0;
  for (auto& p : progress) {  // progress, if any arrived, only grows and stays within the file
    if (p.customId != "big") continue;
    EXPECT_GE(p.received, last);
    EXPECT_LE(p.received, 300000);
    last = p.received;
  }
  ASSERT_EQ(traced.size(), 2u);
  // Field 2 of a "download" event is the success flag; the failure test below expects false in the
  // same place.
  EXPECT_EQ(std::get<bool>(traced[0].fields[2].second), true);
}

// One row of the failure table. The url is a function because the server's port is known only once
// a fixture exists, which is after the table's values are written down.
struct FailingUnit {
  const char* name;
  std::function<std::string(const test::TestHttpServer&)> url;
  int64_t maxBytes;
  bool folderExists;
  const char* errorHas;
  // Names the case in test listings instead of dumping its bytes.
  friend void PrintTo(const FailingUnit& c, std::ostream* os) { *os << c.name; }
};

class DownloaderFailureTest : public DownloaderTest, public ::testing::WithParamInterface<FailingUnit> {};

TEST_P(DownloaderFailureTest, ReportsAnErrorAndLeavesTheOldFileAndNoPartialFile) {
  const FailingUnit& c = GetParam();
  // The "missing" subfolder is never created, so that destination has no folder to hold a file.
  fs::path dest = c.folderExists ? dir / "exitImage.png" : dir / "missing" / "exitImage.png";
  // The temporary stream closes at the end of this statement, so the old content is on disk before
  // the download starts.
  if (c.folderExists) std::ofstream(dest) << "old picture";
  downloader->setMaxBytes(c.maxBytes);
  runBatch({{c.url(server), dest.string(), "id"}}, "exitLoader");
  ASSERT_EQ(successes.size(), 0u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].batchTag, "exitLoader");
  EXPECT_EQ(errors[0].customId, "id");
  EXPECT_NE(errors[0].error.find(c.errorHas), std::string::npos) << errors[0].error;
  if (c.folderExists) {
    EXPECT_EQ(readFile(dest), "old picture");
    // A leftover temporary file would appear as a second name here.
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"exitImage.png"});
  } else {
    // The listing includes folders, so this also shows that the missing one was not created.
    EXPECT_TRUE(filesInDir().empty());
  }
  ASSERT_EQ(traced.size(), 1u);
  EXPECT_EQ(std::get<bool>(traced[0].fields[2].second), false);
}

// The two oversize cases send 200000 bytes against a limit of 100000. One announces its length;
// the other is chunked, so the excess can be noticed only as data arrives. Case names become part
// of the gtest names and must stay alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloaderFailureTest,
    ::testing::Values(
        FailingUnit{"NotFound", [](auto& s) { return s.url("/missing"); }, 1 << 20, true, "HTTP status 404"},
        FailingUnit{"OverSizeWithLength", [](auto& s) { return s.url("/bytes?n=200000"); }, 100000, true,
                    "file larger than 100000 bytes"},
        FailingUnit{"OverSizeChunked", [](auto& s) { return s.url("/chunked?n=200000"); }, 100000, true,
                    "file larger than 100000 bytes"},
        FailingUnit{"ConnectionRefused",
                    [](auto&) { return "http://127.0.0.1:" + std::to_string(test::closedPort()) + "/x.png"; },
                    1 << 20, true, ""},
        FailingUnit{"FileScheme", [](auto&) { return std::string("file:///etc/hostname"); }, 1 << 20, true,
                    "only http and https"},
        FailingUnit{"FtpScheme", [](auto&) { return std::string("ftp://127.0.0.1/x.png"); }, 1 << 20, true,
                    "only http and https"},
        FailingUnit{"MissingFolder", [](auto& s) { return s.url("/hello"); }, 1 << 20, false,
                    "cannot create a file"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DownloaderTest, LimitsSetRightAfterQueueingApplyToTheBatch) {
  test::SilentServer silent;
  downloader->batchDownloadAsync({{silent.url("/slow.png"), (dir / "slow.png").string(), "slow"}}, "t");
  downloader->setMaxTime(1.0);  // the game sets its timeout after starting the batch
  auto start = std::chrono::steady_clock::now();
  pumpUntil([&] { return !errors.empty(); });
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(errors.size(), 1u);
  // The bound of 5 s lies between the 1 s limit and pumpUntil's 10 s, so a limit that was ignored
  // cannot pass.
  EXPECT_LT(took.count(), 5.0);
  EXPECT_TRUE(filesInDir().empty());
}

TEST_F(DownloaderTest, DestroyingTheDownloaderDropsItsDownloadsSilently) {
  test::SilentServer silent;
  downloader->batchDownloadAsync({{silent.url("/a.png"), (dir / "a.png").string(), "a"}}, "t");
  // Gives the transfer time to start, so that there is a temporary file to clean up.
  HttpClient::shared().pump(100ms);
  EXPECT_EQ(downloader->pendingCount(), 1u);
  EXPECT_EQ(filesInDir().size(), 1u);  // the temporary file exists while it runs
  downloader.reset();
  // The condition never holds, so this pumps for the full second and gives any late callback its
  // chance to show.
  pumpUntil([] { return false; }, 1s);
  EXPECT_TRUE(successes.empty());
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(filesInDir().empty());
}

TEST_F(DownloaderTest, CancellingEveryTransferDropsDownloadsAndRequestsAlike) {
  test::SilentServer silent;
  int httpCalls = 0;
  HttpRequest r;
  r.url = silent.url("/config");
  r.callback = [&](const HttpResponse&) { ++httpCalls; };
  HttpClient::shared().send(r);
  downloader->batchDownloadAsync({{silent.url("/a.png"), (dir / "a.png").string(), "a"}}, "t");
  HttpClient::shared().pump(100ms);
  // Must reach both kinds of transfer: the plain request sent above and the downloader's unit.
  HttpClient::shared().cancelAllTransfers();
  EXPECT_EQ(downloader->pendingCount(), 0u);
  EXPECT_EQ(HttpClient::shared().pendingCount(), 0u);
  pumpUntil([] { return false; }, 1s);
  EXPECT_EQ(httpCalls, 0);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(filesInDir().empty());
}

TEST_F(DownloaderTest, HttpShutdownDoesNotTouchDownloads) {
  downloader->batchDownloadAsync({{server.url("/bytes?n=1000"), (dir / "f.png").string(), "f"}}, "t");
  // Called before any pump, so the download is still queued and has to complete afterwards.
  HttpClient::shared().shutdown();
  pumpUntil([&] { return !successes.empty(); });
  ASSERT_EQ(successes.size(), 1u);
  EXPECT_EQ(readFile(dir / "f.png"), pattern(1000));
}

TEST_F(DownloaderTest, ASuccessCallbackMayDeleteTheDownloader) {
  downloader->onSuccess = [this](const DownloadReport& r) {
    // Recorded before the reset, since neither the report nor the lambda's captured pointer can be
    // relied on once the downloader is gone.
    successes.push_back(r);
    downloader.reset();
  };
  downloader->batchDownloadAsync({{server.url("/bytes?n=10"), (dir / "1.png").string(), "1"},
                                  {server.url("/bytes?n=10"), (dir / "2.png").string(), "2"}},
                                 "t");
  pumpUntil([&] { return !successes.empty(); });
  // Keeps pumping after the first success, so a second report would be caught by the count below.
  pumpUntil([] { return false; }, 1s);
  EXPECT_EQ(successes.size(), 1u);  // the second unit was dropped with its downloader
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace gd
