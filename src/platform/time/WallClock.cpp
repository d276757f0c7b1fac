/*
 * Reads the time through a replaceable function kept in a function-local static, which is built on
 * first use.
 */
#include "platform/time/WallClock.h"

namespace {
std::function<std::time_t()>& Source() {
    static std::function<std::time_t()> source;
    return source;
}
} // namespace

std::time_t WallClock::Now() { return Source() ? Source()() : std::time(nullptr); }

void WallClock::SetSource(std::function<std::time_t()> source) { Source() = std::move(source); }
