/*
 * Lays out the loading screen and hands its changing parts, the bar, the percentage and the
 * promotion holder, to a LoadingHandler through its fields. Nothing here loads a scene or moves
 * the bar, and the promotion button gets no click action here: the handler is given the address
 * instead.
 */
#include "scenes/LoadingScene.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/menus/MenuScreen.h"
#include "scenes/menus/TitleCard.h"
#include "scenes/menus/UiKit.h"
#include "ui/LoadingHandler.h"

void LoadingScene::Build(Scene& scene) {
    using namespace UiKit;
    SceneObject& canvas = MenuScreen::Build(scene, "LoadingCanvas");
    AddBackdrop(scene, canvas, "Shade", Color(0.0f, 0.0f, 0.0f, 0.45f));
    AddText(scene, canvas, "Title", "Loading", 84, TitleCard::kTitleColor, {0.0f, 0.0f}, {150.0f, 250.0f},
            {900.0f, 120.0f}, TextAnchor::MiddleLeft)
        .SetBold(true);
    AddText(scene, canvas, "Line", "Keep to the light. Whatever calls your name, do not answer.", 34,
            TitleCard::kLineColor, {0.0f, 0.0f}, {150.0f, 190.0f}, {1400.0f, 56.0f}, TextAnchor::MiddleLeft);

    auto& loading = scene.CreateObject("LoadingHandler").AddComponent<LoadingHandler>();
    // Starting at x 150 and 1380 wide, the bar ends at 1530, 20 units short of the percentage.
    loading.loadingSlider =
        &AddSlider(scene, canvas, "ProgressBar", {0.0f, 0.0f}, {150.0f, 120.0f}, {1380.0f, 14.0f}, 0.0f, 1.0f, false);
    loading.progressText = &AddText(scene, canvas, "Percent", "0%", 40, kTextColor, {0.0f, 0.0f},
                                    {1550.0f, 98.0f}, {200.0f, 60.0f}, TextAnchor::MiddleLeft);

    // The holder starts hidden; the handler shows it unless an update is pending.
    SceneObject& promo = Child(scene, canvas, "CrossPromo");
    Fill(promo);
    // The button hangs under the holder, so switching the holder on or off takes the button with
    // it.
    AddButton(scene, promo, "PromoBtn", "More horror games", {1.0f, 1.0f}, {-80.0f, -80.0f}, {420.0f, 110.0f}, 36);
    promo.SetActive(false);
    loading.CrossPromo = &promo;
    loading.PromoURL = kPromoUrl;
}
