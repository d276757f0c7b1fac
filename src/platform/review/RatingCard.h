#pragma once

#include "platform/scene/Behaviour.h"

#include <functional>

class Engine;

/// The desktop's rating dialog: a card over the game, plainly the game's own stand-in, with five star
/// buttons ("RatingCard/Star1" .. "Star5") and "RatingCard/NotNow". Nothing is sent anywhere; the
/// choice is traced ("rating_card" with the stars, 0 for not now). One card at a time.
class RatingCard final : public Behaviour {
public:
    /// Opens the card; `onClosed` runs when a button closes it. nullptr while another card is up.
    static RatingCard* Open(Engine& engine, std::function<void(int stars)> onClosed);
    static RatingCard* Showing(Engine& engine);

    /// A button: 1..5 stars, 0 for not now.
    void Choose(int stars);

private:
    Engine* m_engine = nullptr;
    std::function<void(int)> m_onClosed;
    bool m_closed = false;
};
