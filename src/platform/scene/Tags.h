#pragma once

/// Built-in layers (indices 0..31); scenes may use the free ones.
namespace Layers {
constexpr int kDefault = 0;
constexpr int kTransparentFx = 1;
constexpr int kIgnoreRaycast = 2;
constexpr int kWater = 4;
constexpr int kUi = 5;
/// Every layer but ignore-raycast.
constexpr unsigned kDefaultRaycastMask = ~(1u << kIgnoreRaycast);
} // namespace Layers
