#include "host/trace_writer.h"

#include <jansson.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"

namespace gd::host {
namespace {

json_t* toJson(const trace::Value& v) {
  struct Visitor {
    json_t* operator()(std::monostate) const { return json_null(); }
    json_t* operator()(bool b) const { return json_boolean(b); }
    json_t* operator()(double d) const {
      if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) {
        return json_integer(static_cast<json_int_t>(d));
      }
      return std::isfinite(d) ? json_real(d) : json_null();
    }
    json_t* operator()(const std::string& s) const { return json_stringn(s.data(), s.size()); }
    json_t* operator()(const std::vector<double>& list) const {
      json_t* a = json_array();
      for (double d : list) json_array_append_new(a, (*this)(d));
      return a;
    }
    json_t* operator()(const trace::Json& j) const {
      // Raw JSON from the caller; text that does not parse is kept as a string.
      json_t* parsed = json_loadb(j.text.data(), j.text.size(), JSON_DECODE_ANY, nullptr);
      return parsed ? parsed : json_stringn(j.text.data(), j.text.size());
    }
  };
  return std::visit(Visitor{}, v);
}

}  // namespace

TraceWriter::~TraceWriter() {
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
  setLogSink([this](LogLevel, const std::string& line) { write({"log", {{"msg", line}}}); });
  attached_ = true;
}

void TraceWriter::detach() {
  if (!attached_) return;
  trace::setSink({});
  setLogSink({});
  attached_ = false;
}

std::string TraceWriter::formatLine(double t, const trace::Event& e) {
  json_t* fields = json_object();
  for (const auto& [key, value] : e.fields) json_object_set_new(fields, key.c_str(), toJson(value));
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
  std::fflush(file_);
}

void TraceWriter::close() {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace gd::host
