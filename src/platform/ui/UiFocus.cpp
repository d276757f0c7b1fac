/*
 * Keeps one control focused for keys and pads. Moves, steps and drawing first gather the
 * candidates, the controls in reach in reading order, and then let Settle match the focus against
 * them. The index Settle returns belongs to that one list and must not be used with another. Focus
 * takes a control from the pointer without a reach check, which the next Settle makes up for.
 * SetFocused is where a new focus is stored and the old one goes into the history that Settle
 * falls back on.
 */
#include "platform/ui/UiFocus.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr Color kRingColor{1.0f, 0.80f, 0.38f, 1.0f};
constexpr float kRingWidth = 4.0f;
constexpr float kRingGap = 3.0f;
constexpr size_t kHistoryLength = 8;
/// Off the line of travel counts this many times the distance along it.
constexpr float kAcrossWeight = 2.0f;

void AddRing(UiDrawList& list, const Rect& r) {
    // The ring lies outside the control: a gap of 3 and a width of 4 give g = 7, so a 50 by 20
    // control at (100, 100) gets an outer rect of 64 by 34 at (93, 93). The side strips are 34 - 8
    // = 26 high, so no corner is covered twice.
    const float w = kRingWidth, g = kRingGap + kRingWidth;
    const Rect outer(r.x - g, r.y - g, r.width + 2 * g, r.height + 2 * g);
    list.AddRect({outer.x, outer.y, outer.width, w}, kRingColor);
    list.AddRect({outer.x, outer.YMax() - w, outer.width, w}, kRingColor);
    list.AddRect({outer.x, outer.y + w, w, outer.height - 2 * w}, kRingColor);
    list.AddRect({outer.XMax() - w, outer.y + w, w, outer.height - 2 * w}, kRingColor);
}
} // namespace

UiFocus::UiFocus() : UiFocus(Engine::Current()) {}

UiFocus::UiFocus(Engine& engine) : m_engine(engine) {}

UiFocus& UiFocus::Of(Engine& engine) { return engine.Subsystems().Get<UiFocus>(engine); }

std::vector<UiFocus::Candidate> UiFocus::Candidates(const std::vector<UiSystem::Element>& elements) const {
    std::vector<Candidate> out;
    for (const UiSystem::Element& e : elements) {
        // A control is reached where its own graphic takes the pointer.
        if (!e.blocksRaycasts || !e.graphic->RaycastTarget()) continue;
        Selectable* control = e.graphic->GetObject().GetComponent<Selectable>();
        if (!control || !control->Navigable() || !control->IsInteractable()) continue;
        // An object with several graphics gives one candidate, with the rect of the first graphic
        // that passes. The test comes before the raycast, so a second graphic still gets its
        // chance when the centre of the first is covered.
        if (std::any_of(out.begin(), out.end(), [control](const Candidate& c) { return c.control == control; }))
            continue;
        // A label on top of its own button does no harm, since the hit resolves to the nearest
        // selectable at or above the graphic. Anything else over the centre takes the control out
        // of reach.
        if (UiSystem::RaycastIn(elements, e.rect.Center()).handler != control) continue;
        out.push_back({control, e.rect});
    }
    SortInReadingOrder(out);
    return out;
}

std::vector<UiFocus::Candidate> UiFocus::Candidates() const {
    return Candidates(m_engine.Subsystems().Get<UiSystem>(m_engine).CollectElements());
}

// Rows from the top (a centre within the half height of the row's first control shares its row), each
// from the left.
void UiFocus::SortInReadingOrder(std::vector<Candidate>& candidates) {
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rect.Center().y < b.rect.Center().y; });
    size_t rowStart = 0;
    // Runs one past the end so that the last row is sorted as well. With heights of 40, centres at
    // y 100, 115 and 130 make two rows: 15 is under the limit of 20, but 30 is not, even though
    // the third is only 15 below the second.
    for (size_t i = 1; i <= candidates.size(); ++i) {
        const bool sameRow = i < candidates.size() &&
                             candidates[i].rect.Center().y - candidates[rowStart].rect.Center().y <
                                 0.5f * std::max(candidates[i].rect.height, candidates[rowStart].rect.height);
        if (sameRow) continue;
        std::stable_sort(candidates.begin() + long(rowStart), candidates.begin() + long(i),
                         [](const Candidate& a, const Candidate& b) { return a.rect.Center().x < b.rect.Center().x; });
        rowStart = i;
    }
}

// Tries the current focus, then the history from the latest back, then FocusFirst, then the first
// in reading order. With no candidates it returns -1 and leaves the focus alone, so the same
// control is found again when it comes back into reach.
int UiFocus::Settle(const std::vector<Candidate>& candidates) {
    auto indexOf = [&candidates](const Selectable* control) {
        for (size_t i = 0; i < candidates.size(); ++i)
            if (control && candidates[i].control == control) return int(i);
        return -1;
    };
    if (int i = indexOf(m_focused.Get()); i >= 0) return i;
    int chosen = -1;
    for (auto it = m_history.rbegin(); it != m_history.rend() && chosen < 0; ++it) chosen = indexOf(it->Get());
    for (size_t i = 0; i < candidates.size() && chosen < 0; ++i)
        if (candidates[i].control->FocusFirst()) chosen = int(i);
    if (chosen < 0 && !candidates.empty()) chosen = 0;
    // The control out of reach stays in the history: closing the panel that covered it brings it back.
    if (chosen >= 0) SetFocused(candidates[size_t(chosen)].control);
    return chosen;
}

