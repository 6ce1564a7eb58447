/*
 * Drives the message exchange between the game and the Java part from both ends: send() hands its
 * JSON to a sender that only collects it, and receive() is fed texts as the Java side would
 * deliver them. A received text is traced even if it does not parse. A named message is shown to
 * the receive hook at once, on the calling thread; if the hook declines it and a selector matches,
 * the handler runs in the Director's next main loop, so a test must call nextFrame() before it
 * looks for handler calls. The bridge and the Director are shared objects, so the fixture resets
 * both around each test.
 */
#include "bridge/native_bridge.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <atomic>
#include <thread>

#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/director.h"
#include "engine/scene/node.h"
#include "tests/support/common.h"

namespace gd {
namespace {

// One call of a handler, as seen on the thread it ran on.
struct Call {
  std::string handler;
  // Compared by address only; it does not keep the node alive.
  Node* sender;
  BridgeParams params;
  std::thread::id thread;
};

class NativeBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bridge.reset();
    Director::shared().reset();
    bridge.setSender([this](const std::string& json) { sent.push_back(json); });
  }
  void TearDown() override {
    bridge.reset();
    Director::shared().reset();
  }

  // Runs one turn of the main loop, which is when handlers of messages received before it are
  // called.
  void nextFrame() { Director::shared().mainLoop(config::kFrameInterval); }

  // Makes a handler that notes its call under `name`, so a test can tell which of several
  // selectors was used. The name is copied into it because the handler outlives this call.
  NativeBridge::Handler recorder(std::string name) {
    return [this, name](Node* sender, const BridgeParams& params) {
      calls.push_back({name, sender, params, std::this_thread::get_id()});
    };
  }

  std::vector<trace::Event> events(const std::string& ev) const { return trace_.events(ev); }

  NativeBridge& bridge = NativeBridge::shared();
  // Holding the reference for the whole test keeps this target alive; the test about a dead target
  // uses a node of its own.
  RefPtr<Node> layer = Node::create();
  std::vector<std::string> sent;
  std::vector<Call> calls;
  test::TraceCapture trace_;
  test::LogCapture log_;
};

// A field that is absent gives a default value, so a comparison with the expected one fails
// instead of the lookup stopping the test.
trace::Value field(const trace::Event& e, const std::string& name) {
  for (const auto& [k, v] : e.fields) {
    if (k == name) return v;
  }
  return {};
}

// --- sending ---------------------------------------------------------------------------------

TEST_F(NativeBridgeTest, SendHandsTheJavaPartANamedJsonObject) {
  EXPECT_TRUE(bridge.send("requestAdMobInterstitial", {{"bundleid", "loadADMob"}}));
  EXPECT_TRUE(bridge.send("hideAd"));
  // A quote in a key, a line break and a backslash in a value, a two-byte character and an empty
  // value: text that breaks the JSON if it is pasted in without escaping.
  EXPECT_TRUE(bridge.send("x", {{"quote\"", "line\nnext \xc3\xa9 \\ /"}, {"a", ""}}));
  ASSERT_EQ(sent.size(), 3u);

  struct Expect {
    const char* name;
    BridgeParams params;
  } expected[] = {{"requestAdMobInterstitial", {{"bundleid", "loadADMob"}}},
                  {"hideAd", {}},
                  {"x", {{"quote\"", "line\nnext \xc3\xa9 \\ /"}, {"a", ""}}}};
  auto sends = events("send");
  ASSERT_EQ(sends.size(), 3u);
  for (size_t i = 0; i < sent.size(); ++i) {
    json_error_t err;
    json_t* root = json_loads(sent[i].c_str(), 0, &err);
    ASSERT_TRUE(json_is_object(root)) << sent[i];
    // Exactly the name and the parameters; the parameters are an object even for "hideAd", which
    // has none.
    EXPECT_EQ(json_object_size(root), 2u) << sent[i];
    EXPECT_STREQ(json_string_value(json_object_get(root, "calling_method_name")), expected[i].name);
    json_t* params = json_object_get(root, "calling_method_params");
    ASSERT_TRUE(json_is_object(params)) << sent[i];
    BridgeParams got;
    const char* key;
    json_t* value;
    json_object_foreach(params, key, value) {
      ASSERT_TRUE(json_is_string(value));
      got[key] = json_string_value(value);
    }
    EXPECT_EQ(got, expected[i].params) << sent[i];
    // The trace carries the same name and the parameters as a JSON object.
    EXPECT_EQ(field(sends[i], "name"), trace::Value(std::string(expected[i].name)));
    // Read by position, so the parameters must stay the second field of the event. The pointer is
    // null if they were recorded as plain text instead of JSON.
    auto* traceParams = std::get_if<trace::Json>(&std::get<1>(sends[i].fields[1]));
    ASSERT_NE(traceParams, nullptr);
    json_t* tp = json_loads(traceParams->text.c_str(), 0, &err);
    // Compared as parsed values, so the order of keys and the spacing may differ between the trace
    // and the message.
    EXPECT_TRUE(json_equal(tp, params)) << traceParams->text;
    // json_loads returned a reference of its own for each text. `params` is only borrowed from
    // `root`, so the comparison has to come before this release.
    json_decref(tp);
    json_decref(root);
  }
}

