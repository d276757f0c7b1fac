#pragma once

#include <string>

/// Floating-point numbers as text, the same in every build: the shortest decimal that reads back, and a
/// parser that takes a whole decimal or nothing.
namespace FloatChars {
/// The shortest decimal text that reads back as `value` ("0.1", "1e+30"); empty on failure.
std::string Shortest(float value);
/// Reads all of [begin, end) as one decimal number (no spaces, no leading '+'); false otherwise.
bool Parse(const char* begin, const char* end, double& value);
} // namespace FloatChars
