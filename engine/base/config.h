#pragma once
// Every fixed number of the engine layer, in one place.

namespace gd::config {

/// Design resolution in points; the view stretches it over the frame in both axes.
constexpr float kDesignWidth = 960.0f;
constexpr float kDesignHeight = 640.0f;

/// Frame interval in seconds. Headless runs step exactly this much per frame.
constexpr double kFrameInterval = 1.0 / 30.0;
/// Longest step the real-time loop hands to the game after a stall (seconds).
constexpr double kMaxFrameStep = 0.25;

/// Time comparisons of actions, timers and fades treat instants closer than this (seconds) as
/// equal, so that whole frames of 1/30 s add up to durations like 0.2 s exactly (6 frames).
constexpr double kTimeEpsilon = 1e-4;

/// Duration of the fade between scenes, in seconds.
constexpr float kSceneFadeDuration = 0.5f;

/// Scene changes that one engine call carries out when each change's callbacks ask for the
/// next; any further change waits for the next frame.
constexpr int kMaxChainedSceneChanges = 8;

/// Frame rate of scene-file timelines (frames per second).
constexpr float kTimelineFps = 60.0f;
/// Scene files: deepest nesting of nodes read, deepest chain of files embedding files (a
/// file that embeds itself stops there), and the last timeline frame accepted (about 4.6
/// hours at 60 fps).
constexpr int kSceneMaxNodeDepth = 64;
constexpr int kSceneMaxEmbedDepth = 8;
constexpr int kTimelineMaxFrame = 1000000;
/// Timelines: fractions of a frame closer than this to the next whole frame count as it, so
/// that a 1/30 s step advances exactly two frames at 60 fps.
constexpr double kTimelineFrameEpsilon = 1e-6;

/// HTTP: default connect timeout (s), longest total time of one request (s), largest body
/// and largest download accepted (bytes).
constexpr long kHttpConnectTimeout = 10;
constexpr long kHttpMaxRequestTime = 30;
constexpr long kHttpMaxBodyBytes = 1L << 20;       // configuration texts are tiny
constexpr long kHttpMaxDownloadBytes = 16L << 20;  // pictures
/// HTTP: redirects followed before a request fails.
constexpr long kHttpMaxRedirects = 5;

/// Settings store file name inside the writable directory.
constexpr const char* kSettingsFile = "settings.sqlite";

/// Folder name of the default writable directory (under the user's data directory) when the
/// host does not set one.
constexpr const char* kWritableDirName = "glowday";

/// Settings store: how long a statement waits for a lock held by another connection to the
/// same file (milliseconds) before it fails.
constexpr int kSettingsBusyTimeoutMs = 2000;

/// Default drawing-surface attributes (bits per channel, depth and stencil bits) when the
/// application does not ask for others.
constexpr int kDefaultRedBits = 8;
constexpr int kDefaultGreenBits = 8;
constexpr int kDefaultBlueBits = 8;
constexpr int kDefaultAlphaBits = 8;
constexpr int kDefaultDepthBits = 24;
constexpr int kDefaultStencilBits = 8;

/// The desktop program that opens http/https links (when the host enables opening them).
constexpr const char* kDesktopUrlOpener = "xdg-open";

/// Physics: points per metre of the physics world (Box2D works in metres), the fixed
/// sub-step (s), the most sub-steps one frame may run (the rest of a long frame is dropped),
/// and the solver's velocity and position iterations per sub-step.
constexpr float kPhysicsPointsPerMetre = 32.0f;
constexpr double kPhysicsSubStep = 1.0 / 60.0;
constexpr int kPhysicsMaxSubSteps = 8;
constexpr int kPhysicsVelocityIterations = 8;
constexpr int kPhysicsPositionIterations = 3;
/// Physics: default gravity in points per second squared (9.8 m/s^2 downwards).
constexpr float kPhysicsDefaultGravityY = -9.8f * kPhysicsPointsPerMetre;
/// Physics: the default material of bodies (density kg/m^2, restitution 0..1, friction).
constexpr float kPhysicsDefaultDensity = 1.0f;
constexpr float kPhysicsDefaultRestitution = 0.5f;
constexpr float kPhysicsDefaultFriction = 0.5f;
/// Physics: default border width of edge boxes, in points.
constexpr float kPhysicsDefaultBorder = 1.0f;

/// Render: largest picture side (pixels) accepted by the PNG reader; bigger pictures are
/// refused as bad data rather than allocated.
constexpr int kMaxImageSide = 8192;
/// Render: most pixels in one picture (width * height) the PNG reader allocates for.
constexpr long kMaxImagePixels = 4096L * 4096L;
/// Render: side (pixels) of one run-time atlas page, and the largest picture side packed
/// into the atlas (bigger pictures keep only their own texture). Not a power of two on
/// purpose: a row stride of 2^n bytes makes the rows of one picture fight over the same CPU
/// cache sets in software rasterisers (2048 drew 2,000 sprites 2.3x slower on llvmpipe).
constexpr int kAtlasPageSize = 2040;
constexpr int kAtlasMaxPictureSide = 256;
/// Render: border (pixels) around each atlas picture, filled with its edge pixels so that
/// linear filtering never reads a neighbour.
constexpr int kAtlasPadding = 2;
/// Render: most atlas pages kept at once (each takes kAtlasPageSize^2 * 4 bytes).
constexpr int kAtlasMaxPages = 8;
/// Render: rows of a new atlas page cleared by one upload (kAtlasPageSize * 4 bytes a row).
constexpr int kAtlasClearRows = 64;
/// Render: most quads in one draw call (16-bit indices: 4 vertices a quad).
constexpr int kMaxQuadsPerDraw = 16383;
/// Render: clear colour of the frame (RGBA, 0..1) before a scene is drawn.
constexpr float kFrameClearColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
/// Render: depth range of the orthographic projection (points).
constexpr float kOrthoNear = -1024.0f;
constexpr float kOrthoFar = 1024.0f;

/// Audio: mixer output rate (Hz), frames per mixing chunk (latency), and the number of
/// effects that can sound at once.
constexpr int kAudioSampleRate = 44100;
constexpr int kAudioChunkFrames = 1024;
constexpr int kAudioEffectChannels = 32;

/// Property lists: deepest nesting of dicts and arrays accepted.
constexpr int kPlistMaxDepth = 32;
/// Particles: the most particles one system may hold (larger files are clipped), and the
/// largest embedded picture accepted after inflating (bytes).
constexpr int kParticleMaxPerSystem = 10000;
constexpr long kParticleMaxImageBytes = 8L << 20;

}  // namespace gd::config
