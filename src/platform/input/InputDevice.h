#pragma once

/// The kind of device the player used last.
enum class InputDevice { None, KeyboardMouse, Gamepad, Touch };
