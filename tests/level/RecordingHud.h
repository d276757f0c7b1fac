#pragma once

#include "EngineFixture.h"

#include "level/HudRequests.h"

#include <string>

/// A HUD double that records what game code asked of it, one line per request ("scope on").
struct RecordingHud final : HudRequests {
    void HintIsInteractable(bool value) override { calls.Add(value ? "hint on" : "hint off"); }
    void OpenSniperScope(bool value) override { calls.Add(value ? "scope on" : "scope off"); }
    void ActiveSniperControls(bool value) override { calls.Add(value ? "rifle on" : "rifle off"); }
    void ActiveWhistleButton(bool value) override { calls.Add(value ? "whistle on" : "whistle off"); }
    void ShowMobileControls(bool enabled) override { calls.Add(enabled ? "touch on" : "touch off"); }
    CallLog calls;
};
