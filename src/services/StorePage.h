#pragma once

#include <string>

/// This game's page in the app store: https://HOST/store/apps/details?id=APP_ID. The host is configuration:
/// the environment's WICKMAW_STORE_HOST, else the setting "Store.Host"; with neither there is no page.
class StorePage {
public:
    static constexpr const char* kApplicationId = "org.wickmaw.game";
    static constexpr const char* kHostSetting = "Store.Host";

    /// The page's address; empty (logged once a run) when no host is set or the host is not a plain name.
    static std::string Url();
    /// Opens the page with the platform's URL opener; false when there is no page or no opener.
    static bool Open();
};
