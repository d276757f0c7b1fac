#pragma once

#include "core/input/GameAction.h"
#include "core/input/GameAxis.h"
#include "core/input/InputBinding.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <optional>
#include <vector>

class Text;
struct InputFrame;

/// The controls screen's rows: each shows the keyboard-or-mouse control and the pad control bound to its
/// action, and the actions it clashes with. Listen(action) waits for the next key, mouse button, pad
/// button or trigger pressed and binds it at once (stored under the row's "Binding.<Action>"); Escape
/// cancels. While it listens, and in the frame it stops, IsBusy tells the menu to leave Escape alone, and
/// the UI's focus leaves the keys alone.
class KeyBindingCapture : public Behaviour {
public:
    struct Row {
        GameAction action;
        Ref<Text> controls;
    };
    std::vector<Row> rows;
    /// Rows of the move and look axes: two keys each, the first way then the other.
    struct AxisRow {
        GameAxis axis;
        Ref<Text> controls;
    };
    std::vector<AxisRow> axisRows;

    void Listen(GameAction action);
    /// Waits for the key of the axis's first way (right, forward, up), then for the other way's; Escape or a
    /// pad button cancels.
    void ListenAxis(GameAxis axis);
    void ResetToDefaults();
    /// Writes every row's controls and clashes.
    void Refresh();
    bool IsBusy() const;
    std::optional<GameAction> Listening() const { return m_listening; }

    /// A frame's newly pressed key, mouse button, pad button or trigger (Escape too), if any.
    static std::optional<InputBinding> Pressed(const InputFrame& now, const InputFrame& before);

    void Start() override { Refresh(); }
    void Update() override;
    /// A closed panel stops listening.
    void OnDisable() override;

    static constexpr const char* kWaiting = "Press a key or button  (Esc cancels)";
    static constexpr const char* kWaitingFirstWay = "Press the key for the first way  (Esc cancels)";
    static constexpr const char* kWaitingOtherWay = "Now the key for the other way  (Esc cancels)";

private:
    void Stop();
    void BeginListening();
    void TakeAxisKey(const InputBinding& key);
    void RefreshAxisRows();

    std::optional<GameAction> m_listening;
    std::optional<GameAxis> m_listeningAxis;
    /// The first way's key, while the other way's is awaited.
    std::optional<InputBinding> m_firstWay;
    int64_t m_stoppedFrame = -1;
    int64_t m_listenFrame = -1;
};
