/*
 * Turns scene-file text into a SceneDocument and lists the resources it names. load() reads the
 * file and hands the text to parse(), which checks format name, version and root in turn and gives
 * up at the first failure. Parser then walks the JSON: node() recurses over the tree, and
 * timeline() fills in the rate, animations, tracks and events. The JSON values passed around are
 * borrowed from the one document parse() owns, so results are copied out of them. dependencies()
 * needs only the finished description.
 */
#include "engine/timeline/scene_document.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/system/file_utils.h"

namespace gd {

namespace {

constexpr std::string_view kLog = "timeline";

// Drops the one reference parse() holds. json_object_get and json_array_get lend their results, so
// nothing else here releases a value, and no json_t pointer may outlive the document.
struct JsonDeleter {
  void operator()(json_t* j) const { json_decref(j); }
};
using JsonPtr = std::unique_ptr<json_t, JsonDeleter>;

/// Reads one document and reports its faults with the file name in front.
class Parser {
 public:
  explicit Parser(const std::string& file) : file_(file) {}

  void warn(const std::string& where, const std::string& what) const {
    logWarn(kLog, file_ + ": " + where + ": " + what);
  }

  // An absent key gives nullopt silently; a value of the wrong type is logged as well. A JSON null
  // counts as present, so it is logged. integer(), boolean() and pair() follow the same rule.
  std::optional<float> number(json_t* j, const std::string& where, const char* key) const {
    json_t* v = json_object_get(j, key);
    if (!v) return std::nullopt;
    if (!json_is_number(v) || !std::isfinite(json_number_value(v))) {
      warn(where, std::string("\"") + key + "\" is not a number");
      return std::nullopt;
    }
    return static_cast<float>(json_number_value(v));
  }

  std::optional<int> integer(json_t* j, const std::string& where, const char* key) const {
    json_t* v = json_object_get(j, key);
    if (!v) return std::nullopt;
    if (!json_is_integer(v)) {
      warn(where, std::string("\"") + key + "\" is not a whole number");
      return std::nullopt;
    }
    // Clamped while still a json_int_t, so the cast cannot overflow: 5000000000 becomes
    // 1000000000.
    return static_cast<int>(std::clamp<json_int_t>(json_integer_value(v), -1000000000, 1000000000));
  }

  std::optional<bool> boolean(json_t* j, const std::string& where, const char* key) const {
    json_t* v = json_object_get(j, key);
    if (!v) return std::nullopt;
    if (!json_is_boolean(v)) {
      warn(where, std::string("\"") + key + "\" is not true or false");
      return std::nullopt;
    }
    return json_is_true(v);
  }

  // Absent, mistyped and empty strings all come back as "", so callers test only for empty.
  std::string string(json_t* j, const std::string& where, const char* key) const {
    json_t* v = json_object_get(j, key);
    if (!v) return {};
    if (!json_is_string(v)) {
      warn(where, std::string("\"") + key + "\" is not a string");
      return {};
    }
    return json_string_value(v);
  }

  /// An array of `n` finite numbers.
  bool numbers(json_t* v, size_t n, float* out) const {
    // Also false for a null v. A false return may leave out partly written, so callers must not
    // use it then.
    if (!json_is_array(v) || json_array_size(v) != n) return false;
    for (size_t i = 0; i < n; ++i) {
      json_t* e = json_array_get(v, i);
      if (!json_is_number(e) || !std::isfinite(json_number_value(e))) return false;
      out[i] = static_cast<float>(json_number_value(e));
    }
    return true;
  }

  std::optional<Vec2> pair(json_t* j, const std::string& where, const char* key) const {
    json_t* v = json_object_get(j, key);
    if (!v) return std::nullopt;
    float f[2];
    if (!numbers(v, 2, f)) {
      warn(where, std::string("\"") + key + "\" is not a pair of numbers");
      return std::nullopt;
    }
    return Vec2{f[0], f[1]};
  }

