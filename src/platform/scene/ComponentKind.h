#pragma once

#include <cstdint>

/// Kinds of component that frame paths look up by type (the UI walk, the indicator keep-out). A class
/// of a kind names it as `kKind` with `using KindClass = Itself;` and marks itself in its constructor, so
/// `GetComponent` of it tests a bit instead of casting every component of the object.
enum class ComponentKind : uint32_t {
    None = 0,
    Canvas = 1u << 0,
    CanvasGroup = 1u << 1,
    RectTransform = 1u << 2,
    Graphic = 1u << 3,
    Selectable = 1u << 4,
};
