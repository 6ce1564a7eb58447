#pragma once
// Draws what the Java part shows over the game view: the banner band at the top of the
// frame while a banner is shown, and the interstitial / video ad screens. Drawn straight
// into the frame after the game's frame (GL scissor clears), so the game's own screen
// captures never contain them but the host's screenshots do.

#include "engine/render/gl_context.h"
#include "host/java_stand_in.h"

namespace gd::host {

class JavaOverlay {
 public:
  /// Draws the overlays of `java` into the frame of `context` (current).
  static void draw(const JavaStandIn& java, const GLContext& context);
};

}  // namespace gd::host