  std::optional<Color3B> color(json_t* v) const {
    float f[3];
    if (!numbers(v, 3, f)) return std::nullopt;
    // The range is tested before rounding: -0.4 is refused instead of becoming 0, while 254.6
    // passes and becomes 255. The rounded values therefore fit in uint8_t.
    for (float c : f)
      if (c < 0 || c > 255) return std::nullopt;
    return Color3B{uint8_t(std::lround(f[0])), uint8_t(std::lround(f[1])), uint8_t(std::lround(f[2]))};
  }

  /// `parentPath`: the path of the parent from the root ("" for the root's children), or
  /// null for the root itself. Log lines name nodes by that path, as tracks do.
  bool node(json_t* j, const std::string* parentPath, NodeDesc& out, int depth) const {
    // The one case that returns false, which makes the caller drop the node; later faults return
    // true and keep what was read.
    if (!json_is_object(j)) {
      warn(parentPath ? "children of '" + *parentPath + "'" : "root", "a node is not an object");
      return false;
    }
    std::string path;
    // A child of the root named arm gets the path arm, and hand below it arm/hand. The name is
    // read before the path is complete, so a fault in it is logged under the parent's path.
    if (parentPath) path = parentPath->empty() ? "" : *parentPath + "/";
    out.name = string(j, parentPath ? "node under '" + path + "'" : "root", "name");
    path += out.name;
    std::string where = parentPath ? "node '" + path + "'" : "root node '" + out.name + "'";
    std::string type = string(j, where, "type");
    if (type.empty() || type == "node") {
      out.kind = NodeKind::Node;
    } else if (type == "sprite") {
      out.kind = NodeKind::Sprite;
    } else if (type == "bone") {
      out.kind = NodeKind::Bone;
    } else if (type == "particle") {
      out.kind = NodeKind::Particle;
    } else if (type == "file") {
      out.kind = NodeKind::File;
    } else {
      warn(where, "unknown type \"" + type + "\", read as a plain node");
    }
    out.position = pair(j, where, "position");
    out.anchor = pair(j, where, "anchor");
    out.scale = pair(j, where, "scale");
    if (auto s = pair(j, where, "size")) out.size = Size{s->x, s->y};
    out.rotation = number(j, where, "rotation");
    out.globalZ = number(j, where, "globalZ");
    if (auto o = number(j, where, "opacity")) {
      if (*o < 0 || *o > 255)
        warn(where, "opacity outside 0..255");
      else
        out.opacity = static_cast<uint8_t>(std::lround(*o));
    }
    if (json_t* c = json_object_get(j, "color")) {
      out.color = color(c);
      if (!out.color) warn(where, "\"color\" is not [r, g, b] in 0..255");
    }
    out.visible = boolean(j, where, "visible");
    out.z = integer(j, where, "z");
    out.tag = integer(j, where, "tag");
    out.picture = string(j, where, "picture");
    if (json_t* r = json_object_get(j, "rect")) {
      float f[4];
      // x and y may be negative, width and height may not. The && keeps f from being read unless
      // numbers() has filled it.
      if (numbers(r, 4, f) && f[2] >= 0 && f[3] >= 0)
        out.rect = Rect{f[0], f[1], f[2], f[3]};
      else
        warn(where, "\"rect\" is not [x, y, width, height]");
    }
    out.plist = string(j, where, "plist");
    out.active = boolean(j, where, "active");
    out.file = string(j, where, "file");
    if (out.kind == NodeKind::Particle && out.plist.empty()) warn(where, "a particle node names no plist");
    if (out.kind == NodeKind::File && out.file.empty()) warn(where, "a file node names no file");

    json_t* children = json_object_get(j, "children");
    if (!children) return true;
    if (!json_is_array(children)) {
      warn(where, "\"children\" is not a list");
      return true;
    }
    if (out.kind == NodeKind::File && json_array_size(children) > 0)
      warn(where, "a file node takes its children from its file; the listed ones are added after them");
    // The root has depth 0, so nodes at depth kSceneMaxNodeDepth are kept and their children are
    // not. This bounds the recursion here and, for parsed documents, in collect().
    if (depth >= config::kSceneMaxNodeDepth) {
      warn(where, "nodes nested deeper than " + std::to_string(config::kSceneMaxNodeDepth) + " are left out");
      return true;
    }
    // The root's own name stays out of the paths: its children start from an empty one.
    const std::string childParent = parentPath ? path : "";
    for (size_t i = 0; i < json_array_size(children); ++i) {
      NodeDesc child;
      if (node(json_array_get(children, i), &childParent, child, depth + 1))
        out.children.push_back(std::move(child));
    }
    return true;
  }

