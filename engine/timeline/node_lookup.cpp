/*
 * Finds nodes and bones by name or slash-separated path in a subtree, returning null when nothing
 * matches.
 */
#include "engine/timeline/node_lookup.h"

#include <string>

#include "engine/base/log.h"
#include "engine/timeline/bone.h"

namespace gd {

namespace {
Bone* findBoneIn(Node* n, std::string_view name) {
  for (const auto& c : n->children()) {
    if (c->name() == name)
      if (auto* b = dynamic_cast<Bone*>(c.get())) return b;
    // Also reached when a node has the name but is not a Bone, so the search goes on into its
    // children and later siblings.
    if (Bone* b = findBoneIn(c.get(), name)) return b;
  }
  return nullptr;
}
}  // namespace

Node* findNode(Node* root, std::string_view name) {
  if (!root) return nullptr;
  if (root->name() == name) return root;
  return root->findDescendant(name);
}

Node* findNodeByPath(Node* root, std::string_view path) {
  size_t slash = path.find('/');
  // Without a slash, substr takes the whole path. In "a/b", a may lie at any depth but b must be
  // its direct child, and only the first a found is tried.
  Node* first = findNode(root, path.substr(0, slash));
  if (!first || slash == std::string_view::npos) return first;
  std::string_view rest = path.substr(slash + 1);
  return rest.empty() ? first : first->getChildByPath(rest);
}

Bone* findBone(Node* root, std::string_view name) {
  if (!root) return nullptr;
  if (root->name() == name)
    if (auto* b = dynamic_cast<Bone*>(root)) return b;
  return findBoneIn(root, name);
}

Node* requireChild(Node* root, std::string_view path, std::string_view context) {
  // An empty path means root itself; a null root is logged and gives null.
  Node* n = !root ? nullptr : path.empty() ? root : root->getChildByPath(path);
  if (!n)
    logWarn("timeline", std::string(context) + ": no node '" + std::string(path) + "' under '" +
                            (root ? root->name() : std::string("(null)")) + "'");
  return n;
}

}  // namespace gd
