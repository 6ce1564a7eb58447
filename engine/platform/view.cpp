/*
 * Keeps the frame and design sizes and converts points between them by scaling each axis and
 * flipping y. The setters leave the old values in place when they refuse input.
 */
#include "engine/platform/view.h"

#include <string>

#include "engine/base/config.h"
#include "engine/base/log.h"

namespace gd {
namespace {
std::string sizeText(Size s) { return std::to_string(s.width) + " x " + std::to_string(s.height); }
}  // namespace

View::View()
    : frame_(config::kDesignWidth, config::kDesignHeight),
      design_(config::kDesignWidth, config::kDesignHeight) {}

void View::setFrameSize(Size pixels) {
  // Written as a negated test so that NaN is refused as well.
  if (!(pixels.width > 0 && pixels.height > 0)) {
    logWarn("view", "frame size refused: " + sizeText(pixels));
    return;
  }
  frame_ = pixels;
}

void View::setDesignResolutionSize(Size points, ResolutionPolicy policy) {
  // Both sizes divide in the conversions, so zero must not get in.
  if (!(points.width > 0 && points.height > 0)) {
    logWarn("view", "design resolution refused: " + sizeText(points));
    return;
  }
  design_ = points;
  policy_ = policy;
}

void View::setContentScaleFactor(float f) {
  if (!(f > 0)) {
    logWarn("view", "content scale factor refused: " + std::to_string(f));
    return;
  }
  csf_ = f;
}

// With a 1920 x 1280 frame and a 960 x 640 design, pixel (480, 320) gives (240, 640 - 160) = (240,
// 480).
Vec2 View::viewToDesign(Vec2 px) const { return {px.x / scaleX(), design_.height - px.y / scaleY()}; }

Vec2 View::designToView(Vec2 pt) const { return {pt.x * scaleX(), (design_.height - pt.y) * scaleY()}; }

}  // namespace gd
