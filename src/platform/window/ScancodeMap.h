#pragma once

#include "platform/input/KeyCode.h"

/// The key at a physical position (USB HID usage numbers, as SDL scancodes); None for keys the game
/// does not read.
KeyCode KeyFromScancode(int scancode);
