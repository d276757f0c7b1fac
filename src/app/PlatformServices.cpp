/*
 * Fills the engine's ServicePlatform slots with desktop clients, handing each slot a newly made
 * object it owns, and looks up the remote configuration address on the way.
 */
#include "app/PlatformServices.h"

#include "content/MenuBackdrop.h"
#include "platform/ads/AdCard.h"
#include "platform/ads/DesktopPlacementAdSdk.h"
#include "platform/ads/DesktopUnitAdSdk.h"
#include "platform/net/DesktopReachability.h"
#include "platform/net/HttpRemoteConfig.h"
#include "platform/notify/DesktopNotifications.h"
#include "platform/render/Renderer.h"
#include "platform/review/DesktopReviewService.h"
#include "platform/scene/Engine.h"
#include "platform/services/ServicePlatform.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"
#include "platform/window/DesktopUrlOpener.h"
#include "core/ServerData.h"

#include <cstdlib>

namespace {
// The environment variable wins over the stored setting, and one that is set but empty counts as
// unset, so the setting still applies then. With neither present the result is an empty string.
std::string RemoteConfigUrl(Engine& engine) {
    const char* fromEnvironment = std::getenv("WICKMAW_REMOTE_CONFIG_URL");
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return SettingsSystem::Of(engine).Store().GetString("RemoteConfig.Url", "");
}
} // namespace

void InstallPlatformServices(Engine& engine, bool headless) {
    ServicePlatform& services = ServicePlatform::Of(engine);
    services.reachability = std::make_unique<DesktopReachability>();
    services.remoteConfig = std::make_unique<HttpRemoteConfig>(engine, RemoteConfigUrl(engine));
    // The advert stand-in shows the game's own night desert.
    Renderer& renderer = engine.Subsystems().Get<Renderer>();
    // The art is registered before the ad clients are built, and a texture already held under that
    // name is kept, so a second call does not register it twice.
    if (!renderer.FindTexture(AdCard::kArtTexture)) renderer.RegisterTexture(MenuBackdrop::Make(AdCard::kArtTexture));
    services.unitAds = std::make_unique<DesktopUnitAdSdk>(engine, ServerData::kFirstNetwork);
    services.placementAds = std::make_unique<DesktopPlacementAdSdk>(engine, ServerData::kSecondNetwork);
    services.review = std::make_unique<DesktopReviewService>(engine);
    services.notifications = std::make_unique<DesktopNotifications>(engine, "Wickmaw");
    services.urlOpener = std::make_unique<DesktopUrlOpener>(headless);
}
