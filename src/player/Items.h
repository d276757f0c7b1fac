#pragma once

#include <cstdint>

/// The items the player can hold.
enum class Items : int32_t { Sniper = 0, DeadBird = 1 };
