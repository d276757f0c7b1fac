/*
 * Builds the settings window from one table of rows. Build walks the table in order, makes a tab
 * and a page when a tab name first turns up, and lets AddRow lay the band and label before the
 * row's own function adds the control. Controls report changes to MainMenuHandler, and the key
 * rows go to KeyBindingCapture. Callbacks outlive the building, so they hold checked Refs and
 * copies, not the RowContext. Tabs are wired once all pages exist, and the panel is left hidden at
 * the end.
 */
#include "scenes/menus/SettingsPanel.h"

#include "core/PlayerSettings.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelTween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/menus/UiKit.h"
#include "ui/KeyBindingCapture.h"
#include "ui/MainMenuHandler.h"
#include "ui/MenuAnimations.h"
#include "ui/SliderValueText.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {
using namespace UiKit;

// Lies over the canvas behind the window; an alpha of 0.72 lets 28% of the menu show through.
constexpr Color kDimColor{0.0f, 0.0f, 0.0f, 0.72f};
constexpr Color kWindowColor{0.045f, 0.038f, 0.034f, 0.98f};
constexpr Color kStripeColor{0.55f, 0.13f, 0.07f, 1.0f};
// White at 3.5% only just lifts a row off the window colour.
constexpr Color kRowColor{1.0f, 1.0f, 1.0f, 0.035f};

// Canvas units on the 1920 x 1080 reference.
constexpr Vector2 kWindowSize{1240.0f, 840.0f};
// Leaves 60 units on each side of the 1240 window, the same margin as the title, the first tab and
// the Done button.
constexpr float kRowWidth = 1120.0f;
constexpr float kRowHeight = 88.0f;
// From the top of one row to the top of the next: with a height of 88, 12 units stay free between
// them.
constexpr float kRowGap = 100.0f;
// Offset of the first row from the top of the page; it has to clear the tabs, which sit at -140
// and are 64 high.
constexpr float kPageTop = -230.0f;
constexpr int kLabelFont = 38;
// The usual distance between tabs.
constexpr float kTabStep = 140.0f;

// What a row's build function works with. It lives only for that one call, so a callback must
// capture its own Ref to the menu or the keys and never the context.
struct RowContext {
    Scene& scene;
    SceneObject& row;
    MainMenuHandler& menu;
    KeyBindingCapture& keys;
};

// One line of the settings table. The build pointer is a plain function pointer, so variants of a
// control are template instances, with their setting, action or member fixed at compile time.
struct Row {
    const char* tab;
    const char* name;
    const char* label;
    void (*build)(RowContext&);
};

// Sets no starting value here; the slider is handed to the menu through s_sensitivity.
// SliderValueText is given both the slider and the text, and keeps its default number of decimals.
void SensitivitySlider(RowContext& c) {
    Slider& slider = AddSlider(c.scene, c.row, "Slider", {1.0f, 0.5f}, {-150.0f, 0.0f}, {440.0f, 16.0f}, 0.1f, 10.0f);
    Text& value = AddText(c.scene, c.row, "Value", "", kLabelFont, kAccentColor, {1.0f, 0.5f}, {-20.0f, 0.0f},
                          {100.0f, kRowHeight}, TextAnchor::MiddleRight);
    auto& shown = c.row.AddComponent<SliderValueText>();
    shown.slider = &slider;
    shown.text = &value;
    c.menu.s_sensitivity = &slider;
    Ref<MainMenuHandler> menu = &c.menu;
    slider.OnValueChanged().Add([menu](float v) {
        if (menu) menu->SetSensitivity(v);
    });
}

// The names array needs one entry per quality level, as the loop runs to kQualityLevels and a
// missing entry would be a null name.
void QualityChoice(RowContext& c) {
    const char* names[MainMenuHandler::kQualityLevels] = {"Low", "Medium", "High"};
    Ref<MainMenuHandler> menu = &c.menu;
    for (int i = 0; i < MainMenuHandler::kQualityLevels; ++i) {
        // Counted back from the right edge so that the last choice ends the row: with three levels
        // the offsets are -400, -210 and -20. A step of 190 leaves 14 between buttons 176 wide.
        const float x = -20.0f - float(MainMenuHandler::kQualityLevels - 1 - i) * 190.0f;
        Button& choice = AddButton(c.scene, c.row, names[i], names[i], {1.0f, 0.5f}, {x, 0.0f}, {176.0f, 72.0f}, 32);
        choice.OnClick().Add([menu, i] {
            if (menu) menu->SetQuality(i);
        });
        // Pushed in level order, so the index in qualityChoices is the quality level.
        c.menu.qualityChoices.push_back(&choice);
    }
}

