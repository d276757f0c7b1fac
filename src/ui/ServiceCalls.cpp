#include "ui/ServiceCalls.h"

#include "platform/log/Log.h"
#include "ui/InAppReview.h"
#include "ui/MonetizationManager.h"
#include "ui/UrlOpener.h"

namespace ServiceCalls {

namespace {
// The advert service, or nullptr after logging the request it would have served.
MonetizationManager* Ads(const std::string& request) {
    MonetizationManager* ads = MonetizationManager::Current();
    if (!ads) Log::Info("Ads: would " + request);
    return ads;
}
} // namespace

void ShowInterstitial() {
    if (MonetizationManager* ads = Ads("show an interstitial")) ads->ShowInterstitial();
}

void ShowBanner(bool forceReset) {
    if (MonetizationManager* ads = Ads(std::string("show a banner") + (forceReset ? ", reloaded" : "")))
        ads->ShowBanner(forceReset);
}

void ShowMrec(bool forceReset) {
    if (MonetizationManager* ads = Ads(std::string("show a rectangle") + (forceReset ? ", reloaded" : "")))
        ads->ShowMrec(forceReset);
}

void HideBanner() {
    if (MonetizationManager* ads = Ads("hide the banner")) ads->HideBanner();
}

void HideMrec() {
    if (MonetizationManager* ads = Ads("hide the rectangle")) ads->HideMrec();
}

void ShowReview(bool OpenStoreOnFail) {
    if (InAppReview* review = InAppReview::Current()) {
        review->Show(OpenStoreOnFail);
        return;
    }
    Log::Info(std::string("Review: would ask for a rating") + (OpenStoreOnFail ? ", else open the store page" : ""));
}

void OpenURL(const std::string& url) {
    if (UrlOpener* opener = UrlOpener::Current()) {
        opener->OpenURL(url);
        return;
    }
    Log::Info("Links: would open " + url);
}

} // namespace ServiceCalls
