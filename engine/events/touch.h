#pragma once
// Touch: one finger (or the mouse) from down to up. Locations are design points, origin
// bottom left; convert into a node's space with node->convertToNodeSpace(touch->getLocation()).

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace gd {

class Touch : public Ref {
 public:
  Touch(int id, Vec2 location) : id_(id), start_(location), prev_(location), cur_(location) {}

  /// The host's id for this finger; unique among the touches that are down.
  int id() const { return id_; }
  int getId() const { return id_; }
  /// Where the touch is now / was at the previous event / went down.
  Vec2 getLocation() const { return cur_; }
  Vec2 getPreviousLocation() const { return prev_; }
  Vec2 getStartLocation() const { return start_; }
  /// Movement since the previous event.
  Vec2 getDelta() const { return cur_ - prev_; }

  /// Records a new location (the dispatcher calls this).
  void moveTo(Vec2 location) {
    prev_ = cur_;
    cur_ = location;
  }

 private:
  int id_;
  Vec2 start_, prev_, cur_;
};

}  // namespace gd
