// The window loop: SDL's events handed to the game (the mouse as finger 0, the back key) or
// to the host (the inspector, hot reload, background and foreground), then one frame each
// 1/30 s of wall time. While recording (--record), input waits for its frame, one event a
// frame, as a script replays it.

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/system/file_utils.h"
#include "engine/system/sdl_library.h"
#include "host/host.h"
#include "host/host_run.h"
#include "host/hot_reload.h"
#include "host/sdl_input.h"

namespace gd::host {
namespace {

using Clock = RunState::Clock;
using Input = RunState::Input;

// SDL is loaded by the window; the window loop runs only with one open.
const SdlLibrary& sdl() { return SdlLibrary::get(); }

// The mouse's touch id.
constexpr int kMouseTouchId = 0;

Clock::duration wallSeconds(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

class WindowLoop {
 public:
  WindowLoop(RunState& s, const HostOptions& options, std::function<void()> frame,
             std::function<bool()> shouldStop)
      : s_(s),
        options_(options),
        frame_(std::move(frame)),
        shouldStop_(std::move(shouldStop)),
        interval_(wallSeconds(director_.animationInterval())),
        maxBehind_(wallSeconds(gd::config::kMaxFrameStep)),
        reload_(FileUtils::shared().defaultRoot()) {
    s_.deliverInput = [this](const Input& in) { deliver(in); };
    if (options_.inspector) s_.inspector.toggle();
    if (options_.watch) (void)reload_.sourcesChanged();  // notes the times
  }
  ~WindowLoop() { s_.deliverInput = nullptr; }
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  void run() {
    while (!shouldStop_()) {
      handleEvents();
      if (background_ || shouldStop_()) continue;
      watchSources();
      if (frameDue()) frame_();
    }
  }

 private:
  // Every event waiting; in the background nothing runs, so this sleeps until one comes.
  void handleEvents() {
    SDL_Event e;
    bool got = background_ ? sdl().WaitEventTimeout(&e, 100) != 0 : sdl().PollEvent(&e) != 0;
    while (got) {
      handle(readWindowEvent(e, s_.window->window(), *s_.context));
      got = sdl().PollEvent(&e) != 0;
    }
  }

  void handle(const WindowInput& in) {
    using Kind = WindowInput::Kind;
    switch (in.kind) {
      case Kind::None:
        break;
      case Kind::Quit:
        s_.stop = true;
        break;
      case Kind::Resized:
        resized();
        break;
      case Kind::Hidden:
        goBackground();
        break;
      case Kind::Shown:
        goForeground();
        break;
      case Kind::MouseDown:
        mouseDown(in.px, in.ctrl);
        break;
      case Kind::MouseMove:
        mouseMove(in.px);
        break;
      case Kind::MouseUp:
        mouseUp(in.px);
        break;
      case Kind::KeyDown:
        keyDown(in.key);
        break;
      case Kind::KeyUp:
        keyUp(in.key);
        break;
      case Kind::ToggleInspector:
        s_.inspector.toggle();
        break;
      case Kind::Reload:
        hotReload();
        break;
    }
  }

  Vec2 toDesign(Vec2 px) const { return director_.view().viewToDesign(px); }

  void mouseDown(Vec2 px, bool ctrl) {
    if (background_) return;
    if (ctrl && s_.inspector.isOn()) {
      copyPathUnderMouse(px);  // the click does not reach the game
      return;
    }
    mouseDown_ = true;
    input(Input::Down, px);
  }
  void mouseMove(Vec2 px) {
    s_.inspector.setMouse(toDesign(px));
    if (mouseDown_) input(Input::Move, px);
  }
  void mouseUp(Vec2 px) {
    if (!mouseDown_) return;
    mouseDown_ = false;
    input(Input::Up, px);
  }

  void keyDown(KeyCode k) {
    if (s_.recordInput) {
      // Only the back key is played by scripts; it is pressed and let go in one frame.
      if (isBackKey(k)) queue(Input::Back, {});
      return;
    }
    // The back key closes an ad screen first, as on the phone.
    keyTaken_ = isBackKey(k) && s_.java->clickAdScreen(director_.gameTime());
    if (!keyTaken_) events_.dispatchKeyPressed(k);
  }
  void keyUp(KeyCode k) {
    if (s_.recordInput) return;
    if (isBackKey(k) && keyTaken_) {
      keyTaken_ = false;
      return;
    }
    events_.dispatchKeyReleased(k);
  }

  // The inspector's Ctrl+click: the @path of the node under the mouse to the clipboard.
  void copyPathUnderMouse(Vec2 px) {
    s_.inspector.setMouse(toDesign(px));
    std::string path = s_.inspector.pathUnderMouse();
    if (!path.empty() && sdl().SetClipboardText(path.c_str()) == 0) {
      s_.inspector.setMessage("copied " + path);
      logInfo("host", "inspector: copied " + path);
    } else {
      s_.inspector.setMessage(path.empty() ? "no @path finds this node" : "cannot copy to the clipboard");
    }
  }

  // The mouse's input, handed to the game now, or while recording in its own frame.
  void input(Input::Kind kind, Vec2 px) {
    if (s_.recordInput) {
      queue(kind, px);
    } else {
      deliver({kind, px});
    }
  }
  // While recording, events wait for their frame (one a frame, as a script plays them);
  // moves still waiting are replaced by the newest.
  void queue(Input::Kind kind, Vec2 px) {
    if (kind == Input::Move && !s_.pendingInput.empty() && s_.pendingInput.back().kind == Input::Move) {
      s_.pendingInput.back().px = px;
      return;
    }
    s_.pendingInput.push_back({kind, px});
  }
  // Hands one input event to the game (or to a shown ad screen); recorded while recording.
  void deliver(const Input& in) {
    const double now = director_.gameTime();
    switch (in.kind) {
      case Input::Down:
        // An ad screen takes the click (its close button) and the rest of this press.
        mouseTaken_ = s_.java->clickAdScreen(now);
        if (mouseTaken_) break;
        events_.dispatchTouchBegan(kMouseTouchId, in.px);
        if (s_.recordInput) s_.record.touch("down", toDesign(in.px));
        break;
      case Input::Move:
        if (mouseTaken_) break;
        events_.dispatchTouchMoved(kMouseTouchId, in.px);
        if (s_.recordInput) s_.record.touch("move", toDesign(in.px));
        break;
      case Input::Up:
        if (!mouseTaken_) {
          events_.dispatchTouchEnded(kMouseTouchId, in.px);
          if (s_.recordInput) s_.record.touch("up", toDesign(in.px));
        }
        mouseTaken_ = false;
        break;
      case Input::Back:
        // The back key closes an ad screen first, as on the phone.
        if (s_.java->clickAdScreen(now)) break;
        if (s_.recordInput) s_.record.backKey();
        events_.dispatchKeyPressed(KeyCode::Back);
        events_.dispatchKeyReleased(KeyCode::Back);
        break;
    }
  }

  void resized() {
    PixelSize f = s_.context->frameSize();
    director_.view().setFrameSize({static_cast<float>(f.width), static_cast<float>(f.height)});
    logInfo("host", "frame " + std::to_string(f.width) + "x" + std::to_string(f.height));
  }
  void goBackground() {
    if (background_) return;
    background_ = true;
    logInfo("host", "window minimised: the app goes to the background");
    s_.app->applicationDidEnterBackground();
    director_.stopAnimation();
  }
  void goForeground() {
    if (!background_) return;
    background_ = false;
    logInfo("host", "window restored: the app comes to the foreground");
    s_.app->applicationWillEnterForeground();
    director_.startAnimation();
    due_ = Clock::now();
  }

  // Rebuilds the assets and re-creates the running scene; a failure is shown in the
  // inspector's overlay and the old scene keeps running.
  void hotReload() {
    std::string error = reload_.rebuild();
    std::vector<std::string> warnings;
    if (error.empty()) error = HotReload::recreateRunningScene(&warnings);
    // A scene made with something missing (a picture, say) runs, but says what is missing.
    if (error.empty() && !warnings.empty()) {
      error = warnings.front();
      if (warnings.size() > 1) error += " (and " + std::to_string(warnings.size() - 1) + " more in the log)";
    }
    if (error.empty()) {
      s_.inspector.setMessage("");
      return;
    }
    logWarn("host", "hot reload: " + error);
    s_.inspector.setMessage("reload: " + error);
    if (!s_.inspector.isOn()) s_.inspector.toggle();
  }
  // --watch: the asset sources are looked at once a second.
  void watchSources() {
    if (!options_.watch || Clock::now() < nextWatch_) return;
    nextWatch_ = Clock::now() + std::chrono::seconds(1);
    if (reload_.sourcesChanged()) hotReload();
  }

  // Real time: one frame of the animation interval each time one is due; sleeps until then.
  bool frameDue() {
    auto now = Clock::now();
    if (now < due_) {
      std::this_thread::sleep_for(due_ - now);
      return false;
    }
    due_ += interval_;
    if (now - due_ > maxBehind_) due_ = now;  // after a stall, do not rush to catch up
    return true;
  }

  RunState& s_;
  const HostOptions& options_;
  std::function<void()> frame_;
  std::function<bool()> shouldStop_;
  Director& director_ = Director::shared();
  EventDispatcher& events_ = EventDispatcher::shared();
  const Clock::duration interval_, maxBehind_;
  Clock::time_point due_ = Clock::now();
  HotReload reload_;
  Clock::time_point nextWatch_ = Clock::now();
  bool background_ = false;  // the window is minimised or hidden: nothing runs
  // The mouse is down (finger 1); the Java part's ad screen took this click or back key.
  bool mouseDown_ = false, mouseTaken_ = false, keyTaken_ = false;
};

}  // namespace

void Host::runWindow() {
  WindowLoop loop(
      *state_, options_, [this] { (void)frame(); }, [this] { return shouldStop(); });
  loop.run();
}

}  // namespace gd::host
