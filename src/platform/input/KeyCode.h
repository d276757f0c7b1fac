#pragma once

#include <string>
#include <string_view>

/// Keys and mouse buttons the game can read.
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Tab, Backspace, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow, KeypadEnter,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,
    Count
};

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

/// The key's name as scripts write it ("F", "LeftShift", "Mouse0").
std::string_view KeyName(KeyCode key);
/// The key named `name` (also "Up", "Down", "Left" and "Right" for the arrows), or KeyCode::None.
KeyCode KeyFromName(std::string_view name);
/// The key as players know it from their keyboard: "Left Shift", "Enter", "Up", "1", "Left mouse".
std::string KeyLabel(KeyCode key);