// A switch that fills the handler's toggle field and calls its handler on every change.
template <Ref<Toggle> MainMenuHandler::*field, void (MainMenuHandler::*handler)(bool)>
void Switch(RowContext& c) {
    // Unlike SettingSwitch, this leaves the toggle's starting state alone and only stores the
    // toggle in the menu's field.
    Toggle& toggle = AddToggle(c.scene, c.row, "Toggle", {1.0f, 0.5f}, {-20.0f, 0.0f}, 64.0f);
    c.menu.*field = &toggle;
    Ref<MainMenuHandler> menu = &c.menu;
    toggle.OnValueChanged().Add([menu](bool on) {
        // The member pointer needs a raw pointer on its left, hence Get().
        if (menu) (menu.Get()->*handler)(on);
    });
}

using V = PlayerSettings::Value;

// A slider over one of the player's settings, starting at its current value, with the value shown.
template <V value, int decimals = 2>
void SettingSlider(RowContext& c) {
    Slider& slider = AddSlider(c.scene, c.row, "Slider", {1.0f, 0.5f}, {-150.0f, 0.0f}, {440.0f, 16.0f},
                               PlayerSettings::Min(value), PlayerSettings::Max(value));
    // Set without notifying, so that showing the stored value does not count as a change by the
    // player.
    slider.SetValueWithoutNotify(PlayerSettings::Of(c.scene.GetEngine()).Get(value));
    Text& shown = AddText(c.scene, c.row, "Value", "", kLabelFont, kAccentColor, {1.0f, 0.5f}, {-20.0f, 0.0f},
                          {100.0f, kRowHeight}, TextAnchor::MiddleRight);
    auto& mirror = c.row.AddComponent<SliderValueText>();
    mirror.slider = &slider;
    mirror.text = &shown;
    mirror.decimals = decimals;
    Ref<MainMenuHandler> menu = &c.menu;
    slider.OnValueChanged().Add([menu](float v) {
        if (menu) menu->SetPlayerSetting(value, v);
    });
}

// A switch over one of the player's on/off settings.
template <V value>
void SettingSwitch(RowContext& c) {
    Toggle& toggle = AddToggle(c.scene, c.row, "Toggle", {1.0f, 0.5f}, {-20.0f, 0.0f}, 64.0f);
    // As with the sliders, loading the stored state must not write it back.
    toggle.SetIsOnWithoutNotify(PlayerSettings::Of(c.scene.GetEngine()).On(value));
    Ref<MainMenuHandler> menu = &c.menu;
    toggle.OnValueChanged().Add([menu](bool on) {
        // Settings are stored as floats, so a switch is written as 1 or 0.
        if (menu) menu->SetPlayerSetting(value, on ? 1.0f : 0.0f);
    });
}

// A button's caption, also used as its object name, and the setting value it stands for.
struct Choice {
    const char* name;
    float value;
};

// One button per choice of one of the player's settings, the chosen one marked.
void ChoiceButtons(RowContext& c, V value, std::initializer_list<Choice> choices, float width = 176.0f) {
    // Shared, because each click callback copies `mark` while the list is still growing. With a
    // plain copy the first button would know only itself and could not unmark the others.
    auto buttons = std::make_shared<std::vector<std::pair<Ref<Text>, float>>>();
    // Exact comparison works because a click passes on the same float that is in the list. A
    // stored value that matches no choice leaves every button unmarked.
    auto mark = [buttons](float chosen) {
        for (auto& [label, v] : *buttons)
            if (label) label->SetColor(v == chosen ? kAccentColor : kTextColor);
    };
    Ref<MainMenuHandler> menu = &c.menu;
    const int count = int(choices.size());
    int i = 0;
    for (const Choice& choice : choices) {
        // The same right-aligned layout as the quality row, with a gap of 14. Five buttons 104
        // wide step by 118, so they start at -492, -374, -256, -138 and -20.
        const float x = -20.0f - float(count - 1 - i++) * (width + 14.0f);
        Button& button = AddButton(c.scene, c.row, choice.name, choice.name, {1.0f, 0.5f}, {x, 0.0f},
                                   {width, 72.0f}, 32);
        // Relies on AddButton making the label the button's first child.
        buttons->emplace_back(button.GetTransform().GetChild(0)->GetObject().GetComponent<Text>(), choice.value);
        button.OnClick().Add([menu, mark, value, v = choice.value] {
            if (menu) menu->SetPlayerSetting(value, v);
            mark(v);
        });
    }
    // Has to follow the loop: before it the list is empty and nothing would be marked.
    mark(PlayerSettings::Of(c.scene.GetEngine()).Get(value));
}

