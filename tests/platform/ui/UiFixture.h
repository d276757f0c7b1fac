/*
 * Base for the UI tests: it fixes the screen size and offers two sets of helpers. The static ones
 * build canvases, rects and images in a scene that is being put together, usually inside the
 * function given to LoadAndStep. The others look up objects, the UI system and the event system
 * through the engine, so they are for use once the scene is loaded.
 */
#pragma once

#include "EngineFixture.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"

/// An engine with a 1920 x 1080 screen (canvas scale 1) and helpers to build UI trees in a scene.
class UiFixture : public EngineFixture {
protected:
    UiFixture() { engine.SetScreenSize(1920, 1080); }

    static Canvas& AddCanvas(Scene& s, const std::string& name, int sortingOrder = 0) {
        SceneObject& o = s.CreateObject(name);
        o.AddComponent<RectTransform>();
        auto& canvas = o.AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }
    /// A rect under `parent` with centre anchors and pivot: `centre` is the offset from the parent's centre.
    static RectTransform& AddRect(Scene& s, const std::string& name, SceneObject& parent, Vector2 centre,
                                  Vector2 size) {
        SceneObject& o = s.CreateObject(name, &parent.GetTransform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchoredPosition(centre);
        rt.SetSizeDelta(size);
        return rt;
    }
    static Image& AddImage(Scene& s, const std::string& name, SceneObject& parent, Vector2 centre,
                           Vector2 size) {
        return AddRect(s, name, parent, centre, size).GetObject().AddComponent<Image>();
    }

    // The name must exist in a loaded scene, since the result of the lookup is dereferenced
    // directly. Get also needs the component to be there.
    SceneObject& Object(const std::string& name) { return *engine.Find(name); }
    template <class T> T& Get(const std::string& name) { return *Object(name).GetComponent<T>(); }
    UiSystem& Ui() { return engine.Subsystems().Get<UiSystem>(); }
    UiEventSystem& Events() { return engine.Subsystems().Get<UiEventSystem>(); }
    // Press and release at one point with no step in between, so any click handler has run by the
    // time this returns.
    void Click(Vector2 at, int pointer = UiEventSystem::kMousePointer) {
        Events().PointerDown(pointer, at);
        Events().PointerUp(pointer, at);
    }
};
