/*
 * Builds the rating dialog out of overlay widgets and reports one answer. Open lays out the card
 * and wires each button to Choose, which traces the answer, dismisses the card and then tells the
 * caller. The m_closed flag lets only the first choice through.
 */
#include "platform/review/RatingCard.h"

#include "platform/ads/AdCard.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/OverlayCard.h"

namespace {
constexpr Color kBackdrop{0.03f, 0.03f, 0.04f, 0.75f};
constexpr Color kWindow{0.12f, 0.11f, 0.10f, 0.99f};
constexpr Color kTitle{0.98f, 0.86f, 0.42f, 1.0f};
constexpr Color kBody{0.90f, 0.90f, 0.88f, 1.0f};
constexpr Color kStar{0.36f, 0.28f, 0.10f, 0.96f};
constexpr Color kButton{0.20f, 0.20f, 0.22f, 0.96f};
} // namespace

RatingCard* RatingCard::Showing(Engine& engine) {
    return engine.FindObjectOfType<RatingCard>();
}

RatingCard* RatingCard::Open(Engine& engine, std::function<void(int)> onClosed) {
    // An ad card blocks this one too. On nullptr `onClosed` is dropped without being called, so
    // the caller has to carry on by itself.
    if (Showing(engine) || AdCard::Showing(engine)) return nullptr;
    SceneObject& root = OverlayCard::Create(engine, "RatingCard", kBackdrop);
    RatingCard& card = root.AddComponent<RatingCard>();
    card.m_engine = &engine;
    card.m_onClosed = std::move(onClosed);
    const Vector2 middle{0.5f, 0.5f};
    OverlayCard::Panel(root, "Window", middle, {0.0f, -10.0f}, {1300.0f, 700.0f}, kWindow);
    OverlayCard::Label(root, "Title", "Enjoying the game?", middle, {0.0f, 220.0f}, {1200.0f, 110.0f}, 80, kTitle);
    OverlayCard::Label(root, "Body",
                       "Tap a star to rate it. This is the game's own stand-in for the store's rating dialog: "
                       "nothing is sent anywhere.",
                       middle, {0.0f, 80.0f}, {1200.0f, 140.0f}, 38, kBody);
    for (int stars = 1; stars <= 5; ++stars) {
        // Star 3 sits in the middle: the x offsets run -340, -170, 0, 170, 340, which leaves gaps
        // of 30 between stars 140 wide.
        const std::string name = "Star" + std::to_string(stars);
        Button& star = OverlayCard::AddButton(root, name.c_str(), "\xE2\x98\x85", middle,
                                              {(stars - 3) * 170.0f, -80.0f}, {140.0f, 140.0f}, kStar, 80);
        // `stars` is captured by value, so each button keeps its own number after the loop moves
        // on.
        star.OnClick().Add([&card, stars] { card.Choose(stars); });
    }
    Button& later = OverlayCard::AddButton(root, "NotNow", "Not now", middle, {0.0f, -260.0f}, {360.0f, 100.0f},
                                           kButton);
    later.OnClick().Add([&card] { card.Choose(0); });
    // Enter on a card that just came up says "not now" rather than giving a rating.
    later.SetFocusFirst(true);
    later.SetCancels(true);
    return &card;
}

void RatingCard::Choose(int stars) {
    // A second press on a card already answered must not trace or report again.
    if (m_closed) return;
    m_closed = true;
    m_engine->Trace().Emit("rating_card", {{"stars", stars}});
    OverlayCard::Dismiss(*m_engine, GetObject());
    if (m_onClosed) m_onClosed(stars);
}
