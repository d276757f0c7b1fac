/*
 * Shows a toast or opens the share sheet by calling Android's Java classes step by step through
 * the bridge. Each step needs the result of an earlier one, so both public methods check every
 * result before using it and return at the first failure. They share Bridge for access to Java and
 * CurrentActivity for the activity that Android needs as context.
 */
#include "core/utils/AndroidNativeX.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace Ombrel::Utils {

namespace {
constexpr const char* kToastClass = "android.widget.Toast";
constexpr const char* kIntentClass = "android.content.Intent";

// Null when the result holds another type. The pointer leads into `r`, so `r` must outlive it.
const std::string* AsString(const JavaResult& r) { return std::get_if<std::string>(&r.value); }
} // namespace

JavaBridge* AndroidNativeX::Bridge() { return Engine::Current().Assets().Get<NativePlatform>().java.get(); }

JavaResult AndroidNativeX::CurrentActivity(JavaBridge& java) {
    JavaResult activity = java.GetStaticField(JavaBridge::kHostClass, "currentActivity");
    // A field that reads well but holds null becomes a failure, so callers that have checked `ok`
    // can dereference Object().
    if (activity.ok && !activity.Object()) return JavaResult::Failure("no current activity");
    return activity;
}

void AndroidNativeX::ShowToast(const std::string& text, bool isLong) {
    JavaBridge* java = Bridge();
    if (!java) return;
    JavaResult activity = CurrentActivity(*java);
    if (!activity.ok) return;
    JavaResult duration = java->GetStaticField(kToastClass, isLong ? "LENGTH_LONG" : "LENGTH_SHORT");
    // Guards against a constant that was read but isn't an int, before it goes to makeText.
    if (!duration.ok || !std::holds_alternative<int>(duration.value)) return;
    JavaResult toast = java->CallStatic(kToastClass, "makeText", {activity.value, text, duration.value});
    if (!toast.ok || !toast.Object()) return;
    (void)java->Call(*toast.Object(), "show", {});
}

void AndroidNativeX::ShareApp(const std::string& subject, const std::string& linkToShare) {
    // Logged before the bridge check, so it appears even where nothing can be shared.
    Log::Warning("Share Working!");
    JavaBridge* java = Bridge();
    if (!java) return;
    JavaResult intent = java->NewObject(kIntentClass, {});
    if (!intent.ok || !intent.Object()) return;
    JavaObjectRef object = *intent.Object();
    JavaResult action = java->GetStaticField(kIntentClass, "ACTION_SEND");
    JavaResult subjectKey = java->GetStaticField(kIntentClass, "EXTRA_SUBJECT");
    JavaResult textKey = java->GetStaticField(kIntentClass, "EXTRA_TEXT");
    // All three constants are checked before the first call on the intent, as the calls below
    // dereference them.
    if (!AsString(action) || !AsString(subjectKey) || !AsString(textKey)) return;
    if (!java->Call(object, "setAction", {*AsString(action)}).ok) return;
    if (!java->Call(object, "putExtra", {*AsString(subjectKey), subject}).ok) return;
    if (!java->Call(object, "putExtra", {*AsString(textKey), linkToShare}).ok) return;
    if (!java->Call(object, "setType", {std::string("text/plain")}).ok) return;
    JavaResult activity = CurrentActivity(*java);
    if (!activity.ok) return;
    JavaResult chooser = java->CallStatic(kIntentClass, "createChooser", {object, std::string("Share Via")});
    // The chooser is an intent of its own that wraps the send intent, and it is the one started.
    if (!chooser.ok || !chooser.Object()) return;
    (void)java->Call(*activity.Object(), "startActivity", {chooser.value});
}

} // namespace Ombrel::Utils
