#pragma once

/// Desktop only: the game's icon (built in from dist/icons) on a window, for the title bar and the task
/// switcher. `sdlWindow` is an SDL_Window*; a failure is logged and leaves the system's icon.
namespace WindowIcon {
void Apply(void* sdlWindow);
}
