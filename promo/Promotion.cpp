/*
 * Fetches two configuration texts over HTTP, parses them into fixed slots and downloads the
 * pictures they name. callForLinks sends the requests; a good reply is stored in the settings,
 * parsed from there and passed on to startPicture, which starts a given picture at most once until
 * reset. The downloader's reports end in successCallback or errorCallback, which know the picture
 * by its batch tag and update its flag in the settings. Those flags decide which requests a later
 * callForLinks still sends.
 */
#include "promo/Promotion.h"

#include <algorithm>
#include <climits>
#include <map>

#include "engine/base/log.h"
#include "engine/net/downloader.h"
#include "engine/net/http_client.h"
#include "engine/system/file_utils.h"

using namespace gd;

namespace {

constexpr const char* kLog = "promo";
// Written over a stored configuration text when the download of its picture fails.
constexpr const char* kNull = "NULL";
constexpr const char* kStorePrefix = "market://details?id=";

// Every piece of `text` between occurrences of `delim` (n delimiters give n + 1 pieces).
std::vector<std::string> splitAll(const std::string& text, const std::string& delim) {
  // Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
  // `delim` must not be empty, or `from` would never move on and the loop would not end.
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t at = text.find(delim); at != std::string::npos; at = text.find(delim, from)) {
    out.push_back(text.substr(from, at - from));
    from = at + delim.size();
  }
  out.push_back(text.substr(from));
  return out;
}

// The text after the last `delim`, or all of it when there is none.
std::string afterLast(const std::string& text, const std::string& delim) {
  size_t at = text.rfind(delim);
  return at == std::string::npos ? text : text.substr(at + delim.size());
}

// Copies the first kSlots pieces into `slots`; logs when there were more.
void fillSlots(std::array<std::string, Promotion::kSlots>& slots, const std::vector<std::string>& pieces,
               const char* what) {
  // With fewer pieces than slots the rest stay as they were, which is empty in a fresh
  // configuration. The parsers rely on this to read fixed indexes without checking the count.
  size_t n = std::min(pieces.size(), slots.size());
  std::copy_n(pieces.begin(), n, slots.begin());
  if (pieces.size() > slots.size()) {
    logWarn(kLog, std::string(what) + " has " + std::to_string(pieces.size()) + " parts; only the first " +
                      std::to_string(slots.size()) + " are used");
  }
}

// A plain file name for the writable directory: no folder steps, not hidden, not empty.
bool plainFileName(const std::string& name) {
  // The name is appended to a directory path, so both kinds of separator are refused, and the test
  // for a leading dot also covers "..". A NUL is refused because a path passed on as a C string
  // would end there.
  return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string describe(const HttpResponse& r) {
  if (!r.error.empty()) return r.error;
  return "HTTP status " + std::to_string(r.statusCode);
}

}  // namespace

// --- links -------------------------------------------------------------------------------------

std::string Promotion::percentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // The bytes are taken as unsigned because a signed char above 127 would be negative and c >> 4
  // would index before the table. For example '&' is 0x26, so hex[2] and hex[6] give "%26".
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string Promotion::storeLink(const std::string& packageId) {
  return kStorePrefix + percentEncode(packageId);
}

gd::Rect Promotion::exitTileRect(int row, int side) {
  // Row 1, side 0 starts at x = 0, y = 200.
  return {float(side * kExitTileSide), float(row * kExitTileSide), float(kExitTileSide),
          float(kExitTileSide)};
}

gd::Rect Promotion::thumbIconRect(int k) {
  return {float((k % 2) * kThumbIconSide), float((k / 2) * kThumbIconSide), float(kThumbIconSide),
          float(kThumbIconSide)};
}

// --- parsing -----------------------------------------------------------------------------------

int32_t Promotion::leadingInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                             text[i] == '\f' || text[i] == '\v')) {
    ++i;
  }
  bool negative = false;
  // One sign at most is consumed here; in "+-5" the next character is then no digit and the result
  // is 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  bool any = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    any = true;
    // Clamping at every digit keeps the value at 2147483648 or less, so the multiplication cannot
    // overflow 64 bits however long the text is. The limit is one above INT32_MAX so that
    // -2147483648 can still be reached; a positive value is cut to INT32_MAX at the end.
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{INT32_MAX} + 1);
  }
  if (!any) return 0;
  if (negative) return static_cast<int32_t>(-value);
  return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
}

