#pragma once
// A source/destination blend factor pair (GL enums).

#include <GLES2/gl2.h>

namespace gd {

struct BlendFunc {
  GLenum src = GL_ONE;
  GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
  constexpr bool operator==(const BlendFunc&) const = default;

  static const BlendFunc kPremultiplied;     // ONE, ONE_MINUS_SRC_ALPHA
  static const BlendFunc kNonPremultiplied;  // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
  static const BlendFunc kAdditive;          // SRC_ALPHA, ONE
  static const BlendFunc kDisable;           // ONE, ZERO
};

inline constexpr BlendFunc BlendFunc::kPremultiplied{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::kNonPremultiplied{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::kAdditive{GL_SRC_ALPHA, GL_ONE};
inline constexpr BlendFunc BlendFunc::kDisable{GL_ONE, GL_ZERO};

}  // namespace gd
