/*
 * Holds its toggles in joining order and switches the others off when one reports that it went on.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

#include <algorithm>

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& ref : m_toggles)
        if (Toggle* t = ref.Get(); t && t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    bool allow = m_allowSwitchOff;
    m_allowSwitchOff = true;
    // Iterates over a copy because SetIsOn runs listeners, which may change the membership.
    for (auto ref : std::vector<Ref<Toggle>>(m_toggles))
        if (Toggle* t = ref.Get()) t->SetIsOn(false);
    m_allowSwitchOff = allow;
}

void ToggleGroup::Add(Toggle& toggle) {
    std::erase_if(m_toggles, [](const Ref<Toggle>& r) { return !r; });
    if (std::find(m_toggles.begin(), m_toggles.end(), &toggle) == m_toggles.end())
        m_toggles.emplace_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    std::erase_if(m_toggles, [&toggle](const Ref<Toggle>& r) { return !r || r.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // This cannot recurse through the group: a toggle calls back here only when it goes on, and
    // these go off.
    for (auto ref : std::vector<Ref<Toggle>>(m_toggles))
        if (Toggle* t = ref.Get(); t && t != &toggle && t->IsOn()) t->SetIsOn(false);
}
