#pragma once
// View: the mapping between the window's pixels (the frame) and the design space. The only
// policy is exact fit: the design resolution is stretched over the whole frame, each axis
// on its own, so the whole design area is visible and nothing is letterboxed or cropped.
//
// Units: the frame and view points are pixels with the origin at the top left (as the
// window reports mouse and touch positions); design points have the origin at the bottom
// left. Pure arithmetic: the view knows nothing of GL.

#include <string>

#include "engine/base/geometry.h"

namespace gd {

enum class ResolutionPolicy { ExactFit };

class View {
 public:
  /// Frame and design default to config::kDesignWidth x kDesignHeight, content scale 1.
  View();

  /// The name the application gives the view when it sets it up ("" until then); the
  /// engine shows it nowhere.
  void setViewName(std::string name) { name_ = std::move(name); }
  const std::string& viewName() const { return name_; }

  /// The window's drawable size in pixels. Non-positive sizes are refused with a log line.
  void setFrameSize(Size pixels);
  Size frameSize() const { return frame_; }
  /// The design resolution in points (the game's 960 x 640). Non-positive sizes are refused.
  void setDesignResolutionSize(Size points, ResolutionPolicy policy = ResolutionPolicy::ExactFit);
  Size designResolutionSize() const { return design_; }
  ResolutionPolicy resolutionPolicy() const { return policy_; }

  /// Pixels per design point along each axis (frame / design).
  float scaleX() const { return frame_.width / design_.width; }
  float scaleY() const { return frame_.height / design_.height; }

  /// The part of the design space that is on screen: all of it under exact fit.
  Size visibleSize() const { return design_; }
  Vec2 visibleOrigin() const { return {0, 0}; }
  /// The viewport in frame pixels (x, y, width, height; origin bottom left as GL wants it).
  Rect viewport() const { return {0, 0, frame_.width, frame_.height}; }

  /// Multiplier from points to the pixels of render targets (textures made for the game).
  void setContentScaleFactor(float f);
  float contentScaleFactor() const { return csf_; }
  /// The window in design points, and that times the content scale factor.
  Size winSize() const { return design_; }
  Size winSizeInPixels() const { return design_ * csf_; }

  /// A point in view pixels (origin top left) as a design point (origin bottom left).
  Vec2 viewToDesign(Vec2 px) const;
  /// A design point as view pixels (origin top left): the inverse of viewToDesign.
  Vec2 designToView(Vec2 pt) const;

 private:
  std::string name_;
  Size frame_, design_;
  ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
  float csf_ = 1.0f;
};

}  // namespace gd
