#include "engine/net/transfer_pool.h"

#include <algorithm>
#include <cassert>
#include <cctype>

#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/system/curl_library.h"

namespace gd {
namespace {

// Curl may write up to CURL_ERROR_SIZE bytes into Transfer::errorBuffer_, which has 256.
static_assert(CURL_ERROR_SIZE <= 256, "error buffer too small");

// Loaded by the pool before its first transfer starts (TransferPool::ready()).
const CurlLibrary& curl() { return CurlLibrary::get(); }

bool hasWebScheme(const std::string& url) {
  auto starts = [&](const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (url.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  return starts("http://") || starts("https://");
}

// curl reads 0 as "no limit"; a limit of zero or less here means "at once".
long millis(double seconds) { return seconds > 0.001 ? static_cast<long>(seconds * 1000.0 + 0.5) : 1L; }

}  // namespace

TransferPool& TransferPool::shared() {
  static TransferPool pool;
  return pool;
}

TransferPool::TransferPool() = default;

bool TransferPool::ready() {
  // Setup is tried once: after a failure later calls return false at once, and their transfers end
  // with the stored setUpError_.
  if (multi_ || setUpTried_) return multi_ != nullptr;
  setUpTried_ = true;
  const CurlLibrary* c = CurlLibrary::load(&setUpError_);  // a failure is logged by the loader
  if (!c) return false;
  c->global_init(CURL_GLOBAL_DEFAULT);
  multi_ = c->multi_init();
  if (!multi_) {
    setUpError_ = "cannot create the transfer pool (curl_multi_init failed)";
    logError("net", setUpError_);
  }
  return multi_ != nullptr;
}

TransferPool::~TransferPool() {
  for (auto& t : running_) {
    // Detaching comes first, so curl no longer holds pointers into the transfer when dropped()
    // runs, and the easy handles are gone before multi_cleanup.
    detach(*t);
    t->dropped();
  }
  for (auto& t : queued_) t->dropped();
  if (multi_) curl().multi_cleanup(multi_);
}

void TransferPool::start(std::shared_ptr<Transfer> t) {
  assert(t);
  queued_.push_back(std::move(t));
}

void TransferPool::cancelOwner(const void* owner) {
  auto drop = [&](std::vector<std::shared_ptr<Transfer>>& list) {
    for (auto it = list.begin(); it != list.end();) {
      if ((*it)->owner == owner) {
        (*it)->cancelled_ = true;
        // A queued transfer has no easy handle yet; detach then returns at once.
        detach(**it);
        (*it)->dropped();
        it = list.erase(it);
      } else {
        ++it;
      }
    }
  };
  drop(queued_);
  drop(running_);
  // Transfers being started or finished by the current pump: mark them so it skips them.
  for (auto& t : inHand_) {
    // A transfer started earlier in the same activate() is in both running_ and inHand_. It was
    // marked when dropped from running_, so this test keeps dropped() from running twice.
    if (t->owner == owner && !t->cancelled_) {
      t->cancelled_ = true;
      detach(*t);
      t->dropped();
    }
  }
}

void TransferPool::cancelAll() {
  // The owners are copied first because cancelOwner erases from these lists. A repeated owner does
  // no harm, as the second call finds nothing left to drop.
  std::vector<const void*> owners;
  for (auto* list : {&queued_, &running_, &inHand_}) {
    for (auto& t : *list) owners.push_back(t->owner);
  }
  for (const void* o : owners) cancelOwner(o);
}

size_t TransferPool::count(const void* owner) const {
  auto pred = [&](const std::shared_ptr<Transfer>& t) { return t->owner == owner && !t->cancelled_; };
  return static_cast<size_t>(std::count_if(queued_.begin(), queued_.end(), pred) +
                             std::count_if(running_.begin(), running_.end(), pred) +
                             std::count_if(inHand_.begin(), inHand_.end(), pred));
}

void TransferPool::detach(Transfer& t) {
  if (!t.easy_) return;
  // Curl requires a handle to leave the multi handle before it is freed. Clearing easy_ afterwards
  // makes a second detach do nothing.
  if (multi_) curl().multi_remove_handle(multi_, t.easy_);
  curl().easy_cleanup(t.easy_);
  t.easy_ = nullptr;
}

void TransferPool::activate() {
  // Finishing a transfer may queue another, so take the queue first.
  inHand_.swap(queued_);
  for (size_t i = 0; i < inHand_.size(); ++i) {
    std::shared_ptr<Transfer> t = inHand_[i];
    // The callback of a transfer that failed earlier in this loop may have cancelled this one.
    if (t->cancelled_) continue;
    std::string error;
    // Tested before ready(), so a refused URL by itself never loads curl.
    if (!hasWebScheme(t->url)) {
      error = "refused: only http and https URLs are fetched";
    } else if (!ready()) {
      error = "cannot create a transfer: " + setUpError_;
    } else if (!(t->easy_ = curl().easy_init())) {
      error = "cannot create a transfer";
    } else {
      CURL* e = t->easy_;
      curl().easy_setopt(e, CURLOPT_URL, t->url.c_str());
      curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
      curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
      curl().easy_setopt(e, CURLOPT_MAXREDIRS, config::kHttpMaxRedirects);
      curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      // Curl keeps this pointer for the life of the handle, so the transfer must outlive its easy
      // handle; running_ holds it until then.
      curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer_);
      curl().easy_setopt(e, CURLOPT_PRIVATE, t.get());
      error = t->configure(e);
      curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, millis(t->connectTimeout));
      curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, millis(t->maxTime));
      if (error.empty() && curl().multi_add_handle(multi_, e) != CURLM_OK) {
        error = "cannot start the transfer";
      }
    }
    if (!error.empty()) {
      detach(*t);
      t->cancelled_ = true;  // ended: a cancel from inside the callback must skip it
      t->finished(0, error);
      continue;
    }
    running_.push_back(t);
  }
  inHand_.clear();
}