Promotion::ExitConfig Promotion::parseExitConfig(const std::string& text) {
  ExitConfig c;
  // For example "<ids>a,b,c,d</ids><img>u</img>" splits into "<ids>a", "b", "c" and
  // "d</ids><img>u</img>", which gives the ids a to d and the picture URL u.
  std::vector<std::string> pieces = splitAll(text, ",");
  c.pieceCount = pieces.size();
  fillSlots(c.pieces, pieces, "exit configuration");

  c.ids[0] = afterLast(c.pieces[0], "<ids>");
  c.ids[1] = c.pieces[1];
  c.ids[2] = c.pieces[2];
  const std::string& last = c.pieces[3];
  const std::string closeIds = "</ids>", openImg = "<img>", closeImg = "</img>";
  size_t end = last.find(closeIds);
  if (end == std::string::npos) {
    c.ids[3] = last;
  } else {
    c.ids[3] = last.substr(0, end);
    std::string rest = last.substr(end + closeIds.size());
    size_t a = rest.find(openImg);
    // The closing tag is searched for only behind the opening one, so a stray "</img>" in front is
    // passed over and the length below cannot go negative.
    size_t b = a == std::string::npos ? std::string::npos : rest.find(closeImg, a + openImg.size());
    if (b != std::string::npos) c.imageUrl = rest.substr(a + openImg.size(), b - a - openImg.size());
  }
  return c;
}

Promotion::StartConfig Promotion::parseStartConfig(const std::string& text) {
  StartConfig c;
  std::vector<std::string> fields = splitAll(text, "|");
  // Counted before fillSlots drops the extra fields, so it can exceed kSlots.
  c.fieldCount = fields.size();
  // The names are dropped unchecked: a field is known by its position alone, and "x=on" in first
  // place turns switch1 on.
  for (std::string& f : fields) f = afterLast(f, "=");
  fillSlots(c.fields, fields, "start configuration");

  // Only the exact text "on" counts; "ON" or "on " leaves the switch off. A missing field is an
  // empty slot, so it gives false, 0 or an empty string.
  c.switch1 = c.fields[0] == "on";
  c.switch2 = c.fields[1] == "on";
  c.useCase = leadingInt(c.fields[2]);
  c.load = leadingInt(c.fields[3]);
  c.show = leadingInt(c.fields[4]);
  // Items keep their positions (an empty item stays, so the k-th icon keeps the k-th id);
  // an empty field lists no app at all.
  if (!c.fields[5].empty()) {
    std::vector<std::string> ids = splitAll(c.fields[5], ",");
    // Empty items count towards the limit: "a,,b,c,d" keeps "a", "", "b" and "c".
    if (ids.size() > kMaxPromotedApps) ids.resize(kMaxPromotedApps);
    c.packageIds = std::move(ids);
  }
  c.thumbUrl = c.fields[6];
  c.field7 = c.fields[7];
  c.adUrl = c.fields[8];
  return c;
}

// --- requests ----------------------------------------------------------------------------------

Promotion* Promotion::instance() {
  static Promotion* p = new Promotion();  // lives until the process ends
  return p;
}

Promotion::Promotion() : downloader_(std::make_shared<Downloader>()) {
  // The callbacks hold a bare `this`, which stays valid because the one instance is never
  // destroyed.
  downloader_->onSuccess = [this](const DownloadReport& r) {
    successCallback(r.srcUrl, r.storagePath, r.batchTag);
  };
  downloader_->onError = [this](const DownloadReport& r) { errorCallback(r); };
  downloader_->onProgress = [this](const DownloadReport& r) { progressCallback(r); };
}

