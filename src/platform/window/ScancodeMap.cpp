/*
 * Turns a scancode into a KeyCode, by arithmetic for letters, digits and F keys and by a table
 * search for the rest.
 */
#include "platform/window/ScancodeMap.h"

namespace {
// HID usage numbers of the keys outside the letter and digit runs.
struct Entry {
    int scancode;
    KeyCode key;
};
constexpr Entry kKeys[] = {
    {40, KeyCode::Return},      {41, KeyCode::Escape},     {42, KeyCode::Backspace},  {43, KeyCode::Tab},
    {44, KeyCode::Space},       {79, KeyCode::RightArrow}, {80, KeyCode::LeftArrow},  {81, KeyCode::DownArrow},
    {82, KeyCode::UpArrow},     {224, KeyCode::LeftControl}, {225, KeyCode::LeftShift}, {226, KeyCode::LeftAlt},
    {228, KeyCode::RightControl}, {229, KeyCode::RightShift}, {230, KeyCode::RightAlt}, {88, KeyCode::KeypadEnter},
};
constexpr int kA = 4, kZ = 29, k1 = 30, k0 = 39, kF1 = 58, kF12 = 69;
} // namespace

KeyCode KeyFromScancode(int scancode) {
    // The offset needs A to Z consecutive in KeyCode: scancode 6 gives A + 2, which is C.
    if (scancode >= kA && scancode <= kZ) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + scancode - kA);
    // HID puts zero after nine, so k0 is left out of this run; 32 gives Alpha1 + 2, which is
    // Alpha3.
    if (scancode >= k1 && scancode < k0)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + scancode - k1);
    if (scancode == k0) return KeyCode::Alpha0;
    if (scancode >= kF1 && scancode <= kF12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + scancode - kF1);
    for (const Entry& e : kKeys)
        if (e.scancode == scancode) return e.key;
    return KeyCode::None;
}
