// Reading the remote configuration's text: any text gives a record or a reason, never both, and a record
// read again from its own fields gives the same record.
#include "platform/log/Log.h"
#include "services/RemoteConfigText.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
std::string Written(const ServerData& d) {
    nlohmann::json j = {{"UpdatePending", d.UpdatePending}, {"BannerData", d.BannerData},
                        {"InterstitialData", d.InterstitialData}, {"RewardedData", d.RewardedData},
                        {"MrecData", d.MrecData}};
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetConsoleEnabled(false);
    std::string error;
    std::optional<ServerData> record =
        RemoteConfigText::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (record.has_value() == !error.empty()) std::abort();
    if (!record) return 0;
    const std::string text = Written(*record);
    if (text.size() > RemoteConfigText::kMaxTextBytes) return 0; // labels near the limit grow when escaped
    std::string again;
    std::optional<ServerData> second = RemoteConfigText::Parse(text, again);
    if (!second || Written(*second) != text) std::abort();
    return 0;
}
