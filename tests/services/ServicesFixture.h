/*
 * Replaces the platform services with doubles that tests can script and read back, so the service
 * managers run without a device or a network. The constructor installs the doubles and a trace
 * listener, and StartServices then loads the scene that creates the managers. A test can therefore
 * set up the doubles in between, act, and read the recorded toasts, ad lines and event results
 * afterwards.
 */
#pragma once

#include "EngineFixture.h"
#include "services/ServiceDoubles.h"

#include "platform/native/JavaBridge.h"
#include "platform/services/ServicePlatform.h"
#include "platform/ui/ToastOverlay.h"
#include "scenes/prefabs/ServicesPrefab.h"

#include <map>
#include <string>
#include <vector>

/// A Java bridge that answers the device's API level and model and shows toasts into a list.
struct DeviceBridge final : JavaBridge {
    int sdk = 0;
    std::string model = "Desktop";
    // When set, the MODEL lookup matches no branch and ends in the same error as an unknown field.
    bool modelFails = false;
    // Not owned. While null, toasts are accepted but not recorded.
    std::vector<std::string>* toasts = nullptr;

    JavaResult GetStaticField(const std::string& cls, const std::string& field) override {
        if (cls == "android.os.Build$VERSION" && field == "SDK_INT") return JavaResult::Value(sdk);
        if (cls == "android.os.Build" && field == "MODEL" && !modelFails) return JavaResult::Value(model);
        // Any static field of the host class yields an object, whatever the field's name.
        if (cls == kHostClass) return JavaResult::Value(JavaObjectRef(std::make_shared<Activity>()));
        // Every Toast field reads as 1, so code that asks for a duration constant gets a number.
        if (cls == "android.widget.Toast") return JavaResult::Value(1);
        return JavaResult::Failure("NoSuchFieldError");
    }
    JavaResult CallStatic(const std::string& cls, const std::string& method, const std::vector<JavaValue>& args) override {
        // Android's makeText takes a context, the text and a duration, so the text is the second
        // argument. It must be a string here, or std::get throws.
        if (method == "makeText" && toasts) toasts->push_back(std::get<std::string>(args[1]));
        // An object comes back from every static call, so the caller has something to call its
        // next method on.
        return JavaResult::Value(JavaObjectRef(std::make_shared<Activity>()));
    }
    JavaResult Call(const JavaObjectRef&, const std::string&, const std::vector<JavaValue>&) override {
        return JavaResult::Value({});
    }
    JavaResult NewObject(const std::string&, const std::vector<JavaValue>&) override {
        return JavaResult::Failure("no");
    }
    // A bare object that serves both as the host activity and as the result of static calls.
    struct Activity final : JavaObject {
        const std::string& ClassName() const override { return name; }
        std::string name = "Activity";
    };
};

/// The service managers of the first scene over test doubles of every platform service.
class ServicesFixture : public EngineFixture {
protected:
    ServicesFixture() {
        ServicePlatform& services = ServicePlatform::Of(engine);
        // Each double is handed to the service platform, which owns it, and a raw pointer of the
        // concrete type is kept for the tests. The cast is sound because the object was created
        // with that type one line before; the pointer holds until the service is replaced or
        // destroyed.
        services.reachability = std::make_unique<FixedReachability>();
        reachability = static_cast<FixedReachability*>(services.reachability.get());
        services.unitAds = std::make_unique<ScriptedUnitAdSdk>();
        unitAds = static_cast<ScriptedUnitAdSdk*>(services.unitAds.get());
        services.placementAds = std::make_unique<ScriptedPlacementAdSdk>();
        placementAds = static_cast<ScriptedPlacementAdSdk*>(services.placementAds.get());
        services.review = std::make_unique<ScriptedReviewService>();
        review = static_cast<ScriptedReviewService*>(services.review.get());
        services.notifications = std::make_unique<RecordingNotifications>();
        notifications = static_cast<RecordingNotifications*>(services.notifications.get());
        services.urlOpener = std::make_unique<RecordingUrlOpener>();
        opener = static_cast<RecordingUrlOpener*>(services.urlOpener.get());
        auto bridge = std::make_unique<DeviceBridge>();
        // Taken before the bridge is moved away below, since the unique_ptr is empty after that.
        device = bridge.get();
        device->toasts = &toasts;
        engine.Assets().Get<NativePlatform>().java = std::move(bridge);
        engine.Trace().AddListener([this](const TraceEvent& e) {
            if (e.kind == "ad") {
                std::string line;
                // Joins the values with single spaces and drops the field names. Each field of an
                // "ad" event must hold text, or std::get throws.
                for (const TraceField& f : e.fields) line += (line.empty() ? "" : " ") + std::get<std::string>(f.value);
                ads.push_back(line);
            }
            // Keeps only the last field, so such an event needs at least one field and the last
            // must be text.
            if (e.kind == "review" || e.kind == "remote") kinds[e.kind].push_back(std::get<std::string>(e.fields.back().value));
        });
    }

    /// The first scene's service managers, started (one frame).
    void StartServices() {
        // The managers first exist here, so a double that should affect their start-up has to be
        // set before this call.
        LoadAndStep("Intro", [](Scene& s) { ServicesPrefab::Add(s); });
    }

    FixedReachability* reachability;
    ScriptedUnitAdSdk* unitAds;
    ScriptedPlacementAdSdk* placementAds;
    ScriptedReviewService* review;
    RecordingNotifications* notifications;
    RecordingUrlOpener* opener;
    DeviceBridge* device;
    std::vector<std::string> toasts;
    /// "format network event" of every "ad" event.
    std::vector<std::string> ads;
    /// The last field of every "review" and "remote" event, by kind.
    std::map<std::string, std::vector<std::string>> kinds;
};
