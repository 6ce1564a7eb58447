#pragma once
// Promotion: the process-wide promotion downloader. Once per run (the splash starts it) it
// fetches the two configuration texts from the promotion host, stores them in the settings
// store, parses them and downloads up to three pictures into the writable directory:
//
//   exit configuration   GET <host>/qubo_extra/universal/back_exit.xml
//                        "<ids>" id0 "," id1 "," id2 "," id3 "</ids>" "<img>" url "</img>"
//   start configuration  GET <host>/qubo_extra/universal/start_universal_landscape.txt
//                        nine "name=value" fields separated by "|"
//
//   picture           file            path key         flag key                    tag
//   exit panel        exitImage.png   exitImagePath    downloadExitImageComplete   exitLoader
//   promotion         adImage.png     adImagePath      downloadAdImageComplete     promotionLoader
//   thumbnail         newImage.png    newImagePath     downloadThumbImageComplete  thumbLoader
//
// The promotion host is the "promoHost" setting (written by the host program); an empty
// value or "none" means no requests are sent and both replies take their failure paths.
//
// Everything here runs on the main thread: HTTP replies and download reports arrive from
// HttpClient::pump(). The singleton lives until the process ends.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/common/SettingsKeys.h"
#include "engine/base/geometry.h"
#include "engine/net/http_request.h"

namespace gd {
class Downloader;
class HttpClient;
struct DownloadReport;
}  // namespace gd

class Promotion {
 public:
  /// Room for pieces (exit) and fields (start) of a configuration. Text past the ninth piece
  /// or field is ignored (logged once per parse); nothing is stored beyond these slots.
  static constexpr size_t kSlots = 9;
  /// Most package ids taken from field 5 of the start configuration.
  static constexpr size_t kMaxPromotedApps = 4;

  static constexpr const char* kExitConfigPath = "/qubo_extra/universal/back_exit.xml";
  static constexpr const char* kStartConfigPath = "/qubo_extra/universal/start_universal_landscape.txt";
  /// Tag of both configuration requests, and their connect timeout in seconds.
  static constexpr const char* kRequestTag = "Get Response";
  static constexpr double kConnectTimeout = 4.0;

  static constexpr const char* kExitImageFile = "exitImage.png";
  static constexpr const char* kAdImageFile = "adImage.png";
  static constexpr const char* kNewImageFile = "newImage.png";
  static constexpr const char* kExitLoaderTag = "exitLoader";
  static constexpr const char* kPromotionLoaderTag = "promotionLoader";
  static constexpr const char* kThumbLoaderTag = "thumbLoader";

  /// The app's own package id (its store page is the rate-us link).
  static constexpr const char* kOwnPackageId = "net.qubo.Glowday";
  /// The privacy page's path on the maker's web host.
  static constexpr const char* kPrivacyPath = "/privacy/";
  /// The privacy page: the "webHost" setting + kPrivacyPath, or the promotion host's when no
  /// web host is set; "" when neither is.
  [[nodiscard]] static std::string privacyUrl();

  /// The exit picture: 400 x 400 pixels of four 200 x 200 tiles, one per package id of the
  /// exit configuration in reading order (top left id0, top right id1, bottom left id2,
  /// bottom right id3). A dialog shows one row: `row` 0 (top) or 1 (bottom), `side` 0 (left
  /// tile) or 1 (right tile).
  static constexpr int kExitTileSide = 200;
  static constexpr int kExitPictureSide = 2 * kExitTileSide;
  /// The tile's rectangle in the picture (pixels, origin top left).
  [[nodiscard]] static gd::Rect exitTileRect(int row, int side);
  /// Index (0..3) of the package id that the tile stands for.
  [[nodiscard]] static int exitTileIndex(int row, int side) { return row * 2 + side; }

  /// The thumbnail picture: 300 x 300 pixels of four 150 x 150 app icons, one per package id
  /// of field 5 of the start configuration, in reading order.
  static constexpr int kThumbIconSide = 150;
  static constexpr int kThumbPictureSide = 2 * kThumbIconSide;
  /// The rectangle of icon k (0..3) in the picture: (0, 0), (150, 0), (0, 150), (150, 150).
  [[nodiscard]] static gd::Rect thumbIconRect(int k);

  /// The store page of a package: "market://details?id=" + the id percent-encoded as a query
  /// value (RFC 3986 unreserved characters kept, every other byte as %XX), so that text from
  /// the server can never add parameters or change the link's scheme or target.
  static std::string storeLink(const std::string& packageId);
  static std::string percentEncode(const std::string& text);

