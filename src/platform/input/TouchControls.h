#pragma once

#include "platform/input/InputFrame.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <climits>
#include <map>
#include <string>
#include <vector>

/// The on-screen controls: a move stick, a look pad and buttons reported by name. Pointers (a finger
/// or the mouse) come in through PointerDown/Move/Up in screen pixels; layout is in fractions of the
/// screen (0..1, origin top left) so it fits any size. Hidden controls ignore pointers.
class TouchControls final : public InputSource {
public:
    /// No pointer holds the control. Every real id is allowed, the mouse's -1 included.
    static constexpr int kNoPointer = INT_MIN;

    struct Button {
        std::string name;
        Rect area;  ///< fractions of the screen
        bool visible = true;
        bool held = false;
        int pointer = kNoPointer;
    };

    /// The stick's full travel, as a fraction of the screen height.
    static constexpr float kStickRadius = 0.12f;

    TouchControls();

    void SetScreenSize(int width, int height);
    void SetEnabled(bool enabled);
    bool Enabled() const { return m_enabled; }
    /// Touch is the device in use (true by default). While it is not, the controls are not drawn and the
    /// mouse cannot press them; a finger coming down on them makes touch the device in use again.
    void SetInUse(bool inUse);
    bool InUse() const { return m_inUse; }
    /// A finger came down somewhere on the screen, whether a control or the UI takes it.
    void FingerDown() { ++m_fingersBegun; }

    void AddButton(const std::string& name, const Rect& area);
    /// Shows or hides a button by name; returns false for an unknown name.
    bool SetButtonVisible(const std::string& name, bool visible);
    void SetStickVisible(bool visible) { m_stickVisible = visible; }
    void SetLookPadVisible(bool visible) { m_lookVisible = visible; }

    /// True when the pointer landed on a control (which then owns it until it is lifted). `isTouch`: a finger,
    /// not the mouse.
    bool PointerDown(int id, Vector2 screen, bool isTouch);
    void PointerMove(int id, Vector2 screen);
    void PointerUp(int id, Vector2 screen);

    void Contribute(InputFrame& frame) override;

    // For drawing and tests.
    const std::vector<Button>& Buttons() const { return m_buttons; }
    const Rect& StickArea() const { return m_stickArea; }
    const Rect& LookArea() const { return m_lookArea; }
    bool StickVisible() const { return m_stickVisible; }
    /// Where the stick's knob is, -1..1 on each axis (y up).
    Vector2 StickValue() const { return m_stickValue; }
    /// A pointer holds the stick; it is centred where that pointer came down.
    bool StickHeld() const { return m_stickPointer != kNoPointer; }
    /// Where the holding pointer came down, fractions of the screen (meaningful while StickHeld()).
    Vector2 StickOrigin() const { return ToFraction(m_stickOrigin); }

private:
    Vector2 ToFraction(Vector2 screen) const;
    void Release(int id);
    void ReleaseAll();

    int m_width = 1280;
    int m_height = 720;
    bool m_enabled = true;
    bool m_inUse = true;
    int m_fingersBegun = 0;
    Rect m_stickArea;
    Rect m_lookArea;
    bool m_stickVisible = true;
    bool m_lookVisible = true;
    int m_stickPointer = kNoPointer;
    Vector2 m_stickOrigin;
    Vector2 m_stickValue;
    int m_lookPointer = kNoPointer;
    Vector2 m_lookLast;
    Vector2 m_lookDelta;
    std::vector<Button> m_buttons;
    std::map<int, bool> m_touches;
};
