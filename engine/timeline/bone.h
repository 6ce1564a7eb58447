#pragma once
// Bone: a part of a character in a scene file. It draws a picture like a sprite (or nothing,
// for a joint) and carries the parts hung on it as children, so a timeline that turns or
// moves a bone moves everything attached to it. Default anchor (0.5, 0.5), like sprites.

#include <string>

#include "engine/scene/sprite.h"

namespace gd {

class Bone : public Sprite {
 public:
  /// A bone without a picture (a joint).
  static RefPtr<Bone> create();
  /// A bone drawing `picture` (through the search paths), or the part `rect` of it (pixels,
  /// origin top left). A picture that cannot be loaded logs a line and leaves the bone
  /// without one; the bone is still made.
  static RefPtr<Bone> create(const std::string& picture);
  static RefPtr<Bone> create(const std::string& picture, const Rect& rect);
  const char* typeName() const override { return "Bone"; }
};

}  // namespace gd
