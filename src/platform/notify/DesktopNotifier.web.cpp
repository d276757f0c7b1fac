#include "platform/notify/DesktopNotifier.h"

#include "platform/log/Log.h"

#include <emscripten/emscripten.h>

// 1 shown, 0 not allowed (yet), -1 the browser has no notifications. While the player has not decided,
// the browser is asked (it shows its prompt where it allows one).
EM_JS(int, ShowBrowserNotification, (const char* title, const char* body), {
    if (typeof Notification === 'undefined') return -1;
    if (Notification.permission === 'granted') {
        new Notification(UTF8ToString(title), {body: UTF8ToString(body)});
        return 1;
    }
    if (Notification.permission === 'default') Notification.requestPermission().catch(function() {});
    return 0;
});

DesktopNotifier::~DesktopNotifier() = default;

bool DesktopNotifier::Connect() { return false; }

bool DesktopNotifier::Show(const std::string&, const std::string& title, const std::string& body) {
    const int shown = ShowBrowserNotification(title.c_str(), body.c_str());
    if (shown == 1) return true;
    if (!m_triedConnect) {
        m_triedConnect = true;
        Log::Info(shown < 0 ? "Notifications: this browser has none; notifications are only logged"
                            : "Notifications: not allowed in this browser (yet); notifications are only logged");
    }
    return false;
}
