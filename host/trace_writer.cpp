/*
 * Turns trace events and log lines into JSON lines and appends them to the trace file. attach()
 * points the engine's trace and log sinks at write(), which picks the time, has formatLine() build
 * the text through jansson, and only then takes the mutex to append it. The mutex guards the file
 * handle; the clock and its thread id are read without it, so they must be set before events
 * arrive. Field texts that jansson would reject as UTF-8 go through escapeInvalidUtf8() first.
 */
#include "host/trace_writer.h"

#include <jansson.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/base/log.h"

namespace gd::host {
namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0 when the byte there does not
// start one (overlong forms, surrogates and code points past U+10FFFF are ill-formed, as
// the JSON library holds them).
size_t utf8SequenceAt(const std::string& s, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  size_t n = 0;
  unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // C0 and C1 could only start overlong forms of ASCII, so they end in the last branch along with
  // stray continuation bytes.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    // E0 80 80 would be an overlong form, so the second byte starts at A0; after ED it stops at
    // 9F, which shuts out the surrogates from U+D800.
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as ill-formed, and this test keeps the reads
  // below in bounds.
  if (i + n > s.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (size_t k = 2; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  return n;
}

}  // namespace

std::optional<std::string> TraceWriter::escapeInvalidUtf8(const std::string& text) {
  bool valid = true;
  // The first pass only checks, so well-formed text returns without a copy; a length of 0 clears
  // valid and ends the loop.
  for (size_t i = 0; i < text.size() && valid;) {
    size_t n = utf8SequenceAt(text, i);
    valid = n > 0;
    i += n;
  }
  if (valid) return std::nullopt;
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size();) {
    size_t n = utf8SequenceAt(text, i);
    if (n == 0) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(text[i]));
      out += hex;
      // Only one byte is skipped, so E2 41 gives \xE2 and then a plain A.
      ++i;
    } else if (text[i] == '\\') {
      out += "\\\\";
      ++i;
    } else {
      out.append(text, i, n);
      i += n;
    }
  }
  return out;
}

namespace {

// `escaped` collects the names of fields written in the escaped form.
json_t* toJson(const trace::Value& v, bool& escaped) {
  struct Visitor {
    bool& escaped;
    json_t* text(const std::string& s) const {
      if (auto e = TraceWriter::escapeInvalidUtf8(s)) {
        escaped = true;
        return json_stringn(e->data(), e->size());
      }
      return json_stringn(s.data(), s.size());
    }
    json_t* operator()(std::monostate) const { return json_null(); }
    json_t* operator()(bool b) const { return json_boolean(b); }
    json_t* operator()(double d) const {
      // Whole numbers go out as integers because the seven-digit precision used for reals would
      // round 12345678. Below 9.0e15, which is under 2 to the 53rd, a double holds every integer
      // exactly.
      if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) {
        return json_integer(static_cast<json_int_t>(d));
      }
      return std::isfinite(d) ? json_real(d) : json_null();
    }
    json_t* operator()(const std::string& s) const { return text(s); }
    json_t* operator()(const std::vector<double>& list) const {
      json_t* a = json_array();
      for (double d : list) json_array_append_new(a, (*this)(d));
      return a;
    }
    json_t* operator()(const trace::Json& j) const {
      // Raw JSON from the caller; text that does not parse is kept as a string.
      json_t* parsed = json_loadb(j.text.data(), j.text.size(), JSON_DECODE_ANY, nullptr);
      return parsed ? parsed : text(j.text);
    }
  };
  return std::visit(Visitor{escaped}, v);
}

}  // namespace

TraceWriter::~TraceWriter() {
  // The sinks hold a bare this, so they must go before the object does.
  detach();
  close();
}

bool TraceWriter::open(const std::string& path, std::string& error) {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = "cannot write the trace file " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void TraceWriter::attach() {
  trace::setSink([this](const trace::Event& e) { write(e); });
  setLogSink([this](LogLevel level, const std::string& line) {
    switch (level) {
      case LogLevel::Info:
        write({"log", {{"msg", line}}});
        break;
      case LogLevel::Warn:
        write({"log", {{"msg", line}, {"level", std::string("warn")}}});
        break;
      case LogLevel::Error:
        write({"log", {{"msg", line}, {"level", std::string("error")}}});
        break;
    }
  });
  attached_ = true;
}

void TraceWriter::detach() {
  // A writer that is not attached leaves the sinks alone, as another one may have set them.
  if (!attached_) return;
  trace::setSink({});
  setLogSink({});
  attached_ = false;
}

std::string TraceWriter::formatLine(double t, const trace::Event& e) {
  json_t* fields = json_object();
  json_t* escapedNames = nullptr;
  for (const auto& [key, value] : e.fields) {
    bool escaped = false;
    json_object_set_new(fields, key.c_str(), toJson(value, escaped));
    if (!escaped) continue;
    if (!escapedNames) escapedNames = json_array();
    json_array_append_new(escapedNames, json_stringn(key.data(), key.size()));
  }
  if (escapedNames) json_object_set_new(fields, kEscapedField, escapedNames);
  // Seven significant digits: enough for float positions, and 0.1 stays "0.1".
  char* body = json_dumps(fields, JSON_COMPACT | JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(7));
  json_decref(fields);
  json_t* ev = json_stringn(e.ev.data(), e.ev.size());
  char* evText = json_dumps(ev, JSON_ENCODE_ANY);
  json_decref(ev);

  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "%.3f", std::round(t * 1000.0) / 1000.0);
  std::string line = std::string("{\"t\":") + stamp + ",\"ev\":" + (evText ? evText : "\"\"");
  // body is "{...}": append its members after ev.
  if (body && std::strlen(body) > 2) {
    line += ',';
    // Skipping the opening brace turns {"msg":"x"} into "msg":"x"}, whose last brace also closes
    // the line.
    line.append(body + 1);
  } else {
    line += '}';
  }
  std::free(body);
  std::free(evText);
  return line;
}

void TraceWriter::write(const trace::Event& e) {
  double t = clock_ && std::this_thread::get_id() == clockThread_ ? clock_() : time_.load();
  std::string line = formatLine(t, e);
  std::lock_guard lock(mutex_);
  if (e.ev == "end") endWritten_ = true;
  if (!file_) return;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), file_);
  // Flushing each line keeps the trace readable up to the last event if the process dies.
  std::fflush(file_);
}

void TraceWriter::close() {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  // Null makes a second close harmless, as when the destructor follows an explicit call, and lets
  // write() drop later events.
  file_ = nullptr;
}

}  // namespace gd::host
