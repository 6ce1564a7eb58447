#pragma once
// TimelineData: the timeline part of a scene file as plain values, shared (read-only) by
// every Timeline made from it. Frames are whole numbers at `fps` frames per second; a track
// changes one property of one node, addressed by a name path relative to the node the
// timeline runs on ("" is that node itself, "a/b" its child a's child b).
//
// A key holds from its frame to the next key; its easing shapes the way to the next key's
// value ("constant" holds the value until then). Before the first key a track shows the
// first key's value, after the last key the last key's value. Visibility and picture keys
// always hold.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/actions/easing.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace gd {

enum class TrackProperty { Position, Scale, Rotation, Opacity, Color, Visible, Picture };

/// The name used in scene files ("position", ...).
const char* trackPropertyName(TrackProperty p);
std::optional<TrackProperty> trackPropertyFromName(std::string_view name);

/// How a key moves on to the next one.
struct KeyEase {
  bool constant = false;  // hold the value until the next key
  EaseCurve curve = EaseCurve::Linear;
  EaseDir dir = EaseDir::In;

  /// Progress 0..1 through the segment, eased (constant gives 0 until the segment ends).
  float apply(float t) const;
};
/// From the scene-file names: "linear", "constant", curve + "In" / "Out" / "InOut" with the
/// curves sine, quad, cubic, expo, back, bounce ("sineInOut"). nullopt for unknown names.
std::optional<KeyEase> keyEaseFromName(std::string_view name);

/// Position and scale are pairs, rotation (degrees) and opacity (0..255) single numbers.
using KeyValue = std::variant<Vec2, float, Color3B, bool, std::string>;

struct Keyframe {
  int frame = 0;
  KeyValue value;
  KeyEase ease;
};

struct Track {
  std::string path;
  TrackProperty property = TrackProperty::Position;
  std::vector<Keyframe> keys;  // sorted by frame, frames unique, never empty

  /// Index of the key in force at `frame`: the last key at or before it, -1 before the first.
  int segmentAt(int frame) const;
  /// True when `frame` lies strictly inside an eased segment between two keys of different
  /// values (the value then changes from frame to frame).
  bool tweeningAt(int frame) const;
  /// The track's value at `frame`.
  KeyValue valueAt(int frame) const;
};

struct AnimationRange {
  std::string name;
  int start = 0;
  int end = 0;  // included
};

struct FrameEvent {
  int frame = 0;
  std::string name;
};

struct TimelineData {
  float fps = 60;
  /// The last frame of the timeline.
  int duration = 0;
  std::vector<AnimationRange> animations;
  std::vector<Track> tracks;
  std::vector<FrameEvent> events;  // sorted by frame

  const AnimationRange* findAnimation(std::string_view name) const;
};

}  // namespace gd
