/*
 * Builds the address of the store page from a configured host and opens it. Url reports a missing
 * or malformed host as an empty string, which Open turns into false.
 */
#include "services/StorePage.h"

#include "platform/log/Log.h"
#include "platform/native/UrlOpener.h"
#include "platform/scene/Engine.h"
#include "platform/services/ServicePlatform.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {
// Letters, digits, dots and dashes only: a host name, never a path or anything else.
bool IsHostName(const std::string& host) {
    // At most 253 characters pass, the longest a DNS name can be. A host with a port fails on its
    // colon. Taking unsigned char keeps isalnum defined for bytes above 127.
    return !host.empty() && host.size() < 254 && std::all_of(host.begin(), host.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '.' || c == '-';
           });
}
} // namespace

std::string StorePage::Url() {
    Engine& engine = Engine::Current();
    const char* fromEnvironment = std::getenv("WICKMAW_STORE_HOST");
    // A variable that is set but empty counts as unset, so the setting is used.
    const std::string host = fromEnvironment && *fromEnvironment
                                 ? std::string(fromEnvironment)
                                 : SettingsSystem::Of(engine).Store().GetString(kHostSetting, "");
    // Static, so it outlasts one engine run; comparing run ids lets the next run warn again.
    static uint64_t warnedRun = 0;
    if (!IsHostName(host)) {
        if (warnedRun != engine.RunId()) {
            Log::Warning("Store: no usable store host (WICKMAW_STORE_HOST or the setting \"Store.Host\"); there is "
                         "no store page to open");
            warnedRun = engine.RunId();
        }
        return "";
    }
    return "https://" + host + "/store/apps/details?id=" + kApplicationId;
}

bool StorePage::Open() {
    const std::string url = Url();
    UrlOpener* opener = ServicePlatform::Of(Engine::Current()).urlOpener.get();
    if (url.empty() || !opener) return false;
    return opener->Open(url);
}
