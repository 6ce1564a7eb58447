#pragma once
// Renderer: the render module's face. Draw functions queue commands (quads, custom
// callbacks) into the current target (the frame or a render texture). When a target is
// executed its commands are put in global z-order (stable, so equal values keep scene-graph
// order), the fill-saving pass (fill_saving.h) runs over them, and the Batcher draws them,
// consecutive quads that share a texture, a program, a blend function, a colour mask and
// uniform values in one draw call. Small pictures live in shared atlas pages
// (TextureAtlas), so sprites of different pictures batch too. Screen captures asked for
// during a frame wait in a CaptureQueue until it is drawn.
//
// Coordinates: the frame shows the design space (default 960 x 640 points, origin bottom
// left) stretched over its pixels in both axes; a render target shows its own size in
// points. Main thread only, with the renderer's GL context current.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/batcher.h"
#include "engine/render/capture_queue.h"
#include "engine/render/draw_queue.h"
#include "engine/render/fill_saving.h"
#include "engine/render/gl_context.h"
#include "engine/render/mat4.h"
#include "engine/render/render_stats.h"
#include "engine/render/renderer_types.h"
#include "engine/render/shader_program.h"

namespace gd {

class Image;
class Texture;
class RenderTexture;

class Renderer {
 public:
  using CustomCommand = DrawQueue::CustomCommand;
  /// Called with whether the file was written and its full path.
  using CaptureCallback = CaptureQueue::Callback;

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
  void failNextCapture() { captures_.failNext(); }
  /// Off (default): a capture's file is encoded and written, and its callback called, in the
  /// drawFrame that drew its frame. On: the frame is read back there, and encoded and written
  /// on a worker thread while the game goes on; the callback (and the trace event) comes at
  /// the start of the next drawFrame, on the main thread, after the file is written (that
  /// drawFrame waits for it if it must), so a run stays deterministic.
  void setAsyncCaptures(bool on) { captures_.setAsync(on); }
  bool asyncCaptures() const { return captures_.async(); }
  /// Waits for the captures being written and calls their callbacks now (main thread).
  void finishCaptures() { captures_.finish(); }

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
  /// Fill saving (default on): the pass of engine/render/fill_saving.h runs over every
  /// target's commands before they are drawn; the frame's pixels stay the same. Off, every
  /// quad is drawn as queued (for comparisons). Applies to the targets executed after the
  /// call.
  void setFillSaving(bool on) { fillSaving_ = on; }
  bool fillSaving() const { return fillSaving_; }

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

  /// What the last drawFrame did (during a drawFrame: what it did so far), and the running
  /// totals.
  const RenderStats& stats() const { return stats_; }
  /// For custom commands that draw by themselves.
  void addDrawCalls(int n);
  /// Commands waiting in the current target.
  size_t pendingCommands() const;

 private:
  struct Target;

  void execute(Target& target);
  void refreshFrame();
  void bindTarget(const Target& t);
  void runCaptures();

  GLContext& context_;
  Size designSize_;
  Color4F clearColor_;
  ColorMask mask_;
  bool fillSaving_ = true;
  // [0] is the frame; held by pointer so that targets pushed while one executes do not
  // move it.
  std::vector<std::unique_ptr<Target>> targets_;
  RefPtr<Texture> white_;
  Batcher batcher_;
  FillSaving fill_;
  CaptureQueue captures_;
  RenderStats stats_;
  bool inFrame_ = false;  // in drawFrame: what is drawn counts in the frame's figures
  std::function<bool()> frameFilter_;
  bool lastFrameDrawn_ = false;
  bool skipFrame_ = false;   // visiting a frame that is not drawn
  bool revisiting_ = false;  // visiting it again for a capture asked for by a draw function
};

}  // namespace gd
