/*
 * Renders small lamp-lit scenes offscreen and checks point light shadows in two ways: by the
 * brightness of the ground and by the renderer's counters. Load builds the scene from a LampScene
 * and keeps the lamps and boxes reachable, so that tests can change them afterwards. A test sets
 * the quality or moves something, then calls Render before it reads LumaAt or LastStats, as both
 * describe the last frame drawn.
 */
#include "RenderFixture.h"

#include "content/MeshFactory.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderStats.h"

namespace {
std::shared_ptr<Material> Lit() {
    return std::make_shared<Material>("Standard", Color::White);
}

/// Dark ground lit by point lights only, the camera looking down on it.
struct LampScene {
    Vector3 camera{0, 5, -5};
    std::vector<Vector3> lamps;
    std::vector<Vector3> boxes;
};
} // namespace

class PointShadowTest : public RenderFixture {
protected:
    // The lights are returned, and `boxes` filled, in the order of the layout, so tests can pick
    // one by its index there.
    std::vector<Light*> Load(const LampScene& layout) {
        std::vector<Light*> lights;
        LoadAndStep("lamps", [&](Scene& s) {
            AddCamera(s, layout.camera, Vector3::Zero, Color::Black);
            renderer().Settings().ambientMode = AmbientMode::Flat;
            // Ambient light is kept very low so that the ground's brightness comes almost wholly
            // from the lamps and a shadow shows as a clear drop.
            renderer().Settings().ambientLight = {0.02f, 0.02f, 0.02f, 1};
            AddMesh(s, MeshFactory::Plane(30, 30, 1), Lit(), Vector3::Zero);
            for (const Vector3& at : layout.lamps) {
                SceneObject& o = s.CreateObject("Lamp");
                o.GetTransform().SetPosition(at);
                Light& light = o.AddComponent<Light>(LightType::Point);
                light.SetRange(8.0f);
                light.SetIntensity(1.5f);
                light.SetShadows(LightShadows::Hard);
                lights.push_back(&light);
            }
            // The member outlives a single Load, so pointers from an earlier scene have to go
            // before new ones are added.
            boxes.clear();
            for (const Vector3& at : layout.boxes) boxes.push_back(&AddMesh(s, MeshFactory::Box(), Lit(), at));
        });
        // Bloom spreads bright areas into their neighbours and would blur the difference between
        // lit and shaded ground.
        renderer().PostEffects().bloom = false;
        return lights;
    }
    float LumaAt(const Vector3& world) {
        // Projects with the camera's current pose but reads the last frame, so after moving the
        // camera a Render must come first.
        return AtScreen(engine.FindObjectOfType<Camera>()->WorldToScreenPoint(world)).Luma();
    }

    std::vector<MeshRenderer*> boxes;
};

TEST_F(PointShadowTest, BoxBetweenALampAndTheGroundShadesItAtMediumAndHighButNotAtLow) {
    // The lamp 3 above the ground, the box halfway down: its shadow reaches about 1.5 out.
    const std::vector<Light*> lights = Load({{0, 5, -5}, {{0, 3, 0}}, {{0, 1.5f, 0}}});
    // Seen from the lamp at height 3, the line to `under` passes z = 0.3 at the box's height of
    // 1.5 and is blocked. The line to `open` passes x = 1.25 there, beyond the box, and `open`
    // also lies outside the shadow's reach of about 1.5.
    const Vector3 under{0, 0, 0.6f}, open{2.5f, 0, 0};
    struct Case {
        QualityLevel quality;
        bool shades;
    };
    for (const Case c : {Case{QualityLevel::Low, false}, Case{QualityLevel::Medium, true}, Case{QualityLevel::High, true}}) {
        renderer().SetQuality(c.quality);
        // A frame without shadows is taken at the same quality first, so the comparison isolates
        // the shadow from other differences between levels.
        lights[0]->SetShadows(LightShadows::None);
        Render();
        const float underLit = LumaAt(under), openLit = LumaAt(open);
        lights[0]->SetShadows(LightShadows::Hard);
        Render();
        const int level = int(c.quality);
        // Without this guard an unlit ground would leave the shadow comparison with nothing to
        // measure.
        ASSERT_GT(underLit, 0.2f) << "the lamp lights the ground, level " << level;
        if (c.shades)
            EXPECT_LT(LumaAt(under), underLit * 0.3f) << "in the box's shadow, level " << level;
        else
            EXPECT_NEAR(LumaAt(under), underLit, 0.01f) << "no point shadows, level " << level;
        EXPECT_NEAR(LumaAt(open), openLit, 0.02f) << "open ground keeps its light, level " << level;
    }
}

