#pragma once
// Renderer: draws a node tree into the current target. Visiting the tree queues commands
// (quads, custom callbacks); they are sorted by global z-order (stable, so equal values
// keep scene-graph order) and executed with consecutive quads that share a texture, a
// program, a blend function, a colour mask and uniform values merged into one draw call.
// Small pictures live in shared atlas pages (TextureAtlas), so sprites of different
// pictures batch too.
//
// Coordinates: the frame shows the design space (default 960 x 640 points, origin bottom
// left) stretched over its pixels in both axes; a render target shows its own size in
// points. Main thread only, with the renderer's GL context current.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/blend_func.h"
#include "engine/render/gl_context.h"
#include "engine/render/mat4.h"
#include "engine/render/shader_program.h"

namespace gd {

class Image;
class Texture;
class RenderTexture;
struct AtlasRegion;

/// One vertex as the programs receive it: position (points), premultiplied colour,
/// texture coordinate ((0, 0) top left of the picture).
struct Vertex {
  float x = 0, y = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 20);

/// Four corners: bottom left, bottom right, top left, top right.
struct Quad {
  Vertex bl, br, tl, tr;
};

struct ColorMask {
  bool r = true, g = true, b = true, a = true;
  constexpr bool operator==(const ColorMask&) const = default;
  static constexpr ColorMask all() { return {}; }
};

/// How a run of quads is drawn.
struct QuadDraw {
  const Texture* texture = nullptr;  // null: plain white (solid colours)
  ShaderProgram* program = nullptr;  // null: the standard program without MVP
  BlendFunc blend = BlendFunc::kPremultiplied;
  const UniformSet* uniforms = nullptr;  // the drawable's own uniform values (copied)
  /// Node-to-world transform; used only by programs with u_MVPMatrix, whose quads are
  /// given in node space. Other programs take quads in world points.
  Affine model;
};

class Renderer {
 public:
  using CustomCommand = std::function<void(Renderer&)>;
  /// Called with whether the file was written and its full path.
  using CaptureCallback = std::function<void(bool succeeded, const std::string& path)>;

  /// The context must be current and outlive the renderer.
  explicit Renderer(GLContext& context);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// What queues a frame's commands: the node tree's visit (see drawScene in
  /// engine/scene/node.h). The renderer knows nothing of nodes.
  using FrameVisit = std::function<void(Renderer&)>;

  /// Draws one frame into the frame: clears its colour (custom commands that use depth or
  /// stencil clear those themselves), runs `visit` (queueing commands), sorts by global
  /// z-order, batches, draws, then runs the after-frame work (screen captures). An empty
  /// visit gives a cleared frame. A frame filter (setFrameFilter) may have the frame visited
  /// only; `visit` may then run a second time, when a draw function asks for a capture.
  void drawFrame(const FrameVisit& visit);

  // --- queueing (from draw functions) -----------------------------------------------------
  /// Queues `count` quads at `globalZ` into the current target.
  void addQuads(float globalZ, const QuadDraw& draw, const Quad* quads, size_t count);
  /// Queues a callback that runs in draw order, with the current target bound and the
  /// colour mask in force. It may issue its own GL calls (count them with
  /// addDrawCalls); the renderer restores its own state afterwards.
  void addCustomCommand(float globalZ, CustomCommand fn);
  /// Colour write mask for the commands queued after this call (default all channels).
  void setColorMask(ColorMask mask) { mask_ = mask; }
  ColorMask colorMask() const { return mask_; }

  // --- targets ----------------------------------------------------------------------------
  /// Starts queueing into `target` (nestable); `clear` is applied before its commands.
  /// Prefer RenderTexture::begin / end.
  void beginTarget(RenderTexture& target, std::optional<Color4F> clear);
  /// Executes the commands queued since beginTarget into the target at once, then
  /// returns to the previous target (which is bound again).
  void endTarget();
  /// Executes the commands queued so far for the current target at once.
  void flush();

  /// Reads `w` x `h` pixels at (x, y) (pixels, origin bottom left) of the framebuffer that
  /// is bound now into `out` (RGBA, rows bottom up, w * h * 4 bytes).
  void readPixels(int x, int y, int w, int h, uint8_t* out) const;
  /// The frame's pixels as drawn so far, top row first.
  [[nodiscard]] Image readFrame() const;

