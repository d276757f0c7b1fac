#pragma once

#include "platform/ads/PlacementAdSdk.h"

#include <string>
#include <vector>

class Engine;

/// The desktop's placement-based ad service: every placement is ready kLoadSeconds (unscaled) after
/// initialising and after each show, and shows as an AdCard; the show finishes Finished when the card ran
/// to the end, Skipped when it was closed early, Failed when the placement was not ready. Listener
/// notifications go through the main-thread queue.
class DesktopPlacementAdSdk final : public PlacementAdSdk {
public:
    static constexpr double kLoadSeconds = 1.5;

    DesktopPlacementAdSdk(Engine& engine, std::string network);

    void AddListener(PlacementAdListener& listener) override;
    void RemoveListener(PlacementAdListener& listener) override;
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) override;
    void Show(const std::string& placementId) override;
    void HideBanner() override {}

private:
    void Finish(const std::string& placementId, ShowResult result);

    Engine& m_engine;
    std::string m_network;
    std::vector<PlacementAdListener*> m_listeners;
    bool m_initialized = false;
    double m_readyAt = 0.0;
};
