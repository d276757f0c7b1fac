/*
 * Resets both looks before setting one, so repeated calls can switch either way.
 */
#include "level/EnvironmentHandler.h"

void EnvironmentHandler::Apply(bool day) {
    dayLight.ResetLight();
    nightLight.ResetLight();
    if (day) {
        dayLight.SetLightSettings();
    } else {
        nightLight.SetLightSettings();
    }
}
