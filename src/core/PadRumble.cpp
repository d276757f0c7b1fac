/*
 * Sends a rumble to the pad feedback asset and traces it, or does neither when the player's Rumble
 * setting is off.
 */
#include "core/PadRumble.h"

#include "core/PlayerSettings.h"
#include "platform/input/PadFeedback.h"
#include "platform/scene/Engine.h"

namespace PadRumble {

void Play(Engine& engine, float strength, float seconds) {
    if (!PlayerSettings::Of(engine).On(PlayerSettings::Value::Rumble)) return;
    engine.Assets().Get<PadFeedback>().Rumble(strength, seconds);
    engine.Trace().Emit("rumble", {{"strength", strength}, {"seconds", seconds}});
}

} // namespace PadRumble
