#pragma once

#include <string>
#include <string_view>

namespace Utf8 {
/// Code points of `text`. Malformed or overlong sequences and surrogates become U+FFFD, one per bad byte.
std::u32string Decode(std::string_view text);
} // namespace Utf8
