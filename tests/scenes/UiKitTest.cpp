/*
 * Drives one real button through rest, hover, press and lock, and compares how bright its face
 * looks in each state.
 */
#include "EngineFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "scenes/menus/UiKit.h"

namespace {
// The Rec. 709 weights add up to 1, so white gives 1 and the margins below are shares of the full
// range.
float Luminance(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}
} // namespace

// Hover and press must read at a glance: each state a clear step brighter than the one before.
TEST(UiKit, HoverAndPressArePlainlyBrighterThanTheRestingFace) {
    Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
    AddStandardSubsystems(engine);
    Scene& scene = engine.Scenes().PersistentScene();
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Button& button = UiKit::AddButton(scene, canvas, "Btn", "Play", {0.5f, 0.5f}, {0, 0}, {400, 100});
    Graphic& face = *button.TargetGraphic();
    // What the player sees is the base colour times the tint, so neither is enough alone.
    auto shown = [&face] { return face.GetColor() * face.Tint(); };
    button.RefreshTint();
    const Color resting = shown();
    button.OnPointerEnter({});
    const Color hover = shown();
    button.OnPointerDown({});
    const Color pressed = shown();
    EXPECT_GT(Luminance(hover) - Luminance(resting), 0.12f);
    EXPECT_GT(Luminance(pressed) - Luminance(hover), 0.08f);
    button.OnPointerUp({});
    button.OnPointerExit({});
    // Locked only after release and exit, so no hover or press is still in force.
    button.SetInteractable(false);
    EXPECT_LT(Luminance(shown()), Luminance(resting)) << "a locked button looks darker, not lit";
}
