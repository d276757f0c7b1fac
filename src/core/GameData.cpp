#include "core/GameData.h"

#include "platform/json/JsonValue.h"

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
    std::optional<JsonValue> json = JsonValue::Parse(text);
    if (!json || !json->IsObject()) return std::nullopt;
    GameData data;
    json->Read("SelectedLevel", data.SelectedLevel);
    json->Read("LevelsUnlocked", data.LevelsUnlocked);
    json->Read("RemoveAds", data.RemoveAds);
    json->Read("QualityIndex", data.QualityIndex);
    json->Read("Sensitivity", data.Sensitivity);
    json->Read("ImageEffects", data.ImageEffects);
    json->Read("BloomEffects", data.BloomEffects);
    json->Read("UseShadows", data.UseShadows);
    json->Read("ShowFPS", data.ShowFPS);
    return data;
}
