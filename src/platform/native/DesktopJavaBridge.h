#pragma once

#include "platform/native/JavaBridge.h"

#include <functional>

/// The desktop stand-in for the few Android classes the game uses:
/// - "android.widget.Toast": makeText(...).show() shows an on-screen toast;
/// - "android.content.Intent" with ACTION_SEND, EXTRA_SUBJECT, EXTRA_TEXT, createChooser: starting the chooser
///   from the host activity copies the shared text to the clipboard and says so in a toast;
/// - "android.os.Build$VERSION" "SDK_INT" reads 0;
/// - the host class's "currentActivity".
/// Anything else fails like a missing class or method would.
class DesktopJavaBridge final : public JavaBridge {
public:
    using ToastSink = std::function<void(const std::string& text, bool isLong)>;
    /// Returns false when the clipboard could not be set.
    using ClipboardSink = std::function<bool(const std::string& text)>;

    DesktopJavaBridge(ToastSink toast, ClipboardSink clipboard);

    JavaResult GetStaticField(const std::string& className, const std::string& field) override;
    JavaResult CallStatic(const std::string& className, const std::string& method,
                          const std::vector<JavaValue>& args) override;
    JavaResult Call(const JavaObjectRef& object, const std::string& method, const std::vector<JavaValue>& args) override;
    JavaResult NewObject(const std::string& className, const std::vector<JavaValue>& args) override;

    static constexpr const char* kCopiedToast = "Link copied to the clipboard";

private:
    ToastSink m_toast;
    ClipboardSink m_clipboard;
    JavaObjectRef m_activity;
};
