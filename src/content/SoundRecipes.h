#pragma once

#include "content/SynthBuffer.h"

#include <cstdint>
#include <vector>

class RandomStream;

/// The recipes behind every clip of the SoundLibrary: a name, a fixed seed and the function that
/// renders it. Rendering is deterministic: the same recipe always gives the same samples.
class SoundRecipes {
public:
    struct Recipe {
        const char* name;
        uint32_t seed;
        /// Picks between the takes of one family (footstep 1 to 4 and so on).
        int variant;
        SynthBuffer (*render)(RandomStream& random, int variant);
    };

    /// Every recipe, in a fixed order; names are unique.
    static const std::vector<Recipe>& All();
};
