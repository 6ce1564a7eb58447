#pragma once
// What the window's SDL events mean to the host: the window closed, resized, hidden or shown,
// the mouse (the finger) pressed, moved or let go in drawable pixels, keys, and the host's own
// keys (F1 the inspector, F5 hot reload). Reading an event changes nothing; the window loop
// acts on what it means. Main thread, with the window open.

#include "engine/base/geometry.h"
#include "engine/events/event.h"
#include "engine/system/sdl_library.h"

namespace gd {
class GLContext;
}  // namespace gd

namespace gd::host {

struct WindowInput {
  enum class Kind {
    None,             // nothing the host acts on
    Quit,             // the window was closed
    Resized,          // the drawable's size changed
    Hidden,           // minimised or hidden: the app goes to the background
    Shown,            // restored, shown or maximised: the app comes back
    MouseDown,        // the left button went down at `px`
    MouseMove,        // the mouse moved to `px` (pressed or not)
    MouseUp,          // the left button came up at `px`
    KeyDown,          // `key` went down (not a repeat)
    KeyUp,            // `key` came up
    ToggleInspector,  // F1
    Reload,           // F5
  };
  Kind kind = Kind::None;
  Vec2 px;                         // the mouse's: drawable pixels, within the frame
  KeyCode key = KeyCode::Unknown;  // KeyDown, KeyUp: a key the game knows
  bool ctrl = false;               // MouseDown: with Ctrl held
};

/// What `e`, an event of `window` whose drawable is `context`, means to the host.
[[nodiscard]] WindowInput readWindowEvent(const SDL_Event& e, SDL_Window* window, const GLContext& context);

/// The game's key for an SDL key; KeyCode::Unknown for keys the game does not take.
[[nodiscard]] KeyCode keyFor(SDL_Keycode k);

}  // namespace gd::host
