/*
 * Resets both light sets, then applies the one UseDayLight selects.
 */
#include "level/EnvironmentHandler.h"

void EnvironmentHandler::Start() {
    dayLight.ResetLight();
    nightLight.ResetLight();
    if (UseDayLight) {
        dayLight.SetLightSettings();
    } else {
        nightLight.SetLightSettings();
    }
}