TEST_F(NativeBridgeTest, AMessageThatIsNotUtf8IsNotSent) {
  // FF occurs nowhere in UTF-8, and the C3 in the next call opens a two-byte character that never
  // ends: a value and a name are refused alike, with one log line each.
  EXPECT_FALSE(bridge.send("savePhoto", {{"path", "bad \xff byte"}}));
  EXPECT_FALSE(bridge.send("bad \xc3"));
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(events("send").empty());
  EXPECT_EQ(log_.lines().size(), 2u);
}

TEST_F(NativeBridgeTest, WithoutAJavaPartMessagesAreOnlyTraced) {
  bridge.setSender({});
  // The result is true although nobody takes the message, so it does not tell whether the Java
  // part received anything.
  EXPECT_TRUE(bridge.send("showAd"));
  EXPECT_EQ(events("send").size(), 1u);
}

// --- selectors -------------------------------------------------------------------------------

TEST_F(NativeBridgeTest, TheFirstRegisteredSelectorOfANameHandlesItUntilItsGroupIsRemoved) {
  RefPtr<Node> other = Node::create();
  // Two groups claim the same name, and registration order decides between them.
  bridge.addSelector("AdSelectors", "onCloseReturn", recorder("first"), layer.get());
  bridge.addSelector("later", "onCloseReturn", recorder("second"), other.get());
  bridge.addSelector("later", "returnFromAD", recorder("third"), other.get());
  const std::string reply = R"({"calling_method_name":"onCloseReturn"})";

  bridge.receive(reply);
  nextFrame();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].handler, "first");
  EXPECT_EQ(calls[0].sender, layer.get());

  // "second" was registered all along and takes over as soon as the group before it goes.
  bridge.removeSelectorGroup("AdSelectors");
  bridge.receive(reply);
  nextFrame();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].handler, "second");
  EXPECT_EQ(calls[1].sender, other.get());

  // Removes both selectors of the group, so neither of the two replies adds a call and the count
  // stays at 2.
  bridge.removeSelectorGroup("later");
  bridge.receive(reply);
  bridge.receive(R"({"calling_method_name":"returnFromAD"})");
  nextFrame();
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(NativeBridgeTest, AHandlerRunsInTheNextFrameWithItsParameters) {
  bridge.addSelector("g", "returnFromAD", recorder("h"), layer.get());
  bridge.receive(R"({"calling_method_name":"returnFromAD","calling_method_params":{"a":"b"}})");
  EXPECT_TRUE(calls.empty());  // not at once
  nextFrame();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].params, (BridgeParams{{"a", "b"}}));
  nextFrame();
  EXPECT_EQ(calls.size(), 1u);  // once
}

TEST_F(NativeBridgeTest, ParameterValuesBecomeText) {
  bridge.addSelector("g", "m", recorder("h"), layer.get());
  // Every value reaches a handler as text: null as "null", a list or object as JSON without the
  // blanks it came with, and 0.1 in its short form, not as 0.10000000000000001.
  bridge.receive(R"({"calling_method_name":"m","calling_method_params":{
      "s":"50px","i":50,"neg":-7,"r":1.5,"tenth":0.1,"t":true,"f":false,"n":null,
      "list":[1, "x"],"obj":{"k": 1},"u":"\u00e9"}})");
  bridge.receive(R"({"calling_method_name":"m"})");
  bridge.receive(R"({"calling_method_name":"m","calling_method_params":"not an object"})");
  nextFrame();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].params, (BridgeParams{{"s", "50px"},
                                           {"i", "50"},
                                           {"neg", "-7"},
                                           {"r", "1.5"},
                                           {"tenth", "0.1"},
                                           {"t", "true"},
                                           {"f", "false"},
                                           {"n", "null"},
                                           {"list", "[1,\"x\"]"},
                                           {"obj", "{\"k\":1}"},
                                           {"u", "\xc3\xa9"}}));
  EXPECT_TRUE(calls[1].params.empty());
  EXPECT_TRUE(calls[2].params.empty());
  // Absent parameters are normal and go unremarked; parameters of the wrong type are logged, yet
  // the handler still runs with none.
  EXPECT_EQ(log_.lines().size(), 1u);  // the parameters that are not an object
}

