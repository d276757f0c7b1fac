#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace Ombrel::Utils {

using TimeSpan = std::chrono::seconds;

/// Time stamps kept in the settings store and tested for expiry. Stamps are the local date and
/// time to whole seconds, written as "YYYY-MM-DD HH:MM:SS" and read back with the same form.
class TimeSpanX {
public:
    static constexpr const char* TIME_KEY = "QUITE_TIME";
    static constexpr const char* EXPIRE_KEY = "EXPIRE_TIME";

    /// Stores now under EXPIRE_KEY (true) or TIME_KEY (false), logs it and flushes the store.
    static void SaveTime(bool SaveExpireTime = false);
    /// Time since the TIME_KEY stamp; zero when there is none or it lies in the future.
    static TimeSpan LastLogin();
    /// True (and a new period started) when no period is stored or more than `expireTime` has passed.
    static bool isExpired(TimeSpan expireTime);
    /// As above; `remainingTime` is what is left of the period, or the whole `expireTime` on expiry.
    static bool isExpired(TimeSpan expireTime, TimeSpan& remainingTime);

    /// The stamp text of `time` (local time).
    static std::string Format(std::time_t time);
    /// The time of a stamp; nothing for text that is not a stamp.
    static std::optional<std::time_t> Parse(const std::string& text);

private:
    /// The stamp under `key`; a stamp that does not parse is logged and counts as missing.
    static std::optional<std::time_t> ReadStamp(const char* key);
};

} // namespace Ombrel::Utils
