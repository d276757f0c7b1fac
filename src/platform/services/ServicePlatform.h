#pragma once

#include "platform/scene/EngineSubsystem.h"

#include <memory>

class Engine;
class LocalNotifications;
class PlacementAdSdk;
class Reachability;
class RemoteConfig;
class ReviewService;
class UnitAdSdk;
class UrlOpener;

/// The platform's service clients, installed by whoever assembles the engine (the desktop ones by the app,
/// doubles by tests). Any of them may be missing; callers treat a missing one as a service that is not
/// there. Created after the main-thread queue, so it goes before it.
class ServicePlatform final : public EngineSubsystem {
public:
    static ServicePlatform& Of(Engine& engine);
    ~ServicePlatform() override;

    std::unique_ptr<Reachability> reachability;
    std::unique_ptr<RemoteConfig> remoteConfig;
    std::unique_ptr<UnitAdSdk> unitAds;
    std::unique_ptr<PlacementAdSdk> placementAds;
    std::unique_ptr<ReviewService> review;
    std::unique_ptr<LocalNotifications> notifications;
    std::unique_ptr<UrlOpener> urlOpener;

    /// Reachability's answer; false without one.
    bool IsInternetReachable();

    /// Lets the notifications deliver what fell due.
    void Update() override;
};
