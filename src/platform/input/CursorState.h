#pragma once

/// How the game wants the pointer: locked (relative mouse look, hidden) in play, free in menus.
/// An engine asset; the window applies it every frame while it has focus.
struct CursorState {
    bool locked = false;
    /// Full-screen cards of the platform on screen; the pointer stays free while there is one.
    int overlays = 0;
};
