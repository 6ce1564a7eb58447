/*
 * Simulates a particle emitter on the CPU and turns its live particles into textured quads. A
 * configuration enters through setConfig(), which caps it, looks up a picture and starts emission;
 * update() then ages and moves the particles before adding births, and draw() converts the result
 * to vertices. Particles are stored in a simulation space chosen by the position type:
 * emitterOrigin() maps the emitter into it and simulationToLocal() maps back to the node. Picture
 * lookup leaves a path or a decoded image pending, and the first draw() makes the texture from it.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/trace.h"
#include "engine/system/file_utils.h"
#include "engine/platform/scheduler.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace gd {
namespace {

// Takes one number from the shared sequence even when the variance is 0, so the number and order
// of calls decide what a seeded run produces.
float var(float base, float variance) { return base + variance * Random::shared().minusOneToOne(); }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F randomColor(const Color4F& base, const Color4F& v) {
  // One draw per channel, always four, so the random sequence does not depend on values.
  float r = var(base.r, v.r), g = var(base.g, v.g), b = var(base.b, v.b), a = var(base.a, v.a);
  return {clamp01(r), clamp01(g), clamp01(b), clamp01(a)};
}

// Keeps the trailing slash so a file name can be appended directly: "fx/fire.plist" gives "fx/". A
// path without a slash gives an empty string, which makes findTexture() skip the folder lookup.
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Rounds to nearest instead of truncating: 0.5 becomes 127.5 and then 128. Clamping first keeps
// the cast within 0..255.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); }

}  // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& file) {
  RefPtr<ParticleSystem> ps = make<ParticleSystem>();
  // Set before setConfig(), because findTexture() uses the name to label an embedded picture in
  // log messages.
  ps->file_ = file;
  if (!FileUtils::shared().isFileExist(file)) {  // (isFileExist never logs: one line only)
    logWarn("particles", "particle file '" + file + "' not found; the system is empty");
    return ps;
  }
  // The resolved path, not the name passed in, supplies the folder below, so a picture is looked
  // for beside the file that was really found.
  std::string path = FileUtils::shared().fullPathForFilename(file);
  auto bytes = FileUtils::shared().getDataFromFile(path);
  if (!bytes) return ps;  // FileUtils logged why
  ParticleConfigResult r = parseParticleConfig(*bytes);
  if (!r.config) {
    logWarn("particles", "particle file '" + file + "' is malformed (" + r.error + "); the system is empty");
    return ps;
  }
  if (!r.badKeys.empty()) {
    std::string keys;
    for (auto& k : r.badKeys) keys += (keys.empty() ? "" : ", ") + k;
    logWarn("particles", "particle file '" + file + "': unusable values for " + keys + " (defaults used)");
  }
  ps->setConfig(*r.config, folderOf(path));
  ps->setPosition(r.config->sourcePosition);
  return ps;
}

RefPtr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config,
                                                        const std::string& folder) {
  RefPtr<ParticleSystem> ps = make<ParticleSystem>();
  ps->setConfig(config, folder);
  ps->setPosition(config.sourcePosition);
  return ps;
}

RefPtr<ParticleSystem> ParticleSystem::createEmpty() { return make<ParticleSystem>(); }

ParticleSystem::ParticleSystem() { setAnchorPoint({0.5f, 0.5f}); }

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::setConfig(const ParticleConfig& cfg, const std::string& folder) {
  config_ = cfg;
  // The lower bound matters as much as the cap: the count is cast to size_t here and in update(),
  // where a negative value would turn into a huge one.
  config_.maxParticles = std::clamp(config_.maxParticles, 0, gd::config::kParticleMaxPerSystem);
  particles_.clear();
  particles_.reserve(static_cast<size_t>(config_.maxParticles));
  findTexture(folder);
  restart();
}

// --- texture ------------------------------------------------------------------------------

void ParticleSystem::findTexture(const std::string& folder) {
  // Forgets the previous texture and anything pending, then tries the folder, the search paths and
  // the embedded data in that order. A picture file that exists therefore wins over embedded data.
  // No texture is created here, so this can run without a GL context.
  texture_.reset();
  pendingTexturePath_.clear();
  pendingImage_.reset();
  const std::string& name = config_.textureFileName;
  FileUtils& fu = FileUtils::shared();
  if (!name.empty()) {
    // Next to the particle file first, then through the search paths.
    if (!folder.empty() && name.front() != '/' && fu.isFileExist(folder + name)) {
      pendingTexturePath_ = folder + name;
      return;
    }
    if (fu.isFileExist(name)) {
      pendingTexturePath_ = name;
      return;
    }
  }
  if (!config_.textureImageData.empty()) {
    auto png = decodeEmbeddedImage(config_.textureImageData);
    std::string label = file_.empty() ? std::string("embedded picture") : file_ + " (embedded picture)";
    if (png) pendingImage_ = Image::loadPngFromMemory(png->data(), png->size(), label);
    if (!pendingImage_) logWarn("particles", label + " cannot be decoded; particles are drawn plain");
    if (pendingImage_) pendingImage_->premultiply();
    return;
  }
  if (!name.empty())
    logWarn("particles", "particle picture '" + name + "' not found; particles are drawn plain");
}

// Does nothing when nothing is pending, so calling it on each draw is cheap. The pending source is
// dropped whatever the load returned, so one lookup leads to one attempt rather than one per
// frame.
void ParticleSystem::ensureTexture() {
  if (!pendingTexturePath_.empty()) {
    texture_ = TextureCache::shared().addImage(pendingTexturePath_);
    pendingTexturePath_.clear();
  } else if (pendingImage_) {
    texture_ = Texture::create(*pendingImage_);
    pendingImage_.reset();
  }
}

void ParticleSystem::setTexture(Texture* texture) {
  texture_ = texture;
  // A picture still pending would otherwise replace the given texture at the next ensureTexture().
  pendingTexturePath_.clear();
  pendingImage_.reset();
}

PixelSize ParticleSystem::texturePixelSize() const {
  if (texture_) return texture_->pixelSize();
  if (pendingImage_) return {pendingImage_->width(), pendingImage_->height()};
  return {};
}

// --- life cycle ---------------------------------------------------------------------------

void ParticleSystem::resetSystem() {
  restart();
  traceSwitch(true);
}

void ParticleSystem::stopSystem() {
  const bool wasActive = active_;
  halt();
  if (wasActive) traceSwitch(false);
}

// Shared by resetSystem() and setConfig(); it stays silent so that just the former reports to the
// trace.
void ParticleSystem::restart() {
  particles_.clear();
  active_ = true;
  removalQueued_ = false;
  elapsed_ = 0;
  emitAccumulator_ = 0;
}

// Leaves the live particles and the elapsed time alone; update() goes on ageing what is left.
void ParticleSystem::halt() {
  active_ = false;
  emitAccumulator_ = 0;
}

void ParticleSystem::traceSwitch(bool on) const {
  if (name().empty() || !trace::enabled()) return;
  trace::emit("particles", {{"node", name()}, {"on", on}});
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

// Stops the stepping but keeps particles, elapsed time and the active flag, so a system that
// enters a scene again carries on where it was.
void ParticleSystem::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

// --- simulation ---------------------------------------------------------------------------

Vec2 ParticleSystem::emitterOrigin() const {
  Vec2 ap = anchorPointInPoints();
  switch (config_.positionType) {
    case ParticlePositionType::Free:
      return nodeToWorldTransform().apply(ap);
    case ParticlePositionType::Relative:
      return nodeToParentTransform().apply(ap);
    case ParticlePositionType::Grouped:
      return ap;
  }
  return ap;
}

// Has to mirror emitterOrigin() case by case: each branch undoes the space in which that method
// expressed the anchor point. A new position type needs a matching branch in both.
Affine ParticleSystem::simulationToLocal() const {
  switch (config_.positionType) {
    case ParticlePositionType::Free:
      return worldToNodeTransform();
    case ParticlePositionType::Relative:
      return parentToNodeTransform();
    case ParticlePositionType::Grouped:
      return Affine::identity();
  }
  return Affine::identity();
}

void ParticleSystem::emitParticle(Vec2 origin) {
  const ParticleConfig& c = config_;
  Particle p;
  p.origin = origin;
  p.timeToLive = std::max(0.0f, var(c.life, c.lifeVar));
  // The variance can bring a lifetime down to 0, and the floor keeps the divisions below finite.
  float life = std::max(p.timeToLive, 1e-6f);  // rates below are per second of this life
  // Braced initialisers are evaluated left to right, so x takes its random number before y.
  p.pos = {c.sourcePositionVar.x * Random::shared().minusOneToOne(),
           c.sourcePositionVar.y * Random::shared().minusOneToOne()};

  p.color = randomColor(c.startColor, c.startColorVar);
  Color4F end = randomColor(c.endColor, c.endColorVar);
  p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                  (end.a - p.color.a) / life};

  p.size = std::max(0.0f, var(c.startSize, c.startSizeVar));
  // Drawn even when the end size is not used, which keeps the random sequence the same length
  // either way. In that case deltaSize stays 0.
  float endSizeDraw = var(c.endSize, c.endSizeVar);
  if (c.endSize != ParticleConfig::kSizeSameAsStart)
    p.deltaSize = (std::max(0.0f, endSizeDraw) - p.size) / life;

  p.rotation = var(c.startSpin, c.startSpinVar);
  // Change per second over this particle's own life: from 0 to 90 degrees in 2 seconds gives 45.
  p.deltaRotation = (var(c.endSpin, c.endSpinVar) - p.rotation) / life;

  if (c.mode == EmitterMode::Gravity) {
    float a = degToRad(var(c.angle, c.angleVar));
    float s = var(c.speed, c.speedVar);
    p.velocity = Vec2{std::cos(a), std::sin(a)} * s;
    p.radialAccel = var(c.radialAccel, c.radialAccelVar);
    p.tangentialAccel = var(c.tangentialAccel, c.tangentialAccelVar);
    // Negated because atan2 measures counter-clockwise while rotation is clockwise: moving
    // straight up gives 90, stored as -90. With zero speed there is no direction, so the drawn
    // spin stays.
    if (c.rotationIsDir && s != 0) p.rotation = -radToDeg(std::atan2(p.velocity.y, p.velocity.x));
  } else {
    p.angle = degToRad(var(c.angle, c.angleVar));
    p.radius = var(c.maxRadius, c.maxRadiusVar);
    p.deltaRadius = (var(c.minRadius, c.minRadiusVar) - p.radius) / life;
    // Held in radians per second, the unit in which update() advances p.angle.
    p.degreesPerSecond = degToRad(var(c.rotatePerSecond, c.rotatePerSecondVar));
    // Replaces the random offset chosen above; in this mode the angle and radius alone determine
    // the position.
    p.pos = Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
  }
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  if (!(dt > 0)) return;  // also rejects NaN

  // Age and move the live particles; the dead leave by swapping with the last.
  const bool gravity = config_.mode == EmitterMode::Gravity;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      // The index is not advanced, so the particle moved into this slot is still processed in this
      // step. Removal changes the order, so an index does not identify a particle across updates.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    if (gravity) {
      Vec2 radial = p.pos.normalized();
      // The radial direction turned 90 degrees counter-clockwise: (1, 0) becomes (0, 1).
      Vec2 tangential{-radial.y, radial.x};
      Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
      // Velocity changes first, so the move below already uses the new value.
      p.velocity += accel * dt;
      p.pos += p.velocity * dt;
    } else {
      p.angle += p.degreesPerSecond * dt;
      // Stops at the centre; a negative radius would bring the particle out on the opposite side.
      p.radius = std::max(0.0f, p.radius + p.deltaRadius * dt);
      p.pos = Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
    }
    p.color = {clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
               clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt)};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    if (gravity && config_.rotationIsDir && (p.velocity.x != 0 || p.velocity.y != 0))
      p.rotation = -radToDeg(std::atan2(p.velocity.y, p.velocity.x));
    ++i;
  }

  if (active_) {
    float rate = config_.emissionRate();
    size_t cap = static_cast<size_t>(config_.maxParticles);
    if (rate > 0 && cap > 0) {
      double interval = 1.0 / rate;
      // Carries the unused fraction of time between frames. At 50 births per second the interval
      // is 0.02, so a step of 0.05 gives two births and leaves 0.01.
      emitAccumulator_ += dt;
      // Computed once per update, so particles born in the same step share one origin.
      Vec2 origin = emitterOrigin();
      // The slack keeps an exact multiple of the interval from being lost to rounding.
      while (particles_.size() < cap && emitAccumulator_ + 1e-9 >= interval) {
        emitParticle(origin);
        emitAccumulator_ -= interval;
      }
      // A full system does not save up births for later.
      if (particles_.size() >= cap) emitAccumulator_ = std::min(emitAccumulator_, interval);
    }
    elapsed_ += dt;
    // Checked after emission, so the step that reaches the duration still gives births, even with
    // a duration of 0. A negative duration never ends by itself.
    if (config_.duration >= 0 && elapsed_ + 1e-9 >= config_.duration) halt();
  }

  // The flag keeps later updates from queueing the removal again while the first request waits.
  // The weak reference lets the system be destroyed before the posted call runs.
  if (!active_ && particles_.empty() && autoRemove_ && !removalQueued_ && parent()) {
    removalQueued_ = true;
    WeakRef<ParticleSystem> self(this);
    Scheduler::shared().performInMainThread([self] {
      if (ParticleSystem* ps = self.get()) ps->removeFromParent();
    });
  }
}

Vec2 ParticleSystem::particleLocalPosition(size_t i) const {
  const Particle& p = particles_[i];
  return simulationToLocal().apply(p.origin + p.pos);
}

Vec2 ParticleSystem::particleWorldPosition(size_t i) const {
  return nodeToWorldTransform().apply(particleLocalPosition(i));
}

// --- drawing ------------------------------------------------------------------------------

void ParticleSystem::draw(Renderer& renderer, const Affine& world) {
  // Comes before the early return, so the texture is made on the first draw even if no particle is
  // alive yet.
  ensureTexture();
  if (particles_.empty() || !renderer.queueing()) return;

  const Texture* tex = texture_ ? texture_.get() : renderer.whiteTexture();
  QuadDraw qd;
  qd.texture = tex;
  qd.blend = config_.blend;
  const bool premultiplied = tex && tex->hasPremultipliedAlpha();
  // Colours are multiplied by alpha below for such a texture, so a source factor of GL_SRC_ALPHA
  // would apply alpha twice.
  if (premultiplied && qd.blend.src == GL_SRC_ALPHA) qd.blend.src = GL_ONE;
  qd.model = world;

  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  // v0 belongs to the top corners and v1 to the bottom ones. The two swaps are independent and
  // cancel out when both apply.
  if (tex && tex->rowsBottomUp()) std::swap(v0, v1);
  if (config_.flipTextureY) std::swap(v0, v1);

  const Affine toLocal = simulationToLocal();
  const Affine toScreen = world;
  const Color3B nodeColor = displayedColor();
  const float nodeAlpha = displayedOpacity() / 255.0f;

  quads_.resize(particles_.size());
  for (size_t i = 0; i < particles_.size(); ++i) {
    const Particle& p = particles_[i];
    Vec2 c = toLocal.apply(p.origin + p.pos);
    float h = p.size / 2;
    float rad = -degToRad(p.rotation);  // particle spin is clockwise
    float cr = std::cos(rad), sr = std::sin(rad);
    auto corner = [&](float x, float y) {
      return toScreen.apply({c.x + x * cr - y * sr, c.y + x * sr + y * cr});
    };

    float a = clamp01(p.color.a) * nodeAlpha;
    // For full red at alpha 0.5 on an untinted, opaque node, a premultiplied texture gets red 128
    // and alpha 128; otherwise red stays 255 with alpha 128.
    float k = premultiplied ? a : 1.0f;  // the vertex colour follows the texture's kind
    uint8_t r = toByte(p.color.r * (nodeColor.r / 255.0f) * k);
    uint8_t g = toByte(p.color.g * (nodeColor.g / 255.0f) * k);
    uint8_t b = toByte(p.color.b * (nodeColor.b / 255.0f) * k);
    uint8_t al = toByte(a);
    auto vertex = [&](Vec2 pos, float u, float v) {
      Vertex vx;
      vx.x = pos.x;
      vx.y = pos.y;
      vx.r = r;
      vx.g = g;
      vx.b = b;
      vx.a = al;
      vx.u = u;
      vx.v = v;
      return vx;
    };
    Quad& q = quads_[i];
    q.bl = vertex(corner(-h, -h), u0, v1);
    q.br = vertex(corner(h, -h), u1, v1);
    q.tl = vertex(corner(-h, h), u0, v0);
    q.tr = vertex(corner(h, h), u1, v0);
  }
  renderer.addQuads(globalZOrder(), qd, quads_.data(), quads_.size());
}

}  // namespace gd
