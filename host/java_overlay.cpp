#include "host/java_overlay.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <string_view>

#include "host/host_config.h"
#include "tools/contact_sheet/glyphs.h"

namespace gd::host {
namespace {

constexpr float kTextColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// Fills the rectangle (pixels, origin bottom left) with one colour.
void fill(int x, int y, int w, int h, const float (&c)[4]) {
  // A negative size makes glScissor fail and keep its previous box, so the clear would paint the
  // wrong area. The caller must have the scissor test on, or the clear fills the whole frame.
  if (w <= 0 || h <= 0) return;
  glScissor(x, y, w, h);
  glClearColor(c[0], c[1], c[2], c[3]);
  glClear(GL_COLOR_BUFFER_BIT);
}

const tools::Glyph& glyph(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const tools::Glyph& g : tools::kGlyphs)
    if (g.ch == c) return g;
  return tools::kMissingGlyph;
}

// Writes `s` in the 5x7 font, each dot `dot` pixels square, centred on x with its top at y
// (pixels, origin bottom left).
void text(std::string_view s, int cx, int top, int dot, const float (&c)[4]) {
  int x = cx - static_cast<int>(s.size()) * tools::kGlyphAdvance * dot / 2;
  for (char ch : s) {
    const tools::Glyph& g = glyph(ch);
    for (int row = 0; row < tools::kGlyphH; ++row)
      for (int col = 0; col < tools::kGlyphW; ++col)
        if (g.rows[row] & (0x10 >> col)) fill(x + col * dot, top - (row + 1) * dot, dot, dot, c);
    x += tools::kGlyphAdvance * dot;
  }
}

// The stand-in for the phone's full-screen ad: a coloured panel on a dark screen, marked
// plainly as what it is, with a close box in its top right corner.
void adScreen(PixelSize f, const float (&panel)[4], std::string_view title) {
  fill(0, 0, f.width, f.height, config::kAdScreenColor);
  int w = f.width * 3 / 5, h = f.height * 3 / 5;
  int x = (f.width - w) / 2, y = (f.height - h) / 2;
  fill(x, y, w, h, panel);
  int s = std::max(8, std::min(f.width, f.height) / 16);
  fill(x + w - s - s / 2, y + h - s - s / 2, s, s, config::kAdScreenColor);
  // Two lines of white capitals: as large as fit the panel's width, at least one pixel a dot.
  static constexpr std::string_view kSubtitle = "STAND-IN FOR THE PHONE'S AD";
  auto dotFor = [&](std::string_view line, int share) {
    return std::max(1, w * share / 100 / (static_cast<int>(line.size()) * tools::kGlyphAdvance));
  };
  int big = std::min(dotFor(title, 80), std::max(1, h / 40)), small = std::min(dotFor(kSubtitle, 86), big);
  int mid = y + h / 2;
  text(title, x + w / 2, mid + (tools::kGlyphH + 2) * big, big, kTextColor);
  text(kSubtitle, x + w / 2, mid - 2 * small, small, kTextColor);
}

}  // namespace

void JavaOverlay::draw(const JavaStandIn& java, const GLContext& context) {
  bool banner = java.bannerVisible() && java.bannerHeight() > 0;
  if (!banner && !java.interstitialVisible() && !java.videoVisible()) return;
  PixelSize f = context.frameSize();
  glBindFramebuffer(GL_FRAMEBUFFER, context.defaultFramebuffer());
  glViewport(0, 0, f.width, f.height);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_SCISSOR_TEST);
  if (banner) {
    int h = std::min(java.bannerHeight(), f.height);
    fill(0, f.height - h, f.width, h, config::kBannerColor);
    int stripe = std::max(2, h / 8);
    fill(f.width / 4, f.height - h + (h - stripe) / 2, f.width / 2, stripe, config::kBannerStripeColor);
  }
  if (java.videoVisible()) adScreen(f, config::kVideoPanelColor, "VIDEO AD");
  if (java.interstitialVisible()) adScreen(f, config::kAdPanelColor, "AD");
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace gd::host
