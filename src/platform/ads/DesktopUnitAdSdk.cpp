/*
 * Supplies single-use adverts that appear as on-screen cards. An advert is created for one format,
 * loaded, shown once its loading time has passed, and then spent. Its owner holds the shared
 * pointer while the card holds only weak ones, so dropping the advert silences its callbacks
 * without closing the card.
 */
#include "platform/ads/DesktopUnitAdSdk.h"

#include "platform/ads/AdCard.h"
#include "platform/scene/Engine.h"
#include "platform/services/MainThreadQueue.h"

namespace {
class DesktopUnitAd final : public UnitAd, public std::enable_shared_from_this<DesktopUnitAd> {
public:
    DesktopUnitAd(Engine& engine, std::string network, AdFormat format)
        : m_engine(engine), m_network(std::move(network)), m_format(format) {}

    void Load() override {
        // Loading again restarts the timer but does not clear m_used, so a spent advert never
        // becomes ready again and a new one must be created.
        m_requested = true;
        m_readyAt = m_engine.Time().UnscaledTime() + DesktopUnitAdSdk::kLoadSeconds;
    }
    bool IsLoaded() const override {
        return m_requested && !m_used && m_engine.Time().UnscaledTime() + 1e-9 >= m_readyAt;
    }
    void Show() override {
        if (!IsLoaded()) return;
        // The card may outlive this advert (its owner can drop it meanwhile).
        std::weak_ptr<DesktopUnitAd> self = weak_from_this();
        AdCard::Events events;
        if (m_format == AdFormat::Rewarded)
            events.onRewardEarned = [self] {
                // The handler is read when the reward falls due, so one assigned after Show is
                // still called.
                if (auto ad = self.lock(); ad && ad->OnUserEarnedReward) ad->OnUserEarnedReward();
            };
        // The watched flag is dropped here. A skip is recognised by OnAdClosed arriving with no
        // OnUserEarnedReward before it.
        events.onClosed = [self](bool) {
            if (auto ad = self.lock(); ad && ad->OnAdClosed) ad->OnAdClosed();
        };
        // Marked as used only if the card opened. When another card is up, this advert stays
        // loaded and can be shown later.
        if (AdCard::Open(m_engine, m_network, m_format, std::move(events))) m_used = true;
    }
    // Blocks later shows only; a card already open stays up and still calls back while the advert
    // exists.
    void Destroy() override { m_used = true; }

private:
    Engine& m_engine;
    std::string m_network;
    AdFormat m_format;
    bool m_requested = false;
    bool m_used = false;
    double m_readyAt = 0.0;
};
} // namespace

DesktopUnitAdSdk::DesktopUnitAdSdk(Engine& engine, std::string network)
    : m_engine(engine), m_network(std::move(network)) {}

void DesktopUnitAdSdk::Initialize(std::function<void()> onComplete) {
    MainThreadQueue::Of(m_engine).Post(std::move(onComplete));
}

std::shared_ptr<UnitAd> DesktopUnitAdSdk::CreateInterstitial(const std::string&) {
    // Shared ownership is required: without it weak_from_this in Show would be empty and no
    // callback would arrive.
    return std::make_shared<DesktopUnitAd>(m_engine, m_network, AdFormat::Interstitial);
}

std::shared_ptr<UnitAd> DesktopUnitAdSdk::CreateRewarded(const std::string&) {
    return std::make_shared<DesktopUnitAd>(m_engine, m_network, AdFormat::Rewarded);
}

std::string DesktopUnitAdSdk::TestUnit(AdFormat format) const {
    return std::string("desktop-test/") + AdFormatName(format);
}
