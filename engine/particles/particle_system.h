#pragma once
// ParticleSystem: a node that emits, simulates and draws particles as described by a
// ParticleConfig (usually read from a ".plist" particle file). Emits maxParticles / life
// particles a second while active, for `duration` seconds (or until stopSystem() when the
// duration is endless); live particles run to the end of their life either way.
//
// The system steps itself each frame while it is in the running scene (update(dt)); its
// random draws come from gd::Random::shared(), so a seeded run repeats exactly. All
// particles of a system are drawn as textured quads in one batch, at the node's global
// z-order. The emitter sits at the node's anchor point.

#include <optional>
#include <string>
#include <vector>

#include "engine/particles/particle_config.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace gd {

class Texture;

class ParticleSystem : public Node {
 public:
  /// A system from the particle file `file` (found through the search paths), active at
  /// once, placed at the file's source position. Never null: a missing or malformed file
  /// logs one line and gives an empty system (no particles, inactive) that can be drawn.
  static RefPtr<ParticleSystem> create(const std::string& file);
  /// A system from a parsed description; `folder` is where a texture file is looked for
  /// first ("" for the search paths only).
  static RefPtr<ParticleSystem> createWithConfig(const ParticleConfig& config,
                                                 const std::string& folder = "");
  /// An empty, inactive system with no particles.
  static RefPtr<ParticleSystem> createEmpty();
  ParticleSystem();
  ~ParticleSystem() override;
  const char* typeName() const override { return "ParticleSystem"; }

  /// Replaces the description and starts again (like resetSystem); the texture is looked
  /// up again from the new description.
  void setConfig(const ParticleConfig& config, const std::string& folder = "");
  const ParticleConfig& config() const { return config_; }
  /// The particle file given to create() ("" otherwise).
  const std::string& fileName() const { return file_; }

  /// Starts emitting from the beginning: clears live particles and the elapsed time. A
  /// system with a name reports it to the trace ("particles": node, on = true).
  void resetSystem();
  /// Stops emitting; live particles finish their lives. A system with a name that was
  /// emitting reports it to the trace ("particles": node, on = false); stopping a stopped
  /// system changes nothing and reports nothing. (The end of a finite duration and the
  /// restart of setConfig() are the system's own and are not reported.)
  void stopSystem();
  /// True while emitting.
  bool isActive() const { return active_; }
  /// Number of live particles.
  size_t particleCount() const { return particles_.size(); }
  bool isFull() const { return particles_.size() >= static_cast<size_t>(config_.maxParticles); }
  /// Seconds since the last reset.
  float elapsed() const { return static_cast<float>(elapsed_); }
  /// When on, the system removes itself from its parent (at the start of the next frame)
  /// once it stopped emitting and its last particle died. Default off.
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }

  /// Default: the file's positionType, else Free.
  void setPositionType(ParticlePositionType t) { config_.positionType = t; }
  ParticlePositionType positionType() const { return config_.positionType; }
  /// Seconds of emission; ParticleConfig::kDurationInfinity for endless.
  void setDuration(float seconds) { config_.duration = seconds; }
  float duration() const { return config_.duration; }
  /// Blend function for the quads. With a premultiplied texture a source factor of
  /// GL_SRC_ALPHA is drawn as GL_ONE (the colours already carry alpha).
  void setBlendFunc(BlendFunc b) { config_.blend = b; }
  BlendFunc blendFunc() const { return config_.blend; }

  /// The texture, once drawn (textures are made on first draw, when a GL context is
  /// current); null before or when there is none (quads are then plain white).
  Texture* texture() const { return texture_.get(); }
  void setTexture(Texture* texture);
  /// Pixel size of the picture the system draws with (texture or picture still waiting for
  /// its first draw); 0 x 0 when there is none.
  PixelSize texturePixelSize() const;

  /// A live particle's centre in world space / in the node's space (i < particleCount()).
  Vec2 particleWorldPosition(size_t i) const;
  Vec2 particleLocalPosition(size_t i) const;
  /// A live particle's size (points), colour (0..1, before the node's colour) and rotation
  /// (degrees clockwise).
  float particleSize(size_t i) const { return particles_[i].size; }
  Color4F particleColor(size_t i) const { return particles_[i].color; }
  float particleRotation(size_t i) const { return particles_[i].rotation; }

  void onEnter() override;
  void onExit() override;
  /// Ages and moves live particles, then emits new ones; dt in seconds.
  void update(float dt) override;
  void draw(Renderer& renderer, const Affine& world) override;

 private:
  struct Particle {
    Vec2 origin;  // where the emitter was at birth, in the simulation space
    Vec2 pos;     // offset from origin
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // gravity mode
    Vec2 velocity;
    float radialAccel = 0, tangentialAccel = 0;
    // radius mode
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
  };

  void restart();
  void halt();
  void traceSwitch(bool on) const;
  void emitParticle(Vec2 origin);
  /// Emitter position in the simulation space of the current position type.
  Vec2 emitterOrigin() const;
  /// From the simulation space to the node's space.
  Affine simulationToLocal() const;
  void findTexture(const std::string& folder);
  void ensureTexture();

  ParticleConfig config_;
  std::string file_;
  std::vector<Particle> particles_;
  bool active_ = false;
  bool autoRemove_ = false;
  bool removalQueued_ = false;
  double elapsed_ = 0;
  double emitAccumulator_ = 0;

  RefPtr<Texture> texture_;
  std::string pendingTexturePath_;     // a picture file waiting for the first draw
  std::optional<Image> pendingImage_;  // an embedded picture waiting for the first draw
  std::vector<Quad> quads_;            // scratch for draw()
};

}  // namespace gd
