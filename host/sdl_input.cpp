/*
 * Translates one SDL event into a WindowInput without acting on it. readWindowEvent() picks the
 * kind by event type, converts mouse positions with toPixels(), and looks up window events and
 * keys in two small tables. Whatever has no entry comes back as Kind::None, which the caller can
 * ignore.
 */
#include "host/sdl_input.h"

#include <algorithm>

#include "engine/render/gl_context.h"

namespace gd::host {
namespace {

using Kind = WindowInput::Kind;

const SdlLibrary& sdl() { return SdlLibrary::get(); }

WindowInput input(Kind kind, Vec2 px = {}, KeyCode key = KeyCode::Unknown) {
  WindowInput in;
  in.kind = kind;
  in.px = px;
  in.key = key;
  return in;
}

// A key missing here reaches the game neither as a press nor as a release, since both go through
// keyFor().
constexpr struct {
  SDL_Keycode sdl;
  KeyCode key;
} kKeys[] = {
    {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_AC_BACK, KeyCode::Back},  {SDLK_RETURN, KeyCode::Enter},
    {SDLK_SPACE, KeyCode::Space},   {SDLK_LEFT, KeyCode::Left},
    {SDLK_RIGHT, KeyCode::Right},   {SDLK_UP, KeyCode::Up},
    {SDLK_DOWN, KeyCode::Down},     {SDLK_MENU, KeyCode::Menu},
};

// Several SDL events share a kind, so the same kind may arrive twice in a row, for instance Shown
// for both restored and shown.
constexpr struct {
  Uint8 sdl;
  Kind kind;
} kWindowEvents[] = {
    {SDL_WINDOWEVENT_SIZE_CHANGED, Kind::Resized}, {SDL_WINDOWEVENT_MINIMIZED, Kind::Hidden},
    {SDL_WINDOWEVENT_HIDDEN, Kind::Hidden},        {SDL_WINDOWEVENT_RESTORED, Kind::Shown},
    {SDL_WINDOWEVENT_SHOWN, Kind::Shown},          {SDL_WINDOWEVENT_MAXIMIZED, Kind::Shown},
};

// Window coordinates to drawable pixels (they differ on high-density screens).
Vec2 toPixels(int x, int y, SDL_Window* window, const GLContext& context) {
  // Starting from zero, a size that is not filled in gives a scale of 1 instead of a division by
  // zero. With a window 800 wide and a drawable 1600 wide, x = 100 becomes 200 and x = -5 is held
  // at 0.
  int ww = 0, wh = 0;
  sdl().GetWindowSize(window, &ww, &wh);
  PixelSize f = context.frameSize();
  float sx = ww > 0 ? static_cast<float>(f.width) / static_cast<float>(ww) : 1.0f;
  float sy = wh > 0 ? static_cast<float>(f.height) / static_cast<float>(wh) : 1.0f;
  // A mouse dragged past the window's edge is a finger held at the screen's edge, so a
  // recorded play never holds a point that a script refuses as off the screen.
  return Vec2{std::clamp(static_cast<float>(x) * sx, 0.0f, static_cast<float>(f.width)),
              std::clamp(static_cast<float>(y) * sy, 0.0f, static_cast<float>(f.height))};
}

Kind windowEventKind(Uint8 event) {
  for (const auto& w : kWindowEvents) {
    if (w.sdl == event) return w.kind;
  }
  return Kind::None;
}

WindowInput keyDown(const SDL_KeyboardEvent& key) {
  // Dropped before the host's own keys are looked at, so holding F5 reloads once and holding F1
  // does not flicker the inspector.
  if (key.repeat) return {};
  if (key.keysym.sym == SDLK_F1) return input(Kind::ToggleInspector);
  if (key.keysym.sym == SDLK_F5) return input(Kind::Reload);
  KeyCode k = keyFor(key.keysym.sym);
  if (k == KeyCode::Unknown) return {};
  return input(Kind::KeyDown, {}, k);
}

}  // namespace

KeyCode keyFor(SDL_Keycode k) {
  for (const auto& entry : kKeys) {
    if (entry.sdl == k) return entry.key;
  }
  return KeyCode::Unknown;
}

WindowInput readWindowEvent(const SDL_Event& e, SDL_Window* window, const GLContext& context) {
  switch (e.type) {
    case SDL_QUIT:
      return input(Kind::Quit);
    case SDL_WINDOWEVENT:
      return input(windowEventKind(e.window.event));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Other buttons count as nothing, because the mouse stands for a single finger.
      if (e.button.button != SDL_BUTTON_LEFT) return {};
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      WindowInput in =
          input(down ? Kind::MouseDown : Kind::MouseUp, toPixels(e.button.x, e.button.y, window, context));
      // SDL's button event carries no modifiers, so the keyboard state is asked. Ctrl is reported
      // for the press only; a release always has it false.
      in.ctrl = down && (sdl().GetModState() & KMOD_CTRL) != 0;
      return in;
    }
    case SDL_MOUSEMOTION:
      return input(Kind::MouseMove, toPixels(e.motion.x, e.motion.y, window, context));
    case SDL_KEYDOWN:
      return keyDown(e.key);
    case SDL_KEYUP: {
      KeyCode k = keyFor(e.key.keysym.sym);
      // F1 and F5 end here when let go: they are not in the key table, so only their press has a
      // meaning.
      if (k == KeyCode::Unknown) return {};
      return input(Kind::KeyUp, {}, k);
    }
    default:
      return {};
  }
}

}  // namespace gd::host
