#pragma once

class Engine;

/// Adds the services every game engine has: input, tweens, the GUI pass, the settings store (in memory)
/// and the main-thread queue. Call it right after constructing the engine, before anything creates
/// another subsystem: creation order is frame order, and tweens update before the other subsystems.
void AddStandardSubsystems(Engine& engine);
