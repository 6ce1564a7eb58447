/*
 * Paints flat rectangles over the finished frame to show the banner and the ads, using scissored
 * clears, so it needs no shaders or textures. It reads the state of JavaStandIn and leaves it
 * unchanged.
 */
#include "host/java_overlay.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "host/host_config.h"

namespace gd::host {
namespace {

// Fills the rectangle (pixels, origin bottom left) with one colour.
void fill(int x, int y, int w, int h, const float (&c)[4]) {
  // A negative size makes glScissor fail and keep its previous box, so the clear would paint the
  // wrong area. The caller must have the scissor test on, or the clear fills the whole frame.
  if (w <= 0 || h <= 0) return;
  glScissor(x, y, w, h);
  glClearColor(c[0], c[1], c[2], c[3]);
  glClear(GL_COLOR_BUFFER_BIT);
}

// For a 960x640 frame the panel is 576x384 at (192, 128), and the close box is 40 pixels wide at
// (708, 452), half its size away from the panel's edges.
void adScreen(PixelSize f, const float (&panel)[4]) {
  fill(0, 0, f.width, f.height, config::kAdScreenColor);
  int w = f.width * 3 / 5, h = f.height * 3 / 5;
  int x = (f.width - w) / 2, y = (f.height - h) / 2;
  fill(x, y, w, h, panel);
  // A close box in the panel's top right corner.
  int s = std::max(8, std::min(f.width, f.height) / 16);
  fill(x + w - s - s / 2, y + h - s - s / 2, s, s, config::kAdScreenColor);
}

}  // namespace

void JavaOverlay::draw(const JavaStandIn& java, const GLContext& context) {
  bool banner = java.bannerVisible() && java.bannerHeight() > 0;
  if (!banner && !java.interstitialVisible() && !java.videoVisible()) return;
  PixelSize f = context.frameSize();
  glBindFramebuffer(GL_FRAMEBUFFER, context.defaultFramebuffer());
  glViewport(0, 0, f.width, f.height);
  // Clears obey the colour mask, so a channel the game left masked would keep its old values.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_SCISSOR_TEST);
  if (banner) {
    int h = std::min(java.bannerHeight(), f.height);
    fill(0, f.height - h, f.width, h, config::kBannerColor);
    int stripe = std::max(2, h / 8);
    fill(f.width / 4, f.height - h + (h - stripe) / 2, f.width / 2, stripe, config::kBannerStripeColor);
  }
  // The video is painted first, so an interstitial shown at the same time covers it.
  if (java.videoVisible()) adScreen(f, config::kVideoPanelColor);
  if (java.interstitialVisible()) adScreen(f, config::kAdPanelColor);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace gd::host
