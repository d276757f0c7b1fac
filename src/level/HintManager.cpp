/*
 * Keeps the level's hints in fixed slots and tells the HUD when its hint button can be pressed.
 * Awake must size the slots before story objects call Add. The button's state is worked out again
 * when a hint is removed or when Update sees a waiting hint's object appear; Show uses up the
 * lowest showable slot.
 */
#include "level/HintManager.h"

#include "level/HudRequests.h"
#include "platform/log/Log.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/scene/SceneObject.h"

#include <string>

void HintManager::Awake() {
    CreateInstance(false);
    // A second instance stops here with no slots, so an Add on it only warns.
    if (InstanceAlreadyExists()) return;
    if (MaxHints < 0) {
        Log::Warning("Hints: MaxHints " + std::to_string(MaxHints) + " is negative; no slots");
        MaxHints = 0;
    }
    AllHints.clear();
    AllHints.resize(static_cast<size_t>(MaxHints));
}

void HintManager::Update() {
    bool appeared = false;
    for (const auto& hint : AllHints) {
        if (!hint) continue;
        const bool waiting = hint->IsWaiting();
        // A hint also stops waiting when it is shown, retired or loses its object; CanShowHint
        // rules those cases out.
        appeared = appeared || (hint->wasWaiting && !waiting && hint->CanShowHint());
        hint->wasWaiting = waiting;
    }
    if (appeared) CheckAnyHintAvailable();
}

void HintManager::Add(SceneObject& obj, HintType type, int index) {
    if (index < 0 || index >= static_cast<int>(AllHints.size())) {
        Log::Warning(std::string("Hints: slot ") + std::to_string(index) + " for " + HintTypeName(type) +
                     " is outside the " + std::to_string(AllHints.size()) + " slots; not registered");
        return;
    }
    OffscreenIndicatorTarget& target = obj.AddComponent<OffscreenIndicatorTarget>();
    AllHints[static_cast<size_t>(index)] = std::make_unique<HintData>(&obj, type, &target);
    Engine::Current().Trace().Emit("hint_add", {{"type", HintTypeName(type)}, {"slot", index}});
}

void HintManager::Remove(HintType type) {
    Engine::Current().Trace().Emit("hint_remove", {{"type", HintTypeName(type)}});
    for (const auto& hint : AllHints) {
        if (hint && hint->hintType == type) {
            hint->Hide();
            // Only the lowest slot of this type is retired; a second hint of the same type stays.
            break;
        }
    }
    CheckAnyHintAvailable();
}

void HintManager::Show() {
    for (const auto& hint : AllHints) {
        if (hint && hint->CanShowHint()) {
            hint->Show();
            Engine::Current().Trace().Emit("hint_show", {{"type", HintTypeName(hint->hintType)}});
            // The button goes off even if later slots could be shown; the next removal or newly
            // appearing hint can turn it on again.
            TellHud(false);
            return;
        }
    }
}

void HintManager::DisableHints() {
    for (const auto& hint : AllHints) {
        if (hint && hint->target) hint->target->SetEnabled(false);
    }
}

void HintManager::CheckAnyHintAvailable() {
    bool available = false;
    for (const auto& hint : AllHints)
        available = available || (hint && hint->CanShowHint());
    TellHud(available);
}

void HintManager::TellHud(bool interactable) {
    Engine::Current().Trace().Emit("hint_button", {{"interactable", interactable}});
    if (HudRequests* hud = HudRequests::Current()) hud->HintIsInteractable(interactable);
}
