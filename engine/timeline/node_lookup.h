#pragma once
// Looking up nodes and bones of a loaded scene by name, for game code and scripts.

#include <string_view>

#include "engine/scene/node.h"

namespace gd {

class Bone;

/// The first node named `name` in the subtree of `root` (root included), depth first,
/// parents before children; null when there is none.
Node* findNode(Node* root, std::string_view name);
/// "a/b/c": the first node named a (as findNode), then its child b, then b's child c. A
/// single name is findNode. Null when a step is missing.
Node* findNodeByPath(Node* root, std::string_view path);
/// The first bone named `name` in the subtree, or null.
Bone* findBone(Node* root, std::string_view name);
/// The node at the child path `path` from `root` (every step a direct child; "" is root).
/// A missing node logs one line naming `context` (the scene file, say) and gives null.
Node* requireChild(Node* root, std::string_view path, std::string_view context);

}  // namespace gd
