/*
 * Builds GLSL programs, looks up their uniforms by name and writes uniform values to GL at draw
 * time. Source text goes through compile and link, then the active uniforms are listed once so
 * that later lookups need no GL call. Values set by name wait in a stored list with dirty flags
 * until applyPending() writes them; a drawable's own value is written at once over them and marks
 * the stored one dirty again. The GL writes go to the program in use, so the program must be bound
 * before them. The shared programs are built on demand and kept until releaseStandardPrograms().
 */
#include "engine/render/shader_program.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/base/log.h"
#include "engine/system/file_utils.h"

namespace gd {

namespace {

constexpr const char* kLog = "render";

// Positions arrive already in world points, so quads of different nodes can share one draw with a
// single u_PMatrix.
constexpr std::string_view kVertexNoMVP = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_PMatrix;
varying lowp vec4 v_color;
varying highp vec2 v_texCoord;
void main() {
  gl_Position = u_PMatrix * a_position;
  v_color = a_color;
  v_texCoord = a_texCoord;
}
)";

// Positions arrive in the node's own points and the matrix differs from node to node, so a run of
// quads drawn with one matrix has to share one transform.
constexpr std::string_view kVertexMVP = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying highp vec2 v_texCoord;
void main() {
  gl_Position = u_MVPMatrix * a_position;
  v_color = a_color;
  v_texCoord = a_texCoord;
}
)";

// GLSL ES gives fragment shaders no default float precision, so one must be declared; highp is
// used only where the device offers it. Multiplying the sample by v_color tints and fades in one
// step because the colour is premultiplied.
constexpr std::string_view kFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// The only varying names its own precision, so no default is needed. The vertex shader still
// writes v_texCoord, which may go unread here.
constexpr std::string_view kFragmentColorOnly = R"(
varying lowp vec4 v_color;
void main() {
  gl_FragColor = v_color;
}
)";

// Returns 0 after logging the compiler's message; GL never gives a shader the name 0, so callers
// can test for it. The caller owns the shader returned.
GLuint compile(GLenum type, std::string_view source, std::string_view label) {
  GLuint s = glCreateShader(type);
  // A string_view need not end in a NUL, so the length is passed along with the pointer.
  const char* text = source.data();
  GLint len = GLint(source.size());
  glShaderSource(s, 1, &text, &len);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint logLen = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &logLen);
    // The reported length counts the closing NUL and can be 0, hence a buffer of at least one
    // byte; the text is then cut at its first NUL.
    std::string msg(size_t(std::max(logLen, 1)), '\0');
    glGetShaderInfoLog(s, GLsizei(msg.size()), nullptr, msg.data());
    msg.resize(std::strlen(msg.c_str()));
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    logError(kLog, "shader \"" + std::string(label) + "\" (" +
                       (type == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile: " + msg);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Slot 0 holds the program with u_MVPMatrix, slot 1 the one without. Each filled slot keeps a
// reference, and dropping the last one calls glDeleteProgram, so the slots should be emptied while
// the context is still current.
std::unique_ptr<RefPtr<ShaderProgram>> g_standard[2];
std::unique_ptr<RefPtr<ShaderProgram>> g_reduced[1];

}  // namespace

// Replaces a value in place, so a name occurs once and keeps its position: setting a=1, b=2, a=3
// leaves a=3, b=2. Equality of two sets compares the entries in this order.
void UniformSet::set(std::string name, UniformValue v) {
  for (auto& [n, value] : values_) {
    if (n == name) {
      value = v;
      return;
    }
  }
  values_.emplace_back(std::move(name), v);
}

// The pointer leads into the vector, so it holds only until the set is cleared or gains a name.
const UniformValue* UniformSet::find(std::string_view name) const {
  for (const auto& [n, value] : values_) {
    if (n == name) return &value;
  }
  return nullptr;
}

RefPtr<ShaderProgram> ShaderProgram::createWithSources(std::string_view vertexSource,
                                                       std::string_view fragmentSource,
                                                       std::string_view label) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, label);
  if (!vs) return nullptr;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, label);
  if (!fs) {
    // The vertex shader is not attached to any program yet, so it has to be deleted by hand here.
    glDeleteShader(vs);
    return nullptr;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  // Attribute locations take effect at link time, so they must be bound before glLinkProgram.
  // Binding a name that the shader lacks is not an error.
  glBindAttribLocation(p, kAttribPosition, "a_position");
  glBindAttribLocation(p, kAttribColor, "a_color");
  glBindAttribLocation(p, kAttribTexCoord, "a_texCoord");
  glLinkProgram(p);
  // GL keeps a deleted shader alive while it is attached, so both go away together with the
  // program, also when linking failed.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint logLen = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &logLen);
    std::string msg(size_t(std::max(logLen, 1)), '\0');
    glGetProgramInfoLog(p, GLsizei(msg.size()), nullptr, msg.data());
    msg.resize(std::strlen(msg.c_str()));
    logError(kLog, "shader program \"" + std::string(label) + "\" does not link: " + msg);
    glDeleteProgram(p);
    return nullptr;
  }

  // From here the object owns the GL program, and its destructor deletes it.
  RefPtr<ShaderProgram> prog(new ShaderProgram());
  prog->program_ = p;
  prog->label_ = label;
  GLint count = 0, maxLen = 0;
  glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
  glGetProgramiv(p, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLen);
  std::string buf(size_t(std::max(maxLen, 1)), '\0');
  for (GLint i = 0; i < count; ++i) {
    GLsizei len = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(p, GLuint(i), GLsizei(buf.size()), &len, &size, &type, buf.data());
    std::string n(buf.data(), size_t(len));
    // GL reports an array uniform under its first element, so "u_k[0]" is kept as "u_k", the name
    // callers pass. The bare name gives the same location.
    if (n.size() > 3 && n.ends_with("[0]")) n.resize(n.size() - 3);
    prog->locations_.push_back({n, glGetUniformLocation(p, n.c_str())});
  }
  prog->projLoc_ = prog->uniformLocation("u_PMatrix");
  prog->mvpLoc_ = prog->uniformLocation("u_MVPMatrix");
  int texLoc = prog->uniformLocation("u_texture");
  // glUniform1i writes to the program in use, so the program is bound for the moment. The
  // sampler's unit stays with the program, but afterwards no program is in use, and a caller in
  // the middle of drawing must bind its own again.
  if (texLoc >= 0) {
    glUseProgram(p);
    glUniform1i(texLoc, 0);
    glUseProgram(0);
  }
  return prog;
}

