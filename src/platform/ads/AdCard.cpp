/*
 * Builds an advert card from overlay widgets and runs it from countdown to dismissal. Opening
 * wires the labels, callbacks and start time into the component, then fills in the texts. Each
 * frame compares unscaled time with that start until the card counts as watched, which reports the
 * reward once and changes the button's label. Closing reports whether that point was reached, and
 * two flags keep either outcome from repeating.
 */
#include "platform/ads/AdCard.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayCard.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace {
constexpr Color kBackdrop{0.06f, 0.07f, 0.09f, 1.0f};
constexpr Color kTitle{0.98f, 0.86f, 0.42f, 1.0f};
constexpr Color kBody{0.90f, 0.90f, 0.88f, 1.0f};
constexpr Color kButton{0.30f, 0.16f, 0.12f, 0.96f};
constexpr const char* kPlaceholder =
    "On a phone an advert would play here. This card stands in for it: nothing is shown for any "
    "advertiser, nothing is fetched and nothing about you is sent anywhere.";
} // namespace

AdCard* AdCard::Showing(Engine& engine) {
    return engine.FindObjectOfType<AdCard>();
}

AdCard* AdCard::Open(Engine& engine, const std::string& network, AdFormat format, Events events) {
    // When a card is already up, the passed events are dropped and neither callback runs.
    if (Showing(engine)) return nullptr;
    SceneObject& root = OverlayCard::Create(engine, "AdCard", kBackdrop);
    // Everything stays within 460 units of the middle, so a wide phone (about 970 units high) shows it all.
    const Vector2 middle{0.5f, 0.5f};
    if (engine.Subsystems().Get<Renderer>().FindTexture(kArtTexture))
        OverlayCard::Panel(root, "Art", middle, {0.0f, 150.0f}, {768.0f, 432.0f}, Color::White).SetTexture(kArtTexture);
    OverlayCard::Label(root, "Title", "STAND-IN FOR AN ADVERT", middle, {0.0f, 410.0f}, {1200.0f, 80.0f}, 56,
                       kTitle);
    OverlayCard::Label(root, "Body", kPlaceholder, middle, {0.0f, -140.0f}, {1300.0f, 120.0f}, 34, kBody);
    OverlayCard::Label(root, "Kind",
                       format == AdFormat::Rewarded ? "Let it run to the end for the reward" : "Between levels",
                       middle, {0.0f, -235.0f}, {1300.0f, 60.0f}, 32, kBody);
    Text& countdown =
        OverlayCard::Label(root, "Countdown", "", middle, {0.0f, -320.0f}, {1300.0f, 80.0f}, 52, kTitle);
    Button& close = OverlayCard::AddButton(root, "Close", "", {1.0f, 1.0f}, {-260.0f, -90.0f}, {440.0f, 110.0f},
                                           kButton);
    close.SetCancels(true);
    AdCard& card = root.AddComponent<AdCard>();
    card.m_engine = &engine;
    card.m_events = std::move(events);
    card.m_openedAt = engine.Time().UnscaledTime();
    card.m_countdown = &countdown;
    card.m_closeLabel = close.GetTransform().GetChild(0)->GetObject().GetComponent<Text>();
    close.OnClick().Add([&card] { card.Close(); });
    // Needs the engine, start time and both label pointers set above; it fills the two labels
    // created empty.
    card.Refresh();
    engine.Trace().Emit("ad_card", {{"open", true}, {"network", network}, {"format", AdFormatName(format)}});
    return &card;
}

void AdCard::Update() {
    if (m_closed || m_watched) return;
    // The small slack keeps rounding in the subtraction from delaying the end by a frame.
    if (m_engine->Time().UnscaledTime() - m_openedAt + 1e-6 >= kSeconds) {
        // Set before the callback, so a handler that asks Watched() or closes the card already
        // sees true.
        m_watched = true;
        if (m_events.onRewardEarned) m_events.onRewardEarned();
    }
    Refresh();
}

void AdCard::Refresh() {
    if (m_watched) {
        m_countdown->SetText("Thanks for watching");
        m_closeLabel->SetText("Close");
        return;
    }
    const double left = kSeconds - (m_engine->Time().UnscaledTime() - m_openedAt);
    // Rounds up, so 4.2 s left reads 5, and the floor of 1 keeps 0 from showing.
    m_countdown->SetText("Reward in " + std::to_string(std::max(1, int(std::ceil(left)))) + " s");
    m_closeLabel->SetText("Skip (no reward)");
}

void AdCard::Close() {
    if (m_closed) return;
    // Set before anything is called, so a nested Close returns early and onClosed runs once.
    m_closed = true;
    m_engine->Trace().Emit("ad_card", {{"open", false}, {"watched", m_watched}});
    OverlayCard::Dismiss(*m_engine, GetObject());
    if (m_events.onClosed) m_events.onClosed(m_watched);
}