TEST_F(PointShadowTest, OnlyTheNearestLampsWithinTheirRangeGetAShadow) {
    // Three lamps in a row along x, each over a box; the camera nearest the first.
    const LampScene layout{{-3, 4, -3}, {{-3, 3, 0}, {0, 3, 0}, {3, 3, 0}}, {{-3, 1.5f, 0}, {0, 1.5f, 0}, {3, 1.5f, 0}}};
    // The lamps are about 3.2, 4.4 and 6.8 from the camera, all within their range of 8. Distance
    // therefore rules none of them out, and the quality level alone decides how many get a shadow.
    Load(layout);
    struct Case {
        QualityLevel quality;
        int shadows;
    };
    for (const Case c : {Case{QualityLevel::Low, 0}, Case{QualityLevel::Medium, 1}, Case{QualityLevel::High, 2}}) {
        renderer().SetQuality(c.quality);
        Render();
        EXPECT_EQ(renderer().LastStats().pointShadows, c.shadows) << "level " << int(c.quality);
    }
    // At Medium the one shadow is the nearest lamp's: the ground under its box darkens, under the next not.
    renderer().SetQuality(QualityLevel::Medium);
    Render();
    // Both points sit at the same offset from their own box, so they differ mainly in whether the
    // lamp above casts a shadow.
    const float nearest = LumaAt({-3, 0, 0.6f}), next = LumaAt({0, 0, 0.6f});
    EXPECT_LT(nearest, next * 0.5f);

    // A lamp whose range does not reach the camera casts none.
    engine.FindObjectOfType<Camera>()->GetTransform().SetPosition({-3, 30, -30});
    // The nearest lamp is now about 40 away, far beyond its range of 8, while the quality stays at
    // Medium, which allowed one shadow a moment ago.
    Render();
    EXPECT_EQ(renderer().LastStats().pointShadows, 0);
}

TEST_F(PointShadowTest, FacesAreDrawnAgainOnlyWhenTheLampOrACasterMoves) {
    const std::vector<Light*> lights = Load({{0, 5, -5}, {{0, 3, 0}}, {{0, 1.5f, 0}}});
    renderer().SetQuality(QualityLevel::Medium); // the scene's first frame drew them at High
    Render();
    EXPECT_GT(renderer().LastStats().pointShadowCasters, 0) << "a new size of faces";
    // Intensity does not change which surfaces the lamp reaches, so the faces already drawn stay
    // valid and no caster is drawn again.
    lights[0]->SetIntensity(0.7f); // a flicker
    Render();
    EXPECT_EQ(renderer().LastStats().pointShadowCasters, 0) << "nothing moved";
    boxes[0]->GetTransform().SetPosition({0.1f, 1.5f, 0});
    Render();
    EXPECT_GT(renderer().LastStats().pointShadowCasters, 0) << "a caster moved";
    // The box has been still since the previous frame, so any casters drawn now are due to the
    // lamp's move alone.
    lights[0]->GetTransform().SetPosition({0, 3.2f, 0});
    Render();
    EXPECT_GT(renderer().LastStats().pointShadowCasters, 0) << "the lamp moved";
}