RefPtr<ShaderProgram> ShaderProgram::createWithFiles(const std::string& vertexFile,
                                                     const std::string& fragmentFile) {
  auto vs = FileUtils::shared().getDataFromFile(vertexFile);
  if (!vs) return nullptr;
  auto fs = FileUtils::shared().getDataFromFile(fragmentFile);
  if (!fs) return nullptr;
  return createWithSources(*vs, *fs, vertexFile + " + " + fragmentFile);
}

RefPtr<ShaderProgram> ShaderProgram::createWithFragmentFile(const std::string& fragmentFile,
                                                            Standard vertex) {
  auto fs = FileUtils::shared().getDataFromFile(fragmentFile);
  if (!fs) return nullptr;
  return createWithSources(standardVertexSource(vertex), *fs, fragmentFile);
}

std::string_view ShaderProgram::standardVertexSource(Standard which) {
  return which == Standard::PositionTextureColor ? kVertexMVP : kVertexNoMVP;
}

std::string_view ShaderProgram::standardFragmentSource(Standard) { return kFragment; }

// The pointer is borrowed: the slot holds the reference until releaseStandardPrograms(). After a
// failed build the slot stays empty, so the next call tries again.
ShaderProgram* ShaderProgram::standard(Standard which) {
  auto& slot = g_standard[which == Standard::PositionTextureColor ? 0 : 1];
  if (!slot || !*slot) {
    auto p = createWithSources(
        standardVertexSource(which), standardFragmentSource(which),
        which == Standard::PositionTextureColor ? "PositionTextureColor" : "PositionTextureColor_noMVP");
    // The standard sources are part of the engine: failing to build them is a broken
    // driver or no current context.
    if (!p) return nullptr;
    // kFragment samples u_texture only at v_texCoord, which is what the flag promises.
    p->setAtlasSafe(true);
    slot = std::make_unique<RefPtr<ShaderProgram>>(p);
  }
  return slot->get();
}

