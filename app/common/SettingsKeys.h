#pragma once
// Every key the game keeps in the settings store, with its type and the default a reader
// supplies when the key is absent. Game code reads and writes keys only through these
// constants, so no key string is spelled twice. The spellings are the stored ones (the Java
// part reads some of them): "rulesMetaResponce", "rulesExitMetaResponce" and "laodingImages"
// are spelled that way on purpose.
//
// Reset at launch: the store outlives a run, and a run can end at any moment (killed, or
// quit under a loading screen), so every key whose stale value would block input or a scene
// is written to its start-of-run value before the first frame: "isAdLoaded" by the
// application object, the keys marked "Policy" below by the policy scene's set-up, the
// promotion keys marked "Splash" by the splash scene ("firstStart", kept for the Java part,
// is one of Policy's). The rest block nothing and are left as they are ("level" and "cLevel"
// are the Java part's).

#include <cstdint>
#include <string>

#include "engine/platform/settings_store.h"

namespace keys {

struct BoolKey {
  const char* name;
  bool def;
};
struct IntKey {
  const char* name;
  int32_t def;
};
struct StringKey {
  const char* name;
  const char* def;
};

// Ad state flag shared with the Java part; cleared at every launch (AppDelegate).
inline constexpr BoolKey kIsAdLoaded{"isAdLoaded", false};
// The banner height is known; scenes squash themselves below the banner. Policy: false.
inline constexpr BoolKey kScaleY{"scaleY", false};
// Banner height in device pixels. Policy: 0.
inline constexpr IntKey kAdData{"adData", 0};
// Background music audible. Policy: true (the sound toggle lasts one run).
inline constexpr BoolKey kSoundState{"soundState", false};
// Copied into the effects flag of Music; nothing depends on it. Policy: true.
inline constexpr BoolKey kEffectState{"effectState", false};
// Kept for the Java part. Policy: true.
inline constexpr BoolKey kFirstStart{"firstStart", false};
// The app-wide touch gate. Policy: true (a gate closed when the run ended would keep
// every scene from its touches); every scene's construction opens it too.
inline constexpr BoolKey kTouchState{"touchState", true};
// Banner requests are allowed (set once the main menu has been shown). Policy: false.
inline constexpr BoolKey kBannerAllowed{"bannerAllowed", false};
// Mode of the ad loading screen: 1 or 2 progress bar, 3 short pause, other no timed end.
// Policy: 2; "useCase", "load" and "show" may then come from the start configuration.
inline constexpr IntKey kUseCase{"useCase", 2};
// Seconds the loading bar takes to fill (modes 1 and 2). Policy: 5.
inline constexpr IntKey kLoad{"load", 5};
// In modes 1 and 2 the interstitial is asked for after show + 1 seconds. Policy: 1.
inline constexpr IntKey kShow{"show", 1};
// The ad loading screen is up. Policy: false (true from a run that ended under the screen
// would make the promotion panel and the exit dialog ignore every touch and back key).
inline constexpr BoolKey kIsOnLoading{"isOnLoading", false};
// A promotion window covers the main menu. Policy: false (true from a run that ended
// under a promotion window would make the main menu ignore its buttons).
inline constexpr BoolKey kIsAdShowing{"isAdShowing", false};
// The main menu has been reached at least once. Not reset: every run reaches the main
// menu before a dialog reads it, and nothing waits for it.
inline constexpr BoolKey kIsOnMain{"isOnMain", false};
// Kept for the Java part.
inline constexpr IntKey kLevel{"level", 1};
// The level whose map button the pointing hand marks.
inline constexpr IntKey kHandPointerPosition{"HandPointerPosition", 0};
// Start configuration received in this run. Splash: "NULL". Readers differ on the default:
// the downloader reads "" and the promotion panel "NULL" (use the overloads with an
// explicit default).
inline constexpr StringKey kRulesMetaResponce{"rulesMetaResponce", ""};
// Exit configuration received in this run. Splash: "NULL".
inline constexpr StringKey kRulesExitMetaResponce{"rulesExitMetaResponce", ""};
// Paths of the three promotion pictures in the writable directory. Splash: "NULL".
inline constexpr StringKey kExitImagePath{"exitImagePath", ""};
inline constexpr StringKey kAdImagePath{"adImagePath", ""};
inline constexpr StringKey kNewImagePath{"newImagePath", ""};
// Promotion pictures are being fetched. Splash: true.
inline constexpr BoolKey kLaodingImages{"laodingImages", false};
// The promotion pictures are on disk. Splash: false.
inline constexpr BoolKey kDownloadAdImageComplete{"downloadAdImageComplete", false};
inline constexpr BoolKey kDownloadExitImageComplete{"downloadExitImageComplete", false};
inline constexpr BoolKey kDownloadThumbImageComplete{"downloadThumbImageComplete", false};
// Kept for the Java part.
inline constexpr IntKey kCLevel{"cLevel", 9};
// The promotion host (scheme, host and port, no trailing slash); set by the host program.
inline constexpr StringKey kPromoHost{"promoHost", ""};
// The maker's web host (scheme, host and port, no trailing slash) that serves the privacy
// page; "" means the promotion host serves it too.
inline constexpr StringKey kWebHost{"webHost", ""};

inline bool get(BoolKey k) { return gd::SettingsStore::shared().getBool(k.name, k.def); }
inline int32_t get(IntKey k) { return gd::SettingsStore::shared().getInt(k.name, k.def); }
inline std::string get(StringKey k) { return gd::SettingsStore::shared().getString(k.name, k.def); }
inline std::string get(StringKey k, const char* def) {
  return gd::SettingsStore::shared().getString(k.name, def);
}
inline void set(BoolKey k, bool v) { gd::SettingsStore::shared().setBool(k.name, v); }
inline void set(IntKey k, int32_t v) { gd::SettingsStore::shared().setInt(k.name, v); }
inline void set(StringKey k, const std::string& v) { gd::SettingsStore::shared().setString(k.name, v); }

}  // namespace keys
