// The script loader: any text is a usable script or is refused with a reason.
#include "app/ScriptSchema.h"
#include "platform/json/JsonValue.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    std::optional<JsonValue> script = JsonValue::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &why);
    if (!script) {
        if (why.empty()) std::abort();
        return 0;
    }
    (void)ScriptSchema::Check(*script);
    return 0;
}
