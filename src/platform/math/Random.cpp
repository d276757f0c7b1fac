/*
 * Creates the one shared stream on first use, with seed 0.
 */
#include "platform/math/Random.h"

RandomStream& Random::Shared() {
    static RandomStream stream(0u);
    return stream;
}