void SubtitleSizeChoice(RowContext& c) {
    ChoiceButtons(c, V::SubtitleSize, {{"Small", 0.0f}, {"Medium", 1.0f}, {"Large", 2.0f}});
}

// Run and zoom: held while the control is down, or toggled by each press.
template <V value>
void PressModeChoice(RowContext& c) {
    ChoiceButtons(c, value, {{"Hold", 0.0f}, {"Toggle", 1.0f}});
}

void TouchControlsChoice(RowContext& c) {
    using M = PlayerSettings::TouchMode;
    // The enum values are cast to float because that is the form in which settings are kept.
    ChoiceButtons(c, V::TouchControls,
                  {{"Auto", float(M::Auto)}, {"On", float(M::On)}, {"Off", float(M::Off)}});
}

void FrameCapChoice(RowContext& c) {
    // A cap of 0 stands for no cap. The buttons are narrower than usual because there are five: at
    // 176 wide the first would sit at -780 instead of -492.
    ChoiceButtons(c, V::FrameCap, {{"Off", 0.0f}, {"30", 30.0f}, {"60", 60.0f}, {"120", 120.0f}, {"144", 144.0f}},
                  104.0f);
}

// The brightness slider beside a calibration patch: a dark mark on black, drawn as the renderer's
// brightness would draw it, that should be just visible.
void BrightnessSlider(RowContext& c) {
    // The mark's grey at brightness 1. It scales with the slider, so brightness 2 gives 0.07, and
    // the result is held to at most 1.
    constexpr float kMarkGrey = 0.035f;
    Slider& slider = AddSlider(c.scene, c.row, "Slider", {1.0f, 0.5f}, {-200.0f, 14.0f}, {380.0f, 16.0f},
                               PlayerSettings::Min(V::Brightness), PlayerSettings::Max(V::Brightness));
    // The hint names the letter drawn on the patch below, so the two texts must change together.
    AddText(c.scene, c.row, "Hint", "Set so that the W is just visible", 22, kTextColor, {1.0f, 0.5f},
            {-200.0f, -24.0f}, {380.0f, 30.0f}, TextAnchor::MiddleRight);
    slider.SetValueWithoutNotify(PlayerSettings::Of(c.scene.GetEngine()).Get(V::Brightness));
    SceneObject& patch = Child(c.scene, c.row, "Calibration");
    Place(patch, {1.0f, 0.5f}, {-20.0f, 0.0f}, {160.0f, kRowHeight});
    patch.AddComponent<Image>().SetColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
    Text& mark = AddText(c.scene, patch, "Mark", "W", 64, kTextColor, {0.5f, 0.5f}, {0.0f, 0.0f},
                         {160.0f, kRowHeight}, TextAnchor::MiddleCenter);
    mark.SetBold(true);
    Ref<Text> markRef = &mark;
    auto shade = [markRef](float brightness) {
        const float grey = std::min(1.0f, kMarkGrey * brightness);
        if (markRef) markRef->SetColor(Color(grey, grey, grey, 1.0f));
    };
    // The slider was set without notifying, so the mark has to be shaded once by hand; until then
    // it has the bright text colour.
    shade(slider.Value());
    Ref<MainMenuHandler> menu = &c.menu;
    slider.OnValueChanged().Add([menu, shade](float v) {
        if (menu) menu->SetPlayerSetting(V::Brightness, v);
        shade(v);
    });
}

// The button of a controls-screen row, which calls `listen` on the controls screen; returns its label.
Text* BindButton(RowContext& c, void (*listen)(KeyBindingCapture&)) {
    // The button starts with an empty label. Its text goes back to the caller, which stores it
    // beside the action or axis in KeyBindingCapture.
    Button& bind = AddButton(c.scene, c.row, "Bind", "", {1.0f, 0.5f}, {-20.0f, 0.0f}, {600.0f, 72.0f}, 28);
    Ref<KeyBindingCapture> keys = &c.keys;
    bind.OnClick().Add([keys, listen] {
        if (keys) listen(*keys);
    });
    return bind.GetTransform().GetChild(0)->GetObject().GetComponent<Text>();
}

