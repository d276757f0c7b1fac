/*
 * Creates the service objects, each with a fixed name and its components, the ads first. The ad
 * object carries both networks, the device check and the facade; the first network's tiers are
 * child objects that it refers to by slot.
 */
#include "scenes/prefabs/ServicesPrefab.h"

#include "platform/scene/Scene.h"
#include "services/AdmobLogs.h"
#include "services/AdmobMonetization.h"
#include "services/CheckForAPI.h"
#include "services/EcpmBasedAdmob.h"
#include "services/FirebaseManager.h"
#include "services/InAppReview.h"
#include "services/MonetizationManager.h"
#include "services/PlacementAdsMonetization.h"
#include "services/SendNotifications.h"

#include <string>

namespace {
void AddAds(Scene& scene) {
    SceneObject& object = scene.CreateObject("MonetizationManager");
    AdmobMonetization& first = object.AddComponent<AdmobMonetization>();
    // The network's own vector decides how many tiers are made. Its default three slots give
    // EcpmTier0 to EcpmTier2, with unit IDs ending in tier0 to tier2.
    for (size_t i = 0; i < first.ecpmAdmob.size(); ++i) {
        SceneObject& tierObject = scene.CreateObject("EcpmTier" + std::to_string(i), &object.GetTransform());
        EcpmBasedAdmob& tier = tierObject.AddComponent<EcpmBasedAdmob>();
        tier.m_InterstitialID = "wickmaw/interstitial/tier" + std::to_string(i);
        tier.m_RewardedID = "wickmaw/rewarded/tier" + std::to_string(i);
        // The slot is the tier's priority, as the network tries them from index 0 up.
        first.ecpmAdmob[i] = &tier;
    }
    object.AddComponent<PlacementAdsMonetization>().GameID = "wickmaw-desktop";
    object.AddComponent<CheckForAPI>();
    // Added after both networks and the check, so they are already on the object when the facade
    // joins it.
    object.AddComponent<MonetizationManager>();
    // Kept with the facade, so the gesture can be made while the menus come and go.
    object.AddComponent<AdmobLogs>();
}

void AddNotifications(Scene& scene) {
    SendNotifications& notifications = scene.CreateObject("SendNotifications").AddComponent<SendNotifications>();
    notifications.GameHeadings = {
        {"The desert is waiting", "The wind has not stopped since you left. Come back before nightfall."},
        {"Something walks out there", "A lamp was seen moving between the dunes last night."},
        {"Still stranded?", "The radio crackles. Someone might be listening."},
    };
    notifications.NotificationsTime = {{1, 0, 0}, {3, 0, 0}, {7, 0, 0}};
}
} // namespace

void ServicesPrefab::Add(Scene& scene) {
    AddAds(scene);
    scene.CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
    scene.CreateObject("InAppReview").AddComponent<InAppReview>();
    AddNotifications(scene);
}