void TransferPool::collect(bool inStartOrder) {
  int left = 0;
  while (CURLMsg* msg = curl().multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(running_.begin(), running_.end(),
                           [&](const std::shared_ptr<Transfer>& t) { return t->easy_ == msg->easy_handle; });
    if (it == running_.end()) continue;
    (*it)->done_ = true;
    (*it)->result_ = static_cast<int>(msg->data.result);
  }
  // running_ is in start order. A finished transfer waits (still listed as running) behind
  // an earlier one still running when the order is kept.
  bool earlierRunning = false;
  for (auto it = running_.begin(); it != running_.end();) {
    if (!(*it)->done_ || (inStartOrder && earlierRunning)) {
      earlierRunning = earlierRunning || !(*it)->done_;
      ++it;
      continue;
    }
    inHand_.push_back(*it);
    it = running_.erase(it);
  }
  for (auto& t : running_)
    if (!t->done_) t->progressed();
  // Callbacks may cancel transfers (even ones finished in this same pump) or start new ones.
  for (size_t i = 0; i < inHand_.size(); ++i) {
    std::shared_ptr<Transfer> t = inHand_[i];
    if (t->cancelled_) continue;
    const auto code = static_cast<CURLcode>(t->result_);
    long status = 0;
    std::string error;
    if (code == CURLE_OK) {
      curl().easy_getinfo(t->easy_, CURLINFO_RESPONSE_CODE, &status);
      if (status == 0) error = "no response";
    } else if (code == CURLE_FILESIZE_EXCEEDED && !t->limitText.empty()) {
      error = t->limitText;
    } else if (!t->abortReason.empty()) {
      error = t->abortReason;
    } else if (t->errorBuffer_[0]) {
      error = t->errorBuffer_;
    } else {
      error = curl().easy_strerror(code);
    }
    detach(*t);
    t->cancelled_ = true;  // ended: a cancel from inside the callback must skip it
    t->finished(error.empty() ? status : 0, error);
  }
  inHand_.clear();
}

void TransferPool::pump(std::chrono::milliseconds wait) {
  // Nothing to do loads nothing: curl is loaded when the first transfer starts.
  if (pumping_ || (queued_.empty() && running_.empty())) return;
  pumping_ = true;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    activate();
    if (!multi_) break;  // curl is missing: every queued transfer has ended with the error
    int still = 0;
    curl().multi_perform(multi_, &still);
    const bool inTime = std::chrono::steady_clock::now() < deadline;
    collect(/*inStartOrder=*/inTime);
    if (queued_.empty() && running_.empty()) break;
    if (!inTime) break;
    if (!queued_.empty()) continue;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    curl().multi_poll(multi_, nullptr, 0, static_cast<int>(std::clamp<long long>(ms, 1, 100)), nullptr);
  }
  pumping_ = false;
}

}  // namespace gd
