#pragma once
// ShaderProgram: a linked GLSL ES 1.00 program with the engine's vertex attributes bound to
// fixed locations, uniforms set by name, and the standard sprite programs.
//
// What the renderer provides to every program (use these names in shader files):
//   attribute vec4 a_position;   location 0: x, y in points (z 0, w 1)
//   attribute vec4 a_color;      location 1: vertex colour, premultiplied, 0..1
//   attribute vec2 a_texCoord;   location 2: texture coordinate, (0, 0) top left
//   uniform mat4 u_PMatrix;      projection of the current target (vertices in world points)
//   uniform mat4 u_MVPMatrix;    projection * node-to-world (vertices in the node's points);
//                                a program with this uniform gets its quads in node space
//   uniform sampler2D u_texture; the picture, texture unit 0
// The standard programs pass `v_color` (lowp vec4) and `v_texCoord` (vec2) to the fragment
// shader; a fragment shader written for the standard vertex shader reads those two.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/mat4.h"

namespace gd {

using UniformValue = std::variant<int, float, Vec2, Vec4, Mat4>;

/// Uniform values that one drawable sets on its program for its own quads.
class UniformSet {
 public:
  void set(std::string name, UniformValue v);
  void clear() { values_.clear(); }
  bool empty() const { return values_.empty(); }
  const UniformValue* find(std::string_view name) const;
  const std::vector<std::pair<std::string, UniformValue>>& values() const { return values_; }
  bool operator==(const UniformSet& o) const { return values_ == o.values_; }

 private:
  std::vector<std::pair<std::string, UniformValue>> values_;
};

class ShaderProgram : public Ref {
 public:
  static constexpr unsigned kAttribPosition = 0;
  static constexpr unsigned kAttribColor = 1;
  static constexpr unsigned kAttribTexCoord = 2;

  enum class Standard {
    PositionTextureColor,       // with u_MVPMatrix: quads in node space
    PositionTextureColorNoMVP,  // with u_PMatrix: quads already in world points (batched)
  };

  /// Compiles and links; null with a log line quoting the compiler's message on failure.
  /// `label` names the program in that line. Needs a current GL context.
  [[nodiscard]] static RefPtr<ShaderProgram> createWithSources(std::string_view vertexSource,
                                                               std::string_view fragmentSource,
                                                               std::string_view label);
  /// Reads both files through the search paths (FileUtils); null (logged) when one is
  /// missing or does not build.
  [[nodiscard]] static RefPtr<ShaderProgram> createWithFiles(const std::string& vertexFile,
                                                             const std::string& fragmentFile);
  /// A fragment file with the standard vertex shader of `vertex`.
  [[nodiscard]] static RefPtr<ShaderProgram> createWithFragmentFile(const std::string& fragmentFile,
                                                                    Standard vertex);
  /// The GLSL source of a standard program's vertex or fragment shader.
  static std::string_view standardVertexSource(Standard which);
  static std::string_view standardFragmentSource(Standard which);
  /// The shared standard program, built on first use in the current context.
  static ShaderProgram* standard(Standard which);
  /// Cheaper forms of the batched standard program, for quads where they give the same
  /// pixels: the colour alone, for a picture of one colour under white vertices, which then
  /// carry that colour. Same attributes and u_PMatrix; built on first use.
  enum class Reduced { ColorOnly };
  static ShaderProgram* reduced(Reduced which);
  /// Drops the standard programs (before the context goes away).
  static void releaseStandardPrograms();

  ~ShaderProgram() override;

  unsigned name() const { return program_; }
  const std::string& label() const { return label_; }
  /// GL location of a uniform, -1 when the program has none of that name.
  int uniformLocation(std::string_view name) const;
  bool hasUniform(std::string_view name) const { return uniformLocation(name) >= 0; }
  bool usesMVP() const { return mvpLoc_ >= 0; }
  bool usesProjection() const { return projLoc_ >= 0; }

  /// Sets a uniform for every later draw with this program (applied when the program is
  /// next used). Unknown names are ignored with one log line per name.
  void setUniform(std::string_view name, int v) { store(name, v); }
  void setUniform(std::string_view name, float v) { store(name, v); }
  void setUniform(std::string_view name, Vec2 v) { store(name, v); }
  void setUniform(std::string_view name, Vec4 v) { store(name, v); }
  void setUniform(std::string_view name, const Mat4& v) { store(name, v); }
  /// The value set above, or null.
  const UniformValue* uniformValue(std::string_view name) const;

  /// Whether the program samples u_texture only at v_texCoord, so quads may be drawn from
  /// an atlas page (true for the standard programs; false by default for others).
  void setAtlasSafe(bool safe) { atlasSafe_ = safe; }
  bool isAtlasSafe() const { return atlasSafe_; }

  // --- used by the renderer ---------------------------------------------------------------
  /// glUseProgram (when `bind`) and applies uniform values set since the last use.
  void applyPending();
  /// Applies `v` to the uniform at `location` now.
  static void applyValue(int location, const UniformValue& v);
  /// Applies a drawable's own value now; the program's stored value (if any) is put back at
  /// the next applyPending().
  void applyOverride(std::string_view name, const UniformValue& v);
  void setProjection(const Mat4& p);
  void setMVP(const Mat4& m);
  /// Incremented each time the renderer hands a new projection (tracked per program).
  unsigned long long projectionSerial = 0;

 private:
  ShaderProgram() = default;
  void store(std::string_view name, UniformValue v);

  struct Stored {
    std::string name;
    int location = -1;
    UniformValue value;
    bool dirty = true;
  };
  struct Location {
    std::string name;
    int location = -1;
  };

  unsigned program_ = 0;
  std::string label_;
  std::vector<Location> locations_;  // every active uniform
  std::vector<Stored> stored_;
  std::vector<std::string> warned_;
  bool anyDirty_ = false;
  int projLoc_ = -1, mvpLoc_ = -1;
  bool atlasSafe_ = false;
};

}  // namespace gd
