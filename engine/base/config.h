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

/// Duration of the fade between scenes, in seconds.
constexpr float kSceneFadeDuration = 0.5f;

/// Frame rate of scene-file timelines (frames per second).
constexpr float kTimelineFps = 60.0f;

/// HTTP: default connect timeout (s), longest total time of one request (s), largest body
/// and largest download accepted (bytes).
constexpr long kHttpConnectTimeout = 10;
constexpr long kHttpMaxRequestTime = 30;
constexpr long kHttpMaxBodyBytes = 1L << 20;        // configuration texts are tiny
constexpr long kHttpMaxDownloadBytes = 16L << 20;   // pictures

/// Settings store file name inside the writable directory.
constexpr const char* kSettingsFile = "settings.sqlite";

}  // namespace gd::config
