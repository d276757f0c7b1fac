#pragma once

#include "platform/native/JavaBridge.h"

#include <string>

namespace Ombrel::Utils {

/// Android toasts and the system share sheet through the platform's Java bridge. Every failure
/// on the way (no bridge, a missing class or method) is silent.
class AndroidNativeX {
public:
    static void ShowToast(const std::string& text, bool isLong = true);
    static void ShareApp(const std::string& subject, const std::string& linkToShare);

private:
    /// The engine host class's "currentActivity"; a failed result when it cannot be read.
    static JavaResult CurrentActivity(JavaBridge& java);
    static JavaBridge* Bridge();
};

} // namespace Ombrel::Utils