// A controls-screen row: the action's keyboard and pad controls on a button that listens for a new one.
template <GameAction action>
void KeyRow(RowContext& c) {
    // The action is a template argument, so the lambda captures nothing and converts to the plain
    // function pointer BindButton takes.
    c.keys.rows.push_back({action, BindButton(c, [](KeyBindingCapture& keys) { keys.Listen(action); })});
}

// A move or look row: the axis's two keys on a button that listens for the first way, then the other.
template <GameAxis axis>
void AxisKeysRow(RowContext& c) {
    c.keys.axisRows.push_back({axis, BindButton(c, [](KeyBindingCapture& keys) { keys.ListenAxis(axis); })});
}

void ResetKeysButton(RowContext& c) {
    Button& reset = AddButton(c.scene, c.row, "Reset", "Reset to defaults", {1.0f, 0.5f}, {-20.0f, 0.0f},
                              {400.0f, 72.0f}, 30);
    Ref<KeyBindingCapture> keys = &c.keys;
    reset.OnClick().Add([keys] {
        if (keys) keys->ResetToDefaults();
    });
}

using A = GameAction;

// Order matters: tabs stand in the order in which their names first appear, and rows stack in
// table order within a tab. A tab name spelt differently starts a new tab, and each new tab can
// narrow them all. Rows beyond kRowsPerPage in a tab are dropped with a warning.
const Row kRows[] = {
    {"Controls", "Sensitivity", "Look sensitivity", &SensitivitySlider},
    {"Controls", "InvertY", "Invert look up and down", &SettingSwitch<V::InvertY>},
    {"Controls", "PadLookSpeed", "Gamepad look speed", &SettingSlider<V::PadLookSpeed>},
    {"Controls", "TouchControls", "Touch controls", &TouchControlsChoice},
    {"Controls", "Rumble", "Gamepad rumble", &SettingSwitch<V::Rumble>},
    {"Graphics", "Quality", "Quality", &QualityChoice},
    {"Graphics", "ImageEffects", "Colour grading",
     &Switch<&MainMenuHandler::t_effects, &MainMenuHandler::SetImageEffects>},
    {"Graphics", "Bloom", "Bloom", &Switch<&MainMenuHandler::t_bloom, &MainMenuHandler::SetBloom>},
    {"Graphics", "Shadows", "Shadows", &Switch<&MainMenuHandler::t_shadows, &MainMenuHandler::UseShadows>},
    {"Graphics", "FrameCounter", "Frame counter", &Switch<&MainMenuHandler::t_fps, &MainMenuHandler::ShowFPS>},
    {"Audio", "MasterVolume", "Master volume", &SettingSlider<V::MasterVolume>},
    {"Audio", "MusicVolume", "Music volume", &SettingSlider<V::MusicVolume>},
    {"Audio", "EffectsVolume", "Effects volume", &SettingSlider<V::EffectsVolume>},
    {"Audio", "Hrtf", "3D sound for headphones", &SettingSwitch<V::Hrtf>},
    {"Display", "FieldOfView", "Field of view", &SettingSlider<V::FieldOfView, 0>},
    {"Display", "SubtitleSize", "Subtitle size", &SubtitleSizeChoice},
    {"Display", "SubtitleOpacity", "Subtitle background", &SettingSlider<V::SubtitleOpacity>},
    {"Display", "HeadBob", "Head bob", &SettingSwitch<V::HeadBob>},
    {"Display", "CameraShake", "Camera shake", &SettingSwitch<V::CameraShake>},
    {"Picture", "Brightness", "Brightness", &BrightnessSlider},
    {"Picture", "VSync", "Vertical sync", &SettingSwitch<V::VSync>},
    {"Picture", "FrameCap", "Frame cap", &FrameCapChoice},
    {"Picture", "RenderScale", "Render scale", &SettingSlider<V::RenderScale>},
    {"Keys", "Run", "Run (hold)", &KeyRow<A::Run>},
    {"Keys", "Jump", "Jump", &KeyRow<A::Jump>},
    {"Keys", "Interact", "Interact", &KeyRow<A::Interact>},
    {"Keys", "Whistle", "Whistle", &KeyRow<A::Whistle>},
    {"Keys", "Fire", "Fire", &KeyRow<A::Fire>},
    {"Move keys", "Vertical", "Move forward / back", &AxisKeysRow<GameAxis::Vertical>},
    {"Move keys", "Horizontal", "Move right / left", &AxisKeysRow<GameAxis::Horizontal>},
    {"Move keys", "MouseX", "Look right / left", &AxisKeysRow<GameAxis::MouseX>},
    {"Move keys", "MouseY", "Look up / down", &AxisKeysRow<GameAxis::MouseY>},
    {"More keys", "Zoom", "Aim / zoom", &KeyRow<A::Zoom>},
    {"More keys", "Hint", "Hint", &KeyRow<A::Hint>},
    {"More keys", "Pause", "Pause / back", &KeyRow<A::Pause>},
    {"More keys", "Reset", "All keys and buttons", &ResetKeysButton},
    {"Menu keys", "Submit", "Menu accept", &KeyRow<A::Submit>},
    {"Menu keys", "Cancel", "Menu back", &KeyRow<A::Cancel>},
    {"Menu keys", "MenuNext", "Next control", &KeyRow<A::MenuNext>},
    {"Menu keys", "MenuPrevious", "Previous control", &KeyRow<A::MenuPrevious>},
    {"Menu moves", "MenuUp", "Focus up", &KeyRow<A::MenuUp>},
    {"Menu moves", "MenuDown", "Focus down", &KeyRow<A::MenuDown>},
    {"Menu moves", "MenuLeft", "Focus left / slider down", &KeyRow<A::MenuLeft>},
    {"Menu moves", "MenuRight", "Focus right / slider up", &KeyRow<A::MenuRight>},
    {"Access", "Captions", "Captions for sounds", &SettingSwitch<V::Captions>},
    {"Access", "RunMode", "Run", &PressModeChoice<V::RunMode>},
    {"Access", "ZoomMode", "Aim / zoom", &PressModeChoice<V::ZoomMode>},
    {"Effects", "Vignette", "Vignette", &SettingSwitch<V::Vignette>},
    {"Effects", "FilmGrain", "Film grain", &SettingSwitch<V::FilmGrain>},
};

