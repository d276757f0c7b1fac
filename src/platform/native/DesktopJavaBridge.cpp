/*
 * Answers a small set of Android Java calls on a desktop, enough to show a toast and to share
 * text. Objects handed out are plain records that later calls fill in and read back. A toast is
 * built by makeText and delivered by show; a share starts with a new intent, gathers its extras,
 * may be wrapped in a chooser and ends in startActivity, which copies the text to the clipboard.
 * Requests outside this set return a failure named after the matching Java error.
 */
#include "platform/native/DesktopJavaBridge.h"

#include <map>

namespace {
constexpr const char* kToast = "android.widget.Toast";
constexpr const char* kIntent = "android.content.Intent";
// Java's runtime name for a nested class joins it to the outer one with a dollar sign, and lookups
// here compare the full string.
constexpr const char* kBuildVersion = "android.os.Build$VERSION";
constexpr int kLengthShort = 0;
constexpr int kLengthLong = 1;

// A desktop Java object: its class and the values set on it.
class DesktopObject final : public JavaObject {
public:
    explicit DesktopObject(std::string className) : m_class(std::move(className)) {}
    const std::string& ClassName() const override { return m_class; }

    // One map serves all kinds of object: the text of a toast, the title of a chooser, and the
    // action, type and extras of an intent, with each extra stored under its own key.
    std::map<std::string, std::string> strings;
    int duration = kLengthShort;
    // The intent wrapped by a chooser, null on other objects. The shared reference keeps that
    // intent alive as long as the chooser.
    JavaObjectRef inner;

private:
    std::string m_class;
};

const std::map<std::string, std::map<std::string, JavaValue>>& StaticFields() {
    static const std::map<std::string, std::map<std::string, JavaValue>> fields = {
        {kToast, {{"LENGTH_SHORT", kLengthShort}, {"LENGTH_LONG", kLengthLong}}},
        {kIntent,
         {{"ACTION_SEND", std::string("android.intent.action.SEND")},
          {"EXTRA_SUBJECT", std::string("android.intent.extra.SUBJECT")},
          {"EXTRA_TEXT", std::string("android.intent.extra.TEXT")}}},
        {kBuildVersion, {{"SDK_INT", 0}}},
    };
    return fields;
}

// Gives null when the argument is absent or holds another type, so callers test both with one
// check. The pointer refers into the argument list and must not outlive it.
const std::string* StringArg(const std::vector<JavaValue>& args, size_t i) {
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

// Every Java object here has the same C++ type, so the class name must be compared as well as the
// cast. A null reference also yields null.
DesktopObject* As(const JavaObjectRef& object, const char* className) {
    auto* o = dynamic_cast<DesktopObject*>(object.get());
    return o && o->ClassName() == className ? o : nullptr;
}
} // namespace

DesktopJavaBridge::DesktopJavaBridge(ToastSink toast, ClipboardSink clipboard)
    : m_toast(std::move(toast)), m_clipboard(std::move(clipboard)),
      m_activity(std::make_shared<DesktopObject>(kHostClass)) {}

JavaResult DesktopJavaBridge::GetStaticField(const std::string& className, const std::string& field) {
    // Answered before the table because the activity belongs to this bridge, while the table is
    // shared and constant. Each request returns the same object.
    if (className == kHostClass && field == "currentActivity") return JavaResult::Value(m_activity);
    auto cls = StaticFields().find(className);
    if (cls == StaticFields().end()) return JavaResult::Failure("ClassNotFoundException: " + className);
    auto it = cls->second.find(field);
    if (it == cls->second.end()) return JavaResult::Failure("NoSuchFieldError: " + className + "." + field);
    return JavaResult::Value(it->second);
}

JavaResult DesktopJavaBridge::CallStatic(const std::string& className, const std::string& method,
                                         const std::vector<JavaValue>& args) {
    // The first argument, the context in Android's makeText, is not examined; only the text and
    // duration must have the right types.
    if (className == kToast && method == "makeText" && args.size() == 3) {
        const std::string* text = StringArg(args, 1);
        const int* duration = std::get_if<int>(&args[2]);
        if (!text || !duration) return JavaResult::Failure("IllegalArgumentException: makeText");
        auto toast = std::make_shared<DesktopObject>(kToast);
        toast->strings["text"] = *text;
        toast->duration = *duration;
        return JavaResult::Value(JavaObjectRef(toast));
    }
    if (className == kIntent && method == "createChooser" && args.size() == 2) {
        const auto* intent = std::get_if<JavaObjectRef>(&args[0]);
        if (!intent || !As(*intent, kIntent)) return JavaResult::Failure("IllegalArgumentException: createChooser");
        auto chooser = std::make_shared<DesktopObject>(kIntent);
        chooser->inner = *intent;
        // The title is optional: a value that is not a string is skipped and the chooser is still
        // made.
        if (const std::string* title = StringArg(args, 1)) chooser->strings["title"] = *title;
        return JavaResult::Value(JavaObjectRef(chooser));
    }
    return JavaResult::Failure("NoSuchMethodError: " + className + "." + method);
}

JavaResult DesktopJavaBridge::Call(const JavaObjectRef& object, const std::string& method,
                                   const std::vector<JavaValue>& args) {
    // Must come first, since the failure at the end reads the class name through this reference.
    if (!object) return JavaResult::Failure("NullPointerException: " + method);
    if (DesktopObject* toast = As(object, kToast); toast && method == "show") {
        // The sink's flag is true only for the long duration. Without a sink the call still
        // succeeds.
        if (m_toast) m_toast(toast->strings["text"], toast->duration == kLengthLong);
        return JavaResult::Value({});
    }
    if (DesktopObject* intent = As(object, kIntent)) {
        const std::string* a = StringArg(args, 0);
        const std::string* b = StringArg(args, 1);
        // The comma stores the value first and then returns the same object, so calls can be
        // chained as in Java. A missing or non-string argument falls through to the failure at the
        // end.
        if (method == "setAction" && a) return intent->strings["action"] = *a, JavaResult::Value(object);
        if (method == "setType" && a) return intent->strings["type"] = *a, JavaResult::Value(object);
        if (method == "putExtra" && a && b) return intent->strings[*a] = *b, JavaResult::Value(object);
    }
    if (As(object, kHostClass) && method == "startActivity" && !args.empty()) {
        const auto* chooser = std::get_if<JavaObjectRef>(&args[0]);
        DesktopObject* outer = chooser ? As(*chooser, kIntent) : nullptr;
        // Unwraps one level, so a chooser leads to its inner intent, while an intent passed
        // directly is used as it is.
        DesktopObject* intent = outer && outer->inner ? As(outer->inner, kIntent) : outer;
        if (!intent) return JavaResult::Failure("ActivityNotFoundException");
        // This key must match the EXTRA_TEXT value in the static fields, because callers store the
        // text under the name they read there.
        const std::string& link = intent->strings["android.intent.extra.TEXT"];
        // A missing clipboard sink and one that returns false both fail the call, and the toast
        // below is shown only after a successful copy.
        if (!m_clipboard || !m_clipboard(link)) return JavaResult::Failure("ActivityNotFoundException: no clipboard");
        if (m_toast) m_toast(kCopiedToast, false);
        return JavaResult::Value({});
    }
    return JavaResult::Failure("NoSuchMethodError: " + object->ClassName() + "." + method);
}

JavaResult DesktopJavaBridge::NewObject(const std::string& className, const std::vector<JavaValue>& args) {
    // Intents are the only objects built this way, and only without arguments; toasts come from
    // makeText.
    if (className == kIntent && args.empty()) return JavaResult::Value(JavaObjectRef(std::make_shared<DesktopObject>(kIntent)));
    return JavaResult::Failure("InstantiationException: " + className);
}
