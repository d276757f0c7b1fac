/*
 * Turns the shared record into JSON text and back, and merges two saved copies of it. FromJson
 * first judges the text as a whole, then passes each member to a reader that either overwrites one
 * field of a fresh record or logs a warning and leaves that field alone, so one bad member does
 * not cost the others. Merge reads its three texts through FromJson, so the fields it combines
 * have passed the same range checks.
 */
#include "core/GameData.h"

#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <cmath>

static_assert(static_cast<int>(QualityLevel::High) == GameData::kQualityLevels - 1,
              "QualityIndex addresses every quality level");

namespace {
/// The member's text for a log line, cut short.
std::string Shown(const JsonValue& member) {
    constexpr size_t kShown = 40;
    std::string text = member.Dump();
    return text.size() > kShown ? text.substr(0, kShown) + "..." : text;
}

// `initial` is the field's own value as text: FromJson reads into a fresh record, so a field that
// was refused still holds its initial value.
void Refuse(const char* name, const JsonValue& member, const std::string& why, const std::string& initial) {
    Log::Warning(std::string("GameData: stored ") + name + " " + Shown(member) + " " + why + "; using " + initial);
}

void ReadInt(const JsonValue& json, const char* name, int& field, int min, int max) {
    const JsonValue* member = json.Member(name);
    // Read into a local, so that a value out of range never reaches the field. An absent member
    // returns without a warning.
    int value = 0;
    if (!member) return;
    if (!json.Read(name, value)) {
        Refuse(name, *member, "is not a whole number", std::to_string(field));
    } else if (value < min || value > max) {
        Refuse(name, *member, "is outside " + std::to_string(min) + ".." + std::to_string(max),
               std::to_string(field));
    } else {
        field = value;
    }
}

void ReadFloat(const JsonValue& json, const char* name, float& field, float min, float max) {
    const JsonValue* member = json.Member(name);
    float value = 0.0f;
    if (!member) return;
    // The finite test must come before the range test: NaN compares false with both bounds and
    // would be accepted as in range.
    if (!json.Read(name, value) || !std::isfinite(value)) {
        Refuse(name, *member, "is not a finite number", JsonValue(field).Dump());
    } else if (value < min || value > max) {
        Refuse(name, *member, "is outside " + JsonValue(min).Dump() + ".." + JsonValue(max).Dump(),
               JsonValue(field).Dump());
    } else {
        field = value;
    }
}

void ReadBool(const JsonValue& json, const char* name, bool& field) {
    const JsonValue* member = json.Member(name);
    if (member && !json.Read(name, field)) Refuse(name, *member, "is not true or false", field ? "true" : "false");
}
} // namespace

std::string GameData::ToJson() const {
    JsonValue json = JsonValue::Object();
    json.Set("SelectedLevel", JsonValue(SelectedLevel));
    json.Set("LevelsUnlocked", JsonValue(LevelsUnlocked));
    json.Set("RemoveAds", JsonValue(RemoveAds));
    json.Set("QualityIndex", JsonValue(QualityIndex));
    json.Set("Sensitivity", JsonValue(Sensitivity));
    json.Set("ImageEffects", JsonValue(ImageEffects));
    json.Set("BloomEffects", JsonValue(BloomEffects));
    json.Set("UseShadows", JsonValue(UseShadows));
    json.Set("ShowFPS", JsonValue(ShowFPS));
    return json.Dump();
}

std::optional<GameData> GameData::FromJson(std::string_view text) {
    // Nothing stored yet is the normal state of a first run, so it is not logged.
    if (text.empty()) return std::nullopt;
    // Checked before parsing, so an oversized text costs no parse.
    if (text.size() > kMaxTextBytes) {
        Log::Warning("GameData: the stored record is " + std::to_string(text.size()) + " bytes, more than " +
                     std::to_string(kMaxTextBytes) + "; keeping the current values");
        return std::nullopt;
    }
    // Preset for text that parses to something other than an object, such as a list, where there
    // is no parse error to report.
    std::string why = "not an object";
    std::optional<JsonValue> json = JsonValue::Parse(text, &why);
    if (!json || !json->IsObject()) {
        Log::Warning("GameData: the stored record cannot be read (" + why + "); keeping the current values");
        return std::nullopt;
    }
    GameData data;
    ReadInt(*json, "SelectedLevel", data.SelectedLevel, 1, kStoryLevels);
    ReadInt(*json, "LevelsUnlocked", data.LevelsUnlocked, 1, kStoryLevels);
    ReadBool(*json, "RemoveAds", data.RemoveAds);
    ReadInt(*json, "QualityIndex", data.QualityIndex, 0, kQualityLevels - 1);
    ReadFloat(*json, "Sensitivity", data.Sensitivity, kMinSensitivity, kMaxSensitivity);
    ReadBool(*json, "ImageEffects", data.ImageEffects);
    ReadBool(*json, "BloomEffects", data.BloomEffects);
    ReadBool(*json, "UseShadows", data.UseShadows);
    ReadBool(*json, "ShowFPS", data.ShowFPS);
    return data;
}

std::string GameData::Merge(std::string_view base, std::string_view stored, std::string_view mine) {
    std::optional<GameData> ours = FromJson(mine);
    std::optional<GameData> theirs = FromJson(stored);
    // With either side unreadable there is nothing to combine, and this copy's text is returned
    // unchanged.
    if (!ours || !theirs) return std::string(mine);
    const GameData was = base.empty() ? GameData() : FromJson(base).value_or(GameData());
    // Starting from the stored record keeps what the other copy saved in every field this copy did
    // not touch.
    GameData merged = *theirs;
    // With Sensitivity 1.8 in `base` and 3.0 in `stored`, an unchanged 1.8 of ours yields 3.0,
    // while our 2.5 wins over it.
    auto takeChanged = [&](auto field) {
        if (!(ours.value().*field == was.*field)) merged.*field = ours.value().*field;
    };
    takeChanged(&GameData::SelectedLevel);
    takeChanged(&GameData::RemoveAds);
    takeChanged(&GameData::QualityIndex);
    takeChanged(&GameData::Sensitivity);
    takeChanged(&GameData::ImageEffects);
    takeChanged(&GameData::BloomEffects);
    takeChanged(&GameData::UseShadows);
    takeChanged(&GameData::ShowFPS);
    // Kept out of takeChanged, which could lose progress: from a base of 3, our 4 would replace a
    // stored 6. The maximum keeps 6.
    merged.LevelsUnlocked = std::max(ours->LevelsUnlocked, theirs->LevelsUnlocked);
    return merged.ToJson();
}
