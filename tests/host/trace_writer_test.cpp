/*
 * Tests the trace writer from two sides: the static formatLine, which turns one event and a time
 * into a line of JSON, and a whole file written by an opened and attached writer. The line tests
 * compare exact text, then parse it with jansson and undo the escaping to get the original bytes
 * back. The file test emits events on one thread while another logs, closes the writer by ending
 * its scope, and only then reads the file and counts the lines.
 */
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
  // The time is rounded to three decimals, so 1.23456 becomes 1.235, while a whole double such as
  // 480.0 loses its fraction. An empty Value becomes null.
  EXPECT_EQ(TraceWriter::formatLine(1.23456, e),
            R"({"t":1.235,"ev":"probe","name":"play","x":480,"y":123.25,"visible":true,"picture":null,)"
            R"("box":[10,20.5,30,40]})");
  EXPECT_EQ(TraceWriter::formatLine(0, {"end", {}}), R"({"t":0.000,"ev":"end"})");
  // 2.0 / 30.0 is 0.0666..., written as 0.067. The expected text is a raw string, so its \n is a
  // backslash and an n: the newline must not split the line.
  EXPECT_EQ(TraceWriter::formatLine(2.0 / 30.0, {"log", {{"msg", std::string("say \"hi\"\n")}}}),
            R"({"t":0.067,"ev":"log","msg":"say \"hi\"\n"})");
  // Floats keep their short form (no 0.10000000149 from a float).
  EXPECT_EQ(TraceWriter::formatLine(0, {"music_volume", {{"v", static_cast<double>(0.1f)}}}),
            R"({"t":0.000,"ev":"music_volume","v":0.1})");
}

// Undoes the escaped form: "\\" is a backslash, "\xHH" the byte HH.
std::string unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Both backslashes are consumed together. Otherwise the second one of an escaped backslash
    // followed by x41 would be read as the start of a byte escape.
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x') {
      // The two hex digits after the x give the byte: "80" is 128. Skipping three here, plus the
      // loop's own step, passes the four characters of the escape.
      out += static_cast<char>(std::stoi(s.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Two escapings stack up here: the writer's own, which applies to a whole field once it holds a
// malformed byte, and then JSON's. Byte 0x80 becomes \x80 and then \\x80 in the line; the two
// backslashes after it are doubled to four and then to eight.
TEST(TraceWriterTest, TextThatIsNotUtf8IsWrittenEscapedAndNamedAndNothingIsLost) {
  struct Case {
    const char* what;
    trace::Event event;
    const char* line;
  };
  // The last row holds a literal \x41 in well-formed text. It stays unescaped and the line has no
  // "escaped" list, which is how a reader tells it from an escaped byte.
  const Case cases[] = {
      {"a bridge reply with a lone continuation byte and a backslash",
       {"recv", {{"json", std::string("{\"k\":\"a\x80\\\\n\"}")}}},
       R"({"t":1.000,"ev":"recv","json":"{\"k\":\"a\\x80\\\\\\\\n\"}","escaped":["json"]})"},
      {"a setting cut in the middle of a character, beside a well-formed one",
       {"set",
        {{"key", std::string("name")},
         {"type", std::string("string")},
         {"value", std::string("\xc3\xa9\xc3")}}},
       R"({"t":1.000,"ev":"set","key":"name","type":"string","value":"é\\xC3","escaped":["value"]})"},
      {"overlong, surrogate and too-high forms byte by byte; two fields",
       {"log", {{"msg", std::string("\xc0\xaf|\xed\xa0\x80|\xf4\x90\x80\x80")}, {"x", std::string("\xff")}}},
       R"({"t":1.000,"ev":"log","msg":"\\xC0\\xAF|\\xED\\xA0\\x80|\\xF4\\x90\\x80\\x80","x":"\\xFF",)"
       R"("escaped":["msg","x"]})"},
      {"raw JSON that is not UTF-8 becomes an escaped string",
       {"send", {{"params", trace::Json{"{\"a\":\"\xfe\"}"}}}},
       R"({"t":1.000,"ev":"send","params":"{\"a\":\"\\xFE\"}","escaped":["params"]})"},
      {"well-formed text, backslashes and all, as it stands",
       {"set", {{"value", std::string("\\x41 \xe2\x82\xac \xf0\x9f\x98\x80")}}},
       R"({"t":1.000,"ev":"set","value":"\\x41 € 😀"})"},
  };
  for (const Case& c : cases) {
    const std::string line = TraceWriter::formatLine(1.0, c.event);
    EXPECT_EQ(line, c.line) << c.what;
    json_error_t err;
    json_t* j = json_loads(line.c_str(), 0, &err);
    ASSERT_NE(j, nullptr) << c.what << ": " << err.text;
    // Every field is there, and the escaped ones read back to the bytes given.
    json_t* escaped = json_object_get(j, "escaped");
    for (const auto& [key, value] : c.event.fields) {
      // jansson lends this reference, as it does the one for the list, so only the root is
      // released at the end of the round.
      json_t* field = json_object_get(j, key.c_str());
      ASSERT_NE(field, nullptr) << c.what << ": " << key;
      bool named = false;
      // When the line has no "escaped" list the pointer is null, for which jansson reports size 0,
      // so named stays false.
      for (size_t i = 0; i < json_array_size(escaped); ++i) {
        named = named || key == json_string_value(json_array_get(escaped, i));
      }
      // A field in this table holds either plain text or raw JSON text; both are compared as
      // bytes, and a row with another kind of value would fail the assertion below.
      const std::string* original = std::get_if<std::string>(&value);
      if (auto* raw = std::get_if<trace::Json>(&value)) original = &raw->text;
      ASSERT_NE(original, nullptr);
      std::string written(json_string_value(field), json_string_length(field));
      // Only fields named in the list are unescaped; doing it to the others would turn a literal
      // \x41 into the letter A.
      EXPECT_EQ(named ? unescape(written) : written, *original) << c.what << ": " << key;
    }
    json_decref(j);
  }
}

TEST(TraceWriterTest, WritesEngineEventsAndLogLinesFromAnyThreadAsWholeLines) {
  auto path = std::filesystem::temp_directory_path() / "gd_trace_writer_test.jsonl";
  {
    // The inner scope destroys the writer before the file is read back below.
    TraceWriter w;
    std::string error;
    ASSERT_TRUE(w.open(path.string(), error)) << error;
    w.attach();
    // This switch is global to the process, so it is turned back on before the scope ends;
    // meanwhile the 200 log lines stay off the test's output.
    setLogToStderr(false);
    w.setTime(0.5);
    // Emitted before the second thread starts, so it must be the first line of the file.
    trace::emit("url", {{"url", std::string("market://details?id=x")}});
    std::thread other([] {
      for (int i = 0; i < 200; ++i) logInfo("bridge", "line " + std::to_string(i));
    });
    for (int i = 0; i < 200; ++i) trace::emit("effect", {{"file", std::string("sounds/click.mp3")}});
    // Joining before "end" is emitted guarantees that no log line can follow it, which the check
    // on the last event relies on.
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
    // Lines mixed together by the two threads would fail to parse here.
    ASSERT_NE(j, nullptr) << "not JSON: " << line;
    std::string ev = json_string_value(json_object_get(j, "ev"));
    if (ev == "log") ++logs;
    if (ev == "effect") ++effects;
    if (lines == 0) first = ev;
    last = ev;
    json_decref(j);
    ++lines;
  }
  // One url, 200 effects, 200 log lines and one end make 402.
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
