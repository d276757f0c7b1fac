#include "scenes/prefabs/HudPrefab.h"

#include "content/ScopeReticle.h"
#include "core/PlayerSettings.h"
#include "level/CameraFadeX.h"
#include "level/LevelSession.h"
#include "level/PlayClock.h"
#include "level/SubtitleManager.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Rect.h"
#include "platform/render/IndicatorKeepOut.h"
#include "platform/render/OffscreenIndicatorLayer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelTween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "level/ClipTable.h"
#include "scenes/menus/SettingsPanel.h"
#include "scenes/menus/UiKit.h"
#include "ui/ClosedCaptions.h"
#include "ui/EpilogueView.h"
#include "ui/JournalView.h"
#include "ui/MainMenuHandler.h"
#include "ui/MenuAnimations.h"
#include "ui/ShotCounter.h"
#include "ui/TouchControlLink.h"
#include "ui/UIManager.h"

#include <functional>
#include <string>

namespace {
using namespace UiKit;

constexpr Color kPanelColor{0.0f, 0.0f, 0.0f, 0.62f};
constexpr Color kTitleColor{0.93f, 0.74f, 0.42f, 1.0f};
constexpr Color kScopeColor{0.0f, 0.0f, 0.0f, 1.0f};
const char* const kScopeTexture = "ScopeReticle";
constexpr Color kStaminaBackColor{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Color kStaminaFillColor{0.93f, 0.84f, 0.62f, 0.75f};
// The interact prompt, in the HUD's pale sand.
constexpr Color kPromptColor{0.96f, 0.92f, 0.82f, 1.0f};

// Canvas units on the 1920 x 1080 reference.
constexpr float kButtonWidth = 440.0f;
constexpr float kButtonHeight = 96.0f;
// Five buttons under a title fit a wide phone (about 970 units high).
constexpr float kButtonGap = 112.0f;
constexpr int kTitleFont = 72;
constexpr float kSubtitleWidth = 760.0f;
constexpr float kReferenceHeight = 1080.0f;
// The interact prompt just under the crosshair; the captions stay below it.
constexpr float kPromptY = -52.0f;
constexpr float kPromptHeight = 56.0f;

// A full-screen dimmed panel, inactive, with its title.
SceneObject& AddPanel(Scene& scene, SceneObject& hud, const char* name) {
    SceneObject& panel = Child(scene, hud, name);
    Fill(panel);
    panel.AddComponent<Image>().SetColor(kPanelColor);
    panel.SetActive(false);
    return panel;
}

void AddTitle(Scene& scene, SceneObject& parent, const std::string& text) {
    SceneObject& title = Child(scene, parent, "Title");
    Place(title, {0.5f, 0.5f}, {0.0f, 250.0f}, {1200.0f, 110.0f});
    Label(title, text, kTitleFont, kTitleColor).SetBold(true);
}

// The panel buttons in a centred column from the top down.
void AddColumn(Scene& scene, SceneObject& parent,
               std::initializer_list<std::pair<const char*, const char*>> buttons,
               const std::function<void(const std::string&, Button&)>& bind) {
    float y = 80.0f;
    for (const auto& [name, text] : buttons) {
        Button& button =
            AddButton(scene, parent, name, text, {0.5f, 0.5f}, {0.0f, y}, {kButtonWidth, kButtonHeight});
        bind(name, button);
        y -= kButtonGap;
    }
}

// A touch button of the input layer (fractions of the screen, top left origin) tied to `object`.
void LinkTouchButton(TouchControls& touch, SceneObject& object, const char* name, const Rect& area) {
    bool known = false;
    for (const TouchControls::Button& b : touch.Buttons()) known = known || b.name == name;
    if (!known) touch.AddButton(name, area);
    // Shown by its HUD object's link, once that object is active.
    touch.SetButtonVisible(name, false);
    TouchControlLink& link = object.AddComponent<TouchControlLink>();
    link.buttonName = name;
}

void AddScope(Scene& scene, SceneObject& hud, UIManager& ui) {
    SceneObject& scope = Child(scene, hud, "SniperScope");
    Fill(scope);
    // The round eyepiece fills the height of the screen; black bars fill the rest.
    const float lens = 1080.0f;
    struct Bar {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, size;
    };
    const Bar bars[] = {
        {"Left", {0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.5f}, {-lens / 2.0f, 0.0f}},
        {"Right", {0.5f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {-lens / 2.0f, 0.0f}},
        {"Top", {0.0f, 0.5f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -lens / 2.0f}},
        {"Bottom", {0.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.0f}, {0.0f, -lens / 2.0f}},
    };
    for (const Bar& bar : bars) {
        SceneObject& object = Child(scene, scope, bar.name);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(bar.anchorMin, bar.anchorMax);
        rect.SetPivot(bar.pivot);
        rect.SetSizeDelta(bar.size);
        Image& image = object.AddComponent<Image>();
        image.SetColor(kScopeColor);
        image.SetRaycastTarget(false);
    }
    // Drawn once per engine, when the scope first shows: a reload finds it registered.
    Renderer& renderer = scene.GetEngine().Subsystems().Get<Renderer>();
    renderer.RegisterTextureMaker(kScopeTexture, [] { return ScopeReticle::Make(kScopeTexture); });
    SceneObject& eyepiece = Child(scene, scope, "Reticle");
    Place(eyepiece, {0.5f, 0.5f}, {0.0f, 0.0f}, {lens, lens});
    Image& image = eyepiece.AddComponent<Image>();
    image.SetTexture(kScopeTexture);
    image.SetRaycastTarget(false);
    scope.SetActive(false);
    ui.SniperScope = &scope;
}

// A thin bar low in the middle, under the subtitles; it shows with the controls.
Image& AddStaminaBar(Scene& scene, SceneObject& controls, UIManager& ui) {
    constexpr Vector2 kSize{360.0f, 12.0f};
    constexpr float kInset = 2.0f;
    SceneObject& bar = Child(scene, controls, "StaminaBar");
    Place(bar, {0.5f, 0.0f}, {0.0f, 60.0f}, kSize);
    bar.AddComponent<IndicatorKeepOut>();
    ui.StaminaBar = &bar;
    Image& back = bar.AddComponent<Image>();
    back.SetColor(kStaminaBackColor);
    back.SetRaycastTarget(false);
    SceneObject& fillObject = Child(scene, bar, "Fill");
    Place(fillObject, {0.5f, 0.5f}, {0.0f, 0.0f}, {kSize.x - 2 * kInset, kSize.y - 2 * kInset});
    Image& fill = fillObject.AddComponent<Image>();
    fill.SetColor(kStaminaFillColor);
    fill.SetFillMethod(FillMethod::Horizontal);
    fill.SetRaycastTarget(false);
    return fill;
}

// The caption lines stacked on the subtitle panel, each on a band of its own, at a size near the subtitles';
// only as many as fit under the interact prompt, so none covers the crosshair or the prompt.
void AddCaptions(Scene& scene, SceneObject& hud, const SceneObject& subtitles, int subtitleFont) {
    SceneObject& root = Child(scene, hud, "Captions");
    ClosedCaptions& captions = root.AddComponent<ClosedCaptions>();
    captions.captionOf = &ClipTable::CaptionOf;
    const RectTransform* panel = subtitles.GetComponent<RectTransform>();
    const float panelTop =
        panel ? panel->AnchoredPosition().y + panel->SizeDelta().y * (1.0f - panel->Pivot().y) : 280.0f;
    const int font = subtitleFont * 4 / 5;
    const float height = float(font) * 1.5f;
    const float gap = float(font) * 0.25f;
    const float ceiling = kReferenceHeight / 2.0f + kPromptY - kPromptHeight / 2.0f - gap;
    for (int i = 0; i < ClosedCaptions::kLines; ++i) {
        const float bottom = panelTop + gap + float(i) * (height + gap);
        if (i > 0 && bottom + height > ceiling) break;
        SceneObject& line = Child(scene, root, ("Caption" + std::to_string(i)).c_str());
        // Placed by its bottom edge, as the panel is.
        Place(line, {0.5f, 0.0f}, {0.0f, bottom}, {float(font) * 18.0f, height});
        CanvasGroup& group = line.AddComponent<CanvasGroup>();
        group.SetBlocksRaycasts(false);
        group.SetAlpha(0.0f);
        line.AddComponent<IndicatorKeepOut>();
        Image& band = line.AddComponent<Image>();
        band.SetColor(Color(0.0f, 0.0f, 0.0f, 0.72f));
        band.SetRaycastTarget(false);
        SceneObject& text = Child(scene, line, "Text");
        Fill(text);
        Label(text, "", font, kPromptColor);
        captions.lines.emplace_back(&group);
    }
}

// The journal page over the pause panel's buttons: the level's lines at the subtitle size, with buttons
// to scroll and to go back.
void AddJournal(Scene& scene, SceneObject& pause, UIManager& ui, int font) {
    SceneObject& journal = Child(scene, pause, "JournalPanel");
    Fill(journal);
    journal.AddComponent<Image>().SetColor(Color(0.03f, 0.025f, 0.02f, 1.0f));
    AddTitle(scene, journal, "Journal");
    Text& page = AddText(scene, journal, "Page", "", font, kTextColor, {0.5f, 0.5f}, {0.0f, -40.0f},
                         {1400.0f, 480.0f}, TextAnchor::LowerLeft);
    page.SetWrap(true);
    JournalView& view = journal.AddComponent<JournalView>();
    view.page = &page;
    Ref<JournalView> viewRef = &view;
    Button& older = AddButton(scene, journal, "OlderBtn", "Older", {1.0f, 0.5f}, {-60.0f, 160.0f}, {200.0f, 80.0f});
    older.OnClick().Add([viewRef] {
        if (viewRef) viewRef->Older();
    });
    Button& newer = AddButton(scene, journal, "NewerBtn", "Newer", {1.0f, 0.5f}, {-60.0f, -200.0f}, {200.0f, 80.0f});
    newer.OnClick().Add([viewRef] {
        if (viewRef) viewRef->Newer();
    });
    view.olderButton = &older;
    view.newerButton = &newer;
    // Up and Down (and the d-pad) page through the journal already; keys and pads focus Back alone.
    older.SetNavigable(false);
    newer.SetNavigable(false);
    Ref<UIManager> uiRef = &ui;
    Button& back =
        AddButton(scene, journal, "BackBtn", "Back", {0.5f, 0.0f}, {0.0f, 90.0f}, {kButtonWidth, kButtonHeight});
    back.OnClick().Add([uiRef] {
        if (uiRef) uiRef->CloseJournal();
    });
    journal.SetActive(false);
    ui.JournalPanel = &journal;
}

// The menu's settings panel, over the pause panel.
void AddSettings(Scene& scene, SceneObject& hud, UIManager& ui) {
    MainMenuHandler& menu = scene.CreateObject("PauseSettings").AddComponent<MainMenuHandler>();
    menu.settingsOnly = true;
    MenuAnimations& panels = menu.GetObject().AddComponent<MenuAnimations>();
    menu.menuAnimations = &panels;
    panels.settingsTween = &SettingsPanel::Build(scene, hud, menu, panels);
    ui.settingsPanels = &panels;
}

// The page after the last level: the closing lines, the record, the credits and the way back to the menu.
void AddEpilogue(Scene& scene, SceneObject& hud, UIManager& ui,
                 const std::function<void(const std::string&, Button&)>& bind) {
    SceneObject& page = AddPanel(scene, hud, "EpiloguePanel");
    page.GetComponent<Image>()->SetColor(Color(0.02f, 0.015f, 0.01f, 0.97f));
    AddTitle(scene, page, "The End");
    AddText(scene, page, "Lines", EpilogueView::Lines(), 38, kTextColor, {0.5f, 0.5f}, {0.0f, 110.0f},
            {1500.0f, 170.0f})
        .SetWrap(true);
    Text& record = AddText(scene, page, "Record", "", 34, kTitleColor, {0.5f, 0.5f}, {0.0f, -10.0f},
                           {1500.0f, 60.0f});
    AddText(scene, page, "Credits", EpilogueView::Credits(), 30, kDimTextColor, {0.5f, 0.5f}, {0.0f, -140.0f},
            {1200.0f, 150.0f});
    Button& back = AddButton(scene, page, "MainMenuBtn", "Main menu", {0.5f, 0.0f}, {0.0f, 120.0f},
                             {kButtonWidth, kButtonHeight});
    bind("MainMenuBtn", back);
    EpilogueView& view = page.AddComponent<EpilogueView>();
    view.record = &record;
    ui.Epilogue = &view;
}

void AddMobileControls(Scene& scene, SceneObject& hud, UIManager& ui, HudPrefab::Result& result) {
    TouchControls& touch = scene.GetEngine().Assets().Get<TouchControls>();
    SceneObject& controls = Child(scene, hud, "MobileControls");
    Fill(controls);
    ui.MobileControls = &controls.AddComponent<Canvas>();

    SceneObject& basic = Child(scene, controls, "BasicControls");
    basic.AddComponent<TouchControlLink>().control = TouchControlLink::Control::Stick;
    SceneObject& jump = Child(scene, basic, "JumpBtn");
    LinkTouchButton(touch, jump, HudPrefab::kJump, Rect(0.875f, 0.78f, 0.09f, 0.16f));
    ui.BasicControls = &basic;

    SceneObject& interact = Child(scene, controls, "InteractButton");
    LinkTouchButton(touch, interact, HudPrefab::kInteract, Rect(0.75f, 0.56f, 0.09f, 0.16f));
    interact.SetActive(false);
    ui.InteractButton = &interact;
    // Under the crosshair for keys, mouse and pads: the bound control and the action.
    Text& prompt = AddText(scene, controls, "InteractPrompt", "", 34, kPromptColor, {0.5f, 0.5f}, {0.0f, kPromptY},
                           {620.0f, kPromptHeight});
    prompt.SetShadow(Color(0.0f, 0.0f, 0.0f, 0.8f), {2.0f, 2.0f});
    prompt.GetObject().SetActive(false);
    ui.InteractPromptText = &prompt;

    SceneObject& whistle = Child(scene, controls, "WhistleButton");
    LinkTouchButton(touch, whistle, HudPrefab::kWhistle, Rect(0.63f, 0.56f, 0.09f, 0.16f));
    whistle.SetActive(false);
    ui.WhistleButton = &whistle;

    SceneObject& sniper = Child(scene, controls, "SniperControls");
    LinkTouchButton(touch, Child(scene, sniper, "FireBtn"), HudPrefab::kFire,
                    Rect(0.875f, 0.50f, 0.09f, 0.16f));
    LinkTouchButton(touch, Child(scene, sniper, "ZoomBtn"), HudPrefab::kZoom,
                    Rect(0.875f, 0.26f, 0.09f, 0.16f));
    sniper.SetActive(false);
    ui.SniperControls = &sniper;

    Ref<UIManager> hudRef = &ui;
    Button& pause = AddButton(scene, controls, "PauseBtn", "II", {1.0f, 1.0f}, {-40.0f, -40.0f}, {110.0f, 110.0f},
                              48);
    pause.GetObject().AddComponent<IndicatorKeepOut>();
    // The play buttons stand in for keys (Escape, H): keys and pads do not focus them.
    pause.SetNavigable(false);
    pause.OnClick().Add([hudRef] {
        if (hudRef) hudRef->OpenPausePanel();
    });

    // The hint button: its first child is the icon tinted by availability, then the marker.
    SceneObject& hintObject = Child(scene, controls, "HintBtn");
    Place(hintObject, {1.0f, 1.0f}, {-180.0f, -40.0f}, {110.0f, 110.0f});
    hintObject.AddComponent<IndicatorKeepOut>();
    hintObject.AddComponent<Image>();
    Button& hint = hintObject.AddComponent<Button>();
    hint.SetColors(ButtonColors());
    hint.SetNavigable(false);
    SceneObject& icon = Child(scene, hintObject, "Icon");
    Place(icon, {0.5f, 0.5f}, {0.0f, 0.0f}, {76.0f, 76.0f});
    Image& iconImage = icon.AddComponent<Image>();
    iconImage.SetColor(UIManager::kHintOnColor);
    iconImage.SetRaycastTarget(false);
    SceneObject& mark = Child(scene, icon, "Label");
    Fill(mark);
    Label(mark, "?", 56, Color(0.12f, 0.08f, 0.04f, 1.0f)).SetBold(true);
    SceneObject& available = Child(scene, hintObject, "Available");
    Place(available, {1.0f, 1.0f}, {6.0f, 6.0f}, {30.0f, 30.0f});
    Image& dot = available.AddComponent<Image>();
    dot.SetColor(UIManager::kHintOnColor);
    dot.SetRaycastTarget(false);
    ui.hintAvailable = &available;
    hint.OnClick().Add([hudRef] {
        if (hudRef) hudRef->ShowHint();
    });
    ui.HintButton = &hint;

    result.staminaFill = &AddStaminaBar(scene, controls, ui);

    // Low on the right, where the rifle is held, clear of the touch buttons.
    Text& shots = AddText(scene, controls, "ShotCount", "", 34, kPromptColor, {1.0f, 0.0f}, {-420.0f, 70.0f},
                          {300.0f, 56.0f}, TextAnchor::MiddleRight);
    shots.SetShadow(Color(0.0f, 0.0f, 0.0f, 0.8f), {2.0f, 2.0f});
    shots.GetObject().AddComponent<IndicatorKeepOut>();
    shots.GetObject().SetActive(false);
    ShotCounter& counter = ui.GetObject().AddComponent<ShotCounter>();
    counter.label = &shots;
    result.shots = &counter;
}
} // namespace

HudPrefab::Result HudPrefab::Build(Scene& scene) {
    Result result;
    SceneObject& hud = scene.CreateObject("HUD");
    Canvas& canvas = hud.AddComponent<Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);

    // Objective markers draw under the HUD's canvases.
    scene.GetEngine().Subsystems().Get<OffscreenIndicatorLayer>(scene.GetEngine());

    SceneObject& manager = scene.CreateObject("UIManager");
    UIManager& ui = manager.AddComponent<UIManager>();
    PlayClock& clock = manager.AddComponent<PlayClock>();
    ui.playClock = &clock;
    LevelSession::Of(scene.GetEngine()).TrackPlayTime(clock);
    result.ui = &ui;
    Ref<UIManager> uiRef = &ui;

    // Subtitles, low in the middle and narrow enough to stay clear of the touch stick on the left and the
    // touch buttons on the right; the label is the panel's first child.
    SceneObject& subtitles = Child(scene, hud, "SubtitlePanel");
    const PlayerSettings& player = PlayerSettings::Of(scene.GetEngine());
    const int font = player.SubtitleFont();
    Place(subtitles, {0.5f, 0.0f}, {0.0f, 150.0f}, {kSubtitleWidth * float(font) / 42.0f, float(font) * 3.0f});
    CanvasGroup& group = subtitles.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    subtitles.AddComponent<IndicatorKeepOut>();
    // A dark band keeps the line readable over bright sand; it fades with the line.
    Image& band = subtitles.AddComponent<Image>();
    band.SetColor(Color(0.0f, 0.0f, 0.0f, player.Get(PlayerSettings::Value::SubtitleOpacity)));
    band.SetRaycastTarget(false);
    SceneObject& line = Child(scene, subtitles, "SubtitleText");
    Fill(line);
    Text& lineText = Label(line, "", font, kTextColor);
    lineText.SetBestFit(true, font * 3 / 5, font);
    lineText.SetShadow(Color(0.0f, 0.0f, 0.0f, 0.8f), {2.0f, 2.0f});
    SubtitleManager& lines = scene.CreateObject("SubtitleManager").AddComponent<SubtitleManager>();
    lines.subtitleGroup = &group;
    AddCaptions(scene, hud, subtitles, font);

    AddMobileControls(scene, hud, ui, result);

    Button& skip = AddButton(scene, hud, "SkipBtn", "Skip", {1.0f, 0.0f}, {-40.0f, 40.0f}, {240.0f, 90.0f});
    skip.GetObject().AddComponent<IndicatorKeepOut>();
    skip.GetObject().SetActive(false);
    result.skipButton = &skip.GetObject();
    result.skip = &skip;

    AddScope(scene, hud, ui);

    auto bind = [uiRef](const std::string& name, Button& button) {
        button.OnClick().Add([uiRef, name] {
            UIManager* target = uiRef.Get();
            if (!target) return;
            if (name == "ResumeBtn") target->ResumeBtn();
            else if (name == "RestartBtn") target->RestartBtn();
            else if (name == "MainMenuBtn") target->MainMenuBtn();
            else if (name == "NextBtn") target->NextBtn();
            else if (name == "JournalBtn") target->OpenJournal();
            else if (name == "TheEndBtn") target->TheEndBtn();
            else if (name == "SettingsBtn") target->OpenSettings();
        });
    };

    SceneObject& pause = AddPanel(scene, hud, "PausePanel");
    AddTitle(scene, pause, "Paused");
    AddColumn(scene, pause,
              {{"ResumeBtn", "Resume"},
               {"RestartBtn", "Restart"},
               {"MainMenuBtn", "Main menu"},
               {"JournalBtn", "Journal"},
               {"SettingsBtn", "Settings"}},
              bind);
    AddJournal(scene, pause, ui, font);
    ui.PausePanel = &pause;
    AddSettings(scene, hud, ui);

    SceneObject& complete = AddPanel(scene, hud, "LevelCompletePanel");
    SceneObject& window = Child(scene, complete, "Window");
    Fill(window);
    AddTitle(scene, window, "Level complete");
    AddColumn(scene, window,
              {{"NextBtn", "Next"}, {"RestartBtn", "Restart"}, {"MainMenuBtn", "Main menu"}, {"TheEndBtn", "The End"}},
              bind);
    SceneObject& theEnd = window.GetTransform().Find("TheEndBtn")->GetObject();
    theEnd.SetActive(false);
    ui.TheEndButton = &theEnd;
    ui.LevelCompletePanel = &complete;
    AddEpilogue(scene, hud, ui, bind);

    SceneObject& fail = AddPanel(scene, hud, "LevelFailPanel");
    AddTitle(scene, fail, "Level failed");
    AddColumn(scene, fail, {{"RestartBtn", "Restart"}, {"MainMenuBtn", "Main menu"}}, bind);
    ui.LevelFailPanel = &fail;

    // The fade covers everything on the canvas. It starts hidden: the gameplay start fades from black
    // itself, and an opening cut-scene shows from its first frame.
    SceneObject& fadeObject = Child(scene, hud, "FadeImage");
    Fill(fadeObject);
    Image& fadeImage = fadeObject.AddComponent<Image>();
    fadeImage.SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    fadeImage.SetRaycastTarget(false);
    fadeObject.SetActive(false);
    CameraFadeX& fade = scene.CreateObject("CameraFadeX").AddComponent<CameraFadeX>();
    fade.fadeImage = &fadeImage;
    return result;
}
