#pragma once
// PixelCollision: pixel-exact hit tests, done by drawing sprites into an off-screen render
// target and reading the pixels back. Does a point fall on a drawn pixel of a sprite; do the
// drawn pixels of two sprites overlap. A process-wide singleton.
//
// Every test runs on the main thread with the director's renderer and its GL context
// current: it queues draw commands into the render target and makes the renderer execute
// them at once, before reading back. Without a renderer (or when the target or the program
// could not be made) every test is a miss, with a log line.

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/blend_func.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace gd {
class RenderTexture;
class ShaderProgram;
class Sprite;
}  // namespace gd

class PixelCollision {
 public:
  /// A node that, when drawn, reads a rectangle of the bound render target into its buffer.
  class PixelReaderNode : public gd::Node {
   public:
    static gd::RefPtr<PixelReaderNode> create(gd::Vec2 origin);
    explicit PixelReaderNode(gd::Vec2 origin);
    const char* typeName() const override { return "PixelReaderNode"; }

    /// Where the read starts, pixels of the render target from its bottom left.
    void setReadOrigin(gd::Vec2 origin) { readOrigin_ = origin; }
    gd::Vec2 readOrigin() const { return readOrigin_; }
    /// How much is read, in pixels. The buffer grows to width * 4 * height bytes when the
    /// new area is larger than the old one and is never shrunk.
    void setReadSize(gd::Size size);
    gd::Size readSize() const { return readSize_; }

    /// Queues the draw command at the node's global z-order.
    void draw(gd::Renderer& renderer, const gd::Affine& world) override;
    /// Reads the rectangle (integer parts of the read origin and size) of the bound target
    /// into the buffer as RGBA bytes, rows bottom up.
    void onDraw(gd::Renderer& renderer);

    /// The pixels last read: 4 bytes a pixel, R, G, B, A.
    uint8_t* buffer() { return buffer_.data(); }
    const uint8_t* buffer() const { return buffer_.data(); }
    size_t bufferSize() const { return buffer_.size(); }

   private:
    gd::Renderer::CustomCommand drawCommand_;
    gd::Vec2 readOrigin_;
    gd::Size readSize_;
    std::vector<uint8_t> buffer_;
  };

  /// What renderSprite changed on a sprite, for resetSprite to put back.
  struct SavedSprite {
    gd::Vec2 position;
    gd::RefPtr<gd::ShaderProgram> program;
    gd::BlendFunc blend;
  };

  /// The singleton, built on first use with the pixel reader; the solid-colour program and
  /// the render target, of the window size at that moment, are made by the first test.
  static PixelCollision* getInstance();
  /// Deletes the singleton (before the GL context goes away); the next getInstance() builds
  /// a new one at the window size of that moment.
  static void destroyInstance();

  /// Whether `p` (a point in the space of `s`'s parent, design points) falls on a drawn
  /// pixel of `s`, i.e. one whose alpha is not 0 where `s` is drawn as it is.
  bool collidesWithPoint(gd::Sprite* s, gd::Vec2 p);
  /// Whether the world bounding boxes of `a` and `b` meet and, with `pixelPerfect`, whether
  /// a pixel in their overlap is covered by both with a combined alpha above 50.
  bool collidesWithSprite(gd::Sprite* a, gd::Sprite* b, bool pixelPerfect);
  bool collidesWithSprite(gd::Sprite* a, gd::Sprite* b) { return collidesWithSprite(a, b, true); }
  /// The overlap of two rectangles in design points, as pixels of the render target
  /// (multiplied by the content scale factor). Width or height are negative when the
  /// rectangles do not overlap along that axis.
  gd::Rect getIntersection(const gd::Rect& r1, const gd::Rect& r2);

  /// Queues `s` into the current target in solid red (`red`) or solid blue, blended
  /// additively; returns what must be put back with resetSprite.
  SavedSprite renderSprite(gd::Sprite* s, gd::Renderer& renderer, bool red);
  /// Gives `s` back its program, blend function and position.
  void resetSprite(gd::Sprite* s, const SavedSprite& saved);

  PixelReaderNode* pixelReader() const { return reader_.get(); }
  /// Both null until the first test.
  gd::RenderTexture* renderTarget() const { return target_.get(); }
  gd::ShaderProgram* solidColorProgram() const { return program_.get(); }

 private:
  PixelCollision();
  ~PixelCollision();
  PixelCollision(const PixelCollision&) = delete;
  PixelCollision& operator=(const PixelCollision&) = delete;

  // The renderer to draw with, or null (logged) when a test cannot run.
  gd::Renderer* readyRenderer(const char* what);
  // Queues `s` drawn at its place in the world (the parent's world transform applied).
  static void drawAtWorldPlace(gd::Sprite* s, gd::Renderer& renderer);

  gd::RefPtr<gd::ShaderProgram> program_;
  gd::RefPtr<gd::RenderTexture> target_;
  gd::PixelSize targetPixels_;
  bool setUpFailed_ = false;  // made once only: a failure is not retried at every test
  gd::RefPtr<PixelReaderNode> reader_;
  float contentScale_ = 1.0f;
};
