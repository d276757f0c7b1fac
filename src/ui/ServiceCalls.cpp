/*
 * Passes each menu request on to a service that is looked up at the moment of the call, so nothing
 * is cached between calls. The advert calls share one lookup, which also writes the log line when
 * it finds no service; the review and link calls do their own.
 */
#include "ui/ServiceCalls.h"

#include "platform/log/Log.h"
#include "platform/native/UrlOpener.h"
#include "platform/scene/Engine.h"
#include "platform/services/ServicePlatform.h"
#include "services/InAppReview.h"
#include "services/MonetizationManager.h"

namespace ServiceCalls {

namespace {
// The advert facade, or nullptr (the game is quitting) after logging the request it would have served.
MonetizationManager* Ads(const std::string& request) {
    MonetizationManager* ads = MonetizationManager::Instance();
    if (!ads) Log::Info("Ads: would " + request);
    return ads;
}
} // namespace

void ShowInterstitial() {
    if (MonetizationManager* ads = Ads("show an interstitial")) ads->ShowInterstitial();
}

void ShowBanner(bool forceReset) {
    // The request text is built before the lookup, even when the service exists. With `forceReset`
    // it logs "Ads: would show a banner, reloaded".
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
    if (InAppReview* review = InAppReview::Instance()) {
        review->Show(OpenStoreOnFail);
        return;
    }
    Log::Info(std::string("Review: would ask for a rating") + (OpenStoreOnFail ? ", else open the store page" : ""));
}

void OpenURL(const std::string& url) {
    UrlOpener* opener = ServicePlatform::Of(Engine::Current()).urlOpener.get();
    // A missing opener and an Open that returns false both fall through to the log line.
    if (opener && opener->Open(url)) return;
    Log::Info("Links: could not open " + url);
}

} // namespace ServiceCalls
