/*
 * Turns pointers into on-screen buttons, a move stick and a look drag. PointerDown lets a pointer
 * claim one free control, PointerMove updates the stick or the drag, and Release frees whatever
 * the pointer held. m_touches lists the claiming pointers and whether each is a finger. Contribute
 * passes the state on once per frame.
 */
#include "platform/input/TouchControls.h"

#include <algorithm>

TouchControls::TouchControls()
    : m_stickArea(0.0f, 0.45f, 0.35f, 0.55f), m_lookArea(0.45f, 0.0f, 0.55f, 1.0f) {}

// At least 1, because ToFraction divides by both.
void TouchControls::SetScreenSize(int width, int height) {
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
}

void TouchControls::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) ReleaseAll();
}

void TouchControls::SetInUse(bool inUse) {
    m_inUse = inUse;
    if (!inUse) ReleaseAll();
}

void TouchControls::ReleaseAll() {
    // Release erases from m_touches, which would invalidate a loop running over it, so the ids are
    // copied first.
    std::vector<int> ids;
    for (auto& [id, touch] : m_touches) ids.push_back(id);
    for (int id : ids) Release(id);
}

void TouchControls::AddButton(const std::string& name, const Rect& area) {
    m_buttons.push_back({name, area});
}

bool TouchControls::SetButtonVisible(const std::string& name, bool visible) {
    for (Button& b : m_buttons)
        if (b.name == name) {
            b.visible = visible;
            // Without this a button hidden under a finger would go on reporting as held.
            if (!visible && b.pointer != kNoPointer) Release(b.pointer);
            return true;
        }
    return false;
}

Vector2 TouchControls::ToFraction(Vector2 screen) const {
    return Vector2(screen.x / static_cast<float>(m_width), screen.y / static_cast<float>(m_height));
}

// Returns true when the pointer claimed a control. Each control takes one pointer, so a second
// finger on a held button falls through to the stick or look area if one lies there.
bool TouchControls::PointerDown(int id, Vector2 screen, bool isTouch) {
    // A finger makes touch the device in use at once, so the first touch already works.
    if (isTouch) m_inUse = true;
    if (!m_enabled || !m_inUse) return false;
    Vector2 f = ToFraction(screen);
    // Buttons sit on top of the stick and look areas.
    for (Button& b : m_buttons)
        if (b.visible && b.pointer == kNoPointer && b.area.Contains(f)) {
            b.pointer = id;
            b.held = true;
            m_touches[id] = isTouch;
            return true;
        }
    if (m_stickVisible && m_stickPointer == kNoPointer && m_stickArea.Contains(f)) {
        m_stickPointer = id;
        // The stick is centred where the pointer lands, not in the middle of its area.
        m_stickOrigin = screen;
        m_stickValue = Vector2(0, 0);
        m_touches[id] = isTouch;
        return true;
    }
    if (m_lookVisible && m_lookPointer == kNoPointer && m_lookArea.Contains(f)) {
        m_lookPointer = id;
        m_lookLast = screen;
        m_touches[id] = isTouch;
        return true;
    }
    return false;
}

void TouchControls::PointerMove(int id, Vector2 screen) {
    if (id == m_stickPointer) {
        // The radius scales with screen height. Dragging one radius to the right gives (1, 0), and
        // going further keeps the length at 1.
        float radius = kStickRadius * static_cast<float>(m_height);
        Vector2 offset = (screen - m_stickOrigin) * (1.0f / radius);
        // Screen y grows downward, stick y upward.
        offset.y = -offset.y;
        m_stickValue = Vector2::ClampMagnitude(offset, 1.0f);
    } else if (id == m_lookPointer) {
        // Several moves may arrive between frames, so they add up until Contribute reports and
        // clears them.
        m_lookDelta = m_lookDelta + (screen - m_lookLast);
        m_lookLast = screen;
    }
}

void TouchControls::PointerUp(int id, Vector2 screen) {
    // The final stretch of a look drag still counts.
    PointerMove(id, screen);
    Release(id);
}

void TouchControls::Release(int id) {
    if (id == m_stickPointer) {
        m_stickPointer = kNoPointer;
        m_stickValue = Vector2(0, 0);
    }
    // The gathered drag is kept, so one that ends between frames is still reported.
    if (id == m_lookPointer) m_lookPointer = kNoPointer;
    for (Button& b : m_buttons)
        if (b.pointer == id) {
            b.pointer = kNoPointer;
            b.held = false;
        }
    m_touches.erase(id);
}

void TouchControls::Contribute(InputFrame& frame) {
    // Reported before the enabled check, so this count gets through even with the controls
    // switched off.
    frame.touchesBegan += m_fingersBegun;
    m_fingersBegun = 0;
    if (!m_enabled) return;
    for (const Button& b : m_buttons)
        if (b.held) frame.touchButtons.insert(b.name);
    frame.touchStick += m_stickValue;
    frame.touchLook += m_lookDelta;
    m_lookDelta = Vector2(0, 0);
    // A mouse can work the controls without raising touchCount, which Input would read as touch.
    for (auto& [id, touch] : m_touches) frame.touchCount += touch ? 1 : 0;
}