// The enum value indexes g_reduced directly while the sources are fixed, so a new value needs both
// a larger array and its own choice of sources.
ShaderProgram* ShaderProgram::reduced(Reduced which) {
  auto& slot = g_reduced[size_t(which)];
  if (!slot || !*slot) {
    auto p = createWithSources(kVertexNoMVP, kFragmentColorOnly, "PositionColor_noMVP");
    if (!p) return nullptr;
    p->setAtlasSafe(true);
    slot = std::make_unique<RefPtr<ShaderProgram>>(p);
  }
  return slot->get();
}

// Pointers handed out by standard() and reduced() must not be used after this; the next call to
// either builds a new program.
void ShaderProgram::releaseStandardPrograms() {
  for (auto& s : g_standard) s.reset();
  for (auto& s : g_reduced) s.reset();
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

int ShaderProgram::uniformLocation(std::string_view name) const {
  for (const Location& l : locations_) {
    if (l.name == name) return l.location;
  }
  return -1;
}

const UniformValue* ShaderProgram::uniformValue(std::string_view name) const {
  for (const Stored& s : stored_) {
    if (s.name == name) return &s.value;
  }
  return nullptr;
}

// The location is looked up only when a name is first stored; later calls just replace the value
// and mark it dirty. An unknown name is never stored, only remembered in warned_ so that it is
// logged once.
void ShaderProgram::store(std::string_view name, UniformValue v) {
  for (Stored& s : stored_) {
    if (s.name == name) {
      s.value = v;
      s.dirty = anyDirty_ = true;
      return;
    }
  }
  int loc = uniformLocation(name);
  if (loc < 0) {
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
      warned_.emplace_back(name);
      logWarn(kLog, "program \"" + label_ + "\" has no uniform \"" + std::string(name) + "\"");
    }
    return;
  }
  stored_.push_back({std::string(name), loc, v, true});
  anyDirty_ = true;
}

// Writes to the program in use, and the variant's type must match the uniform's GLSL type: an int
// 1 does not suit a float uniform. Matrices are passed untransposed, as ES 2.0 demands.
void ShaderProgram::applyValue(int location, const UniformValue& v) {
  if (location < 0) return;
  if (auto* i = std::get_if<int>(&v)) {
    glUniform1i(location, *i);
  } else if (auto* f = std::get_if<float>(&v)) {
    glUniform1f(location, *f);
  } else if (auto* v2 = std::get_if<Vec2>(&v)) {
    glUniform2f(location, v2->x, v2->y);
  } else if (auto* v4 = std::get_if<Vec4>(&v)) {
    glUniform4f(location, v4->x, v4->y, v4->z, v4->w);
  } else if (auto* m = std::get_if<Mat4>(&v)) {
    glUniformMatrix4fv(location, 1, GL_FALSE, m->m);
  }
}

// Needs this program in use, since applyValue() has no program argument. Clean values are skipped
// because GL keeps uniforms per program between uses.
void ShaderProgram::applyPending() {
  if (!anyDirty_) return;
  for (Stored& s : stored_) {
    if (s.dirty) {
      applyValue(s.location, s.value);
      s.dirty = false;
    }
  }
  anyDirty_ = false;
}

// Call it after applyPending(), which would otherwise write the stored value over this one. With 1
// stored and 2 given here, the quads see 2 and the next applyPending() writes 1 again. Without a
// stored value the override stays in the program until something else is written.
void ShaderProgram::applyOverride(std::string_view name, const UniformValue& v) {
  int loc = uniformLocation(name);
  if (loc < 0) return;
  applyValue(loc, v);
  for (Stored& s : stored_) {
    if (s.name == name) s.dirty = anyDirty_ = true;
  }
}

// Written at once and not stored, so the program must be in use; it does nothing when the program
// lacks u_PMatrix.
void ShaderProgram::setProjection(const Mat4& p) {
  if (projLoc_ >= 0) glUniformMatrix4fv(projLoc_, 1, GL_FALSE, p.m);
}

void ShaderProgram::setMVP(const Mat4& m) {
  if (mvpLoc_ >= 0) glUniformMatrix4fv(mvpLoc_, 1, GL_FALSE, m.m);
}

}  // namespace gd
