/*
 * Decides once, in Start, whether the device matches both an API level and a list of names,
 * reading both values through the Java bridge. Each check answers yes, no or unreadable, and only
 * two clear yeses set the result that MonetizationManager asks for.
 */
#include "services/CheckForAPI.h"

#include "platform/native/JavaBridge.h"
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cctype>

namespace {
JavaBridge* Bridge() {
    return Engine::Current().Assets().Get<NativePlatform>().java.get();
}

std::string Lower(std::string text) {
    // The character is taken as unsigned because tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
} // namespace

void CheckForAPI::Start() {
    std::optional<bool> sdk = CheckSDK27();
    // The model is read only when the API level matches; otherwise the answer is a plain false.
    std::optional<bool> model = sdk && *sdk ? CheckChinaModel() : std::optional<bool>(false);
    m_isChinaMobile = sdk && model && *sdk && *model;
}

std::optional<bool> CheckForAPI::CheckSDK27() {
    // Zero or less means not read yet, so a failed read is tried again on the next call.
    if (AndroidSDK <= 0) {
        JavaBridge* java = Bridge();
        if (!java) return std::nullopt;
        JavaResult level = java->GetStaticField("android.os.Build$VERSION", "SDK_INT");
        if (!level.ok || !std::holds_alternative<int>(level.value)) return std::nullopt;
        AndroidSDK = std::get<int>(level.value);
    }
    return AndroidSDK == CompareMobileSDK;
}

std::optional<bool> CheckForAPI::CheckChinaModel() {
    JavaBridge* java = Bridge();
    if (!java) return std::nullopt;
    JavaResult model = java->GetStaticField("android.os.Build", "MODEL");
    const std::string* text = std::get_if<std::string>(&model.value);
    if (!model.ok || !text) return std::nullopt;
    const std::string lowered = Lower(*text);
    // A name may stand anywhere in the model text: "Xiaomi" is found in "XIAOMI Pad". An empty
    // name would match every model.
    for (const std::string& name : DeviceNames)
        if (lowered.find(Lower(name)) != std::string::npos) return true;
    return false;
}
