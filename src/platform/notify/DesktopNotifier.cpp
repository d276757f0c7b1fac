/*
 * Sends desktop notifications as D-Bus method calls over a connection of its own. Show opens that
 * connection on first use through Connect, builds the message argument by argument, then sends and
 * flushes it. A true result means the message was handed to the bus connection, not that the
 * desktop displayed it.
 */
#include "platform/notify/DesktopNotifier.h"

#include "platform/log/Log.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <cstdlib>

// A private connection belongs to its opener, and libdbus requires it to be closed before the last
// reference is dropped.
DesktopNotifier::~DesktopNotifier() {
    if (!m_bus) return;
    dbus_connection_close(m_bus);
    dbus_connection_unref(m_bus);
}

bool DesktopNotifier::Connect() {
    // The first outcome is final, failure included, so later calls neither retry nor log again.
    if (m_triedConnect) return m_bus != nullptr;
    m_triedConnect = true;
    // Never let the bus library launch a bus of its own.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) {
        Log::Info("Notifications: no session bus; desktop notifications are not shown");
        return false;
    }
    DBusError error;
    // libdbus needs the error initialised before use; it is filled, and so has to be freed, only
    // on failure.
    dbus_error_init(&error);
    m_bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!m_bus) {
        Log::Info(std::string("Notifications: the session bus cannot be reached (") +
                  (error.message ? error.message : "unknown") + "); desktop notifications are not shown");
        dbus_error_free(&error);
        return false;
    }
    // By default libdbus ends the process when a bus connection is lost; the game has to outlive
    // its session bus.
    dbus_connection_set_exit_on_disconnect(m_bus, false);
    return true;
}

bool DesktopNotifier::Show(const std::string& appName, const std::string& title, const std::string& body) {
    if (!Connect()) return false;
    DBusMessage* message =
        dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                     "org.freedesktop.Notifications", "Notify");
    if (!message) return false;
    const char* app = appName.c_str();
    const char* icon = "";
    const char* summary = title.c_str();
    const char* text = body.c_str();
    uint32_t replaces = 0;
    int32_t timeout = -1;
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(message, &args);
    // Order and types must match the Notify signature, so the two arrays are opened and closed
    // even though they stay empty. The chain stops at the first append that fails, and `ok` then
    // keeps the incomplete message from being sent.
    bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &text) &&
              dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
              dbus_message_iter_close_container(&args, &actions) &&
              dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
              dbus_message_iter_close_container(&args, &hints) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
    dbus_message_set_no_reply(message, true);
    ok = ok && dbus_connection_send(m_bus, message, nullptr);
    // Sending takes a reference of its own, so this one is released whether or not the send went
    // ahead.
    dbus_message_unref(message);
    // Nothing here runs a D-Bus main loop, so the queued message is written out explicitly.
    if (ok) dbus_connection_flush(m_bus);
    return ok;
}
