#pragma once

class Engine;

/// A short rumble of the game controllers, unless the player switched it off (Settings.Rumble); traced as
/// "rumble" with its strength and length.
namespace PadRumble {
/// The rifle's shot.
constexpr float kShotStrength = 0.55f;
constexpr float kShotSeconds = 0.12f;
/// The enemy's blow that kills the player.
constexpr float kKillStrength = 1.0f;
constexpr float kKillSeconds = 0.45f;

void Play(Engine& engine, float strength, float seconds);
} // namespace PadRumble