  // The property decides which type the KeyValue holds, and readers of the keys rely on that, as
  // dependencies() does for pictures. A value of the wrong shape gives nullopt, which track() logs
  // with the frame.
  std::optional<KeyValue> keyValue(TrackProperty p, json_t* v) const {
    switch (p) {
      case TrackProperty::Position:
      case TrackProperty::Scale: {
        float f[2];
        if (!numbers(v, 2, f)) return std::nullopt;
        return Vec2{f[0], f[1]};
      }
      case TrackProperty::Rotation:
        if (!json_is_number(v) || !std::isfinite(json_number_value(v))) return std::nullopt;
        return static_cast<float>(json_number_value(v));
      case TrackProperty::Opacity: {
        if (!json_is_number(v)) return std::nullopt;
        double o = json_number_value(v);
        // Written as a negated in-range test so that NaN, which fails both comparisons, is refused
        // too. Unlike a node's opacity, the value is not rounded.
        if (!(o >= 0 && o <= 255)) return std::nullopt;
        return static_cast<float>(o);
      }
      case TrackProperty::Color:
        if (auto c = color(v)) return *c;
        return std::nullopt;
      case TrackProperty::Visible:
        if (!json_is_boolean(v)) return std::nullopt;
        return json_is_true(v) ? true : false;
      case TrackProperty::Picture:
        if (!json_is_string(v)) return std::nullopt;
        return std::string(json_string_value(v));
    }
    return std::nullopt;
  }

  void track(json_t* j, TimelineData& out) const {
    if (!json_is_object(j)) {
      warn("timeline", "a track is not an object");
      return;
    }
    Track t;
    // Read directly because string() would not tell a missing path from an empty one, and an empty
    // path is accepted.
    json_t* path = json_object_get(j, "path");
    if (!json_is_string(path)) {
      warn("timeline", "a track has no \"path\"");
      return;
    }
    t.path = json_string_value(path);
    std::string where = "track '" + t.path + "'";
    std::string prop = string(j, where, "property");
    auto p = trackPropertyFromName(prop);
    if (!p) {
      warn(where, "unknown property \"" + prop + "\"; track left out");
      return;
    }
    t.property = *p;
    where += " " + prop;
    json_t* keys = json_object_get(j, "keys");
    if (!json_is_array(keys)) {
      warn(where, "\"keys\" is not a list; track left out");
      return;
    }
    for (size_t i = 0; i < json_array_size(keys); ++i) {
      json_t* k = json_array_get(keys, i);
      size_t n = json_is_array(k) ? json_array_size(k) : 0;
      // A key that is not an array has length 0, and fewer than two elements leave frame null,
      // which json_is_integer rejects. So 5 and [5] are both logged and skipped.
      json_t* frame = n >= 2 ? json_array_get(k, 0) : nullptr;
      if (!json_is_integer(frame) || json_integer_value(frame) < 0 ||
          json_integer_value(frame) > config::kTimelineMaxFrame) {
        warn(where, "key " + std::to_string(i) + " is not [frame, value] or [frame, value, easing]");
        continue;
      }
      Keyframe key;
      key.frame = static_cast<int>(json_integer_value(frame));
      auto value = keyValue(t.property, json_array_get(k, 1));
      if (!value) {
        warn(where, "key at frame " + std::to_string(key.frame) + " has a bad value");
        continue;
      }
      key.value = std::move(*value);
      if (n >= 3) {
        json_t* e = json_array_get(k, 2);
        auto ease = json_is_string(e) ? keyEaseFromName(json_string_value(e)) : std::nullopt;
        if (!ease)
          warn(where, "key at frame " + std::to_string(key.frame) + " has an unknown easing; linear used");
        else
          key.ease = *ease;
      }
      // There is nothing to blend between two such values, so any easing the file gives is
      // overridden.
      if (t.property == TrackProperty::Visible || t.property == TrackProperty::Picture)
        key.ease = KeyEase{.constant = true};
      t.keys.push_back(std::move(key));
    }
    // The sort must be stable for the step after it. Keys a at 10, b at 0 and c at 10 sort to b,
    // a, c; then c replaces a, leaving b and c.
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
    // Two keys on one frame: the later one in the file wins.
    std::vector<Keyframe> unique;
    for (auto& k : t.keys) {
      if (!unique.empty() && unique.back().frame == k.frame)
        unique.back() = std::move(k);
      else
        unique.push_back(std::move(k));
    }
    t.keys = std::move(unique);
    if (t.keys.empty()) {
      warn(where, "no usable keys; track left out");
      return;
    }
    // The last key has the highest frame after the sort. A declared duration of 30 and a last key
    // at 45 give 45.
    out.duration = std::max(out.duration, t.keys.back().frame);
    out.tracks.push_back(std::move(t));
  }