// Bookkeeping while the panel is built. The raw pointers stay inside Build; callbacks get Refs
// made from them. `rows` counts the rows placed so far and so gives the next free slot.
struct Page {
    std::string tab;
    SceneObject* page;
    Text* tabLabel;
    int rows = 0;
};

// The distance between tabs: the usual step, narrower when that many tabs would run past the window.
float TabStep() {
    // Views compare by content, so equal names count once whether or not their literals share an
    // address.
    std::vector<std::string_view> tabs;
    for (const Row& row : kRows)
        if (std::find(tabs.begin(), tabs.end(), row.tab) == tabs.end()) tabs.push_back(row.tab);
    // The twelve tabs of the table give 1160 / 12, about 96.7. Up to eight tabs would keep the
    // usual 140, as 1160 / 8 is 145.
    return std::min(kTabStep, (kWindowSize.x - 80.0f) / float(tabs.size()));
}

// Shows the page of tab `index` and marks its tab.
void ShowPage(const std::vector<Ref<SceneObject>>& pages, const std::vector<Ref<Text>>& labels, size_t index) {
    // Both lists run in tab order and have the same length, so one index serves for both. A page
    // or label that is gone is skipped.
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i]) pages[i]->SetActive(i == index);
        if (labels[i]) labels[i]->SetColor(i == index ? kAccentColor : kTextColor);
    }
}

void AddRow(Scene& scene, Page& page, MainMenuHandler& menu, KeyBindingCapture& keys, const Row& row) {
    SceneObject& object = Child(scene, *page.page, row.name);
    // The count before this row is its slot: the third row, with two placed, goes to -230 - 200 =
    // -430.
    Place(object, {0.5f, 1.0f}, {0.0f, kPageTop - float(page.rows) * kRowGap}, {kRowWidth, kRowHeight});
    Image& band = object.AddComponent<Image>();
    band.SetColor(kRowColor);
    // The band is only background, so it stays out of pointer hits.
    band.SetRaycastTarget(false);
    AddText(scene, object, "Label", row.label, kLabelFont, kTextColor, {0.0f, 0.5f}, {28.0f, 0.0f},
            {520.0f, kRowHeight}, TextAnchor::MiddleLeft);
    RowContext context{scene, object, menu, keys};
    row.build(context);
    // Raised only for rows really placed; a row left out for want of space uses no slot.
    ++page.rows;
}
} // namespace

