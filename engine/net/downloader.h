#pragma once
// File downloader: fetches a batch of URLs into files. Each file is written under a
// temporary name beside its destination and renamed over the destination only once it is
// complete, so a reader never sees half a file; a failed download leaves no file behind
// (an older file at the destination stays as it was). Transfers run in HttpClient::pump(),
// and every callback arrives on the main thread from there. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/config.h"

namespace gd {

struct DownloadUnit {
  /// http:// or https:// URL; other schemes fail with an error report.
  std::string srcUrl;
  /// Full path of the file to write; its folder must exist.
  std::string storagePath;
  /// Free text handed back in the reports.
  std::string customId;
};

/// What a callback learns about one unit of a batch.
struct DownloadReport {
  std::string srcUrl;
  std::string storagePath;
  std::string customId;
  /// The tag of the batch the unit came in.
  std::string batchTag;
  /// HTTP status of the response; 0 when none came.
  long statusCode = 0;
  /// Why it failed (error reports only).
  std::string error;
  /// Bytes received so far, and the announced total (0 when unknown).
  int64_t received = 0;
  int64_t total = 0;
};

class Downloader {
 public:
  using Callback = std::function<void(const DownloadReport&)>;

  Downloader();
  /// Drops the downloads still running, without reports, and removes their partial files.
  ~Downloader();
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

  /// One report per unit that completed (the file is in place).
  Callback onSuccess;
  /// One report per unit that failed: no connection, timeout, HTTP status other than 2xx,
  /// a file over the size limit, a file that could not be written, a refused URL.
  Callback onError;
  /// Reports of units still running, after each pump in which they received data.
  Callback onProgress;

  /// Seconds allowed to connect (default config::kHttpConnectTimeout). Applies to the units
  /// that have not started yet, including a batch queued in this frame.
  void setConnectionTimeout(double seconds) { connectTimeout_ = seconds; }
  /// Seconds allowed for one file (default config::kHttpMaxRequestTime), and its largest
  /// size in bytes (default config::kHttpMaxDownloadBytes). Same timing rule as above.
  void setMaxTime(double seconds) { maxTime_ = seconds; }
  void setMaxBytes(int64_t bytes) { maxBytes_ = bytes; }

  /// Queues every unit under `batchTag`; they start at the next pump. Emits the trace
  /// event "download" (url, file, ok) as each unit ends.
  void batchDownloadAsync(std::vector<DownloadUnit> units, std::string batchTag);
  /// Drops every download queued or running, without reports; partial files are removed.
  void cancelAll();
  /// Units queued or running.
  [[nodiscard]] size_t pendingCount() const;

 private:
  friend class DownloadTransfer;
  double connectTimeout_ = config::kHttpConnectTimeout;
  double maxTime_ = config::kHttpMaxRequestTime;
  int64_t maxBytes_ = config::kHttpMaxDownloadBytes;
};

}  // namespace gd