  // The order matters: the declared duration is assigned first, and animations and tracks can then
  // only raise it. A null j, from a document without a timeline, leaves out untouched.
  void timeline(json_t* j, TimelineData& out) const {
    if (!j) return;
    if (!json_is_object(j)) {
      warn("timeline", "not an object; no timeline read");
      return;
    }
    if (auto fps = number(j, "timeline", "fps")) {
      if (*fps > 0 && *fps <= 1000)
        out.fps = *fps;
      else
        warn("timeline", "fps outside 1..1000; " + std::to_string(int(config::kTimelineFps)) + " used");
    }
    // Covers a missing or refused fps: unless out already holds a positive rate, the configured
    // one applies.
    out.fps = out.fps > 0 ? out.fps : config::kTimelineFps;
    if (auto d = integer(j, "timeline", "duration"))
      out.duration = std::clamp(*d, 0, config::kTimelineMaxFrame);
    if (json_t* anims = json_object_get(j, "animations")) {
      for (size_t i = 0; json_is_array(anims) && i < json_array_size(anims); ++i) {
        json_t* a = json_array_get(anims, i);
        AnimationRange r;
        // An entry that is not an object yields no keys, so its name is empty and the test below
        // drops it.
        r.name = string(a, "timeline", "name");
        auto s = integer(a, "animation '" + r.name + "'", "start");
        auto e = integer(a, "animation '" + r.name + "'", "end");
        // Start 5 with end 5 is a range of one frame and passes; start 10 with end 9 does not.
        if (r.name.empty() || !s || !e || *s < 0 || *e < *s || *e > config::kTimelineMaxFrame) {
          warn("animation '" + r.name + "'", "needs a name and frames 0 <= start <= end; left out");
          continue;
        }
        // Searches only the ranges stored so far, so an entry left out above does not block a
        // later one of the same name.
        if (out.findAnimation(r.name)) {
          warn("animation '" + r.name + "'", "declared twice; the first one is kept");
          continue;
        }
        r.start = *s;
        r.end = *e;
        out.duration = std::max(out.duration, r.end);
        out.animations.push_back(std::move(r));
      }
    }
    if (json_t* tracks = json_object_get(j, "tracks")) {
      for (size_t i = 0; json_is_array(tracks) && i < json_array_size(tracks); ++i)
        track(json_array_get(tracks, i), out);
    }
    if (json_t* events = json_object_get(j, "events")) {
      for (size_t i = 0; json_is_array(events) && i < json_array_size(events); ++i) {
        json_t* e = json_array_get(events, i);
        auto f = integer(e, "events", "frame");
        std::string name = string(e, "events", "name");
        if (!f || *f < 0 || name.empty()) {
          warn("events", "an event needs a frame and a name; left out");
          continue;
        }
        // Events do not extend the duration, unlike animations and keys.
        out.events.push_back({*f, name});
      }
      std::stable_sort(out.events.begin(), out.events.end(),
                       [](const FrameEvent& a, const FrameEvent& b) { return a.frame < b.frame; });
    }
  }

