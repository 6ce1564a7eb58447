#pragma once
// SceneReader: makes node trees and timelines from ".csb" scene files (docs/scene-format.md).
//
// Every call reads the file again and makes a fresh tree or timeline, so one file can give
// the tree of a scene and, loaded a second time, the timeline that runs on its root; a
// character file's timeline can run on the node that embeds that file in another scene.
//
// Node types: "node" -> Node, "sprite" -> Sprite, "bone" -> Bone, "particle" ->
// ParticleSystem (from its ".plist"), "file" -> the root of the embedded file's tree, renamed
// and placed as the embedding node says. Failures: a file that cannot be read or is not a
// scene file gives null and one log line; a missing picture, particle file or embedded file
// logs a line and keeps the node (drawing nothing), so the rest of the scene still works.
// Main thread only; sprites need a current GL context (textures are made at load).

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "engine/timeline/scene_document.h"
#include "engine/timeline/timeline.h"

namespace gd {

class SceneReader {
 public:
  /// The node tree of `file` (found through the search paths), or null (logged).
  [[nodiscard]] static RefPtr<Node> createNode(const std::string& file);
  /// The timeline of `file`, paused at frame 0, or null (logged). A file without a
  /// timeline gives an empty one (no animations).
  [[nodiscard]] static RefPtr<Timeline> createTimeline(const std::string& file);

  /// The same from a document already parsed; `fileName` names it in log lines.
  [[nodiscard]] static RefPtr<Node> createNode(const SceneDocument& doc, const std::string& fileName);
  [[nodiscard]] static RefPtr<Timeline> createTimeline(const SceneDocument& doc, const std::string& fileName);
};

}  // namespace gd
