/*
 * The routine writes m_Offset once per physics step, ramping it from 0 to BobAmount and back, and
 * Offset() hands the latest value to whoever reads it.
 */
#include "player/firstperson/LerpControlledBob.h"

#include "platform/math/Mathf.h"
#include "platform/scene/Engine.h"

namespace Tessk::Utility {

Routine LerpControlledBob::DoBobCycle() {
    float t = 0.0f;
    while (t < BobDuration) {
        m_Offset = Mathf::Lerp(0.0f, BobAmount, t / BobDuration);
        t += Engine::Current().Time().FixedDeltaTime();
        co_await Wait::PhysicsStep();
    }
    t = 0.0f;
    while (t < BobDuration) {
        m_Offset = Mathf::Lerp(BobAmount, 0.0f, t / BobDuration);
        t += Engine::Current().Time().FixedDeltaTime();
        co_await Wait::PhysicsStep();
    }
    // The ramp stops a step short of zero, so this lands it exactly; a BobDuration of 0 skips both
    // loops and leaves only this.
    m_Offset = 0.0f;
}

} // namespace Tessk::Utility
