// The JSON reader: any bytes parse or are refused, and what parses writes back to text that parses to
// the same document.
#include "platform/json/JsonValue.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<JsonValue> parsed = JsonValue::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed) return 0;
    std::string text = parsed->Dump();
    std::optional<JsonValue> again = JsonValue::Parse(text);
    if (!again || again->Dump() != text) std::abort();
    return 0;
}
