#pragma once
// The window's inspector (F1): for the node under the mouse, its @path as scripts write it,
// its box drawn over the game, its position, scale, opacity, z-order and picture; for a
// level, the steps that wait, the timelines with their animation and frame, and the touch
// gate. Ctrl+click copies the @path to the clipboard. Off, it costs one test a frame.
//
// The pure part (which node is under a point, the @path of a node, the lines it shows) takes
// the tree as an argument, so tests need no window. Main thread.

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace gd {
class GLContext;
class Node;
}  // namespace gd

namespace gd::host {

class NodeOverlay {
 public:
  /// The shortest "@name" or "@a/b/c" that finds `node` under `root` as a script does
  /// (NodeFinder::find); "" when no such path finds it (unnamed, or passed over for another
  /// node of the same name).
  [[nodiscard]] static std::string atPath(Node* root, Node* node);
  /// The lines about `node`: @path, class, position, scale, opacity, z-order, picture.
  [[nodiscard]] static std::vector<std::string> nodeLines(Node* root, Node* node);
  /// The lines about the level whose layer is `layer` (the running scene's first child):
  /// the touch gate, the waiting steps by name, every timeline's animation and frame. Empty
  /// when `layer` is not a level.
  [[nodiscard]] static std::vector<std::string> levelLines(Node* layer);

  void toggle() { on_ = !on_; }
  [[nodiscard]] bool isOn() const { return on_; }
  /// The mouse, in design points.
  void setMouse(Vec2 design) { mouse_ = design; }
  /// The @path of the node under the mouse now ("" for none), for the clipboard.
  [[nodiscard]] std::string pathUnderMouse() const;
  /// A line shown at the top until replaced ("" clears it): hot reload's errors, the copy.
  void setMessage(std::string text) { message_ = std::move(text); }
  /// Draws the overlay over the frame of `context` (when on).
  void draw(const GLContext& context) const;

 private:
  bool on_ = false;
  Vec2 mouse_;
  std::string message_;
};

}  // namespace gd::host
