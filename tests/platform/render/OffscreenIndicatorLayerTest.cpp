#include "EngineFixture.h"

#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenIndicatorLayer.h"
#include "platform/ui/UiDrawList.h"

using IndicatorLayer = EngineFixture;

TEST_F(IndicatorLayer, EnabledTargetsGetABoxInViewAndAnEdgeArrowOtherwise) {
    OffscreenIndicatorTarget* ahead = nullptr;
    OffscreenIndicatorTarget* behind = nullptr;
    LoadAndStep("S", [&](Scene& s) {
        s.CreateObject("Camera").AddComponent<Camera>();
        auto& a = s.CreateObject("Water");
        a.GetTransform().SetPosition(Vector3(0, 0, 10));
        ahead = &a.AddComponent<OffscreenIndicatorTarget>();
        auto& b = s.CreateObject("Radio");
        b.GetTransform().SetPosition(Vector3(5, 0, -20));
        behind = &b.AddComponent<OffscreenIndicatorTarget>();
        behind->SetEnabled(false);
    });
    auto& layer = engine.Subsystems().Get<OffscreenIndicatorLayer>(engine);
    Step();
    ASSERT_EQ(layer.Markers().size(), 1u) << "disabled targets show nothing";
    const IndicatorMarker& box = layer.Markers()[0];
    EXPECT_EQ(box.kind, IndicatorMarker::Kind::Box);
    EXPECT_NEAR(box.position.x, engine.ScreenWidth() / 2.0f, 1.0f);
    EXPECT_NEAR(box.position.y, engine.ScreenHeight() / 2.0f, 1.0f);
    EXPECT_NEAR(box.distance, 10.0f, 1e-3f);

    behind->SetEnabled(true);
    ahead->needDistanceText = false;
    Step();
    ASSERT_EQ(layer.Markers().size(), 2u);
    const IndicatorMarker& arrow = layer.Markers()[1];
    EXPECT_EQ(arrow.kind, IndicatorMarker::Kind::Arrow);
    EXPECT_GT(arrow.position.x, engine.ScreenWidth() / 2.0f) << "behind and to the right: the arrow points right";
    EXPECT_LT(layer.Markers()[0].distance, 0.0f);
    UiDrawList list;
    layer.AppendQuads(list);
    EXPECT_EQ(list.Size(), 11u) << "four bars for the box, four squares for the arrow and its \"20m\"";
}
