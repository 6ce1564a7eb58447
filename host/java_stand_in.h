#pragma once
// The stand-in for the app's Java part. It receives the game's bridge messages and, in sim
// mode, answers them as a phone would: the banner-height report, the interstitial replies,
// the banner band and the ad screens (drawn by the host over the game view), saving a photo
// to a gallery folder. Replies are delivered to the bridge's entry point from the stand-in's
// own thread (the "Java thread"), at game times set by JavaOptions; the main thread waits
// for each delivery, so a headless run stays deterministic. In silent mode it only records.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/host_options.h"

namespace gd::host {

class JavaStandIn {
 public:
  /// Hands a JSON text to the bridge's entry point; called on the Java thread.
  using Deliver = std::function<void(const std::string& json)>;

  struct Message {
    double time = 0;  // game seconds
    std::string name;
    std::map<std::string, std::string> params;
  };

  /// `writableDir` ends with '/'; "savePhoto" reads its picture there.
  JavaStandIn(JavaOptions options, std::string writableDir, Deliver deliver);
  ~JavaStandIn();
  JavaStandIn(const JavaStandIn&) = delete;
  JavaStandIn& operator=(const JavaStandIn&) = delete;

  /// A message from the game, sent at `gameTime`. Main thread.
  void receive(const std::string& name, const std::map<std::string, std::string>& params, double gameTime);
  /// Delivers every reply due by `gameTime` (oldest first) and ends ad screens whose time
  /// is up. Main thread, once per frame.
  void tick(double gameTime);
  /// Delivers `json` from the Java thread now and waits until the entry point returned.
  void deliverNow(const std::string& json);

  /// Window mode: a click while an ad screen covers the game closes it (as the player's
  /// close button). Returns true when the click was taken by an ad screen.
  bool clickAdScreen(double gameTime);

  /// What the host draws over the game view.
  [[nodiscard]] bool bannerVisible() const { return bannerLoaded_ && bannerShown_; }
  [[nodiscard]] int bannerHeight() const { return options_.bannerHeight; }
  [[nodiscard]] bool interstitialVisible() const { return interstitial_ == Interstitial::Showing; }
  [[nodiscard]] bool videoVisible() const { return videoUntil_ >= 0; }

  /// Every message received, in order.
  [[nodiscard]] const std::vector<Message>& received() const { return received_; }
  /// Photos saved by "savePhoto" (full paths), in order.
  [[nodiscard]] const std::vector<std::string>& savedPhotos() const { return photos_; }

 private:
  enum class Interstitial { None, Loading, Ready, Showing };
  struct Reply {
    double due;
    std::string json;
  };

  void schedule(double due, std::string json);
  void savePhoto();
  void closeInterstitial(double gameTime);
  void javaThreadMain();

  JavaOptions options_;
  std::string writable_;
  Deliver deliver_;
  std::vector<Message> received_;
  std::vector<std::string> photos_;
  std::vector<Reply> replies_;  // ordered by due time, then arrival

  bool bannerLoaded_ = false, bannerShown_ = false;
  Interstitial interstitial_ = Interstitial::None;
  double interstitialReadyAt_ = -1, interstitialCloseAt_ = -1;
  double videoUntil_ = -1;

  // The Java thread and its queue of texts to deliver.
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::string> queue_;
  size_t delivered_ = 0, posted_ = 0;
  bool stopping_ = false;
};

}  // namespace gd::host
