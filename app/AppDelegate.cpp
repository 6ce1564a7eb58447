#include "app/AppDelegate.h"

#include "app/common/SearchPaths.h"
#include "app/common/SettingsKeys.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/system/file_utils.h"
#include "promo/messages/AdMessages.h"
#include "scenes/front/Policy.h"

namespace {

// The name given to the view.
constexpr const char* kViewName = "thisGame";
// Seconds per frame.
constexpr double kFrameInterval = 1.0 / 30.0;
// The design space, stretched over the whole screen in both axes.
constexpr gd::Size kDesignResolution{960, 640};

// Drawing-surface attributes: RGBA 8 bits each, 24-bit depth, 8-bit stencil.
constexpr gd::GLContextAttrs kSurfaceAttributes{8, 8, 8, 8, 24, 8};

}  // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

gd::RefPtr<gd::Scene> AppDelegate::createFirstScene() { return Policy::createScene(); }

void AppDelegate::initGLContextAttrs() { setGLContextAttrs(kSurfaceAttributes); }

bool AppDelegate::applicationDidFinishLaunching() {
  // The bridge hands banner-height reports to the game at once, on the Java part's thread.
  AdMessages::installBannerReport();

  gd::Director& director = gd::Director::shared();
  // 1. The host made the view with its window; it gets its name here if it has none.
  if (director.view().viewName().empty()) director.view().setViewName(kViewName);
  // 2.
  director.setDisplayStats(false);
  director.setAnimationInterval(kFrameInterval);
  // 3.
  director.view().setDesignResolutionSize(kDesignResolution, gd::ResolutionPolicy::ExactFit);
  // 4.
  for (const char* path : assets::kSearchPaths) gd::FileUtils::shared().addSearchPath(path);
  // 5. Creating the first scene runs its set-up.
  gd::RefPtr<gd::Scene> scene = createFirstScene();
  if (!scene) {
    gd::logError("game", "the first scene could not be made");
    return false;
  }
  // 6.
  keys::set(keys::kIsAdLoaded, false);
  // 7.
  director.runWithScene(scene);
  return true;
}

void AppDelegate::applicationDidEnterBackground() { gd::Director::shared().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { gd::Director::shared().startAnimation(); }
