#pragma once

#include <string>

struct DBusConnection;

/// Shows a notification through the desktop's notification service (the freedesktop notification
/// protocol on the session bus). Without a session bus or a service it shows nothing, says so once in the
/// log and returns false. Sends without waiting for an answer, so the frame never waits on the desktop.
class DesktopNotifier {
public:
    DesktopNotifier() = default;
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    bool Show(const std::string& appName, const std::string& title, const std::string& body);

private:
    bool Connect();

    [[maybe_unused]] DBusConnection* m_bus = nullptr; // unused in the browser
    bool m_triedConnect = false;
};
