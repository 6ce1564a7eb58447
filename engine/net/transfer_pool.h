#pragma once
// The libcurl multi handle behind HttpClient and Downloader. Transfers are queued from the
// main thread, started at the next pump() and finished from inside pump(), so every
// completion runs on the main thread. Not for game code; use HttpClient or Downloader.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef void CURL;
typedef void CURLM;

namespace gd {

/// One transfer. Subclasses set their own options, receive the data and report the end.
class Transfer {
 public:
  virtual ~Transfer() = default;

  /// Sets the subclass's options on `easy` (URL and protocols are already set; the
  /// timeouts are set from the fields below right after, so configure may change them).
  /// Returns an error text when the transfer cannot start (it then ends with that error).
  virtual std::string configure(CURL* easy) = 0;
  /// The transfer ended: `error` is empty on a complete response; `status` the HTTP status
  /// (0 without a response). Called once, on the main thread, unless cancelled before.
  virtual void finished(long status, const std::string& error) = 0;
  /// Called after each pump while the transfer runs.
  virtual void progressed() {}
  /// Called when the transfer is dropped without finishing (cancel, pool teardown).
  virtual void dropped() {}

  std::string url;
  const void* owner = nullptr;
  double connectTimeout = 0;  // seconds
  double maxTime = 0;         // seconds
  /// A failure found by a write callback that curl reports only as a write error.
  std::string abortReason;
  /// The error reported when the announced size is over the transfer's limit.
  std::string limitText;

 private:
  friend class TransferPool;
  CURL* easy_ = nullptr;
  bool cancelled_ = false;
  // Finished by curl but not yet handed out (see TransferPool::pump), with curl's result.
  bool done_ = false;
  int result_ = 0;  // a CURLcode
  char errorBuffer_[256] = {};
};

class TransferPool {
 public:
  static TransferPool& shared();
  ~TransferPool();

  /// Queues `t`; it starts at the next pump().
  void start(std::shared_ptr<Transfer> t);
  /// Drops every queued or running transfer of `owner` without calling finished().
  void cancelOwner(const void* owner);
  /// Drops every transfer of every owner.
  void cancelAll();
  /// Queued and running transfers of `owner`.
  [[nodiscard]] size_t count(const void* owner) const;
  /// Starts queued transfers, advances the running ones and finishes the completed ones,
  /// in the order they were started. With `wait` > 0, keeps going (sleeping on the sockets)
  /// until nothing is queued or running or `wait` has passed, and until then hands out a
  /// completed transfer only once every transfer started before it has been handed out:
  /// a pump that waits for its transfers finishes them in the same order however fast each
  /// one came back (headless runs stay the same run). Main thread only; completions may
  /// start new transfers.
  void pump(std::chrono::milliseconds wait = std::chrono::milliseconds(0));

 private:
  TransferPool();
  // Loads curl and makes the multi handle the first time a transfer starts; false (with
  // the reason in setUpError_) when either fails, for the rest of the process.
  bool ready();
  void activate();
  // Finishes the completed transfers: all of them, or with `inStartOrder` only those that
  // no transfer started earlier is still running before.
  void collect(bool inStartOrder);
  void detach(Transfer& t);

  CURLM* multi_ = nullptr;
  bool setUpTried_ = false;
  std::string setUpError_;
  std::vector<std::shared_ptr<Transfer>> queued_;
  std::vector<std::shared_ptr<Transfer>> running_;
  // Taken out of the lists by the current pump while their start or end is handled.
  std::vector<std::shared_ptr<Transfer>> inHand_;
  bool pumping_ = false;
};

}  // namespace gd
