#pragma once

#include "platform/math/Rect.h"
#include "platform/scene/EngineSubsystem.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiSystem.h"

#include <cstdint>
#include <vector>

class Engine;
class Selectable;
class UiDrawList;

/// The focused control of the UI, for keys and pads: the control that Submit activates and that the
/// arrows, Tab and the sticks move away from. Only controls a pointer could reach count: navigable,
/// interactable and on top at their own centre (a panel's dim backdrop puts the screen behind it out of
/// reach). When the focused control goes out of reach (a panel opened or closed, a scene loaded), the focus
/// goes back to the last one still in reach, else to a control marked FocusFirst, else to the first in
/// reading order. The ring around it is drawn over the UI and hidden while a pointer is in use.
class UiFocus final : public EngineSubsystem {
public:
    enum class Direction { Up, Down, Left, Right };

    /// For the running engine (Engine::Current()).
    UiFocus();
    explicit UiFocus(Engine& engine);
    static UiFocus& Of(Engine& engine);

    /// The focused control, chosen again when the one before went out of reach; nullptr when no control
    /// is in reach.
    Selectable* Focused();
    /// Focuses `control` (the pointer went over it); the ring stays as it is.
    void Focus(Selectable* control);
    /// Left and right go to the focused control first (a slider moves); otherwise the nearest control that
    /// way gets the focus. Shows the ring.
    void Move(Direction direction);
    /// The next control in reading order (the previous with `backward`), round at the ends. Shows the ring.
    void Step(bool backward);
    /// Activates the focused control; false when there is none. Shows the ring.
    bool Submit();

    /// Activates the control in reach that the back key stands for (Selectable::Cancels); false when none
    /// is, and the screen's own handler backs out.
    bool Cancel();
    /// Some control was in reach in the last frame drawn.
    bool AnyInReach() const { return m_anyInReach; }

    /// A pointer moved or went down: the ring hides until the next key or button.
    void HideRing() { m_ringShown = false; }
    bool RingShown() const { return m_ringShown; }
    /// While a control listens for a key of its own (rebinding), keys and buttons do not move the focus,
    /// nor in the frame it stops (the key it took is still down).
    void SetHeld(bool held);
    bool Held() const;

    /// Keeps the focus valid against this frame's `elements` and adds the ring (UiSystem::Build calls it).
    void Populate(UiDrawList& list, const std::vector<UiSystem::Element>& elements);
    void SceneUnloading() override;

private:
    struct Candidate {
        Selectable* control = nullptr;
        Rect rect;
    };

    std::vector<Candidate> Candidates(const std::vector<UiSystem::Element>& elements) const;
    std::vector<Candidate> Candidates() const;
    /// The focus is one of `candidates`, or the best fall-back; returns its index or -1.
    int Settle(const std::vector<Candidate>& candidates);
    void SetFocused(Selectable* control);
    static void SortInReadingOrder(std::vector<Candidate>& candidates);
    static int Nearest(const std::vector<Candidate>& candidates, int from, Direction direction);

    Engine& m_engine;
    Ref<Selectable> m_focused;
    /// Controls focused before, the latest last.
    std::vector<Ref<Selectable>> m_history;
    bool m_ringShown = true;
    bool m_held = false;
    int64_t m_releasedFrame = -1;
    bool m_anyInReach = false;
};
