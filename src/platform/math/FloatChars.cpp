/*
 * Converts through the standard charconv calls, which ignore the locale.
 */
#include "platform/math/FloatChars.h"

#include <charconv>

std::string FloatChars::Shortest(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

bool FloatChars::Parse(const char* begin, const char* end, double& value) {
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // "1.5x" parses up to the x, so this fails though value already holds 1.5.
    return ec == std::errc() && ptr == end;
}
