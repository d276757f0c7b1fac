#include "platform/math/FloatChars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// The browser build's standard library has integer <charconv> only: the C library's conversions
// (always in the "C" locale there) stand in, held to the same forms.

std::string FloatChars::Shortest(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof(buffer), "%.*g", digits, double(value));
        if (std::strtof(buffer, nullptr) == value) return buffer;
    }
    return buffer;
}

bool FloatChars::Parse(const char* begin, const char* end, double& value) {
    if (begin == end || std::isspace(static_cast<unsigned char>(*begin)) || *begin == '+') return false;
    std::string text(begin, end);
    // from_chars reads no hexadecimal without being asked to.
    const size_t digits = text[0] == '-' ? 1 : 0;
    if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
        return false;
    char* stop = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &stop);
    if (stop != text.c_str() + text.size() || errno == ERANGE) return false;
    value = parsed;
    return true;
}
