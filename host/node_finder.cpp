/*
 * Works out which node lies topmost at a point and which node a path of names stands for. Both
 * answers rest on drawnInOrder, a back-to-front list of the nodes that draw: nodeAt reads it from
 * the end, and find ranks nodes of the same name by their places in it. Nothing is kept between
 * calls, so each call walks the tree as it stands, and the returned pointers are borrowed from
 * that tree.
 */
#include "host/node_finder.h"

#include <algorithm>
#include <unordered_map>

#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace gd::host {
namespace {

// Children in drawing order: by local z, ties in the order they were added.
std::vector<Node*> byLocalZ(const Node* n) {
  std::vector<Node*> out;
  out.reserve(n->children().size());
  for (const auto& c : n->children()) out.push_back(c.get());
  std::stable_sort(out.begin(), out.end(),
                   [](const Node* a, const Node* b) { return a->localZOrder() < b->localZOrder(); });
  return out;
}

bool drawsItself(const Node* n) {
  if (n->displayedOpacity() == 0) return false;
  if (auto* s = dynamic_cast<const Sprite*>(n))
    return s->texture() && s->textureRect().size.width > 0 && s->textureRect().size.height > 0;
  if (auto* p = dynamic_cast<const ProgressTimer*>(n)) return p->sprite() && p->sprite()->texture();
  if (auto* p = dynamic_cast<const ParticleSystem*>(n)) return p->particleCount() > 0;
  return dynamic_cast<const LayerColor*>(n) != nullptr;
}

// Climbs to the very top of the tree, past the root of any search, so a hidden ancestor above that
// root counts too.
bool seen(const Node* n) {
  for (; n; n = n->parent())
    if (!n->isVisible()) return false;
  return true;
}

// Scene-graph order, as Node::visit walks it; hidden subtrees are not drawn.
void visit(Node* n, std::vector<Node*>& out) {
  if (!n->isVisible()) return;
  auto kids = byLocalZ(n);
  size_t i = 0;
  // The index carries over to the second loop: with children at z -2, 0 and 3, the first loop
  // draws -2, then the node draws itself, then 0 and 3 follow.
  for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) visit(kids[i], out);
  if (drawsItself(n)) out.push_back(n);
  for (; i < kids.size(); ++i) visit(kids[i], out);
}

bool holds(const Rect& box, Vec2 p) { return box.size.width > 0 && box.size.height > 0 && box.containsPoint(p); }

// Tests only nodes below n, never n itself. It goes on below a match, so nested nodes of the same
// name are all collected, the outer before the inner.
void named(Node* n, const std::string& name, std::vector<Node*>& out) {
  for (const auto& c : n->children()) {
    if (c->name() == name) out.push_back(c.get());
    named(c.get(), name, out);
  }
}

}  // namespace

std::vector<Node*> NodeFinder::drawnInOrder(Node* root) {
  std::vector<Node*> out;
  if (!root || !seen(root)) return out;
  visit(root, out);
  // Stability matters here: nodes with equal global z must keep the scene-graph order that visit
  // gave them.
  std::stable_sort(out.begin(), out.end(),
                   [](const Node* a, const Node* b) { return a->globalZOrder() < b->globalZOrder(); });
  return out;
}

Node* NodeFinder::nodeAt(Node* root, Vec2 design) {
  std::vector<Node*> drawn = drawnInOrder(root);
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
    if (holds((*it)->worldBoundingBox(), design)) return *it;
  return nullptr;
}

bool NodeFinder::touchable(const Node* node) {
  if (!node || !seen(node)) return false;
  Rect box = const_cast<Node*>(node)->worldBoundingBox();
  if (box.size.width <= 0 || box.size.height <= 0) return false;
  const Vec2 c = box.center();
  return c.x >= 0 && c.x <= kDesignScreen.size.width && c.y >= 0 && c.y <= kDesignScreen.size.height;
}

Node* NodeFinder::find(Node* root, const std::string& path, std::vector<Node*>* candidates) {
  if (candidates) candidates->clear();
  if (!root || path.empty()) return nullptr;
  const size_t slash = path.find('/');
  std::vector<Node*> firsts;
  // Without a slash the position is npos, and substr then takes the whole path as the first name.
  named(root, path.substr(0, slash), firsts);
  std::vector<Node*> found;
  for (Node* n : firsts) {
    Node* end = slash == std::string::npos ? n : n->getChildByPath(path.substr(slash + 1));
    if (end) found.push_back(end);
  }
  if (candidates) *candidates = found;
  if (found.size() <= 1) return found.empty() ? nullptr : found.front();
  // Where each drawn node comes in the drawing; a candidate is as high as its highest.
  std::unordered_map<const Node*, size_t> place;
  const std::vector<Node*> drawn = drawnInOrder(root);
  // Places start at 1, so 0 is left to mean that nothing in a candidate's subtree draws.
  for (size_t i = 0; i < drawn.size(); ++i) place[drawn[i]] = i + 1;
  Node* best = nullptr;
  size_t bestPlace = 0;
  for (Node* n : found) {
    if (!touchable(n)) continue;
    size_t top = 0;
    n->walk([&](Node* d) {
      if (auto it = place.find(d); it != place.end()) top = std::max(top, it->second);
    });
    // The test for no best yet lets a touchable candidate that draws nothing (top 0) still win.
    // The strict comparison keeps the earlier one on a tie, such as an outer and an inner match
    // sharing the same topmost node.
    if (!best || top > bestPlace) {
      best = n;
      bestPlace = top;
    }
  }
  return best ? best : found.front();
}

std::string NodeFinder::namePath(Node* root, Node* node) {
  std::string path;
  // A node outside root's subtree never meets root, so its names are gathered up to the top of its
  // own tree.
  for (Node* n = node; n && n != root; n = n->parent()) {
    if (n->name().empty()) continue;
    path = path.empty() ? n->name() : n->name() + "/" + path;
  }
  return "@" + path;
}

}  // namespace gd::host
