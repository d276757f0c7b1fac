#pragma once

#include "platform/routine/Routine.h"

namespace Tessk::Utility {

/// Dips the camera briefly on landing: down over BobDuration, back up over BobDuration, per physics step.
class LerpControlledBob {
public:
    float BobDuration = 0.0f;
    float BobAmount = 0.0f;
    float m_Offset = 0.0f;

    float Offset() const { return m_Offset; }
    /// Run as a routine on the owner; stopping it freezes the offset where it was.
    Routine DoBobCycle();
};

} // namespace Tessk::Utility