TEST_F(NativeBridgeTest, AReplyToATargetThatDiedBeforeTheNextFrameIsDropped) {
  bool ran = false;
  RefPtr<Node> ad = Node::create();
  bridge.addSelector(
      "AdSelectors", "onCloseReturn", [&](Node*, const BridgeParams&) { ran = true; }, ad.get());
  bridge.receive(R"({"calling_method_name":"onCloseReturn"})");
  // This was the only counted reference, so the node is destroyed while its reply waits. A bridge
  // that held a counted reference to its targets would keep it alive and run the handler.
  ad.reset();  // the layer goes away with its scene
  nextFrame();
  EXPECT_FALSE(ran);
  // The selector is still registered with a dead target: later replies are dropped too.
  bridge.receive(R"({"calling_method_name":"onCloseReturn"})");
  nextFrame();
  EXPECT_FALSE(ran);
}

TEST_F(NativeBridgeTest, AReplyFromAnotherThreadIsHandledOnTheMainThreadInTheNextFrame) {
  bridge.addSelector("bannerSel", "returnFromBanner", recorder("banner"), layer.get());
  std::thread java([this] {
    for (int i = 0; i < 20; ++i) {
      bridge.receive(R"({"calling_method_name":"returnFromBanner","calling_method_params":{"n":")" +
                     std::to_string(i) + "\"}}");
    }
  });
  // Joined before `calls` is read, so no lock is needed here; all 20 replies have arrived by then,
  // and none may have run its handler on the other thread.
  java.join();
  EXPECT_TRUE(calls.empty());
  nextFrame();
  ASSERT_EQ(calls.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(calls[i].thread, std::this_thread::get_id());
    EXPECT_EQ(calls[i].sender, layer.get());
    // One frame must deliver the whole queue first in, first out: the fourth call carries n = "3".
    EXPECT_EQ(calls[i].params.at("n"), std::to_string(i));  // in the order they arrived
  }
}

TEST_F(NativeBridgeTest, HandlersMayChangeTheTableAndSend) {
  bridge.addSelector(
      "AdSelectors", "onCloseReturn",
      [this](Node*, const BridgeParams&) {
        // The handler removes its own selector while it is running. If the bridge called it from
        // inside the table, or under a lock that these three calls need too, this would destroy
        // the running function or hang.
        bridge.removeSelectorGroup("AdSelectors");
        bridge.addSelector("AdSelectors", "returnFromAD", recorder("next"), layer.get());
        bridge.send("showAd");
      },
      layer.get());
  bridge.receive(R"({"calling_method_name":"onCloseReturn"})");
  nextFrame();
  bridge.receive(R"({"calling_method_name":"returnFromAD"})");
  nextFrame();
  // Only the selector added by the handler records its calls, so this one call proves that it was
  // in force for the next reply.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(sent.size(), 1u);
}

// --- texts that are not delivered --------------------------------------------------------------

TEST_F(NativeBridgeTest, InvalidJsonPrintsTheParseErrorAndChangesNothing) {
  struct Case {
    std::string text;
    // The words after the line number are jansson's own, so a jansson release that words its
    // errors differently would fail here.
    std::string stderrLine;
  } cases[] = {
      {R"({"calling_method_name": "onCloseReturn")", "error: on line 1: '}' expected near end of file\n"},
      {"{\n\"calling_method_name\": \"onCloseReturn\",\n}",
       "error: on line 3: string or '}' expected near '}'\n"},
      {"not json", "error: on line 1: '[' or '{' expected near 'not'\n"},
      {"", "error: on line 1: '[' or '{' expected near end of file\n"},
  };
  bool hookCalled = false;
  // Returning false declines the message, so a handler call could not be held back by the hook.
  bridge.setReceiveHook([&](const std::string&, const std::optional<BridgeParams>&, bool) {
    hookCalled = true;
    return false;
  });
  bridge.addSelector("AdSelectors", "onCloseReturn", recorder("h"), layer.get());
  std::vector<std::string> logged;
  setLogSink([&](LogLevel, const std::string& line) { logged.push_back(line); });
  // Keeps the log line off stderr, so that the capture below holds nothing but the parse error.
  setLogToStderr(false);
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    bridge.receive(c.text);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.stderrLine) << c.text;
    // The rejection is a diagnostic line as well (the trace's "log" event), with the same words.
    ASSERT_FALSE(logged.empty()) << c.text;
    const std::string reason = c.stderrLine.substr(std::string("error: ").size(),
                                                   c.stderrLine.size() - std::string("error: ").size() - 1);
    EXPECT_EQ(logged.back(), "[bridge] rejected a text that is not JSON: " + reason);
  }
  EXPECT_EQ(logged.size(), std::size(cases));
  // The sink refers to the local `logged` and must be gone before the test returns.
  setLogSink({});
  nextFrame();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(hookCalled);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(events("set").empty());
  EXPECT_EQ(events("recv").size(), std::size(cases));  // every delivered text is recorded
}

