/*
 * Writes input to a text file as script commands that can be replayed. Events go out as they come,
 * while frames without one are counted by frame() and turned into a single "wait" line before the
 * next event or at close. frame() has to be called once per frame, after that frame's events.
 */
#include "host/script_recorder.h"

#include <cerrno>
#include <cstring>

namespace gd::host {

bool ScriptRecorder::open(const std::string& path, std::string& error) {
  close();
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = "cannot write the record " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void ScriptRecorder::close() {
  if (!file_) return;
  // Must come before fclose, or the idle frames at the end of the record would be lost.
  flushWait();
  std::fclose(file_);
  file_ = nullptr;
}

void ScriptRecorder::write(const std::string& line) {
  if (!file_) return;
  std::fprintf(file_, "%s\n", line.c_str());
  std::fflush(file_);
}

void ScriptRecorder::comment(const std::string& text) {
  size_t from = 0;
  // `<=` lets an empty text still give one "# " line.
  while (from <= text.size()) {
    size_t nl = text.find('\n', from);
    if (nl == std::string::npos) nl = text.size();
    write("# " + text.substr(from, nl - from));
    from = nl + 1;
  }
}

void ScriptRecorder::lines(const std::vector<std::string>& lines) {
  for (const std::string& l : lines) write(l);
}

std::string ScriptRecorder::point(Vec2 design) {
  char buf[64];
  // Nine significant digits are enough to read a float back exactly.
  std::snprintf(buf, sizeof buf, "%.9g %.9g", static_cast<double>(design.x), static_cast<double>(design.y));
  return buf;
}

void ScriptRecorder::flushWait() {
  if (idleFrames_ <= 0 || !file_) return;
  char buf[64];
  // Three idle frames at 1/60 s become "wait 0.05", which Script::framesFor rounds back to 3.
  std::snprintf(buf, sizeof buf, "wait %.9g", idleFrames_ * interval_);
  idleFrames_ = 0;
  write(buf);
}

void ScriptRecorder::touch(const char* phase, Vec2 design, int finger) {
  flushWait();
  eventThisFrame_ = true;
  write(std::string(phase) + " " + (finger != 1 ? std::to_string(finger) + " " : "") + point(design));
}

void ScriptRecorder::backKey() {
  flushWait();
  eventThisFrame_ = true;
  write("key back");
}

void ScriptRecorder::java(const std::string& json) {
  // Takes no frame: comes before the frame's event, after the frames before it.
  flushWait();
  // A command is one line, and raw line breaks in valid JSON stand only between tokens, so blanks
  // can replace them.
  std::string line = json;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  write("java " + line);
}

void ScriptRecorder::frame(double frameInterval) {
  interval_ = frameInterval;
  // A frame with a touch or key is not idle: the replayed command takes that frame itself.
  if (!eventThisFrame_) ++idleFrames_;
  eventThisFrame_ = false;
}

}  // namespace gd::host
