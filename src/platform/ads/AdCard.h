#pragma once

#include "platform/ads/AdFormat.h"
#include "platform/scene/Behaviour.h"

#include <functional>
#include <string>

class Button;
class Engine;
class Text;

/// The desktop's advert: a full-screen card, drawn by the UI above everything, that says plainly it stands
/// in for an advert and shows the game's own art (the texture kArtTexture, when the game registered one);
/// it names no advertiser and no network. It counts down kSeconds of unscaled time; closing it before the end is a skip.
/// Like a phone's advert it takes the game's focus while it is up (the game pauses itself) and gives it
/// back when it closes. One card at a time; its object is "AdCard", its button "AdCard/Close".
class AdCard final : public Behaviour {
public:
    static constexpr float kSeconds = 5.0f;
    static constexpr const char* kArtTexture = "AdCardArt";

    struct Events {
        /// The countdown ran out (rewarded adverts).
        std::function<void()> onRewardEarned;
        /// The card closed; `watched` when it ran to the end.
        std::function<void(bool watched)> onClosed;
    };

    /// Opens a card for an advert of `network` (named in the trace only); nullptr while another card is up.
    static AdCard* Open(Engine& engine, const std::string& network, AdFormat format, Events events);
    /// The card on screen, or nullptr.
    static AdCard* Showing(Engine& engine);

    bool Watched() const { return m_watched; }
    /// The close button: ends the card (a skip before the countdown is over).
    void Close();

    void Update() override;

private:
    void Refresh();

    Engine* m_engine = nullptr;
    Events m_events;
    double m_openedAt = 0.0;
    bool m_watched = false;
    bool m_closed = false;
    Text* m_countdown = nullptr;
    Text* m_closeLabel = nullptr;
};