TEST_F(NativeBridgeTest, ATextWithoutANameIsIgnored) {
  bool hookCalled = false;
  bridge.setReceiveHook([&](const std::string&, const std::optional<BridgeParams>&, bool) {
    hookCalled = true;
    return false;
  });
  bridge.addSelector("g", "", recorder("h"), layer.get());  // not even an empty name matches
  // All five are valid JSON, but the name is absent, empty or not a string, or the whole text is
  // an array.
  for (const char* text : {R"({})", R"({"calling_method_params":{"bundleid":"50"}})", R"([1, 2])",
                           R"({"calling_method_name":""})", R"({"calling_method_name":5})"}) {
    bridge.receive(text);
  }
  nextFrame();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(hookCalled);
}

// --- the receive hook ------------------------------------------------------------------------

TEST_F(NativeBridgeTest, TheHookSeesEachNamedMessageAtOnceOnTheCallingThread) {
  struct Seen {
    std::string name;
    std::optional<BridgeParams> params;
    bool matched;
    std::thread::id thread;
  };
  std::vector<Seen> seen;
  bridge.setReceiveHook(
      [&](const std::string& name, const std::optional<BridgeParams>& params, bool matched) {
        seen.push_back({name, params, matched, std::this_thread::get_id()});
        // True takes the message away from its handler. That happens to the first two; the third
        // matches no selector, and the fourth has no parameters, so only its handler is left to
        // run.
        return matched && params && params->count("bundleid");  // the banner-height report
      });
  bridge.addSelector("bannerSel", "returnFromBanner", recorder("banner"), layer.get());
  bridge.addSelector("AdSelectors", "onCloseReturn", recorder("close"), layer.get());

  std::thread::id java;
  std::thread([&] {
    java = std::this_thread::get_id();
    bridge.receive(
        R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"100"}})");
    bridge.receive(R"({"calling_method_name":"onCloseReturn","calling_method_params":{"bundleid":150}})");
    bridge.receive(R"({"calling_method_name":"nobody","calling_method_params":{"bundleid":"50"}})");
    bridge.receive(R"({"calling_method_name":"onCloseReturn"})");
  }).join();

  ASSERT_EQ(seen.size(), 4u);  // before any frame ran
  EXPECT_EQ(seen[0].name, "returnFromBanner");
  EXPECT_EQ(seen[0].params, (BridgeParams{{"bundleid", "100"}}));
  EXPECT_TRUE(seen[0].matched);
  EXPECT_EQ(seen[0].thread, java);
  // The number 150 has already become text when the hook sees it, just as for a handler.
  EXPECT_EQ(seen[1].params, (BridgeParams{{"bundleid", "150"}}));
  EXPECT_FALSE(seen[2].matched);
  // The hook can tell absent parameters from an empty object, whereas the handler below gets an
  // empty map for them.
  EXPECT_EQ(seen[3].params, std::nullopt);

  nextFrame();
  // Only the message the hook did not take reached its handler.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].handler, "close");
  EXPECT_TRUE(calls[0].params.empty());
}

TEST_F(NativeBridgeTest, TheHookMaySendFromTheCallingThread) {
  bridge.setReceiveHook([this](const std::string&, const std::optional<BridgeParams>&, bool matched) {
    // send() is called here from inside receive(), on the other thread. A bridge that held a lock
    // of its own around the hook, and took it again in send(), would hang at this point.
    if (matched) bridge.send("hideAd");
    return matched;
  });
  // Without this selector the hook would see `matched` as false and send nothing.
  bridge.addSelector("bannerSel", "returnFromBanner", recorder("banner"), layer.get());
  std::thread([this] { bridge.receive(R"({"calling_method_name":"returnFromBanner"})"); }).join();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("\"hideAd\""), std::string::npos);
  nextFrame();
  // The hook returned true, so the registered handler must not see the reply.
  EXPECT_TRUE(calls.empty());
}

TEST_F(NativeBridgeTest, EveryDeliveredTextIsTracedAsItCame) {
  // The odd blanks and the final line break would be lost if the trace wrote the parsed message
  // out again instead of keeping the text.
  const std::string text = "{ \"calling_method_name\" : \"x\" }\n";
  bridge.receive(text);
  auto recv = events("recv");
  ASSERT_EQ(recv.size(), 1u);
  EXPECT_EQ(field(recv[0], "json"), trace::Value(text));
}

}  // namespace
}  // namespace gd
