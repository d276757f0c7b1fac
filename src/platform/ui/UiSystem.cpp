/*
 * Flattens the canvases into one list of laid-out graphics in draw order and uses it for both
 * drawing and hit tests. Build goes through the list forwards and RaycastIn backwards, so the
 * graphic seen on top is also the first to take the pointer. CollectElements walks the hierarchy
 * anew on each call, while BuildForFrame limits drawing to one build per frame count. The
 * immediate-mode GUI is hooked into GuiPass for the lifetime of the system.
 */
#include "platform/ui/UiSystem.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawListGui.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GuiPass.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ToastOverlay.h"
#include "platform/ui/TouchControlsView.h"
#include "platform/ui/UiFocus.h"

#include <algorithm>

UiSystem::UiSystem() : UiSystem(Engine::Current()) {}

UiSystem::UiSystem(Engine& engine)
    : m_engine(engine), m_gui(std::make_unique<DrawListGui>(engine.Subsystems().Get<FontLibrary>())) {
    GuiPass& pass = GuiPass::Of(engine);
    // The GUI in place has to be read before SetGui replaces it, or the new one would forward to
    // itself.
    m_gui->SetForward(&pass.Gui());
    pass.SetGui(m_gui.get());
}

UiSystem::~UiSystem() {
    GuiPass* pass = m_engine.Subsystems().Find<GuiPass>();
    // Puts the earlier GUI back only while this one is still installed, so a GUI set later is not
    // thrown out.
    if (pass && &pass->Gui() == m_gui.get()) pass->SetGui(m_gui->Forward());
}

void UiSystem::Register(Canvas& canvas) {
    std::erase_if(m_canvases, [](const Ref<Canvas>& c) { return !c; });
    if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end())
        m_canvases.emplace_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(m_canvases, [&canvas](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<Canvas*> out;
    for (const auto& ref : m_canvases) {
        Canvas* c = ref.Get();
        // Nested canvases are left out because Walk reaches them through their root; listing them
        // here would draw them twice.
        if (c && c->IsActiveAndEnabled() && !c->GetObject().IsDestroyPending() && c->IsRootCanvas())
            out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->InstanceId() < b->InstanceId();
    });
    return out;
}

// Opacity and blocking are passed by value, so a group affects its own branch and not its
// siblings. The root takes the layout handed in, the canvas's screen rect, instead of computing
// its own RectTransform.
void UiSystem::Walk(SceneObject& object, const RectTransform::Layout& parent, float alpha, bool blocks,
                    bool root, std::vector<Element>& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyPending()) return;
    if (!root)
        if (const auto* nested = object.GetComponent<Canvas>(); nested && !nested->Enabled()) return;
    if (const auto* group = object.GetComponent<CanvasGroup>()) {
        // A group at 0.5 inside another at 0.5 gives 0.25; with IgnoreParentGroups it starts over
        // at 0.5, and can take raycasts again under a parent that blocks none.
        if (group->IgnoreParentGroups()) {
            alpha = group->Alpha();
            blocks = group->BlocksRaycasts();
        } else {
            alpha *= group->Alpha();
            blocks = blocks && group->BlocksRaycasts();
        }
    }
    // An object without a RectTransform hands its parent's layout on to its children unchanged.
    RectTransform::Layout layout = parent;
    if (!root)
        if (const auto* rt = object.GetComponent<RectTransform>()) layout = rt->Compute(parent);

    object.ForEachComponent<Selectable>([](Selectable& s) { s.RefreshTint(); });
    object.ForEachComponent<Graphic>([&](Graphic& g) {
        if (g.Enabled()) out.push_back({&g, layout.rect, layout.scale.y, alpha, blocks});
    });

    // Children come after the object's own graphics, which puts them on top in drawing and first
    // in raycasts.
    for (Transform* child : object.GetTransform().ActiveChildren())
        Walk(child->GetObject(), layout, alpha, blocks, false, out);
}

std::vector<UiSystem::Element> UiSystem::CollectElements() {
    std::vector<Element> out;
    for (Canvas* canvas : Canvases()) {
        float scale = canvas->ScaleFactor();
        RectTransform::Layout root{canvas->ScreenRect(), Vector2(scale, scale)};
        // Marks where this canvas begins in the shared list, so the flag below reaches its
        // elements alone.
        const size_t first = out.size();
        Walk(canvas->GetObject(), root, 1.0f, true, true, out);
        if (canvas->SortingOrder() >= kOverControlsOrder)
            for (size_t i = first; i < out.size(); ++i) out[i].overControls = true;
    }
    return out;
}

UiSystem::Hit UiSystem::Raycast(const Vector2& screenPoint) { return RaycastIn(CollectElements(), screenPoint); }

UiSystem::Hit UiSystem::RaycastIn(const std::vector<Element>& elements, const Vector2& screenPoint) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->blocksRaycasts || !it->graphic->RaycastTarget() || !it->rect.Contains(screenPoint)) continue;
        // The topmost graphic ends the search even when no selectable handles it, so a plain
        // backdrop shields the buttons behind it.
        return {it->graphic, it->graphic->GetObject().GetComponentInParent<Selectable>()};
    }
    return {};
}

void UiSystem::Build() {
    m_drawList.Clear();
    if (m_underlay) m_underlay(m_drawList);
    // Collected once, so both canvas passes and the focus ring work from the same layout.
    const std::vector<Element> elements = CollectElements();
    for (const Element& e : elements)
        if (!e.overControls) e.graphic->Populate(m_drawList, e.rect, e.scale, e.alpha);
    m_drawList.Append(m_gui->DrawList());
    if (auto* touch = m_engine.Subsystems().Find<TouchControlsView>()) touch->Populate(m_drawList);
    for (const Element& e : elements)
        if (e.overControls) e.graphic->Populate(m_drawList, e.rect, e.scale, e.alpha);
    if (auto* focus = m_engine.Subsystems().Find<UiFocus>()) focus->Populate(m_drawList, elements);
    if (auto* toasts = m_engine.Subsystems().Find<ToastOverlay>()) toasts->Populate(m_drawList);
}

const UiDrawList& UiSystem::BuildForFrame() {
    const int64_t frame = m_engine.Time().FrameCount();
    if (frame != m_builtFrame) {
        Build();
        // Only this path records the frame; after a direct call to Build, the next BuildForFrame
        // may build again.
        m_builtFrame = frame;
    }
    return m_drawList;
}
