/*
 * Paints a debugging overlay over the finished frame: an outline around the node under the mouse
 * and text blocks about that node and the running level. All of it is made of scissored clears, so
 * it needs no shader, texture or font file. Each draw call reads the live scene again: NodeFinder
 * picks the node, nodeLines and levelLines turn the state into strings, and block and text break
 * these into filled rectangles. Text coordinates are framebuffer pixels with the origin at the
 * bottom left, so blocks stack by lowering a running top.
 */
#include "host/node_overlay.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "engine/base/config.h"
#include "engine/platform/director.h"
#include "engine/render/gl_context.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/timeline.h"
#include "host/node_finder.h"
#include "scenes/levels/LevelBase.h"

namespace gd::host {
namespace {

// The overlay's look: font cells of 3x5 dots, each dot kPx pixels square.
constexpr int kPx = 2;
// A cell is three dots and a one-dot gap, 8 pixels wide; a line is 14 pixels high, of which the
// dots take 10.
constexpr int kAdvance = 4 * kPx;
constexpr int kLineHeight = 7 * kPx;
constexpr int kMargin = 6;
constexpr float kPanel[4] = {0.0f, 0.0f, 0.0f, 0.72f};
constexpr float kText[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kMessageText[4] = {1.0f, 0.55f, 0.35f, 1.0f};
constexpr float kBox[4] = {1.0f, 0.2f, 0.8f, 1.0f};
// Lines of one text block at most (a level with many timelines).
constexpr size_t kMaxLines = 40;
// How far to look for a level's timelines and its characters' (their count is not kept).
constexpr int kMaxTimelines = 8, kMaxCharacters = 8, kMaxCharacterTimelines = 4;

// A tiny font: 5 rows of 3 dots ('#') per character; lower case is drawn as upper case.
struct Glyph {
  char c;
  const char* rows;  // 15 characters, row by row from the top
};
// The 15 characters are cut into threes: 'T' is "###" followed by four rows of " # ". A new glyph
// must have all 15, because text indexes them without checking the length.
constexpr Glyph kFont[] = {
    {'A', " # # ##### ## #"},  {'B', "## # ### # ### "}, {'C', " ###  #  #   ##"}, {'D', "## # ## ## ### "},
    {'E', "####  ## #  ###"},  {'F', "####  ## #  #  "}, {'G', " ###  # ## # ##"}, {'H', "# ## ##### ## #"},
    {'I', "### #  #  # ###"},  {'J', "  #  #  ## # # "}, {'K', "# ## ### # ## #"}, {'L', "#  #  #  #  ###"},
    {'M', "# ######## ## #"},  {'N', "## # ## ## ## #"}, {'O', " # # ## ## # # "}, {'P', "## # ### #  #  "},
    {'Q', " # # ## ###  ##"},  {'R', "## # ### # ## #"}, {'S', " ###   #   ### "}, {'T', "### #  #  #  # "},
    {'U', "# ## ## ## ####"},  {'V', "# ## ## ## # # "}, {'W', "# ## ######## #"}, {'X', "# ## # # # ## #"},
    {'Y', "# ## # #  #  # "},  {'Z', "###  # # #  ###"}, {'0', "#### ## ## ####"}, {'1', " # ##  #  # ###"},
    {'2', "##   # # #  ###"},  {'3', "##   # #   ### "}, {'4', "# ## ####  #  #"}, {'5', "####  ##   ### "},
    {'6', " ###  #### ####"},  {'7', "###  # #  #  # "}, {'8', "#### ##### ####"}, {'9', "#### ####  ### "},
    {'.', "             # "},  {',', "          # #  "}, {':', "    #     #    "}, {'/', "  #  # # #  #  "},
    {'@', " # # #####   ##"},  {'-', "      ###      "}, {'_', "            ###"}, {'(', " # #  #  #   # "},
    {')', " #   #  #  # # "},  {'=', "   ###   ###   "}, {'#', "# ##### ##### #"}, {'\'', " #  #          "},
    {'\"', "# ## #         "}, {'<', "  # # #   #   #"}, {'>', "#   #   # # #  "}, {'?', "##   # #     # "},
    {'!', " #  #  #     # "},  {'+', "    # ### #    "}, {'*', "   # # # # #   "}, {'%', "# #  # # #  # #"},
    {'[', "## #  #  #  ## "},  {']', "##  #  #  # ## "}, {'|', " #  #  #  #  # "},
};

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold for bytes above 127.
const char* glyphRows(char c) {
  char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : kFont)
    if (g.c == up) return g.rows;
  return nullptr;  // a blank
}

// Fills the rectangle (pixels, origin bottom left).
void fill(int x, int y, int w, int h, const float (&c)[4]) {
  // A negative size would make glScissor fail and keep the previous rectangle, which the clear
  // would then paint again.
  if (w <= 0 || h <= 0) return;
  // The clear is confined to this rectangle only while the scissor test is on, so callers must
  // have enabled it, as draw does.
  glScissor(x, y, w, h);
  glClearColor(c[0], c[1], c[2], c[3]);
  glClear(GL_COLOR_BUFFER_BIT);
}

// One line of text with its top left at (x, top), pixels with origin bottom left.
void text(const std::string& s, int x, int top, const float (&c)[4]) {
  // Goes byte by byte and advances one cell for each, known glyph or not. block measures width by
  // string size, so the panel and the text agree.
  for (char ch : s) {
    if (const char* rows = glyphRows(ch)) {
      for (int r = 0; r < 5; ++r) {
        // Runs of dots in a row are filled at once.
        for (int col = 0; col < 3;) {
          if (rows[r * 3 + col] != '#') {
            ++col;
            continue;
          }
          // A row "###" becomes one fill of 6 by 2 pixels, while "# #" takes two fills.
          int end = col;
          while (end < 3 && rows[r * 3 + end] == '#') ++end;
          // Rows go downwards while y grows upwards: row 0 covers top - 2 to top, row 4 covers top
          // - 10 to top - 8.
          fill(x + col * kPx, top - (r + 1) * kPx, (end - col) * kPx, kPx, c);
          col = end;
        }
      }
    }
    x += kAdvance;
  }
}

// A block of lines on a dark panel, its top left at (x, top).
void block(const std::vector<std::string>& lines, int x, int top, const float (&c)[4]) {
  if (lines.empty()) return;
  size_t widest = 0;
  for (const auto& l : lines) widest = std::max(widest, l.size());
  const int n = static_cast<int>(std::min(lines.size(), kMaxLines));
  // Two lines with a longest one of 10 characters give a panel of 86 by 34 pixels, reaching 3
  // pixels beyond the text area on each side.
  fill(x - kMargin / 2, top - n * kLineHeight - kMargin / 2, static_cast<int>(widest) * kAdvance + kMargin,
       n * kLineHeight + kMargin, kPanel);
  // Starting one dot lower centres the 10 pixels of glyph in the 14 of the line, 2 above and 2
  // below.
  for (int i = 0; i < n; ++i) text(lines[static_cast<size_t>(i)], x, top - i * kLineHeight - kPx, c);
}

// Both values arrive as doubles, integers such as opacity included, so the format may use only
// floating-point conversions. Output over 95 characters is cut.
std::string fmt(const char* f, double a, double b) {
  char buf[96];
  std::snprintf(buf, sizeof buf, f, a, b);
  return buf;
}

}  // namespace

// Tries longer and longer paths until NodeFinder::find leads back to this very node. If two nodes
// are named "btn" and find prefers the other one, "btn" fails and "right/btn" is tried next. The
// answer holds for the present scene only, since find's choice depends on what is touchable and
// drawn on top.
std::string NodeOverlay::atPath(Node* root, Node* node) {
  if (!root || !node || node->name().empty()) return "";
  // From the node's own name up through its named ancestors: the first that finds it.
  std::string path = node->name();
  for (Node* up = node;;) {
    if (NodeFinder::find(root, path) == node) return "@" + path;
    up = up->parent();
    // Gives up at the root, which find never matches by name, and at an unnamed ancestor, which
    // has no name to put in the path.
    if (!up || up == root || up->name().empty()) return "";
    path = up->name() + "/" + path;
  }
}

// A null node gives no lines, which draw takes as the sign that nothing is under the mouse.
std::vector<std::string> NodeOverlay::nodeLines(Node* root, Node* node) {
  std::vector<std::string> out;
  if (!node) return out;
  std::string path = atPath(root, node);
  out.push_back(
      (path.empty() ? std::string("(no @path) ") + (node->name().empty() ? "unnamed" : node->name()) : path) +
      "  " + node->typeName());
  out.push_back(fmt("position %.1f %.1f", node->positionX(), node->positionY()));
  out.push_back(fmt("scale %.3g %.3g", node->scaleX(), node->scaleY()));
  out.push_back(fmt("opacity %.0f  z %.0f", node->opacity(), node->localZOrder()));
  Rect box = node->worldBoundingBox();
  out.push_back(fmt("box %.1f %.1f", box.origin.x, box.origin.y) +
                fmt(" %.1f x %.1f", box.size.width, box.size.height));
  if (auto* sprite = dynamic_cast<Sprite*>(node)) out.push_back("picture " + sprite->fileName());
  return out;
}

// Anything that is not a LevelBase, null included, gives an empty list, and block then paints
// nothing, not even a panel.
std::vector<std::string> NodeOverlay::levelLines(Node* layer) {
  std::vector<std::string> out;
  auto* level = dynamic_cast<LevelBase*>(layer);
  if (!level) return out;
  out.push_back(std::string("level ") + level->typeName() + "  touch " +
                (level->isSceneTouchEnable() ? "open" : "closed"));
  std::string waiting;
  for (const LevelStep& s : level->steps())
    if (s.isWaiting()) waiting += (waiting.empty() ? "" : " ") + s.name();
  out.push_back("waiting: " + (waiting.empty() ? std::string("none") : waiting));
  auto timelineLine = [&out](const std::string& label, Timeline* t) {
    std::string anim = t->currentAnimation().empty() ? "-" : t->currentAnimation();
    out.push_back(label + " " + anim + " frame " + std::to_string(t->currentFrame()) +
                  (t->isPlaying() ? "" : " paused"));
  };
  // An index without a timeline is skipped and does not end the search, so gaps in the numbering
  // do no harm.
  for (int i = 0; i < kMaxTimelines; ++i)
    if (Timeline* t = level->timeline(i)) timelineLine("timeline " + std::to_string(i), t);
  for (int i = 0; i < kMaxCharacters; ++i)
    for (int k = 0; k < kMaxCharacterTimelines; ++k)
      if (Timeline* t = level->characterTimeline(i, k))
        timelineLine("character " + std::to_string(i) + "." + std::to_string(k), t);
  return out;
}

// With no running scene nodeAt returns null and atPath an empty string, so no check is needed
// here.
std::string NodeOverlay::pathUnderMouse() const {
  Scene* scene = Director::shared().runningScene();
  return atPath(scene, NodeFinder::nodeAt(scene, mouse_));
}

void NodeOverlay::draw(const GLContext& context) const {
  if (!on_) return;
  Scene* scene = Director::shared().runningScene();
  if (!scene) return;
  const View& view = Director::shared().view();
  PixelSize f = context.frameSize();
  glBindFramebuffer(GL_FRAMEBUFFER, context.defaultFramebuffer());
  glViewport(0, 0, f.width, f.height);
  // glClear obeys the colour mask, so a channel left masked by earlier rendering would be missing
  // from the overlay.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_SCISSOR_TEST);

  Node* node = NodeFinder::nodeAt(scene, mouse_);
  if (node) {
    Rect box = node->worldBoundingBox();
    // View pixels have their origin top left; GL's is bottom left.
    Vec2 a = view.designToView({box.minX(), box.minY()}), b = view.designToView({box.maxX(), box.maxY()});
    // The corners are sorted again because the view's y runs the other way: the box's lower edge
    // has the larger view y. In a frame 1000 high, view y 200 and 300 become y1 = 800 and y0 =
    // 700.
    int x0 = static_cast<int>(std::min(a.x, b.x)), x1 = static_cast<int>(std::max(a.x, b.x));
    int y0 = f.height - static_cast<int>(std::max(a.y, b.y)),
        y1 = f.height - static_cast<int>(std::min(a.y, b.y));
    // The four edges are 2 pixels thick and lie inside the box.
    fill(x0, y0, x1 - x0, 2, kBox);
    fill(x0, y1 - 2, x1 - x0, 2, kBox);
    fill(x0, y0, 2, y1 - y0, kBox);
    fill(x1 - 2, y0, 2, y1 - y0, kBox);
  }
  int top = f.height - kMargin;
  if (!message_.empty()) {
    block({message_}, kMargin, top, kMessageText);
    // Moves down past the message's single line and its margins, 14 + 12 = 26 pixels; without a
    // message the node block starts at the top.
    top -= kLineHeight + kMargin * 2;
  }
  std::vector<std::string> lines = nodeLines(scene, node);
  if (lines.empty()) lines.push_back("no node under the mouse");
  lines.push_back("ctrl+click copies the @path");
  block(lines, kMargin, top, kText);
  // The count includes the hint line. It stays far below kMaxLines, so it equals the number of
  // lines block drew; seven lines move top down by 110 pixels.
  top -= static_cast<int>(lines.size()) * kLineHeight + kMargin * 2;
  // Only the scene's first child is tried as the level.
  if (!scene->children().empty()) block(levelLines(scene->children().front().get()), kMargin, top, kText);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace gd::host
