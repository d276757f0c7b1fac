#include "platform/window/WindowIcon.h"

// The page carries the game's icon.
void WindowIcon::Apply(void*) {}
