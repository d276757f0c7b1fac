/*
 * Collects device events between frames and hands them over in Contribute. Key and button changes
 * wait in one queue, while axes, motion and wheel go straight into their fields.
 */
#include "platform/input/DesktopInput.h"

void DesktopInput::KeyChanged(KeyCode key, bool down) { m_edges.push_back({static_cast<int>(key), down}); }

void DesktopInput::MouseMoved(float dx, float dy) { m_mouseMotion += Vector2(dx, dy); }

void DesktopInput::WheelTurned(float steps) { m_wheel += steps; }

void DesktopInput::PadAxisChanged(PadAxis axis, float value) { m_padAxes[static_cast<size_t>(axis)] = value; }

void DesktopInput::PadButtonChanged(PadButton button, bool down) {
    // Pad buttons follow the keys in the shared held array, hence the offset.
    m_edges.push_back({kKeyCodeCount + static_cast<int>(button), down});
}

void DesktopInput::ReleaseAll() {
    m_held.fill(false);
    m_edges.clear();
    m_padAxes.fill(0.0f);
    m_mouseMotion = Vector2(0, 0);
    m_wheel = 0.0f;
}

// If down, up, down arrive within one frame, the control reads held in this frame, released in the
// next and held in the one after.
void DesktopInput::ApplyQueuedEdges() {
    std::array<bool, kControlCount> changed{};
    std::vector<Edge> later;
    // An edge that repeats the current state is dropped and does not use up the control's change
    // for the frame.
    for (const Edge& e : m_edges) {
        bool& held = m_held[static_cast<size_t>(e.control)];
        // A control that already changed this frame keeps the rest of its edges, in order, for the next.
        if (changed[static_cast<size_t>(e.control)]) {
            later.push_back(e);
        } else if (held != e.down) {
            held = e.down;
            changed[static_cast<size_t>(e.control)] = true;
        }
    }
    m_edges = std::move(later);
}

void DesktopInput::Contribute(InputFrame& frame) {
    ApplyQueuedEdges();
    for (int i = 0; i < kKeyCodeCount; ++i)
        if (m_held[static_cast<size_t>(i)]) frame.SetKey(static_cast<KeyCode>(i), true);
    for (int i = 0; i < kPadButtonCount; ++i)
        if (m_held[static_cast<size_t>(kKeyCodeCount + i)]) frame.SetPad(static_cast<PadButton>(i), true);
    // An axis is a level and stays until its next event; motion and wheel are amounts since the
    // last frame, so they are zeroed once reported.
    for (size_t i = 0; i < m_padAxes.size(); ++i) frame.padAxes[i] += m_padAxes[i];
    frame.mouseMotion += m_mouseMotion;
    m_mouseMotion = Vector2(0, 0);
    frame.mouseWheel += m_wheel;
    m_wheel = 0.0f;
}
