#pragma once

class Engine;

/// Installs the platform's service clients (ServicePlatform). On the desktop: reachability from the system's routes, remote
/// configuration over HTTPS from WICKMAW_REMOTE_CONFIG_URL or the setting "RemoteConfig.Url" (off when
/// neither is set), the two ad networks and the review dialog as in-game cards, notifications through the
/// desktop's notification service, and the browser for addresses; the browser build's twin puts the page's
/// own services in their place. Call after the settings store is open.
void InstallPlatformServices(Engine& engine, bool headless);