  /// After the current frame is drawn, writes it (at the frame's pixel size, opaque) as
  /// the PNG `fileName` in the writable directory, through a temporary name, then calls
  /// `callback` on the main thread and emits the trace event "capture" (file = full path,
  /// ok). `fileName` is a plain name: one with a folder part or ".." fails.
  void captureScreen(const std::string& fileName, CaptureCallback callback);
  /// Makes the next screen capture carried out fail as a full disk would: nothing is
  /// written (an older picture of that name stays), its callback gets false with the full
  /// path and the trace event says ok = false. Later captures work again. For hosts that
  /// test how the game takes a failed picture.
  void failNextCapture() { failNextCapture_ = true; }
  /// Off (default): a capture's file is encoded and written, and its callback called, in the
  /// drawFrame that drew its frame. On: the frame is read back there, and encoded and written
  /// on a worker thread while the game goes on; the callback (and the trace event) comes at
  /// the start of the next drawFrame, on the main thread, after the file is written (that
  /// drawFrame waits for it if it must), so a run stays deterministic.
  void setAsyncCaptures(bool on) { asyncCaptures_ = on; }
  bool asyncCaptures() const { return asyncCaptures_; }
  /// Waits for the captures being written and calls their callbacks now (main thread).
  void finishCaptures();

  /// Asked by drawFrame(), before the visit, whether a frame is wanted; unset (default),
  /// every frame is. A frame nobody wants, and that no screen capture waits for, is still
  /// visited (children sorted, transforms computed, draw functions run, render targets that
  /// end during the visit drawn: everything game code can see), but the frame's own
  /// commands are not built (addQuads and addCustomCommand outside a render target do
  /// nothing; see queueing()). A draw function that asks for a screen capture during such a
  /// visit has the frame visited again and drawn.
  void setFrameFilter(std::function<bool()> wanted) { frameFilter_ = std::move(wanted); }
  /// Whether commands queued now are kept: false while drawFrame visits a frame nobody
  /// wants (outside any render target), whose draw functions may then skip building quads.
  [[nodiscard]] bool queueing() const { return !skipFrame_ || targets_.size() > 1; }
  /// Whether the last drawFrame drew the frame (false when it was dropped).
  [[nodiscard]] bool lastFrameDrawn() const { return lastFrameDrawn_; }

  // --- settings and state -----------------------------------------------------------------
  /// Fill saving (default on, for every renderer of the process): quads that are clear at
  /// every corner (opacity 0) are left out, sprites of fully opaque
  /// pictures whose colour is opaque too are drawn without blending, and quads of pictures
  /// with wide transparent borders are drawn inside a scissor box around their visible part
  /// (plus the texel that linear filtering reads), so the rasteriser skips the rest. The
  /// quads themselves are kept, so every pixel inside samples as before. Commands whose
  /// pixels an opaque rectangle drawn after them (with no custom command in between) covers
  /// entirely, or that lie off their target, are not drawn; small pictures of a single
  /// colour stretched over a large area with white vertices, and colour layers, are drawn
  /// as their colour without sampling; quads whose pixels fall one to one on texel centres
  /// are sampled nearest (what linear filtering reads there). The frame's pixels stay the same. Off, every
  /// quad is drawn as queued (for comparisons).
  static void setFillSaving(bool on);
  static bool fillSaving();

  /// The design space the frame shows (default config::kDesignWidth x kDesignHeight).
  void setDesignSize(Size s) { designSize_ = s; }
  Size designSize() const { return designSize_; }
  void setClearColor(Color4F c) { clearColor_ = c; }
  /// Projection and pixel size of the current target.
  const Mat4& projection() const;
  PixelSize targetPixelSize() const;
  GLContext& context() const { return context_; }
  /// A 2x2 white premultiplied texture (solid colours).
  Texture* whiteTexture() const { return white_.get(); }

