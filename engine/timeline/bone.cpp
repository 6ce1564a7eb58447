#include "engine/timeline/bone.h"

namespace gd {

RefPtr<Bone> Bone::create() { return make<Bone>(); }

RefPtr<Bone> Bone::create(const std::string& picture) {
  auto bone = make<Bone>();
  if (!picture.empty()) bone->setTexture(picture);  // setTexture logs a picture it cannot load
  return bone;
}

RefPtr<Bone> Bone::create(const std::string& picture, const Rect& rect) {
  auto bone = create(picture);
  if (bone->texture()) bone->setTextureRect(rect);
  return bone;
}

}  // namespace gd
