/*
 * Exercises the process-wide HttpClient against loopback servers. A request is sent, the client is
 * pumped, and the callback stores the response or counts the call. Because the client is shared
 * between tests, the fixture shuts it down after each one so that no request leaks into the next.
 * The tests cover complete responses, transport failures, size and time limits, completion order,
 * and which callbacks may still run after a shutdown or the death of their target.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "test_server.h"

namespace gd {
namespace {

using namespace std::chrono_literals;

// Pumps until `done` holds or `limit` of wall time has passed; returns the time taken.
std::chrono::duration<double> pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = 10s) {
  // A steady clock keeps the limit and the returned duration unaffected by changes to the system
  // time.
  auto start = std::chrono::steady_clock::now();
  while (!done() && std::chrono::steady_clock::now() - start < limit) HttpClient::shared().pump(5ms);
  // May slightly exceed limit, because the clock is checked only between pumps.
  return std::chrono::steady_clock::now() - start;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(getenv("GD_NET_LOG") != nullptr);
    ASSERT_TRUE(server.ok());
    trace::setSink([this](const trace::Event& e) {
      if (e.ev == "http") traced.push_back(e);
    });
  }
  void TearDown() override {
    // Drops whatever a test left pending, since callbacks capture test locals by reference. The
    // sink captures the fixture and is cleared for the same reason.
    HttpClient::shared().shutdown();
    trace::setSink({});
    setLogToStderr(true);
  }

  // Sends a GET and pumps until its callback ran.
  std::optional<HttpResponse> get(HttpRequest r) {
    std::optional<HttpResponse> out;
    // Replaces any callback the caller had set. The result stays empty if nothing arrives within
    // pumpUntil's 10 s, which is why callers assert on it before dereferencing.
    r.callback = [&](const HttpResponse& resp) { out = resp; };
    HttpClient::shared().send(std::move(r));
    pumpUntil([&] { return out.has_value(); });
    return out;
  }

  test::TestHttpServer server;
  std::vector<trace::Event> traced;
};

TEST_F(HttpClientTest, ReturnsStatusBodyAndTagAndTracesTheRequest) {
  HttpRequest r;
  r.url = server.url("/hello");
  r.tag = "Get Response";
  auto resp = get(r);
  ASSERT_TRUE(resp);
  EXPECT_TRUE(resp->succeeded());
  EXPECT_EQ(resp->statusCode, 200);
  EXPECT_EQ(resp->body, "hello world");
  EXPECT_EQ(resp->tag, "Get Response");
  EXPECT_EQ(resp->error, "");
  ASSERT_EQ(traced.size(), 1u);
  // In an "http" event field 0 is the URL and field 1 the status, stored as a double. r is still
  // intact here because get() took a copy.
  EXPECT_EQ(std::get<std::string>(traced[0].fields[0].second), r.url);
  EXPECT_EQ(std::get<double>(traced[0].fields[1].second), 200.0);
}

// A pump that waits for its transfers (a headless frame) finishes them in the order they
// were sent, however fast each came back, so a run is the same run on a loaded machine; a
// pump that does not wait (a window's frame) holds no answer back behind a slow one.
TEST_F(HttpClientTest, AWaitingPumpFinishesRequestsInTheOrderTheyWereSent) {
  // Both passes send the slow request first. The server sleeps in that connection's own thread, so
  // "/hello" can be answered about 300 ms earlier, and only the client decides which callback runs
  // first.
  for (const bool waiting : {true, false}) {
    SCOPED_TRACE(waiting ? "one pump of 2 s" : "pumps of 5 ms");
    std::vector<std::string> order;
    for (const char* path : {"/slow?ms=300", "/hello"}) {
      HttpRequest r;
      r.url = server.url(path);
      r.callback = [&order](const HttpResponse& resp) { order.push_back(resp.body); };
      HttpClient::shared().send(std::move(r));
    }
    if (waiting) {
      // Called once, without a loop: this single pump must deliver both answers, and 2 s leaves
      // ample room for the 300 ms delay.
      HttpClient::shared().pump(2000ms);
    } else {
      pumpUntil([&] { return order.size() == 2; });  // short pumps, as a window's frames
    }
    const std::vector<std::string> expected =
        waiting ? std::vector<std::string>{"slow", "hello world"} : std::vector<std::string>{"hello world", "slow"};
    EXPECT_EQ(order, expected);
  }
}

TEST_F(HttpClientTest, AnHttpErrorStatusIsACompleteResponse) {
  HttpRequest r;
  r.url = server.url("/missing");
  auto resp = get(r);
  ASSERT_TRUE(resp);
  // succeeded() means that a whole response arrived, not that the status was a good one. Callers
  // who care about a 404 must look at statusCode.
  EXPECT_TRUE(resp->succeeded());
  EXPECT_EQ(resp->statusCode, 404);
  EXPECT_EQ(resp->body, "not found");
}

// One row of the failure table. The url is computed from the running server, because its port is
// not known when the table is built.
struct FailureCase {
  const char* name;
  std::function<std::string(const test::TestHttpServer&)> url;
  long maxBody;
  const char* errorHas;
  // Names the case in test listings instead of dumping its bytes.
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class HttpClientFailureTest : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

// A failure before or during the body looks the same to the caller: status 0, an empty body and a
// text. Even the over-limit cases, where the server answers 200, must not let that status or a
// partial body through.
TEST_P(HttpClientFailureTest, FailsWithStatusZeroNoBodyAndAnErrorText) {
  const FailureCase& c = GetParam();
  HttpRequest r;
  r.url = c.url(server);
  r.maxBodyBytes = c.maxBody;
  auto resp = get(r);
  ASSERT_TRUE(resp);
  EXPECT_FALSE(resp->succeeded());
  EXPECT_EQ(resp->statusCode, 0);
  EXPECT_EQ(resp->body, "");
  EXPECT_FALSE(resp->error.empty());
  EXPECT_NE(resp->error.find(c.errorHas), std::string::npos) << resp->error;
  ASSERT_EQ(traced.size(), 1u);
  // The trace carries the same zero status as the response, so a failed request is traced exactly
  // once too.
  EXPECT_EQ(std::get<double>(traced[0].fields[1].second), 0.0);
}

// The size cases send 5000 bytes against a limit of 1000, with and without an announced length.
// "RedirectToFile" starts from an allowed http URL, so its refusal has to come while following the
// redirect, not from the check on the first URL.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpClientFailureTest,
    ::testing::Values(
        FailureCase{"ConnectionRefused",
                    [](auto&) { return "http://127.0.0.1:" + std::to_string(test::closedPort()) + "/"; },
                    1000, ""},
        FailureCase{"BodyOverLimitWithLength", [](auto& s) { return s.url("/bytes?n=5000"); }, 1000,
                    "body larger than 1000 bytes"},
        FailureCase{"BodyOverLimitChunked", [](auto& s) { return s.url("/chunked?n=5000"); }, 1000,
                    "body larger than 1000 bytes"},
        FailureCase{"FileScheme", [](auto&) { return std::string("file:///etc/hostname"); }, 1000,
                    "only http and https"},
        FailureCase{"RedirectToFile", [](auto& s) { return s.url("/to-file"); }, 1000, "\"file\""},
        FailureCase{"NotAUrl", [](auto&) { return std::string("hello"); }, 1000, "only http and https"}),
    [](const auto& p) { return std::string(p.param.name); });

// The limit is inclusive: 1000 bytes pass with maxBodyBytes at 1000. The body is chunked, so the
// client has to count what it receives.
TEST_F(HttpClientTest, ABodyExactlyAtTheLimitIsAccepted) {
  HttpRequest r;
  r.url = server.url("/chunked?n=1000");
  r.maxBodyBytes = 1000;
  auto resp = get(r);
  ASSERT_TRUE(resp);
  EXPECT_TRUE(resp->succeeded());
  ASSERT_EQ(resp->body.size(), 1000u);
  // The last byte shows that the end was not cut or altered: 999 % 26 is 11, which gives 'l'.
  EXPECT_EQ(resp->body[999], test::TestHttpServer::patternByte(999));
}

TEST_F(HttpClientTest, AServerThatNeverAnswersEndsWithinTheRequestBound) {
  // The kernel completes the connection from the listen backlog, so it is the wait for an answer
  // that runs into maxTime, not the connecting.
  test::SilentServer silent;
  HttpRequest r;
  r.url = silent.url("/config");
  r.maxTime = 1.0;
  std::optional<HttpResponse> out;
  r.callback = [&](const HttpResponse& resp) { out = resp; };
  HttpClient::shared().send(r);
  auto took = pumpUntil([&] { return out.has_value(); });
  ASSERT_TRUE(out);
  EXPECT_FALSE(out->succeeded());
  EXPECT_EQ(out->statusCode, 0);
  // The lower bound shows that the request really waited for its 1 s limit instead of failing at
  // once; 0.9 leaves slack for timing. The upper bound stays well under pumpUntil's own 10 s.
  EXPECT_GE(took.count(), 0.9);
  EXPECT_LT(took.count(), 5.0);
}

TEST_F(HttpClientTest, ShutdownDropsRequestsInFlightAndLaterSendsWork) {
  test::SilentServer silent;
  int calls = 0;
  for (auto url : {silent.url("/a"), silent.url("/b")}) {
    HttpRequest r;
    r.url = url;
    // Kept short so that the 2 s of pumping after the shutdown outlasts it. A request that had
    // survived would time out in that window and be counted.
    r.maxTime = 1.0;
    r.callback = [&](const HttpResponse&) { ++calls; };
    HttpClient::shared().send(r);
  }
  HttpClient::shared().pump(100ms);  // both connected, waiting for an answer
  EXPECT_EQ(HttpClient::shared().pendingCount(), 2u);
  HttpClient::shared().shutdown();
  EXPECT_EQ(HttpClient::shared().pendingCount(), 0u);
  pumpUntil([] { return false; }, 2s);  // past the request bound: nothing may arrive
  EXPECT_EQ(calls, 0);

  // Shutdown is not final: the same shared client must accept and finish new requests.
  HttpRequest again;
  again.url = server.url("/hello");
  auto resp = get(again);
  ASSERT_TRUE(resp);
  EXPECT_EQ(resp->statusCode, 200);
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, CallbacksRunOnlyFromPumpAndOnlyWhileTheTargetLives) {
  struct Target : Ref {};
  RefPtr<Target> alive = make<Target>();
  Target* doomed = new Target;
  // The reference is held by hand, so the test picks the moment the target dies: after sending,
  // but before the first pump.
  doomed->retain();
  int aliveCalls = 0, doomedCalls = 0;
  HttpRequest a, b;
  a.url = b.url = server.url("/hello");
  a.setCallback(alive.get(), [&](const HttpResponse&) { ++aliveCalls; });
  b.setCallback(doomed, [&](const HttpResponse&) { ++doomedCalls; });
  HttpClient::shared().send(a);
  HttpClient::shared().send(b);
  // Leaves time for answers to come in without pumping, so a callback run from elsewhere would be
  // noticed.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(aliveCalls, 0);  // nothing happens between pumps
  doomed->release();
  // Waits on pendingCount and not on the call counters, because the doomed request finishes
  // without ever running its callback.
  pumpUntil([&] { return HttpClient::shared().pendingCount() == 0; });
  EXPECT_EQ(aliveCalls, 1);
  EXPECT_EQ(doomedCalls, 0);
}

TEST_F(HttpClientTest, ACallbackMayShutDownTheClientAndSendAgain) {
  std::vector<long> statuses;
  // Declared before first, whose callback captures it by reference and sends it later.
  HttpRequest second;
  second.url = server.url("/missing");
  second.callback = [&](const HttpResponse& r) { statuses.push_back(r.statusCode); };
  HttpRequest first;
  first.url = server.url("/hello");
  first.callback = [&](const HttpResponse& r) {
    statuses.push_back(r.statusCode);
    // The client is shut down from inside its own pump. The order matters: the request sent next
    // must not be swept away by the shutdown, and the pumping must go on to deliver its 404.
    HttpClient::shared().shutdown();
    HttpClient::shared().send(second);
  };
  HttpClient::shared().send(first);
  pumpUntil([&] { return statuses.size() == 2; });
  EXPECT_EQ(statuses, (std::vector<long>{200, 404}));
}

}  // namespace
}  // namespace gd
