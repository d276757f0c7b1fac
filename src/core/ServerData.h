#pragma once

#include <string>

/// The remote-configured record shared by the whole run (an engine asset): the per-format network labels
/// ("Admob" the first ad network, "Corvane" the second; an empty text, from a null member, disables the
/// format) and the update-pending switch. Every run starts from these values; the remote configuration
/// writes them. The version flag lives in the settings store under "GAME_VERSION".
class ServerData {
public:
    static constexpr const char* kFirstNetwork = "Admob";
    static constexpr const char* kSecondNetwork = "Corvane";

    /// Rewarded adverts go to the second network; the loading screen hides its cross-promotion.
    bool UpdatePending = false;
    /// Carried and stored; no decision reads them (banners, interstitials and rectangles are off).
    std::string BannerData = kFirstNetwork;
    std::string InterstitialData = kFirstNetwork;
    std::string RewardedData = kFirstNetwork;
    std::string MrecData = kFirstNetwork;

    /// Always false: banners, rectangles and interstitials are switched off.
    bool CanShowAds() const { return false; }
    /// Takes part in no decision and is not taken from the remote record.
    bool RemoveAds() const { return m_removeAds; }
    void SetRemoveAds(bool value) { m_removeAds = value; }

    /// Settings-store key of the last app version seen.
    static constexpr const char* Current_Version = "GAME_VERSION";

    /// True while the stored version differs from the running one (first run of this version).
    static bool IsNewVersion();
    /// true stores "Null"; false stores the running version. Flushes the store either way.
    static void SetIsNewVersion(bool value);

private:
    bool m_removeAds = false;
};
