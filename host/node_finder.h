#pragma once
// Finding nodes as a finger would: the node drawn topmost at a point (the inspector's pick),
// and what a script's "@name" or "@a/b/c" stands for in a tree (scripts and the inspector's
// @path agree through it). Pure functions of the tree, so tests need no window. Main thread.

#include <string>
#include <vector>

#include "engine/base/config.h"
#include "engine/base/geometry.h"

namespace gd {
class Node;
}

namespace gd::host {

/// The screen a finger reaches: the design area, in design points (origin bottom left).
inline const Rect kDesignScreen{{0, 0}, {gd::config::kDesignWidth, gd::config::kDesignHeight}};

class NodeFinder {
 public:
  /// Every node under `root` (itself included) that draws (puts pixels on the screen itself:
  /// a sprite with a picture, a coloured layer, a progress bar, a particle system with live
  /// particles; seen and not fully transparent; containers draw nothing), in the order the
  /// renderer draws them: the scene graph's order (children of negative z first, then the node, then the
  /// rest, each by z), then stably by global z.
  [[nodiscard]] static std::vector<Node*> drawnInOrder(Node* root);
  /// The node drawn last whose world bounding box (of some area) holds `design`, among the
  /// nodes under `root` that draw; null when there is none.
  [[nodiscard]] static Node* nodeAt(Node* root, Vec2 design);

  /// True when a finger could touch `node`: it and every ancestor visible, a world bounding
  /// box of some area, and its centre on the screen (kDesignScreen).
  [[nodiscard]] static bool touchable(const Node* node);
  /// What "a/b/c" finds under `root`: of the nodes named a (depth first), those whose child
  /// path b/c exists; of these the one whose found node a finger can touch and that is drawn
  /// topmost (by the last drawn node of its subtree), else the first depth first. Null when
  /// none. `candidates`, when given, receives every node the path could have meant, in
  /// depth-first order.
  [[nodiscard]] static Node* find(Node* root, const std::string& path, std::vector<Node*>* candidates = nullptr);
  /// A node's "@a/b/c" as far up as names go, for messages: its path of names from `root`
  /// (unnamed nodes left out).
  [[nodiscard]] static std::string namePath(Node* root, Node* node);
};

}  // namespace gd::host
