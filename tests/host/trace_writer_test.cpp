#include "host/trace_writer.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/log.h"

namespace gd::host {
namespace {

TEST(TraceWriterTest, FormatsTimeEventAndFieldsInOrder) {
  trace::Event e{"probe",
                 {{"name", std::string("play")},
                  {"x", 480.0},
                  {"y", 123.25},
                  {"visible", true},
                  {"picture", trace::Value{}},
                  {"box", std::vector<double>{10, 20.5, 30, 40}}}};
  EXPECT_EQ(TraceWriter::formatLine(1.23456, e),
            R"({"t":1.235,"ev":"probe","name":"play","x":480,"y":123.25,"visible":true,"picture":null,)"
            R"("box":[10,20.5,30,40]})");
  EXPECT_EQ(TraceWriter::formatLine(0, {"end", {}}), R"({"t":0.000,"ev":"end"})");
  EXPECT_EQ(TraceWriter::formatLine(2.0 / 30.0, {"log", {{"msg", std::string("say \"hi\"\n")}}}),
            R"({"t":0.067,"ev":"log","msg":"say \"hi\"\n"})");
  // Floats keep their short form (no 0.10000000149 from a float).
  EXPECT_EQ(TraceWriter::formatLine(0, {"music_volume", {{"v", static_cast<double>(0.1f)}}}),
            R"({"t":0.000,"ev":"music_volume","v":0.1})");
}

TEST(TraceWriterTest, WritesEngineEventsAndLogLinesFromAnyThreadAsWholeLines) {
  auto path = std::filesystem::temp_directory_path() / "gd_trace_writer_test.jsonl";
  {
    TraceWriter w;
    std::string error;
    ASSERT_TRUE(w.open(path.string(), error)) << error;
    w.attach();
    setLogToStderr(false);
    w.setTime(0.5);
    trace::emit("url", {{"url", std::string("market://details?id=x")}});
    std::thread other([] {
      for (int i = 0; i < 200; ++i) logInfo("bridge", "line " + std::to_string(i));
    });
    for (int i = 0; i < 200; ++i) trace::emit("effect", {{"file", std::string("sounds/click.mp3")}});
    other.join();
    w.setTime(1.0);
    trace::emit("end");
    EXPECT_TRUE(w.endWritten());
    setLogToStderr(true);
  }
  std::ifstream in(path);
  std::string line;
  int lines = 0, logs = 0, effects = 0;
  std::string first, last;
  while (std::getline(in, line)) {
    json_error_t err;
    json_t* j = json_loads(line.c_str(), 0, &err);
    ASSERT_NE(j, nullptr) << "not JSON: " << line;
    std::string ev = json_string_value(json_object_get(j, "ev"));
    if (ev == "log") ++logs;
    if (ev == "effect") ++effects;
    if (lines == 0) first = ev;
    last = ev;
    json_decref(j);
    ++lines;
  }
  EXPECT_EQ(lines, 402);
  EXPECT_EQ(logs, 200);
  EXPECT_EQ(effects, 200);
  EXPECT_EQ(first, "url");
  EXPECT_EQ(last, "end");
  std::filesystem::remove(path);
}

TEST(TraceWriterTest, AnUnwritablePathIsAnError) {
  TraceWriter w;
  std::string error;
  EXPECT_FALSE(w.open("/nonexistent-dir/trace.jsonl", error));
  EXPECT_NE(error.find("/nonexistent-dir/trace.jsonl"), std::string::npos);
}

}  // namespace
}  // namespace gd::host
