/*
 * Gives access to the service clients, treats missing ones as absent services and polls
 * notifications each update.
 */
#include "platform/services/ServicePlatform.h"

#include "platform/ads/PlacementAdSdk.h"
#include "platform/ads/UnitAdSdk.h"
#include "platform/native/UrlOpener.h"
#include "platform/net/Reachability.h"
#include "platform/net/RemoteConfig.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/review/ReviewService.h"
#include "platform/scene/Engine.h"
#include "platform/services/MainThreadQueue.h"

ServicePlatform& ServicePlatform::Of(Engine& engine) {
    // Created first, the queue sits earlier in the registry, which clears from the back, so it
    // outlives the clients.
    MainThreadQueue::Of(engine);
    return engine.Subsystems().Get<ServicePlatform>();
}

ServicePlatform::~ServicePlatform() = default;

bool ServicePlatform::IsInternetReachable() {
    return reachability && reachability->IsReachable();
}

void ServicePlatform::Update() {
    if (notifications) notifications->Poll();
}
