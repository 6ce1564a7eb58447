#pragma once
// Sprite: a node that draws a picture (or a rectangle of it). The sprite points at a texture
// it shares with the texture cache; its content size is the rectangle's size in points.
// Default anchor (0.5, 0.5). Tinted by its displayed colour and opacity.
//
// (Interface frozen for the other modules; the drawing side is built in engine/render.)

#include <string>

#include "engine/render/blend_func.h"
#include "engine/scene/node.h"

namespace gd {

class Texture;
class ShaderProgram;

class Sprite : public Node {
 public:
  /// A sprite of the picture `file` (looked up through the search paths); null with a log
  /// line when the picture cannot be loaded.
  static RefPtr<Sprite> create(const std::string& file);
  /// A rectangle `rect` (in pixels of the picture, origin top left) of the picture `file`.
  static RefPtr<Sprite> create(const std::string& file, const Rect& rect);
  static RefPtr<Sprite> createWithTexture(Texture* texture);
  static RefPtr<Sprite> createWithTexture(Texture* texture, const Rect& rect);
  /// A sprite with no picture (draws nothing until given one).
  static RefPtr<Sprite> createEmpty();
  Sprite();
  ~Sprite() override;
  const char* typeName() const override { return "Sprite"; }

  /// Changes the picture; keeps the old one (and returns false) when `file` cannot be loaded.
  bool setTexture(const std::string& file);
  void setTexture(Texture* texture);
  Texture* texture() const { return texture_.get(); }
  /// The picture's file name as given by the caller ("" when made from a texture).
  const std::string& fileName() const { return file_; }
  /// Rectangle of the texture in pixels (origin top left); sets the content size.
  void setTextureRect(const Rect& rect);
  const Rect& textureRect() const { return rect_; }

  void setFlippedX(bool f) { flipX_ = f; }
  void setFlippedY(bool f) { flipY_ = f; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }

  /// Blend function; default premultiplied alpha (ONE, ONE_MINUS_SRC_ALPHA).
  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc blendFunc() const { return blend_; }
  /// Shader program; null means the standard position-texture-colour program.
  void setProgram(ShaderProgram* program);
  ShaderProgram* program() const { return program_.get(); }

  void draw(Renderer& renderer, const Affine& world) override;

 private:
  RefPtr<Texture> texture_;
  RefPtr<ShaderProgram> program_;
  std::string file_;
  Rect rect_;
  BlendFunc blend_ = BlendFunc::kPremultiplied;
  bool flipX_ = false, flipY_ = false;
};

}  // namespace gd