  /// Draw calls made by the last drawFrame (including render targets ended during it).
  int frameDrawCalls() const { return frameDrawCalls_; }
  /// Quads queued in the last drawFrame that fill saving drew without blending, and those
  /// it boxed in to their picture's visible part (both 0 with fill saving off).
  int frameOpaqueQuads() const { return frameOpaqueQuads_; }
  int frameTrimmedQuads() const { return frameTrimmedQuads_; }
  /// Quads of the last drawFrame that fill saving left out because they are fully clear
  /// (colour and opacity 0 at every corner).
  int frameClearQuads() const { return frameClearQuads_; }
  /// Quads of the last drawFrame that fill saving left out, or scissored to a part, because
  /// opaque rectangles drawn after them cover every pixel they touch there (or because they
  /// lie off their target).
  int frameHiddenQuads() const { return frameHiddenQuads_; }
  /// Quads queued in the last drawFrame for a cheaper program: pictures of a single colour,
  /// drawn untinted, drawn as that colour without the texture.
  int frameReducedQuads() const { return frameReducedQuads_; }
  /// Quads queued in the last drawFrame whose pixels fall one to one on texel centres, which
  /// fill saving samples nearest (what linear filtering reads there).
  int frameAlignedQuads() const { return frameAlignedQuads_; }
  /// Wall seconds the last drawFrame took (visit, GL commands, captures read back).
  double lastDrawSeconds() const { return lastDrawSeconds_; }
  /// drawFrame calls and screen captures carried out (or failed) since the renderer was made.
  uint64_t drawFrameCount() const { return drawFrameCount_; }
  uint64_t capturesTaken() const { return capturesTaken_; }
  /// Draw calls since the renderer was made.
  uint64_t totalDrawCalls() const { return totalDrawCalls_; }
  /// For custom commands that draw by themselves.
  void addDrawCalls(int n) { totalDrawCalls_ += uint64_t(n); }
  /// Commands waiting in the current target.
  size_t pendingCommands() const;

 private:
  struct Command;
  struct Queue;
  struct Target;

  void execute(Target& target);
  void refreshFrame();
  void bindTarget(const Target& t);
  void resetDrawState(unsigned vbo);
  void drawRun(const Command& first, size_t quadCount, size_t vertexOffset, const Queue& q);
  void runCaptures();
  /// Drops from `order` the commands that later opaque rectangles cover entirely, and
  /// scissors off bands of others that they cover; true when they cover the whole target
  /// and no custom command is queued.
  bool hideCovered(Queue& q, const Target& target, std::vector<uint32_t>& order);
  /// The single colour of every pixel of `t` (as stored), read back once; nullopt when
  /// it holds more than one.
  std::optional<std::array<uint8_t, 4>> flatColor(const Texture& t, const AtlasRegion* region);

  GLContext& context_;
  Size designSize_;
  Color4F clearColor_;
  ColorMask mask_;
  // [0] is the frame; held by pointer so that targets pushed while one executes do not
  // move it.
  std::vector<std::unique_ptr<Target>> targets_;
  std::vector<unsigned> vbos_;  // one per nesting depth of execution
  unsigned ibo_ = 0;
  int executeDepth_ = 0;
  RefPtr<Texture> white_;
  uint64_t totalDrawCalls_ = 0;
  uint64_t frameStartCalls_ = 0;
  int frameDrawCalls_ = 0;
  int frameOpaqueQuads_ = 0, frameTrimmedQuads_ = 0, frameClearQuads_ = 0;
  int frameHiddenQuads_ = 0, frameReducedQuads_ = 0, frameAlignedQuads_ = 0;
  int hiddenQuads_ = 0, reducedQuads_ = 0, alignedQuads_ = 0;
  struct FlatEntry;
  std::vector<FlatEntry> flat_;  // pictures asked about by flatColor
  double lastDrawSeconds_ = 0;
  uint64_t drawFrameCount_ = 0, capturesTaken_ = 0;
  int opaqueQuads_ = 0, trimmedQuads_ = 0, clearQuads_ = 0;  // since the last drawFrame began
  unsigned long long projectionSerial_ = 0;
  Mat4 activeProjection_;

  // Cached GL state during execution (reset after custom commands).
  ShaderProgram* boundProgram_ = nullptr;
  unsigned boundTexture_ = ~0u;
  BlendFunc boundBlend_{0, 0};
  bool blendEnabled_ = true;
  bool scissorOn_ = false;
  std::optional<ColorMask> boundMask_;

  struct PendingCapture {
    std::string fileName;
    CaptureCallback callback;
  };
  struct Encoding;
  std::vector<PendingCapture> captures_;
  std::vector<Encoding> encoding_;  // results waiting for the next drawFrame (async captures)
  bool asyncCaptures_ = false;
  bool failNextCapture_ = false;
  std::function<bool()> frameFilter_;
  bool lastFrameDrawn_ = false;
  bool skipFrame_ = false;   // visiting a frame that is not drawn
  bool revisiting_ = false;  // visiting it again for a capture asked for by a draw function
  std::vector<Vertex> uploadScratch_;
  std::vector<uint32_t> orderScratch_;
};

}  // namespace gd