PanelTween& SettingsPanel::Build(Scene& scene, SceneObject& canvas, MainMenuHandler& menu, MenuAnimations& panels) {
    SceneObject& panel = Child(scene, canvas, "SettingsPanel");
    Fill(panel);
    panel.AddComponent<Image>().SetColor(kDimColor);
    SceneObject& window = Child(scene, panel, "Window");
    Place(window, {0.5f, 0.5f}, {0.0f, 0.0f}, kWindowSize);
    window.AddComponent<Image>().SetColor(kWindowColor);
    SceneObject& stripe = Child(scene, window, "Stripe");
    Place(stripe, {0.5f, 1.0f}, {0.0f, 0.0f}, {kWindowSize.x, 6.0f});
    stripe.AddComponent<Image>().SetColor(kStripeColor);
    AddText(scene, window, "Title", "Settings", 64, kTextColor, {0.0f, 1.0f}, {60.0f, -40.0f}, {600.0f, 90.0f},
            TextAnchor::MiddleLeft)
        .SetBold(true);

    // Has to exist before the rows are built, as the key rows add themselves to it. It sits on the
    // panel and not on a page, so switching tabs does not deactivate it.
    KeyBindingCapture& keys = panel.AddComponent<KeyBindingCapture>();
    panels.keyCapture = &keys;

    // Holds nothing but the tab buttons, because they are later looked up by child index.
    SceneObject& tabs = Child(scene, window, "Tabs");
    Fill(tabs);
    SceneObject& pagesRoot = Child(scene, window, "Pages");
    Fill(pagesRoot);
    std::vector<Page> pages;
    const float tabStep = TabStep();
    for (const Row& row : kRows) {
        // Looked up afresh for each row, since adding a page can move the vector's contents and
        // leave an older pointer dangling.
        Page* page = nullptr;
        for (Page& p : pages)
            if (p.tab == row.tab) page = &p;
        if (!page) {
            // pages.size() is still the count before this tab, so the first stands at 60. A tab is
            // 10 narrower than the step, which leaves a gap between neighbours.
            Button& tab = AddButton(scene, tabs, (std::string(row.tab) + "Tab").c_str(), row.tab, {0.0f, 1.0f},
                                    {60.0f + float(pages.size()) * tabStep, -140.0f}, {tabStep - 10.0f, 64.0f}, 28);
            SceneObject& pageObject = Child(scene, pagesRoot, row.tab);
            Fill(pageObject);
            Text* tabLabel = tab.GetTransform().GetChild(0)->GetObject().GetComponent<Text>();
            // A long name shrinks to fit rather than breaking inside a word.
            tabLabel->SetWrap(false);
            pages.push_back({row.tab, &pageObject, tabLabel});
            page = &pages.back();
        }
        // A full page costs only the extra row: it is logged and skipped, and the rest of the
        // table still gets built.
        if (page->rows >= kRowsPerPage) {
            Log::Warning(std::string("Menu: the settings tab '") + row.tab + "' is full; row '" + row.name +
                         "' is left out");
            continue;
        }
        AddRow(scene, *page, menu, keys, row);
    }
    // The callbacks need Refs that can be checked later, as the Page list ends with this call.
    std::vector<Ref<SceneObject>> pageRefs;
    std::vector<Ref<Text>> labelRefs;
    for (const Page& p : pages) {
        pageRefs.push_back(p.page);
        labelRefs.push_back(p.tabLabel);
    }
    // Runs after all the pages are made, because each callback takes its own copy of the complete
    // lists. Child i of the tabs object is the button of page i, since both were added in the same
    // step.
    for (size_t i = 0; i < pages.size(); ++i) {
        Button* tab = tabs.GetTransform().GetChild(int(i))->GetObject().GetComponent<Button>();
        tab->OnClick().Add([pageRefs, labelRefs, i] { ShowPage(pageRefs, labelRefs, i); });
    }
    // Opens on the first tab; without this call every page would stay active, one over the other.
    ShowPage(pageRefs, labelRefs, 0);

    // Done asks MenuAnimations to close the panel rather than hiding it directly.
    Ref<MenuAnimations> panelsRef = &panels;
    Button& done = AddButton(scene, window, "DoneBtn", "Done", {1.0f, 0.0f}, {-60.0f, 36.0f}, {280.0f, 80.0f});
    done.OnClick().Add([panelsRef] {
        if (panelsRef) panelsRef->OpenCloseSettings();
    });

    PanelTween& tween = panel.AddComponent<PanelTween>();
    tween.SetDuration(0.2f);
    tween.SetScale(true, 0.94f);
    // The panel starts closed, switched off only after everything in it is built. The caller gets
    // the tween to open it with.
    panel.SetActive(false);
    return tween;
}
