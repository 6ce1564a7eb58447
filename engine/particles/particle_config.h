#pragma once
// ParticleConfig: what a ".plist" particle file describes, as plain values. Angles in
// degrees (counter-clockwise from +x for directions, clockwise for the spin of a particle),
// lengths in points, times in seconds, colours 0..1. Each "...Var" is a variance: a value
// is drawn uniformly from [base - var, base + var] when a particle is born.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/blend_func.h"

namespace gd {

enum class EmitterMode { Gravity = 0, Radius = 1 };

/// Where live particles stay when the emitter moves: Free (world space: they stay where
/// they were born), Relative (they move with the emitter's parent) or Grouped (they move
/// with the emitter).
enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };

struct ParticleConfig {
  static constexpr float kDurationInfinity = -1;
  static constexpr float kSizeSameAsStart = -1;

  EmitterMode mode = EmitterMode::Gravity;
  ParticlePositionType positionType = ParticlePositionType::Free;
  int maxParticles = 0;
  /// Seconds of emission; kDurationInfinity emits until stopped.
  float duration = kDurationInfinity;
  float life = 0, lifeVar = 0;
  /// Direction of the initial velocity (gravity mode), degrees.
  float angle = 0, angleVar = 0;
  float startSize = 0, startSizeVar = 0;
  /// kSizeSameAsStart keeps the start size for the whole life.
  float endSize = kSizeSameAsStart, endSizeVar = 0;
  float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
  Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
  Color4F endColor{1, 1, 1, 1}, endColorVar{0, 0, 0, 0};
  /// Where the emitter first stands (the node's position), and the spread of birth places
  /// around the emitter.
  Vec2 sourcePosition, sourcePositionVar;

  // Gravity mode: points per second (squared for accelerations).
  Vec2 gravity;
  float speed = 0, speedVar = 0;
  float radialAccel = 0, radialAccelVar = 0;
  float tangentialAccel = 0, tangentialAccelVar = 0;

  // Radius mode: particles circle the emitter from the start radius (maxRadius) to the end
  // radius (minRadius), turning rotatePerSecond degrees per second.
  float maxRadius = 0, maxRadiusVar = 0;
  float minRadius = 0, minRadiusVar = 0;
  float rotatePerSecond = 0, rotatePerSecondVar = 0;

  /// Gravity mode: each particle turns to face the way it moves (its spin is then ignored).
  bool rotationIsDir = false;
  /// -1 draws the picture upside down (key "yCoordFlipped"; any other value: upright).
  bool flipTextureY = false;

  BlendFunc blend = BlendFunc::kAdditive;
  /// The picture file, as written in the file (relative to the particle file's folder or
  /// found through the search paths).
  std::string textureFileName;
  /// The embedded picture as written (base64 of a PNG, gzip'd or plain), or empty.
  std::string textureImageData;

  /// Particles born per second: maxParticles / life (0 when life is not positive).
  float emissionRate() const;
};

struct ParticleConfigResult {
  std::optional<ParticleConfig> config;
  /// Why the file was refused (when config is empty).
  std::string error;
  /// Keys whose values could not be used (they keep their defaults).
  std::vector<std::string> badKeys;
};

/// Reads a particle property list. Missing keys keep the defaults above; values out of
/// range are clipped (negative counts and sizes to 0, maxParticles to
/// config::kParticleMaxPerSystem).
ParticleConfigResult parseParticleConfig(std::string_view plistXml);

/// Turns embedded picture text (base64 of a gzip/zlib-compressed or plain PNG) into the PNG
/// bytes; nullopt when it is not valid base64, does not inflate, is larger than
/// config::kParticleMaxImageBytes, or does not start with the PNG signature.
std::optional<std::string> decodeEmbeddedImage(std::string_view base64Text);

}  // namespace gd
