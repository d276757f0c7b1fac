#pragma once

class Scene;

/// The loading screen: a title, a progress bar with its percentage, a line to read while waiting, and the
/// pulsing cross-promotion button ("LoadingCanvas/CrossPromo/PromoBtn"). LoadingHandler runs it.
class LoadingScene {
public:
    static void Build(Scene& scene);

    static constexpr const char* kPromoUrl = "https://store.wickmaw.invalid/store/apps/dev?id=wickmaw";
};
