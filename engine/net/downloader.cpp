/*
 * Fetches files through the shared TransferPool, with one DownloadTransfer per unit of a batch.
 * During a pump the pool calls configure to open a temporary file, onData writes the body into it,
 * and finished either commits it over the destination or discards it before a callback runs. Each
 * transfer points back at its Downloader for limits and callbacks, so the Downloader cancels its
 * transfers when it is destroyed.
 */
#include "engine/net/downloader.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/net/transfer_pool.h"
#include "engine/system/curl_library.h"

namespace gd {
namespace {

// Transfers run only once the pool has loaded curl.
const CurlLibrary& curl() { return CurlLibrary::get(); }

}  // namespace

// Owns the temporary file: tempPath_ stays set until the file is renamed or removed, so discard
// can still find it after a failure.
class DownloadTransfer : public Transfer {
 public:
  DownloadTransfer(Downloader* d, DownloadUnit u, std::string tag)
      : downloader_(d), unit_(std::move(u)), tag_(std::move(tag)) {
    url = unit_.srcUrl;
    owner = d;
  }
  ~DownloadTransfer() override { discard(); }

  // The pool reads connectTimeout and maxTime only after this returns, which is why the
  // constructor can leave them at 0.
  std::string configure(CURL* easy) override {
    // Limits are read now, so settings made after the batch was queued still apply.
    connectTimeout = downloader_->connectTimeout_;
    maxTime = downloader_->maxTime_;
    maxBytes_ = downloader_->maxBytes_;
    limitText = "file larger than " + std::to_string(maxBytes_) + " bytes";
    curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes_));
    curl().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &DownloadTransfer::onData);
    curl().easy_setopt(easy, CURLOPT_WRITEDATA, this);
    easy_ = easy;

    if (unit_.storagePath.empty()) return "no destination path";
    // The temporary file sits in the destination's folder so that rename stays within one file
    // system; mkstemp fills in the six X's in place.
    tempPath_ = unit_.storagePath + ".partXXXXXX";
    int fd = mkstemp(tempPath_.data());
    if (fd < 0) {
      std::string why = std::strerror(errno);
      tempPath_.clear();
      return "cannot create a file beside " + unit_.storagePath + ": " + why;
    }
    file_ = fdopen(fd, "wb");
    // Without a FILE the descriptor has no owner, so it is closed here; discard then only removes
    // the file.
    if (!file_) {
      ::close(fd);
      discard();
      return "cannot write " + unit_.storagePath;
    }
    return {};
  }

  void progressed() override {
    if (received_ == reported_ || !downloader_->onProgress) return;
    reported_ = received_;
    DownloadReport r = report();
    curl_off_t total = -1;
    if (easy_ && curl().easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total) == CURLE_OK &&
        total > 0) {
      r.total = total;
    }
    Downloader::Callback cb = downloader_->onProgress;  // the callback may delete the downloader
    cb(r);
  }

  void finished(long status, const std::string& error) override {
    easy_ = nullptr;
    std::string why = error;
    // A complete response can still be a failure: 404 gives "HTTP status 404", and its body,
    // already in the temporary file, is discarded.
    if (why.empty() && (status < 200 || status > 299)) why = "HTTP status " + std::to_string(status);
    if (why.empty()) why = commit();
    DownloadReport r = report();
    r.statusCode = status;
    r.total = received_;
    trace::emit("download", {{"url", unit_.srcUrl}, {"file", unit_.storagePath}, {"ok", why.empty()}});
    // Copies: the callback may delete the downloader.
    Downloader::Callback cb;
    if (why.empty()) {
      cb = downloader_->onSuccess;
    } else {
      discard();
      r.error = why;
      logWarn("net", "download " + unit_.srcUrl + " -> " + unit_.storagePath + " failed: " + why);
      cb = downloader_->onError;
    }
    if (cb) cb(r);
  }

  void dropped() override {
    easy_ = nullptr;
    discard();
  }

 private:
  DownloadReport report() const {
    DownloadReport r;
    r.srcUrl = unit_.srcUrl;
    r.storagePath = unit_.storagePath;
    r.customId = unit_.customId;
    r.batchTag = tag_;
    r.received = received_;
    return r;
  }

  static size_t onData(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<DownloadTransfer*>(self);
    size_t n = size * count;
    // With a limit of 100 and 90 bytes received, a chunk of 10 is written and one of 11 is
    // refused. Returning 0 makes curl end the transfer, and the pool then reports abortReason.
    if (t->received_ + static_cast<int64_t>(n) > t->maxBytes_) {
      t->abortReason = t->limitText;
      return 0;
    }
    if (std::fwrite(data, 1, n, t->file_) != n) {
      t->abortReason = "cannot write " + t->unit_.storagePath + ": " + std::strerror(errno);
      return 0;
    }
    t->received_ += static_cast<int64_t>(n);
    return n;
  }

  // Flushes the temporary file to disk and renames it over the destination.
  std::string commit() {
    bool ok = std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
    // fclose comes first in the expression so that it runs even when the flush failed.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!ok) return "cannot write " + unit_.storagePath + ": " + std::strerror(errno);
    if (std::rename(tempPath_.c_str(), unit_.storagePath.c_str()) != 0) {
      return "cannot move the file to " + unit_.storagePath + ": " + std::strerror(errno);
    }
    tempPath_.clear();
    return {};
  }

  // Clears what it releases, so calling it again from the destructor does nothing.
  void discard() {
    if (file_) {
      std::fclose(file_);
      file_ = nullptr;
    }
    if (!tempPath_.empty()) {
      std::remove(tempPath_.c_str());
      tempPath_.clear();
    }
  }

  Downloader* downloader_;
  DownloadUnit unit_;
  std::string tag_;
  CURL* easy_ = nullptr;
  std::FILE* file_ = nullptr;
  std::string tempPath_;
  int64_t maxBytes_ = 0;
  int64_t received_ = 0;
  int64_t reported_ = 0;
};

// The pool is made first, so that it outlives a downloader kept in a static.
Downloader::Downloader() { TransferPool::shared(); }

Downloader::~Downloader() { cancelAll(); }

void Downloader::batchDownloadAsync(std::vector<DownloadUnit> units, std::string batchTag) {
  for (auto& u : units) {
    TransferPool::shared().start(std::make_shared<DownloadTransfer>(this, std::move(u), batchTag));
  }
}

void Downloader::cancelAll() { TransferPool::shared().cancelOwner(this); }

// A unit is already out of the count when its own onSuccess or onError runs.
size_t Downloader::pendingCount() const { return TransferPool::shared().count(this); }

}  // namespace gd
