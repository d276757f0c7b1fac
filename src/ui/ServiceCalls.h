#pragma once

#include <string>

/// The one place where the menus reach the advert, review and link services: each call goes to the
/// registered service, or is logged as what would have happened while there is none.
namespace ServiceCalls {
void ShowInterstitial();
void ShowBanner(bool forceReset);
void ShowMrec(bool forceReset);
void HideBanner();
void HideMrec();
void ShowReview(bool OpenStoreOnFail);
void OpenURL(const std::string& url);
} // namespace ServiceCalls
