#pragma once
// SceneDocument: a ".csb" scene file parsed and checked, before any node is made: the node
// tree as descriptions and the timeline as TimelineData. The format is described in
// docs/scene-format.md. Parsing never throws: a file that is not a scene file of a version
// this reader knows gives nullopt with one log line; smaller faults (a bad value, an unknown
// property) log a line naming the file and the node or track, and the piece is left out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/timeline/timeline_data.h"

namespace gd {

enum class NodeKind { Node, Sprite, Bone, Particle, File };

/// One node as written. Unset optionals keep the defaults of the made node (for a file node:
/// the values of the embedded file's root).
struct NodeDesc {
  std::string name;
  NodeKind kind = NodeKind::Node;
  std::optional<Vec2> position, anchor, scale;
  std::optional<Size> size;
  std::optional<float> rotation, globalZ;
  std::optional<uint8_t> opacity;
  std::optional<Color3B> color;
  std::optional<bool> visible;
  std::optional<int> z, tag;
  std::string picture;         // sprites and bones; "" for none
  std::optional<Rect> rect;    // part of the picture, pixels from its top-left corner
  std::string plist;           // particle nodes
  std::optional<bool> active;  // particle nodes: emitting from the start (default true)
  std::string file;            // file nodes: the embedded scene file
  std::vector<NodeDesc> children;
};

struct SceneDocument {
  static constexpr const char* kFormatName = "glowday-csb";
  static constexpr int kVersion = 1;

  NodeDesc root;
  TimelineData timeline;

  /// Parses scene-file text; `fileName` names the file in log lines.
  [[nodiscard]] static std::optional<SceneDocument> parse(std::string_view text, const std::string& fileName);
  /// Reads `file` through the search paths and parses it.
  [[nodiscard]] static std::optional<SceneDocument> load(const std::string& file);

  /// Every picture (nodes and picture tracks), particle file and embedded scene file the
  /// document names, each once, in the order of first mention.
  struct Dependencies {
    std::vector<std::string> pictures, particles, files;
  };
  Dependencies dependencies() const;
};

}  // namespace gd
