/*
 * Collects capture requests and later turns them into PNG files of a single frame. run() takes the
 * whole pending list and decides each entry in request order. In synchronous mode it writes and
 * reports before returning; in asynchronous mode it hands the accepted files to one worker job and
 * parks every outcome in writing_, where finish() picks them up. The pixels are shared by all
 * files of a run, so they are turned upright only once.
 */
#include "engine/render/capture_queue.h"

#include <cstdio>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/system/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/read_back.h"
#include "engine/render/worker_pool.h"

namespace gd {

namespace {

constexpr const char* kLog = "render";

bool isPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// Writes `frame` (rows bottom up as read back) as the PNG `path`, through a temporary
// name. Any thread; logs nothing on success.
bool writeCapture(Image& frame, bool flip, const std::string& path, std::string& error) {
  // Changes the shared image in place, so only the first file of a frame may pass true: a second
  // flip would turn the picture upside down again.
  if (flip) {
    frame.flipVertically();
    frame.makeOpaque();
  }
  const std::string temp = path + ".part";
  auto bytes = frame.encodePng(PngWriter::Fast);
  if (!bytes) {
    error = "capture: cannot encode the frame for \"" + path + "\"";
    return false;
  }
  bool ok = false;
  if (std::FILE* f = std::fopen(temp.c_str(), "wb")) {
    ok = std::fwrite(bytes->data(), 1, bytes->size(), f) == bytes->size();
    // fclose() stands first so that the file is closed even after a short write; it can also fail
    // itself when buffered bytes cannot be flushed.
    ok = std::fclose(f) == 0 && ok;
  }
  if (!ok) {
    error = "cannot write picture \"" + temp + "\"";
  } else if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = "capture: cannot rename \"" + temp + "\" to \"" + path + "\"";
    ok = false;
  }
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace

CaptureQueue::~CaptureQueue() {
  for (Outcome& o : writing_) {
    if (o.written.valid()) o.written.wait();
  }
}

void CaptureQueue::request(std::string fileName, Callback callback) {
  pending_.push_back({std::move(fileName), std::move(callback)});
}

void CaptureQueue::run(const GLContext& context) {
  if (pending_.empty()) return;
  // The list is taken out first, so a callback that calls request() queues for the next run and
  // does not disturb this loop.
  std::vector<Pending> list = std::move(pending_);
  pending_.clear();
  std::shared_ptr<Image> frame;  // read back once, shared by the frame's captures
  bool flipped = false;
  std::vector<Outcome> done;
  struct Write {
    std::string path;
    std::shared_ptr<Result> result;
  };
  std::vector<Write> writes;  // async: one worker task writes the frame's files in order
  for (Pending& c : list) {
    Outcome o;
    o.callback = std::move(c.callback);
    if (!isPlainFileName(c.fileName)) {
      logError(kLog, "capture: \"" + c.fileName + "\" is not a plain file name");
    } else if (failNext_) {
      // Used up by the first capture with an acceptable name; a rejected name leaves it set.
      failNext_ = false;
      o.path = FileUtils::shared().writablePath() + c.fileName;
      logError(kLog, "capture: \"" + o.path + "\" not written (a failure the host asked for)");
    } else {
      o.path = FileUtils::shared().writablePath() + c.fileName;
      if (!frame) frame = std::make_shared<Image>(readFramePixels(context));
      if (frame->empty()) {
        logError(kLog, "capture: the frame has no pixels");
      } else if (async_) {
        // The worker fills this shared object, since the Outcome itself is moved into writing_
        // meanwhile.
        o.result = std::make_shared<Result>();
        writes.push_back({o.path, o.result});
      } else {
        std::string error;
        o.ok = writeCapture(*frame, !flipped, o.path, error);
        if (!o.ok) logError(kLog, error);
        flipped = true;
      }
    }
    done.push_back(std::move(o));
  }
  if (async_) {
    std::shared_future<void> written;
    if (!writes.empty()) {
      written = WorkerPool::shared()
                    .submit([frame, writes = std::move(writes)] {
                      bool flip = true;
                      for (const Write& w : writes) {
                        w.result->ok = writeCapture(*frame, flip, w.path, w.result->error);
                        flip = false;
                      }
                    })
                    .share();
    }
    // Outcomes that failed at once are parked too, without a future, so callbacks keep the request
    // order.
    for (Outcome& o : done) {
      if (o.result) o.written = written;
      writing_.push_back(std::move(o));
    }
    return;
  }
  for (Outcome& o : done) {
    trace::emit("capture", {{"file", o.path}, {"ok", o.ok}});
    if (o.callback) o.callback(o.ok, o.path);
  }
}

void CaptureQueue::finish() {
  if (writing_.empty()) return;
  std::vector<Outcome> list = std::move(writing_);
  writing_.clear();
  for (Outcome& o : list) {
    // Must come before result is read, because the worker may still be writing it. Outcomes of one
    // run share a future, so the first wait covers them all.
    if (o.written.valid()) o.written.wait();
    const bool ok = o.result ? o.result->ok : o.ok;
    if (o.result && !ok) logError(kLog, o.result->error);  // logged here: the worker logs nothing
    trace::emit("capture", {{"file", o.path}, {"ok", ok}});
    if (o.callback) o.callback(ok, o.path);
  }
}

}  // namespace gd