void UiFocus::SetFocused(Selectable* control) {
    if (control == m_focused.Get()) return;
    if (m_focused) {
        // Dropping the earlier entry of the outgoing control keeps each control in the history at
        // most once, and destroyed ones are cleared on the way. A ninth entry pushes out the
        // oldest.
        std::erase_if(m_history, [this](const Ref<Selectable>& r) { return !r || r.Get() == m_focused.Get(); });
        m_history.push_back(m_focused);
        if (m_history.size() > kHistoryLength) m_history.erase(m_history.begin());
    }
    m_focused = control;
    if (control) Log::Debug("UI: focus on " + control->GetObject().Name());
}

Selectable* UiFocus::Focused() {
    const std::vector<Candidate> candidates = Candidates();
    const int i = Settle(candidates);
    return i >= 0 ? candidates[size_t(i)].control : nullptr;
}

void UiFocus::Focus(Selectable* control) {
    // Null is ignored, so this cannot clear the focus.
    if (control && control->Navigable()) SetFocused(control);
}

int UiFocus::Nearest(const std::vector<Candidate>& candidates, int from, Direction direction) {
    const Vector2 origin = candidates[size_t(from)].rect.Center();
    const Vector2 way = direction == Direction::Up     ? Vector2(0, -1)
                        : direction == Direction::Down ? Vector2(0, 1)
                        : direction == Direction::Left ? Vector2(-1, 0)
                                                       : Vector2(1, 0);
    int best = -1;
    float bestScore = 0.0f;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Vector2 d = candidates[i].rect.Center() - origin;
        const float along = d.x * way.x + d.y * way.y;
        // Skips what lies behind, level with or less than a pixel ahead of the start, so
        // neighbours in a row do not count for up and down.
        if (int(i) == from || along < 1.0f) continue;
        const float across = std::fabs(d.x * way.y - d.y * way.x);
        // Going right, a control 100 straight ahead scores 100, while one 60 ahead and 30 to the
        // side scores 60 + 2 * 30 = 120, so the farther but straighter one wins. On equal scores
        // the earlier in reading order stays.
        const float score = along + kAcrossWeight * across;
        if (best < 0 || score < bestScore) {
            best = int(i);
            bestScore = score;
        }
    }
    return best;
}

void UiFocus::Move(Direction direction) {
    m_ringShown = true;
    const std::vector<Candidate> candidates = Candidates();
    const int from = Settle(candidates);
    if (from < 0) return;
    const bool sideways = direction == Direction::Left || direction == Direction::Right;
    // A control that returns true has used the key itself, and the focus stays on it.
    if (sideways && candidates[size_t(from)].control->OnSideways(direction == Direction::Left ? -1 : 1)) return;
    if (int to = Nearest(candidates, from, direction); to >= 0) SetFocused(candidates[size_t(to)].control);
}

void UiFocus::Step(bool backward) {
    m_ringShown = true;
    const std::vector<Candidate> candidates = Candidates();
    const int from = Settle(candidates);
    if (from < 0) return;
    const int n = int(candidates.size());
    // Adding n - 1 steps back without a negative remainder: of 5 controls, index 0 goes back to 4
    // % 5 = 4, and index 4 goes forward to 5 % 5 = 0. `n` is at least 1 here because `from` is a
    // valid index.
    SetFocused(candidates[size_t((from + (backward ? n - 1 : 1)) % n)].control);
}

bool UiFocus::Submit() {
    m_ringShown = true;
    // Goes through Focused rather than m_focused, so a control that has since been covered is not
    // activated.
    Selectable* control = Focused();
    if (!control) return false;
    control->OnSubmit();
    return true;
}

void UiFocus::SetHeld(bool held) {
    // Only the change from held to free records the frame; a repeated SetHeld(false) does not
    // prolong the hold.
    if (m_held && !held) m_releasedFrame = m_engine.Time().FrameCount();
    m_held = held;
}

bool UiFocus::Held() const { return m_held || m_releasedFrame == m_engine.Time().FrameCount(); }

bool UiFocus::Cancel() {
    // The first match in reading order wins, and the focus does not move to it. The loop ends
    // there, since the handler may destroy other controls in the list.
    for (const Candidate& c : Candidates()) {
        if (!c.control->Cancels()) continue;
        c.control->OnSubmit();
        return true;
    }
    return false;
}

void UiFocus::Populate(UiDrawList& list, const std::vector<UiSystem::Element>& elements) {
    const std::vector<Candidate> candidates = Candidates(elements);
    m_anyInReach = !candidates.empty();
    // Settles even while the ring is hidden, so the focus is already valid when a key shows it
    // again.
    const int i = Settle(candidates);
    if (i >= 0 && m_ringShown) AddRing(list, candidates[size_t(i)].rect);
}

void UiFocus::SceneUnloading() {
    m_focused.Reset();
    m_history.clear();
    // The listening control goes with its scene and might never release the hold. Whether the ring
    // shows is kept for the next scene.
    m_held = false;
}
