#pragma once

#include "content/SynthBuffer.h"

#include <cstdint>

class RandomStream;

/// The synthesis behind every clip: one function per family of sounds. Each renders take `variant`
/// of its family (footstep 1 to 4 and so on; families of one take ignore it) from `random`. Rendering is
/// deterministic: the same seed and take always give the same samples. Which clips exist, under which
/// names and seeds, is authored elsewhere (the game's clip table).
class SoundRecipes {
public:
    using Render = SynthBuffer (*)(RandomStream& random, int variant);
    /// Raised whenever any recipe changes its samples, so clips cached on disk are rendered again.
    static constexpr int kVersion = 1;

    /// One clip: its name, its fixed seed, its take and the family that renders it.
    struct Recipe {
        const char* name;
        uint32_t seed;
        int variant;
        Render render;
    };

    // Music and ambience (seamless loops).
    static SynthBuffer MenuMusic(RandomStream& random, int variant);
    static SynthBuffer ChaseMusic(RandomStream& random, int variant);
    static SynthBuffer WindAmbience(RandomStream& random, int variant);
    static SynthBuffer NightAmbience(RandomStream& random, int variant);
    static SynthBuffer FireCrackle(RandomStream& random, int variant);
    static SynthBuffer WindGust(RandomStream& random, int variant);
    // Story objects.
    static SynthBuffer Whistle(RandomStream& random, int variant);
    static SynthBuffer RadioStatic(RandomStream& random, int variant);
    static SynthBuffer RadioVoice(RandomStream& random, int variant);
    static SynthBuffer DrinkWater(RandomStream& random, int variant);
    // Creatures.
    static SynthBuffer CreatureRoar(RandomStream& random, int variant);
    static SynthBuffer CreatureGrowl(RandomStream& random, int variant);
    static SynthBuffer DistantCall(RandomStream& random, int variant);
    static SynthBuffer CreatureScream(RandomStream& random, int variant);
    static SynthBuffer CreatureStep(RandomStream& random, int variant);
    static SynthBuffer CreatureWalk(RandomStream& random, int variant);
    static SynthBuffer LampShot(RandomStream& random, int variant);
    static SynthBuffer LampHum(RandomStream& random, int variant);
    static SynthBuffer EnemyScream(RandomStream& random, int variant);
    static SynthBuffer EnemyStep(RandomStream& random, int variant);
    // The player.
    static SynthBuffer FootstepSand(RandomStream& random, int variant);
    static SynthBuffer FootstepStone(RandomStream& random, int variant);
    static SynthBuffer FootstepWood(RandomStream& random, int variant);
    static SynthBuffer Jump(RandomStream& random, int variant);
    static SynthBuffer Land(RandomStream& random, int variant);
    static SynthBuffer PlayerPant(RandomStream& random, int variant);
    // The rifle.
    static SynthBuffer RifleShot(RandomStream& random, int variant);
    static SynthBuffer RifleReload(RandomStream& random, int variant);
    static SynthBuffer RifleEmpty(RandomStream& random, int variant);
    // Birds.
    static SynthBuffer BirdChirp(RandomStream& random, int variant);
    static SynthBuffer BirdFlying(RandomStream& random, int variant);
    // Scares.
    static SynthBuffer Whisper(RandomStream& random, int variant);
    static SynthBuffer WhisperStop(RandomStream& random, int variant);
    static SynthBuffer DecorShowUp(RandomStream& random, int variant);
    static SynthBuffer DecorFlee(RandomStream& random, int variant);
    static SynthBuffer DecorSwing(RandomStream& random, int variant);
    // Interface and level flow.
    static SynthBuffer UIClick(RandomStream& random, int variant);
    static SynthBuffer LevelComplete(RandomStream& random, int variant);
};
