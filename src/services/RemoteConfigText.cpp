/*
 * Turns configuration text into a record in steps: length checks, JSON parse, the flag, then the
 * four text members. The first step that fails sets the error and returns nothing, so a caller
 * never gets a half-filled record.
 */
#include "services/RemoteConfigText.h"

#include "platform/json/JsonValue.h"

namespace {
// A string member: its text, "" for null; false for any other type.
bool ReadLabel(const JsonValue& document, const char* key, std::string& out) {
    const JsonValue* member = document.Member(key);
    // A missing member counts as success and leaves the field at its initial value, whereas null
    // empties it.
    if (!member) return true;
    if (member->IsNull()) {
        out.clear();
        return true;
    }
    if (!member->IsString()) return false;
    out = member->AsString();
    return true;
}
} // namespace

std::optional<ServerData> RemoteConfigText::Parse(const std::string& text, std::string& error) {
    if (text.empty()) {
        error = "empty text";
        return std::nullopt;
    }
    // The limit itself is allowed: 16384 bytes are parsed, 16385 are refused.
    if (text.size() > kMaxTextBytes) {
        error = "longer than " + std::to_string(kMaxTextBytes) + " bytes";
        return std::nullopt;
    }
    std::optional<JsonValue> document = JsonValue::Parse(text);
    if (!document || !document->IsObject()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    ServerData record;
    const JsonValue* pending = document->Member("UpdatePending");
    // A missing or null flag keeps its initial value; only a member with a value is read.
    if (pending && !pending->IsNull() && !document->Read("UpdatePending", record.UpdatePending)) {
        error = "UpdatePending is not true or false";
        return std::nullopt;
    }
    struct Label {
        const char* key;
        std::string* field;
    };
    for (Label label : {Label{"BannerData", &record.BannerData}, Label{"InterstitialData", &record.InterstitialData},
                        Label{"RewardedData", &record.RewardedData}, Label{"MrecData", &record.MrecData}}) {
        if (!ReadLabel(*document, label.key, *label.field)) {
            error = std::string(label.key) + " is not a text";
            return std::nullopt;
        }
    }
    return record;
}
