/*
 * Puts the camera, the clips object and the canvas into the given scene in turn, then hands the
 * canvas back for the caller to fill. The backdrop image refers to its texture by name, so the
 * renderer must know that name before the image is set up.
 */
#include "scenes/menus/MenuScreen.h"

#include "audio/AudioClipSources.h"
#include "content/MenuBackdrop.h"
#include "level/ClipTable.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "scenes/menus/UiKit.h"

SceneObject& MenuScreen::Build(Scene& scene, const char* canvasName) {
    Engine& engine = scene.GetEngine();
    Camera& camera = scene.CreateObject("MainCamera").AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.02f, 0.018f, 0.016f, 1.0f});

    auto& clips = scene.CreateObject("AudioClipSources").AddComponent<AudioClipSources>();
    ClipTable::Fill(clips, ClipTable::Library(engine), ClipTable::FieldsIn(ClipTable::Registry::MainMenu));

    Renderer& renderer = engine.Subsystems().Get<Renderer>();
    // Painted only while the renderer lacks the name; a later menu screen on the same renderer
    // skips the work.
    if (!renderer.FindTexture(kBackdropTexture)) renderer.RegisterTexture(MenuBackdrop::Make(kBackdropTexture));
    SceneObject& canvas = scene.CreateObject(canvasName);
    canvas.AddComponent<Canvas>();
    UiKit::AddBackdrop(scene, canvas, "Backdrop", Color::White).SetTexture(kBackdropTexture);
    return canvas;
}