std::string Promotion::promotionHost() {
  // Trailing slashes are removed because the paths appended to the host begin with one.
  std::string host = keys::get(keys::kPromoHost);
  if (host == "none") return {};
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

std::string Promotion::privacyUrl() {
  std::string host = keys::get(keys::kWebHost);
  // Cleared rather than returned, so that the promotion host gets its turn below.
  if (host == "none") host.clear();
  while (!host.empty() && host.back() == '/') host.pop_back();
  if (host.empty()) host = promotionHost();
  return host.empty() ? std::string() : host + kPrivacyPath;
}

bool Promotion::requestConfig(const char* path, Ref* target, HttpRequest::Callback fn) {
  std::string host = promotionHost();
  // `fn` is not called in this case; a caller that needs a reply must act on the false result, as
  // callForLinks does.
  if (host.empty()) return false;
  HttpRequest r;
  r.url = host + path;
  r.tag = kRequestTag;
  r.connectTimeout = kConnectTimeout;
  if (target) {
    r.setCallback(target, std::move(fn));
  } else {
    // Without a target nothing ties the callback to an object's life, so whatever `fn` captures
    // must outlive the request.
    r.callback = std::move(fn);
  }
  HttpClient::shared().send(std::move(r));
  return true;
}

bool Promotion::replyOk(const HttpResponse& response) {
  // Other success codes, such as 204, count as failures, since the body is used as the
  // configuration text.
  return response.succeeded() && response.statusCode == 200;
}

void Promotion::callForLinks() {
  // A reply for when no request can be sent: no response came.
  HttpResponse none;
  none.tag = kRequestTag;
  none.error = "no promotion host is set";

  if (!keys::get(keys::kDownloadExitImageComplete)) {
    bool sent = requestConfig(kExitConfigPath, nullptr, [this](const HttpResponse& r) {
      onHttpRequestCompleted(&HttpClient::shared(), r);
    });
    // Runs at once, before the test below, and writes kLaodingImages false. That test therefore
    // passes, and the start configuration takes its failure path as well.
    if (!sent) onHttpRequestCompleted(&HttpClient::shared(), none);
  }
  if (!(keys::get(keys::kDownloadAdImageComplete) && keys::get(keys::kLaodingImages))) {
    bool sent = requestConfig(kStartConfigPath, nullptr, [this](const HttpResponse& r) {
      onHttpRequestCompleted2(&HttpClient::shared(), r);
    });
    if (!sent) onHttpRequestCompleted2(&HttpClient::shared(), none);
  }
}

void Promotion::onHttpRequestCompleted(HttpClient*, const HttpResponse& response) {
  if (!replyOk(response)) {
    logWarn(kLog, "exit configuration not received (" + describe(response) + ")");
    keys::set(keys::kLaodingImages, false);
    return;
  }
  keys::set(keys::kRulesExitMetaResponce, response.body);
  // Parsed from the stored text, so exit_ matches what other readers of the settings find.
  exit_ = parseExitConfig(keys::get(keys::kRulesExitMetaResponce, ""));
  downLoadImageExit();
}

void Promotion::onHttpRequestCompleted2(HttpClient*, const HttpResponse& response) {
  if (!replyOk(response)) {
    logWarn(kLog, "start configuration not received (" + describe(response) + ")");
    return;
  }
  keys::set(keys::kRulesMetaResponce, response.body);
  start_ = parseStartConfig(keys::get(keys::kRulesMetaResponce, ""));
  keys::set(keys::kUseCase, start_.useCase);
  keys::set(keys::kLoad, start_.load);
  keys::set(keys::kShow, start_.show);
  // A picture without a URL is not started, which leaves its once-flag, its complete flag and its
  // stored path untouched.
  if (!start_.thumbUrl.empty()) downLoadImageThumb();
  if (!start_.adUrl.empty()) downLoadImagePro();
}

// --- pictures ----------------------------------------------------------------------------------

void Promotion::startPicture(bool& once, keys::BoolKey flag, keys::StringKey path, const std::string& url,
                             const char* file, const char* tag) {
  if (once) return;
  // Set before the download begins, so a second reply cannot start the picture again. A failed
  // download does not clear it; only reset does.
  once = true;
  // False until successCallback reports the file in place, so a flag left true by an earlier run
  // does not vouch for the new picture. The path is written before the file exists, so readers
  // must check the flag first.
  keys::set(flag, false);
  keys::set(path, FileUtils::shared().writablePath() + file);
  instance()->downloadImageFromUrl({url}, {file}, tag);
}

void Promotion::downLoadImageExit() {
  startPicture(exitStarted_, keys::kDownloadExitImageComplete, keys::kExitImagePath, exit_.imageUrl,
               kExitImageFile, kExitLoaderTag);
}

void Promotion::downLoadImagePro() {
  startPicture(proStarted_, keys::kDownloadAdImageComplete, keys::kAdImagePath, start_.adUrl, kAdImageFile,
               kPromotionLoaderTag);
}

void Promotion::downLoadImageThumb() {
  startPicture(thumbStarted_, keys::kDownloadThumbImageComplete, keys::kNewImagePath, start_.thumbUrl,
               kNewImageFile, kThumbLoaderTag);
}

void Promotion::downloadImageFromUrl(const std::vector<std::string>& urls,
                                     const std::vector<std::string>& files, const std::string& tag) {
  if (!downloader_) return;
  if (urls.size() != files.size()) {
    // A mismatch does not stop the batch; the loop below runs to the shorter of the two lists.
    logError(kLog, "download batch " + tag + ": " + std::to_string(urls.size()) + " URLs for " +
                       std::to_string(files.size()) + " files; the extra ones are left out");
  }
  keys::set(keys::kLaodingImages, true);
  const std::string dir = FileUtils::shared().writablePath();
  std::map<std::string, DownloadUnit> byUrl;  // one unit per URL
  for (size_t i = 0; i < std::min(urls.size(), files.size()); ++i) {
    if (!plainFileName(files[i])) {
      logError(kLog, "download batch " + tag + ": refused file name \"" + files[i] + "\"");
      continue;
    }
    // A URL given twice keeps the file of its later entry, and the units go out sorted by URL
    // rather than in the caller's order.
    byUrl[urls[i]] = DownloadUnit{urls[i], dir + files[i], urls[i]};
  }
  std::vector<DownloadUnit> units;
  for (auto& [url, unit] : byUrl) units.push_back(std::move(unit));
  downloader_->batchDownloadAsync(std::move(units), tag);
  downloader_->setConnectionTimeout(kConnectTimeout);
}

void Promotion::successCallback(const std::string& url, const std::string& path, const std::string& id) {
  // A batch under a tag other than the three below is counted and logged but changes no flag.
  ++finished_;
  logInfo(kLog, "downloaded " + url + " to " + path + " (" + id + ")");
  // Every picture's flag stays true once its file is in place, so the panel can show it.
  if (id == kExitLoaderTag) keys::set(keys::kDownloadExitImageComplete, true);
  if (id == kPromotionLoaderTag) keys::set(keys::kDownloadAdImageComplete, true);
  if (id == kThumbLoaderTag) keys::set(keys::kDownloadThumbImageComplete, true);
}

void Promotion::errorCallback(const DownloadReport& error) {
  ++finished_;
  logWarn(kLog, "download of " + error.srcUrl + " (" + error.batchTag + ") failed: " + error.error);
  // Each failure withdraws what belongs to its own picture, whatever order the downloads
  // end in: the exit picture takes the exit configuration with it, the promotion picture
  // the start configuration.
  if (error.batchTag == kExitLoaderTag) {
    // Only the stored text is replaced; exit_ keeps its parsed values until the next good reply or
    // reset.
    keys::set(keys::kRulesExitMetaResponce, kNull);
    keys::set(keys::kDownloadExitImageComplete, false);
  } else if (error.batchTag == kPromotionLoaderTag) {
    keys::set(keys::kRulesMetaResponce, kNull);
    keys::set(keys::kDownloadAdImageComplete, false);
  } else if (error.batchTag == kThumbLoaderTag) {
    // The start configuration stays, because it also serves the promotion picture.
    keys::set(keys::kDownloadThumbImageComplete, false);
  }
}

void Promotion::reset() {
  // Downloads are dropped before the count is cleared, so a report arriving during the cancel
  // would not remain in it. The settings are left alone: a picture already flagged complete still
  // makes the next callForLinks skip the exit request.
  if (downloader_) downloader_->cancelAll();
  finished_ = 0;
  exitStarted_ = proStarted_ = thumbStarted_ = false;
  exit_ = {};
  start_ = {};
}
