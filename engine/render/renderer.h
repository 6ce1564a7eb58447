#pragma once
// The renderer (skeleton: the part other modules rely on; engine/render builds it out).

namespace gd {

class Node;

class Renderer {
 public:
  /// Draws one frame of the tree under `root` into the bound target: clears, visits the
  /// tree (queueing commands), sorts by global z-order, batches, draws, then runs the
  /// after-frame callbacks (screen captures).
  void drawScene(Node* root);
};

}  // namespace gd
