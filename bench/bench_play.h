#pragma once
// Shared by the benchmarks that play scripts in-process (bench_levels, bench_day): a fresh
// engine and game for one play, as the host's headless run sets them up.

#include <filesystem>
#include <memory>
#include <string>

#include "bridge/native_bridge.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/system/file_utils.h"
#include "engine/platform/scheduler.h"
#include "engine/platform/settings_store.h"
#include "engine/render/headless_context.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "host/host_config.h"
#include "host/host_options.h"
#include "host/java_stand_in.h"
#include "promo/Promotion.h"
#include "scenes/base/PixelCollision.h"

namespace bench {

/// The one headless GL context of the process (960 x 640), or null.
inline gd::HeadlessContext* context() {
  static std::unique_ptr<gd::HeadlessContext> ctx = gd::HeadlessContext::create({960, 640});
  return ctx.get();
}

/// What one play runs with; `error` says why it cannot run ("" when it can).
struct PlaySetup {
  std::string error;
  std::unique_ptr<gd::host::JavaStandIn> java;  // answers the game's bridge messages
  std::unique_ptr<gd::Renderer> renderer;       // the director's, for this play
};

/// Resets the engine and the game's singletons, gives the play a fresh writable folder and
/// settings store under `dir` (no promotion host, seed 1, recorded audio), wires the Java
/// stand-in with a banner of `bannerPx` pixels to the bridge, and gives the director a
/// renderer that draws every frame (`draw`) or visits them only.
inline PlaySetup setUpPlay(const std::filesystem::path& dir, int bannerPx, bool draw) {
  PlaySetup s;
  gd::setLogToStderr(false);
  gd::Director& director = gd::Director::shared();
  director.reset();
  gd::EventDispatcher::shared().reset();
  gd::Scheduler::shared().removeAll();
  gd::NativeBridge::shared().reset();
  gd::TextureCache::shared().removeAllTextures();
  Promotion::instance()->reset();
  PixelCollision::destroyInstance();

  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir / "w");
  gd::FileUtils& files = gd::FileUtils::shared();
  files.reset();
  files.setDefaultRoot(GLOWDAY_ASSET_DIR);
  files.setWritablePath((dir / "w").string() + "/");
  gd::SettingsStore::shared().close();
  if (!gd::SettingsStore::shared().openAt((dir / "w" / "settings.sqlite").string())) {
    s.error = "cannot open the settings store";
    return s;
  }
  gd::SettingsStore::shared().setString(gd::host::config::kPromoHostKey, "");
  gd::Random::shared().seed(1);
  gd::AudioEngine::shared().useRecorder();
  gd::AudioEngine::shared().setClock([] { return gd::Director::shared().gameTime(); });

  std::string optionError;
  auto options = gd::host::HostOptionsParser::parse(
      {"--headless", "--banner-height", std::to_string(bannerPx)}, optionError);
  if (!options) {
    s.error = "host options: " + optionError;
    return s;
  }
  s.java = std::make_unique<gd::host::JavaStandIn>(
      options->java, files.writablePath(),
      [](const std::string& text) { gd::NativeBridge::shared().receive(text); });
  gd::NativeBridge::shared().setSender([java = s.java.get()](const std::string& json) {
    auto decoded = gd::decodeBridgeMessage(json);
    if (auto* m = std::get_if<gd::BridgeMessage>(&decoded)) {
      java->receive(m->name, m->params.value_or(gd::BridgeParams{}), gd::Director::shared().gameTime());
    }
  });
  gd::HeadlessContext* ctx = context();
  if (!ctx || !ctx->makeCurrent()) {
    s.error = "no headless GL context";
    return s;
  }
  s.renderer = std::make_unique<gd::Renderer>(*ctx);
  if (!draw) s.renderer->setFrameFilter([] { return false; });
  director.setRenderer(s.renderer.get());
  director.view().setFrameSize({960, 640});
  return s;
}

}  // namespace bench
