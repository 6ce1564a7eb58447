#include "engine/render/quad_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace gd {

void LayerColor::draw(Renderer& renderer, const Affine& world) {
  const Size s = contentSize();
  if (s.width <= 0 || s.height <= 0 || !renderer.queueing()) return;
  QuadDraw d;  // the white texture, premultiplied blending
  d.model = world;
  // The centre of the white texture, so filtering never reaches an edge.
  const TexRect uv{0.5f, 0.5f, 0.5f, 0.5f};
  Quad q = makeSpriteQuad(s, uv, displayedColor(), displayedOpacity(), true, world);
  renderer.addQuads(globalZOrder(), d, &q, 1);
}

}  // namespace gd
