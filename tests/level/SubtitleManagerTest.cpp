#include "EngineFixture.h"

#include "level/SubtitleManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <string>
#include <variant>
#include <vector>

namespace {

// OutExpo at normalised time t.
float OutExpo(float t) {
    return 1.0f - std::pow(2.0f, -10.0f * t);
}

// A text as it was set, with the time since the test's clock started.
struct Shown {
    std::string text;
    double at;
};

// A HUD panel with its label on the first child, and the manager pointing at it.
class Subtitles : public EngineFixture {
protected:
    Subtitles() {
        LoadAndStep("GamePlay", [this](Scene& s) {
            SceneObject& panel = s.CreateObject("Subtitle");
            group = &panel.AddComponent<CanvasGroup>();
            label = &s.CreateObject("Label", &panel.GetTransform()).AddComponent<Text>();
            manager = &s.CreateObject("SubtitleManager").AddComponent<SubtitleManager>();
            manager->subtitleGroup = group;
        });
        engine.Trace().AddListener([this](const TraceEvent& e) {
            if (e.kind != "subtitle") return;
            shown.push_back({std::get<std::string>(*e.Field("text")), Now()});
        });
        t0 = engine.Time().UnscaledTime();
    }

    // Seconds since the test's clock was last reset.
    double Now() { return engine.Time().UnscaledTime() - t0; }
    void StartClock() { t0 = engine.Time().UnscaledTime(); }
    // Steps whole frames until `seconds` after the clock's start.
    void StepTo(double seconds) {
        while (Now() < seconds - 1e-9)
            Step();
    }

    CanvasGroup* group = nullptr;
    Text* label = nullptr;
    SubtitleManager* manager = nullptr;
    std::vector<Shown> shown;
    double t0 = 0.0;
};

struct Check {
    double at;
    float alpha;
    float tolerance;
    const char* text;
};

void ExpectTexts(const std::vector<Shown>& shown, const std::vector<Shown>& expected) {
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, expected[i].text);
        EXPECT_NEAR(shown[i].at, expected[i].at, 1.5 / 60.0) << shown[i].text;
    }
}

} // namespace

TEST_F(Subtitles, AwakeHidesThePanelAndDisableSubtitlesSwitchesItOff) {
    EXPECT_EQ(group->Alpha(), 0.0f);
    group->SetAlpha(0.7f);
    manager->DisableSubtitles();
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->GetObject().ActiveSelf());
}

// The level-1 opening: the second line begins its delay where the first one's fade-out ends.
TEST_F(Subtitles, LevelStartPairPlaysInOrder) {
    manager->Show(SubtitleManager::Thirsty(), 3, 1, true);
    manager->Show(SubtitleManager::NeedWater(), 2, 1, false);
    StartClock();
    const char* thirsty = SubtitleManager::Thirsty();
    const char* water = SubtitleManager::NeedWater();
    const Check checks[] = {
        {0.5, 0.0f, 0.0f, ""},
        {2.5, OutExpo(0.5f), 1e-3f, thirsty},
        {4.0, 1.0f, 1e-2f, thirsty},
        {5.5, OutExpo(0.5f), 1e-3f, thirsty}, // the fade-out mirrors the fade-in in time
        {7.05, 0.0f, 0.0f, thirsty},
        {7.95, 0.0f, 0.0f, thirsty},
        {8.5, OutExpo(0.25f), 1e-3f, water},
        {10.0, 1.0f, 1e-2f, water},
        {12.05, 0.0f, 0.0f, water},
    };
    for (const Check& c : checks) {
        StepTo(c.at);
        EXPECT_NEAR(group->Alpha(), c.alpha, c.tolerance) << "at " << c.at;
        EXPECT_EQ(label->GetText(), c.text) << "at " << c.at;
    }
    ExpectTexts(shown, {{thirsty, 1.0}, {water, 8.0}});
}

// A later line plays on its own from its call, overlapping the pair; while both run, the later one
// drives the panel, and the pair's line takes over again when it ends.
TEST_F(Subtitles, LaterLinePlaysOnItsOwnAndOverlaps) {
    manager->Show(SubtitleManager::Thirsty(), 3, 1, true);
    manager->Show(SubtitleManager::NeedWater(), 2, 1, false);
    StartClock();
    StepTo(2.0);
    const float before = group->Alpha();
    EXPECT_NEAR(before, OutExpo(1.0f / 3.0f), 1e-3f);
    manager->Show(SubtitleManager::GotYou(), 1, 2, false);
    EXPECT_EQ(group->Alpha(), 0.0f) << "the new line's start value is applied at once";
    Step();
    EXPECT_GT(group->Alpha(), before) << "restored by the running line on the next update";

    const Check checks[] = {
        {4.5, OutExpo(0.5f), 1e-3f, "Gotcha!"},        // the later line prevails
        {5.9, OutExpo(0.1f), 1e-3f, "Gotcha!"},        // its steep end, while the first line is near 1
        {6.5, OutExpo(0.5f / 3.0f), 1e-3f, "Gotcha!"}, // it has ended: the first line's fade-out shows
        {8.5, OutExpo(0.25f), 1e-3f, SubtitleManager::NeedWater()},
    };
    for (const Check& c : checks) {
        StepTo(c.at);
        EXPECT_NEAR(group->Alpha(), c.alpha, c.tolerance) << "at " << c.at;
        EXPECT_EQ(label->GetText(), c.text) << "at " << c.at;
    }
    ExpectTexts(shown,
                {{SubtitleManager::Thirsty(), 1.0}, {"Gotcha!", 4.0}, {SubtitleManager::NeedWater(), 8.0}});
}