  /// The exit configuration, split as it is stored: pieces at ",", then the tags.
  struct ExitConfig {
    std::array<std::string, kSlots> pieces;
    /// How many pieces the text had (more than kSlots when some were ignored).
    size_t pieceCount = 0;
    std::array<std::string, 4> ids;
    std::string imageUrl;
  };
  /// The start configuration: the value of each field (the text after its last "=").
  struct StartConfig {
    std::array<std::string, kSlots> fields;
    size_t fieldCount = 0;
    bool switch1 = false, switch2 = false;
    int32_t useCase = 0, load = 0, show = 0;
    /// Field 5 split at ",", at most kMaxPromotedApps items (none when the field is empty).
    std::vector<std::string> packageIds;
    std::string thumbUrl;
    std::string field7;
    std::string adUrl;
  };
  /// Parses an exit configuration exactly: piece 0 after its last "<ids>" is id0 (the whole
  /// piece when it has none), pieces 1 and 2 are id1 and id2, piece 3 before its first
  /// "</ids>" is id3 (the whole piece when it has none), and the text after that "</ids>"
  /// between the first "<img>" and the next "</img>" is the picture URL (empty unless both
  /// tags are there). Nothing is trimmed.
  [[nodiscard]] static ExitConfig parseExitConfig(const std::string& text);
  /// Parses a start configuration: fields at "|", values after the last "=" (the whole field
  /// when it has none), "on" switches, and base-10 integers of the leading digits (0 when
  /// there are none).
  [[nodiscard]] static StartConfig parseStartConfig(const std::string& text);
  /// A base-10 integer of the text's leading digits after optional blanks and sign, clamped
  /// to the 32-bit range; 0 when there are no digits.
  [[nodiscard]] static int32_t leadingInt(const std::string& text);

  /// The singleton, made on first use.
  static Promotion* instance();

  /// The promotion host from the settings ("" when unset or "none").
  [[nodiscard]] static std::string promotionHost();
  /// Sends a GET of `path` on the promotion host with the configuration tag and timeout;
  /// `fn` runs only while `target` is alive. Returns false (sending nothing) without a host.
  static bool requestConfig(const char* path, gd::Ref* target, gd::HttpRequest::Callback fn);
  /// Whether a configuration reply counts: a complete response with status 200.
  [[nodiscard]] static bool replyOk(const gd::HttpResponse& response);

  /// Starts the two requests: the exit configuration unless "downloadExitImageComplete" is
  /// true, the start configuration unless "downloadAdImageComplete" and "laodingImages" are
  /// both true. Without a promotion host both replies fail at once.
  void callForLinks();
  /// Reply to the exit configuration request. A failure writes "laodingImages" = false.
  void onHttpRequestCompleted(gd::HttpClient* client, const gd::HttpResponse& response);
  /// Reply to the start configuration request. A failure changes nothing.
  void onHttpRequestCompleted2(gd::HttpClient* client, const gd::HttpResponse& response);

  /// Start one picture download each, at most once per run.
  void downLoadImageExit();
  void downLoadImagePro();
  void downLoadImageThumb();
  /// Downloads urls[i] into writable directory + files[i] as one batch under `tag`. A file
  /// must be a plain name (no folder, not starting with "."): a unit with another name is
  /// refused with a log line. "laodingImages" is written true when the batch starts.
  void downloadImageFromUrl(const std::vector<std::string>& urls, const std::vector<std::string>& files,
                            const std::string& tag);

  /// The downloader's reports; `id` is the batch tag.
  void successCallback(const std::string& url, const std::string& path, const std::string& id);
  void errorCallback(const gd::DownloadReport& error);
  void progressCallback(const gd::DownloadReport&) {}

  /// Success and error reports received so far.
  [[nodiscard]] int finishedCount() const { return finished_; }
  [[nodiscard]] const ExitConfig& exitConfig() const { return exit_; }
  [[nodiscard]] const StartConfig& startConfig() const { return start_; }

  /// Back to the state at construction: downloads dropped, count 0, once-flags cleared,
  /// configurations empty. For tests and a host that starts a new run in one process.
  void reset();

 private:
  Promotion();
  void startPicture(bool& once, keys::BoolKey flag, keys::StringKey path, const std::string& url,
                    const char* file, const char* tag);

  std::shared_ptr<gd::Downloader> downloader_;
  int finished_ = 0;
  bool exitStarted_ = false, proStarted_ = false, thumbStarted_ = false;
  ExitConfig exit_;
  StartConfig start_;
};
