#pragma once

#include "EngineFixture.h"

#include "audio/AudioClipSources.h"
#include "audio/AudioManager.h"
#include "content/SoundLibrary.h"
#include "core/GameData.h"
#include "core/PersistentDataManager.h"
#include "core/SceneHandler.h"
#include "level/EnvironmentHandler.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "player/CrosshairGUI.h"
#include "player/ItemHolder.h"
#include "level/ClipTable.h"
#include "scenes/LevelFlow.h"
#include "scenes/prefabs/PlayerPrefab.h"
#include "scenes/prefabs/ServicesPrefab.h"
#include "scenes/StoryCasting.h"
#include "level/LevelSession.h"

#include <array>
#include <functional>
#include <string>
#include <variant>
#include <vector>

/// A bare gameplay scene with the level flow wired in: the persistent managers, the clips the flow plays,
/// nine level roots (spawn points 10 units apart along x, empty props, level 1's water anchor) and a
/// player holding a rifle model. With `withStory` (set before the first Play) the story objects come too:
/// "Story/Radio" and "Story/BoneFire" (with "FirePoint" and "DeadBird"), the whistle volume in level 6's
/// props and the finish volume in level 9's (WhistleAt, FinishAt), and the player gets a character
/// capsule and a dead-bird model. With `withServices` the service managers of the first scene come too.
/// Trace events are kept as text lines with the game time they came at.
class LevelFlowFixture : public EngineFixture {
protected:
    struct Event {
        std::string line; ///< kind and field values, "panel Pause 1"
        double gt;        ///< game time
        double t;         ///< unscaled time
    };

    LevelFlowFixture() {
        AudioManager::IsSfxOn = AudioManager::IsMusicOn = true;
        engine.Scenes().Register("GamePlay", [this](Scene& s) { Build(s); });
        engine.Scenes().Register("MainMenu", [](Scene& s) { s.CreateObject("MainMenuRoot"); });
        engine.Trace().AddListener([this](const TraceEvent& e) { Record(e); });
    }

    void Build(Scene& s) {
        LevelsManager& levels = AddLevelsManager(s);
        s.CreateObject("SceneHandler").AddComponent<SceneHandler>();
        s.CreateObject("PersistentDataManager").AddComponent<PersistentDataManager>();
        s.CreateObject("AudioManager").AddComponent<AudioManager>();
        if (withServices) ServicesPrefab::Add(s);
        auto& clips = s.CreateObject("AudioClipSources").AddComponent<AudioClipSources>();
        std::vector<std::string> clipNames{"WindAmbience", "NightAmbience", "DrinkWater", "LevelComplete", "UIClick"};
        if (withStory)
            clipNames.insert(clipNames.end(), {"RadioNotWorking", "RadioWorking", "BoneFire", "Whistle", "WickmawAwake"});
        ClipTable::Fill(clips, ClipTable::Library(engine), clipNames);
        auto& looks = s.CreateObject("EnvironmentHandler").AddComponent<EnvironmentHandler>();
        looks.dayLight.DirLight = &s.CreateObject("Sun").AddComponent<Light>(LightType::Directional);
        looks.nightLight.DirLight = &s.CreateObject("Moon").AddComponent<Light>(LightType::Directional);
        std::array<SceneObject*, LevelTable::kLevels> roots{};
        for (size_t i = 0; i < roots.size(); ++i) {
            SceneObject& root = s.CreateObject("Level" + std::to_string(i + 1));
            s.CreateObject("SpawnPoint", &root.GetTransform()).GetTransform().SetPosition(SpawnOf(int(i) + 1));
            SceneObject& props = s.CreateObject("Props", &root.GetTransform());
            if (i == 0) s.CreateObject("Water", &s.CreateObject("DrinkWater", &props.GetTransform()).GetTransform());
            if (withStory && i == 5) Volume(s, props, "WhistleTrigger", WhistleAt());
            if (withStory && i == 8) Volume(s, props, "LevelFinishTrigger", FinishAt());
            props.SetActive(false);
            roots[i] = &root;
        }
        SceneObject& player = s.CreateObject("Player");
        player.SetTag("Player");
        SceneObject& eye = s.CreateObject("MainCamera", &player.GetTransform());
        eye.AddComponent<CrosshairGUI>().playerCam = &eye.AddComponent<Camera>();
        SceneObject& rifle = s.CreateObject("Rifle", &player.GetTransform());
        player.AddComponent<ItemHolder>().allItems = {{Items::Sniper, &rifle}};
        SceneObject* story = nullptr;
        if (withStory) {
            player.AddComponent<CharacterController>(0.4f, 1.8f);
            SceneObject& bird = s.CreateObject("DeadBirdModel", &player.GetTransform());
            player.GetComponent<ItemHolder>()->allItems.push_back({Items::DeadBird, &bird});
            story = &s.CreateObject("Story");
            s.CreateObject("Radio", &story->GetTransform());
            SceneObject& fire = s.CreateObject("BoneFire", &story->GetTransform());
            s.CreateObject("FirePoint", &fire.GetTransform());
            s.CreateObject("DeadBird", &fire.GetTransform()).SetActive(false);
        }
        AuthorLevelFlow(s, levels, player, roots, story);
        if (addToScene) addToScene(s);
        CastStoryRoles(s, LevelSession::Of(engine).Row().story, LevelSession::Of(engine));
    }
    /// More of the test's own objects, added after the level flow; its story objects get their parts too.
    std::function<void(Scene&)> addToScene;
    /// A 4 x 2 x 4 trigger volume standing on `at`.
    static void Volume(Scene& s, SceneObject& props, const char* name, const Vector3& at) {
        SceneObject& volume = s.CreateObject(name, &props.GetTransform());
        volume.GetTransform().SetPosition(at);
        volume.AddComponent<BoxCollider>(Vector3(4.0f, 2.0f, 4.0f), Vector3(0.0f, 1.0f, 0.0f)).SetTrigger(true);
    }
    /// Where the whistle and finish volumes stand, 20 units in front of their levels' spawn points.
    static Vector3 WhistleAt() { return SpawnOf(6) + Vector3(0.0f, 0.0f, 20.0f); }
    static Vector3 FinishAt() { return SpawnOf(9) + Vector3(0.0f, 0.0f, 20.0f); }

