#pragma once

#include <cstdint>

/// Which parts of a character capsule touched something during a Move (bit set).
enum class CollisionFlags : uint8_t {
    None = 0,
    Sides = 1, ///< The side of the capsule.
    Above = 2, ///< The top cap (a ceiling).
    Below = 4, ///< The bottom cap (ground or a slope).
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
/// True when `flags` has every bit of `bit`.
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags bit) {
    return (flags & bit) == bit && bit != CollisionFlags::None;
}
