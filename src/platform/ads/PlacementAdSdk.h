#pragma once

#include <string>

enum class ShowResult { Failed, Skipped, Finished };

/// What a placement-based ad service tells its listeners, on the main thread.
class PlacementAdListener {
public:
    virtual ~PlacementAdListener() = default;
    virtual void OnAdReady(const std::string& placementId) {}
    virtual void OnAdError(const std::string& message) {}
    virtual void OnAdStart(const std::string& placementId) {}
    virtual void OnAdFinish(const std::string& placementId, ShowResult result) = 0;
};

/// An ad service that shows adverts by placement name and reports to listeners. Main thread.
class PlacementAdSdk {
public:
    virtual ~PlacementAdSdk() = default;
    /// Listeners are not owned; remove them before they go.
    virtual void AddListener(PlacementAdListener& listener) = 0;
    virtual void RemoveListener(PlacementAdListener& listener) = 0;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) = 0;
    virtual void Show(const std::string& placementId) = 0;
    /// Hides the banner without destroying it.
    virtual void HideBanner() = 0;
};
