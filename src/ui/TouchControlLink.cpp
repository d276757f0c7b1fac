/*
 * Turns enabling and disabling of the component into one visibility call on the shared
 * TouchControls asset, for the stick or for a button found by name.
 */
#include "ui/TouchControlLink.h"

#include "platform/input/TouchControls.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

void TouchControlLink::OnEnable() {
    Show(true);
}

void TouchControlLink::OnDisable() {
    Show(false);
}

void TouchControlLink::Show(bool visible) {
    TouchControls& touch = GetObject().GetScene().GetEngine().Assets().Get<TouchControls>();
    switch (control) {
    case Control::Stick:
        touch.SetStickVisible(visible);
        break;
    case Control::Button:
        // A false result is taken as an unknown name, so a misspelt `buttonName` warns on enabling
        // and again on disabling.
        if (!touch.SetButtonVisible(buttonName, visible))
            Log::Warning("HUD: no touch button named '" + buttonName + "'");
        break;
    }
}