 private:
  // A reference, so the string must outlive the parser; parse() passes its own fileName parameter.
  const std::string& file_;
};

// Visits parents before children and siblings in order, which gives the order of first mention.
// The kind decides what counts: a picture on a plain node is not collected.
void collect(const NodeDesc& n, SceneDocument::Dependencies& d) {
  auto addOnce = [](std::vector<std::string>& v, const std::string& s) {
    if (!s.empty() && std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
  };
  if (n.kind == NodeKind::Sprite || n.kind == NodeKind::Bone) addOnce(d.pictures, n.picture);
  if (n.kind == NodeKind::Particle) addOnce(d.particles, n.plist);
  if (n.kind == NodeKind::File) addOnce(d.files, n.file);
  for (const auto& c : n.children) collect(c, d);
}

}  // namespace

std::optional<SceneDocument> SceneDocument::parse(std::string_view text, const std::string& fileName) {
  json_error_t err;
  // The length is passed, so text needs no terminating zero. JSON_REJECT_DUPLICATES makes a
  // repeated key in an object a parse error; without it the last value would win silently.
  JsonPtr doc(json_loadb(text.data(), text.size(), JSON_REJECT_DUPLICATES, &err));
  if (!doc) {
    logWarn(kLog, fileName + ": not a scene file: line " + std::to_string(err.line) + ": " + err.text);
    return std::nullopt;
  }
  if (!json_is_object(doc.get())) {
    logWarn(kLog, fileName + ": not a scene file: the document is not an object");
    return std::nullopt;
  }
  json_t* format = json_object_get(doc.get(), "format");
  if (!json_is_string(format) || std::string_view(json_string_value(format)) != kFormatName) {
    logWarn(kLog, fileName + ": not a scene file: \"format\" is not \"" + kFormatName + "\"");
    return std::nullopt;
  }
  json_t* version = json_object_get(doc.get(), "version");
  if (!json_is_integer(version) || json_integer_value(version) < 1) {
    logWarn(kLog, fileName + ": not a scene file: no \"version\"");
    return std::nullopt;
  }
  if (json_integer_value(version) > kVersion) {
    logWarn(kLog, fileName + ": scene file version " + std::to_string(json_integer_value(version)) +
                      " is newer than this reader (" + std::to_string(kVersion) + ")");
    return std::nullopt;
  }
  json_t* root = json_object_get(doc.get(), "root");
  if (!json_is_object(root)) {
    logWarn(kLog, fileName + ": not a scene file: no \"root\" node");
    return std::nullopt;
  }
  Parser p(fileName);
  SceneDocument out;
  // The result can be ignored, because root is known to be an object. The null parent path marks
  // it as the root.
  p.node(root, nullptr, out.root, 0);
  // out.root.file keeps its text, but collect() goes by the kind and so does not list it.
  if (out.root.kind == NodeKind::File) {
    p.warn("root", "the root cannot embed a file; read as a plain node");
    out.root.kind = NodeKind::Node;
  }
  p.timeline(json_object_get(doc.get(), "timeline"), out.timeline);
  return out;
}

std::optional<SceneDocument> SceneDocument::load(const std::string& file) {
  auto text = FileUtils::shared().getDataFromFile(file);
  if (!text) return std::nullopt;  // FileUtils named the file
  return parse(*text, file);
}

SceneDocument::Dependencies SceneDocument::dependencies() const {
  Dependencies d;
  collect(root, d);
  for (const auto& t : timeline.tracks) {
    if (t.property != TrackProperty::Picture) continue;
    for (const auto& k : t.keys) {
      // std::get throws on another type; in a document from parse(), keyValue() has stored a
      // string for each Picture key.
      const auto& s = std::get<std::string>(k.value);
      if (!s.empty() && std::find(d.pictures.begin(), d.pictures.end(), s) == d.pictures.end())
        d.pictures.push_back(s);
    }
  }
  return d;
}

}  // namespace gd
