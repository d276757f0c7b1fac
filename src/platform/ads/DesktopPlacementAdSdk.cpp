/*
 * Plays placement adverts as on-screen cards and tells registered listeners how each ended.
 * Initialize starts a loading timer, Show opens a card once that has run out, and closing the card
 * restarts it and posts the result. Readiness is shared: the placement id is passed on to
 * listeners but does not affect it.
 */
#include "platform/ads/DesktopPlacementAdSdk.h"

#include "platform/ads/AdCard.h"
#include "platform/scene/Engine.h"
#include "platform/services/MainThreadQueue.h"

#include <algorithm>

DesktopPlacementAdSdk::DesktopPlacementAdSdk(Engine& engine, std::string network)
    : m_engine(engine), m_network(std::move(network)) {}

void DesktopPlacementAdSdk::AddListener(PlacementAdListener& listener) {
    m_listeners.push_back(&listener);
}

void DesktopPlacementAdSdk::RemoveListener(PlacementAdListener& listener) {
    std::erase(m_listeners, &listener);
}

void DesktopPlacementAdSdk::Initialize(const std::string&, bool) {
    m_initialized = true;
    m_readyAt = m_engine.Time().UnscaledTime() + kLoadSeconds;
}

bool DesktopPlacementAdSdk::IsReady(const std::string&) {
    return m_initialized && !AdCard::Showing(m_engine) && m_engine.Time().UnscaledTime() + 1e-9 >= m_readyAt;
}

void DesktopPlacementAdSdk::Show(const std::string& placementId) {
    if (!IsReady(placementId)) {
        // A refused show still reports a result, so a listener waiting for OnAdFinish is not left
        // hanging.
        Finish(placementId, ShowResult::Failed);
        return;
    }
    AdCard::Events events;
    events.onClosed = [this, placementId](bool watched) {
        // Loading counts from the close, not from the show: a card closed at 25 s makes the next
        // advert ready at 26.5 s.
        m_readyAt = m_engine.Time().UnscaledTime() + kLoadSeconds;
        Finish(placementId, watched ? ShowResult::Finished : ShowResult::Skipped);
    };
    // If no card opens, onClosed will never run, so the failure has to be reported here.
    if (!AdCard::Open(m_engine, m_network, AdFormat::Rewarded, std::move(events))) {
        Finish(placementId, ShowResult::Failed);
        return;
    }
    for (PlacementAdListener* listener : m_listeners) listener->OnAdStart(placementId);
}

void DesktopPlacementAdSdk::Finish(const std::string& placementId, ShowResult result) {
    MainThreadQueue::Of(m_engine).Post([this, placementId, result] {
        // A copy: a listener may remove itself.
        std::vector<PlacementAdListener*> listeners = m_listeners;
        // Each listener is checked against the live list before its call. If the first one removes
        // the second, the second is skipped although the copy still holds its pointer.
        for (PlacementAdListener* listener : listeners)
            if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
                listener->OnAdFinish(placementId, result);
    });
}
