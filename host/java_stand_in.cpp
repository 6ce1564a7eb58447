/*
 * Plays the phone's side of the message exchange on game time. receive() records each message and,
 * in Sim mode, changes the ad state or schedules a reply. tick() sends the replies that are due
 * and ends ads whose time is over. Replies pass through a queue to a second thread, which calls
 * the deliver callback while the sender waits, so their order is fixed. The mutex guards the
 * queue, its counters and the stop flag.
 */
#include "host/java_stand_in.h"

#include <jansson.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/base/log.h"
#include "host/host_config.h"

namespace gd::host {
namespace {

namespace fs = std::filesystem;

// Slack for comparing accumulated frame times with due times.
constexpr double kDueSlack = 1e-6;

// Builds the compact message, for example
// {"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"100"}}. A null
// bundleId leaves the params out. The _new calls hand ownership to the parent object, so one
// decref of the root frees the whole tree, while the dumped text must be freed separately.
std::string replyJson(const char* method, const char* bundleId) {
  json_t* root = json_object();
  json_object_set_new(root, "calling_method_name", json_string(method));
  if (bundleId) {
    json_t* params = json_object();
    json_object_set_new(params, "bundleid", json_string(bundleId));
    json_object_set_new(root, "calling_method_params", params);
  }
  char* text = json_dumps(root, JSON_COMPACT | JSON_PRESERVE_ORDER);
  std::string out = text ? text : "";
  std::free(text);
  json_decref(root);
  return out;
}

}  // namespace

JavaStandIn::JavaStandIn(JavaOptions options, std::string writableDir, Deliver deliver)
    : options_(std::move(options)), writable_(std::move(writableDir)), deliver_(std::move(deliver)) {
  // Started in the body, when all members are constructed, because the thread uses them at once.
  thread_ = std::thread([this] { javaThreadMain(); });
}

JavaStandIn::~JavaStandIn() {
  {
    // The flag is set under the lock so that the thread cannot test it, miss the notification and
    // then sleep for good.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void JavaStandIn::javaThreadMain() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    // An empty queue after the wait can only mean stopping. Texts still queued at shutdown are
    // delivered first.
    if (queue_.empty()) return;  // stopping, nothing left
    std::string text = std::move(queue_.front());
    queue_.pop_front();
    // The callback runs unlocked so that other threads can queue texts meanwhile. The count goes
    // up after it returns, which is what deliverNow() waits for.
    lock.unlock();
    if (deliver_) deliver_(text);
    lock.lock();
    ++delivered_;
    done_.notify_all();
  }
}

// Returns once the callback has handled this text. The post number serves as a ticket: the third
// post waits until delivered_ reaches 3. Calling this from the Java thread would hang, as that
// thread would wait for itself.
void JavaStandIn::deliverNow(const std::string& json) {
  std::unique_lock lock(mutex_);
  queue_.push_back(json);
  size_t mine = ++posted_;
  wake_.notify_all();
  done_.wait(lock, [&] { return delivered_ >= mine; });
}

void JavaStandIn::schedule(double due, std::string json) {
  // Keeps replies_ sorted by due time, which lets tick() look at the front alone.
  auto at = replies_.begin();
  while (at != replies_.end() && at->due <= due) ++at;  // equal times keep their order
  replies_.insert(at, Reply{due, std::move(json)});
}

void JavaStandIn::receive(const std::string& name, const std::map<std::string, std::string>& params,
                          double gameTime) {
  // Recorded before the mode is tested, so Silent runs keep the full list too.
  received_.push_back({gameTime, name, params});
  if (options_.mode == JavaMode::Silent) return;

  if (name == "loadAdMobBanner") {
    if (options_.bannerDelay >= 0) {
      schedule(gameTime + options_.bannerDelay,
               replyJson("returnFromBanner", std::to_string(options_.bannerHeight).c_str()));
    }
  } else if (name == "showAd") {
    bannerShown_ = true;
  } else if (name == "hideAd") {
    bannerShown_ = false;
  } else if (name == "requestAdMobInterstitial") {
    // A request in any other state starts the loading again, even when an ad is Ready.
    if (interstitial_ == Interstitial::Showing) return;  // one ad at a time
    interstitial_ = Interstitial::Loading;
    interstitialReadyAt_ = options_.interstitialLoad >= 0 ? gameTime + options_.interstitialLoad : -1;
    if (interstitialReadyAt_ >= 0) schedule(interstitialReadyAt_, replyJson("returnFromAD", nullptr));
  } else if (name == "loadAdMobInterstitial") {
    if (interstitial_ != Interstitial::Ready) {
      logInfo("java", "interstitial asked for before it was loaded: nothing shown");
      return;
    }
    interstitial_ = Interstitial::Showing;
    // -1 means that no time closes the ad; clickAdScreen() still can.
    interstitialCloseAt_ = options_.interstitialShow >= 0 ? gameTime + options_.interstitialShow : -1;
  } else if (name == "callUnityAd10") {
    videoUntil_ = gameTime + options_.videoShow;
  } else if (name == "savePhoto") {
    savePhoto();
  } else {
    logWarn("java", "no handler for the message '" + name + "'");
  }
}

void JavaStandIn::tick(double gameTime) {
  // Ready is set before the replies go out, so a "loadAdMobInterstitial" sent in answer to
  // "returnFromAD" finds the ad loaded. The slack covers rounding: thirty steps of 1/30 s may add
  // up to slightly less than 1.0.
  if (interstitial_ == Interstitial::Loading && interstitialReadyAt_ >= 0 &&
      gameTime + kDueSlack >= interstitialReadyAt_) {
    interstitial_ = Interstitial::Ready;
  }
  // A delivery may bring new messages (the bridge answers a banner report with "hideAd"),
  // which may schedule more replies: take one at a time from the front.
  while (!replies_.empty() && gameTime + kDueSlack >= replies_.front().due) {
    // Taken out of the list before it is delivered, because a message arriving during the delivery
    // may insert into replies_ and invalidate references to it.
    Reply r = std::move(replies_.front());
    replies_.erase(replies_.begin());
    if (r.json.find("returnFromBanner") != std::string::npos) bannerLoaded_ = true;
    deliverNow(r.json);
  }
  if (interstitial_ == Interstitial::Showing && interstitialCloseAt_ >= 0 &&
      gameTime + kDueSlack >= interstitialCloseAt_) {
    closeInterstitial(gameTime);
  }
  if (videoUntil_ >= 0 && gameTime + kDueSlack >= videoUntil_) videoUntil_ = -1;
}

void JavaStandIn::closeInterstitial(double) {
  // The state is cleared before the game hears of it. A new ad request made in answer to
  // "onCloseReturn" would otherwise be dropped as still Showing.
  interstitial_ = Interstitial::None;
  interstitialCloseAt_ = -1;
  deliverNow(replyJson("onCloseReturn", nullptr));
}

// Closes one ad per click, the interstitial first, which is also the one drawn on top. Ending the
// video sends no message. False means that no ad was up to take the click.
bool JavaStandIn::clickAdScreen(double gameTime) {
  if (interstitial_ == Interstitial::Showing) {
    closeInterstitial(gameTime);
    return true;
  }
  if (videoUntil_ >= 0) {
    videoUntil_ = -1;
    return true;
  }
  return false;
}

void JavaStandIn::savePhoto() {
  fs::path source = fs::path(writable_) / config::kGalleryImageName;
  fs::path dir = options_.galleryDir.empty() ? fs::path(writable_) / config::kGalleryFolder
                                             : fs::path(options_.galleryDir);
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) {
    logWarn("java", "savePhoto: no picture at " + source.string());
    return;
  }
  fs::create_directories(dir, ec);
  if (ec) {
    logWarn("java", "savePhoto: cannot create " + dir.string() + ": " + ec.message());
    return;
  }
  fs::path dest;
  // Takes the first free number, starting with Glowday-0001.png, so a gap left by a deleted photo
  // is filled again. Numbers above 9999 simply get longer.
  for (int n = 1;; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%04d.png", config::kGalleryPrefix, n);
    dest = dir / name;
    if (!fs::exists(dest, ec)) break;
  }
  // Copy under a temporary name, then rename: the gallery never shows half a picture.
  fs::path temp = dest;
  temp += ".part";
  // Overwriting lets a ".part" left by an interrupted copy be replaced. The temporary file is in
  // the gallery folder itself, so the rename stays within one directory.
  fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(temp, dest, ec);
  if (ec) {
    fs::remove(temp, ec);
    logWarn("java", "savePhoto: cannot copy the picture to " + dest.string());
    return;
  }
  photos_.push_back(dest.string());
  logInfo("java", "saved photo " + dest.string());
}

}  // namespace gd::host