    static Vector3 SpawnOf(int level) { return {10.0f * level, 0.0f, 5.0f}; }
    /// Where the player's object stands: the capsule centre above the spawn point.
    static Vector3 BodyAt(int level) { return SpawnOf(level) + Vector3(0.0f, kPlayerHeight * 0.5f, 0.0f); }

    void Record(const TraceEvent& e) {
        std::string line = e.kind;
        for (const TraceField& f : e.fields) {
            line += " ";
            if (auto* b = std::get_if<bool>(&f.value)) line += *b ? "1" : "0";
            else if (auto* i = std::get_if<int64_t>(&f.value)) line += std::to_string(*i);
            else if (auto* d = std::get_if<double>(&f.value)) line += std::to_string(*d).substr(0, 4);
            else if (auto* str = std::get_if<std::string>(&f.value)) line += *str;
        }
        events.push_back({line, engine.Time().Time(), engine.Time().UnscaledTime()});
    }
    /// Lines of the events whose kind is `kind`.
    std::vector<std::string> Lines(const std::string& kind) const {
        std::vector<std::string> out;
        for (const Event& e : events)
            if (e.line.rfind(kind + " ", 0) == 0 || e.line == kind) out.push_back(e.line);
        return out;
    }
    /// The first event whose line is `line`, or nullptr.
    const Event* Find(const std::string& line) const {
        for (const Event& e : events)
            if (e.line == line) return &e;
        return nullptr;
    }

    GameData& Data() { return engine.Assets().Get<GameData>(); }
    /// Loads the gameplay scene at `level` and runs its first frame.
    void Play(int level) {
        Data().SelectedLevel = level;
        engine.Scenes().LoadScene("GamePlay");
        Step();
    }
    SceneObject* Obj(const std::string& path) { return engine.Find(path); }
    bool Active(const std::string& path) {
        SceneObject* o = Obj(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->ActiveInHierarchy();
    }
    void Click(const std::string& path) {
        SceneObject* o = Obj(path);
        ASSERT_NE(o, nullptr) << path;
        Button* button = o->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }

    std::vector<Event> events;
    bool withStory = false;
    /// The service managers of the first scene (the ad facade and its networks, review, notifications).
    bool withServices = false;
};
