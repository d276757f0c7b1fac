/*
 * Writes the current time to the settings store as text and later measures how much time has
 * passed since. SaveTime writes through Format, and ReadStamp reads back through Parse, so the two
 * must keep the same form. LastLogin and isExpired use separate keys and don't disturb each other.
 */
#include "core/utils/TimeSpanX.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"
#include "platform/time/WallClock.h"

#include <cstdio>

namespace Ombrel::Utils {

std::string TimeSpanX::Format(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::optional<std::time_t> TimeSpanX::Parse(const std::string& text) {
    std::tm local{};
    int consumed = 0;
    // %n isn't counted among the six fields; it gives the characters read, so text left over after
    // the seconds is rejected.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &local.tm_year, &local.tm_mon, &local.tm_mday,
                    &local.tm_hour, &local.tm_min, &local.tm_sec, &consumed) != 6 ||
        consumed != static_cast<int>(text.size()))
        return std::nullopt;
    // mktime would carry values out of range over instead of failing, turning month 13 into
    // January of the next year.
    if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23 ||
        local.tm_min > 59 || local.tm_sec > 60)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 2024-03 becomes 124 and 2.
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    // Lets mktime work out whether daylight saving applies.
    local.tm_isdst = -1;
    std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return t;
}

std::optional<std::time_t> TimeSpanX::ReadStamp(const char* key) {
    std::string text = SettingsSystem::Of(Engine::Current()).Store().GetString(key, "");
    // A missing stamp is normal and passes without a warning, unlike a damaged one.
    if (text.empty()) return std::nullopt;
    std::optional<std::time_t> stamp = Parse(text);
    if (!stamp) Log::Warning(std::string("TimeSpanX: stored ") + key + " \"" + text + "\" is not a time stamp; ignored");
    return stamp;
}

void TimeSpanX::SaveTime(bool SaveExpireTime) {
    SettingsStore& store = SettingsSystem::Of(Engine::Current()).Store();
    store.SetString(SaveExpireTime ? EXPIRE_KEY : TIME_KEY, Format(WallClock::Now()));
    Log::Info(SaveExpireTime ? "EXPIRE_TIME_SAVED" : "TIME_SAVED");
    store.Flush();
}

TimeSpan TimeSpanX::LastLogin() {
    std::optional<std::time_t> stamp = ReadStamp(TIME_KEY);
    std::time_t now = WallClock::Now();
    if (!stamp || now <= *stamp) return TimeSpan::zero();
    return TimeSpan(now - *stamp);
}

bool TimeSpanX::isExpired(TimeSpan expireTime) {
    TimeSpan remaining;
    return isExpired(expireTime, remaining);
}

bool TimeSpanX::isExpired(TimeSpan expireTime, TimeSpan& remainingTime) {
    std::optional<std::time_t> stamp = ReadStamp(EXPIRE_KEY);
    if (stamp) {
        TimeSpan elapsed(WallClock::Now() - *stamp);
        // The limit itself still belongs to the period: with 60 seconds allowed, 60 elapsed gives
        // false with 0 left, and 61 gives true.
        if (elapsed <= expireTime) {
            remainingTime = expireTime - elapsed;
            return false;
        }
    }
    // Asking restarts an expired period, so only the first call after expiry returns true.
    SaveTime(true);
    remainingTime = expireTime;
    return true;
}

} // namespace Ombrel::Utils