// The journal takes a line when it shows, not when it is asked for; a new scene starts an empty page.
TEST_F(Subtitles, TheJournalKeepsEachLineOnceShownInTheOrderShown) {
    manager->Show(SubtitleManager::Thirsty(), 3, 1, true);
    manager->Show(SubtitleManager::NeedWater(), 2, 1, false);
    StartClock();
    StepTo(0.5);
    EXPECT_TRUE(manager->Journal().empty()) << "still in its delay";
    StepTo(2.0);
    manager->Show(SubtitleManager::GotYou(), 1, 2, false);
    StepTo(12.5);
    EXPECT_EQ(manager->Journal(), (std::vector<std::string>{SubtitleManager::Thirsty(), "Gotcha!",
                                                            SubtitleManager::NeedWater()}));

    LoadAndStep("NextLevel", [this](Scene& s) {
        SceneObject& panel = s.CreateObject("Subtitle");
        s.CreateObject("Label", &panel.GetTransform()).AddComponent<Text>();
        manager = &s.CreateObject("SubtitleManager").AddComponent<SubtitleManager>();
        manager->subtitleGroup = &panel.AddComponent<CanvasGroup>();
    });
    EXPECT_TRUE(SubtitleManager::Instance()->Journal().empty());
}

TEST_F(Subtitles, LineWithoutDelayShowsAtTheNextUpdate) {
    group->SetAlpha(0.4f);
    manager->Show(SubtitleManager::GotYou(), 1, 0, false);
    StartClock();
    EXPECT_EQ(group->Alpha(), 0.0f);
    Step();
    EXPECT_EQ(label->GetText(), "Gotcha!");
    StepTo(1.0);
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-2f);
    StepTo(2.0 + 1.0 / 60.0);
    EXPECT_EQ(group->Alpha(), 0.0f);
    ExpectTexts(shown, {{"Gotcha!", 1.0 / 60.0}});
}

// Time scale 0 holds both the delay and the fade; resuming continues where it stopped.
TEST_F(Subtitles, FrozenTimeHoldsTheLine) {
    manager->Show(SubtitleManager::GotYou(), 1, 1, false);
    StartClock();
    StepTo(0.5);
    engine.Time().SetTimeScale(0.0f);
    StepTo(2.5);
    EXPECT_TRUE(shown.empty()) << "the delay is frozen too";
    engine.Time().SetTimeScale(1.0f);
    StepTo(3.5); // 1.5 s of game time: half-way into the fade-in
    const float halfWay = group->Alpha();
    EXPECT_NEAR(halfWay, OutExpo(0.5f), 1e-3f);
    engine.Time().SetTimeScale(0.0f);
    StepTo(5.5);
    EXPECT_EQ(group->Alpha(), halfWay);
    engine.Time().SetTimeScale(1.0f);
    StepTo(6.9);
    EXPECT_GT(group->Alpha(), 0.0f);
    StepTo(7.05);
    EXPECT_EQ(group->Alpha(), 0.0f);
    ExpectTexts(shown, {{"Gotcha!", 3.0}});
}

TEST(SubtitleLines, TextsAreExact) {
    struct Line {
        const char* text;
        const char* expected;
    };
    const Line lines[] = {
        {SubtitleManager::OnHintShow(), "Follow the indicator!"},
        {SubtitleManager::NeedWater(), "I need water as soon as possible..."},
        {SubtitleManager::HeadForTower(), "I think I should head for the stone tower\nand chill out there."},
        {SubtitleManager::MadeAMistake(), "I don't know what I've done\n and what's gonna happen now."},
        {SubtitleManager::LastNightOfBeast(),
         "I'm not sure about tomorrow, but tonight \nmust be the last night of this beast!"},
        {SubtitleManager::HeDidNotSaw(),
         "He wasn't even able to see me!\n I think it's because I broke his lamp."},
        {SubtitleManager::WhatsThatCreature(), "This creature is still alive! It was reported that the giant "
                                               "monster was crushed to pieces by the army."},
    };
    for (const Line& line : lines)
        EXPECT_STREQ(line.text, line.expected);
}
