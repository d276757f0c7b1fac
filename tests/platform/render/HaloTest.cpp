#include "RenderFixture.h"

#include "content/MeshFactory.h"
#include "platform/render/Halo.h"

namespace {
// A camera at the origin looking down +Z into black, and one lamp: a point light with a halo.
class HaloRender : public RenderFixture {
protected:
    void Build(float distance) {
        LoadAndStep("Halo", [&](Scene& s) {
            AddCamera(s, Vector3::Zero, Vector3::Forward, Color::Black);
            SceneObject& lamp = s.CreateObject("Lamp");
            lamp.GetTransform().SetPosition({0.0f, 0.0f, distance});
            light = &lamp.AddComponent<Light>(LightType::Point);
            light->SetIntensity(2.0f);
            halo = &lamp.AddComponent<Halo>();
            halo->color = Color::White;
            halo->diameter = 1.0f;
            halo->minScreenHeight = 0.2f;
            halo->light = light;
            halo->referenceIntensity = 2.0f;
            wall = &s.CreateObject("Wall");
            wall->GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
            wall->GetTransform().SetLocalScale({4.0f, 4.0f, 0.1f});
            wall->AddComponent<MeshRenderer>(MeshFactory::Box(), std::make_shared<Material>("Unlit", Color::Black));
            wall->SetActive(false);
        });
    }
    // Pixels of the centre row brighter than `luma`.
    int LitAcross(float luma = 0.05f) const {
        int n = 0;
        for (int x = 0; x < kWidth; ++x) n += At(x, kHeight / 2).Luma() > luma;
        return n;
    }

    Light* light = nullptr;
    Halo* halo = nullptr;
    SceneObject* wall = nullptr;
};
} // namespace

// Its own size close by; far off it keeps the least size on screen, so a lamp never shrinks to a dot.
TEST_F(HaloRender, ALampFarOffKeepsAGlowOfTheLeastScreenSize) {
    const struct {
        float distance;
        int minLit, maxLit;
    } cases[] = {
        {1.5f, 50, kWidth}, // a unit across at 1.5: most of the view
        {60.0f, 6, 30},     // a fifth of the height across, whatever the distance
        {400.0f, 6, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        Build(c.distance);
        Render();
        EXPECT_GT(At(kWidth / 2, kHeight / 2).Luma(), 0.8f) << "a bright core";
        EXPECT_GE(LitAcross(), c.minLit);
        EXPECT_LE(LitAcross(), c.maxLit);
    }
}

// Stood by, inside its own size, it fades out instead of flooding the view.
TEST_F(HaloRender, CloserThanItsOwnSizeTheHaloFadesOut) {
    const struct {
        float distance;
        float maxCore;
    } cases[] = {
        {0.5f, 0.01f}, // half its diameter away: gone
        {0.9f, 0.5f},  // fading
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        Build(c.distance);
        Render();
        EXPECT_LT(At(kWidth / 2, kHeight / 2).Luma(), c.maxCore);
    }
}

TEST_F(HaloRender, TheHaloGoesWithItsLightAndHidesBehindWhatStandsInFront) {
    Build(30.0f);
    Render();
    const float lit = At(kWidth / 2, kHeight / 2 + 6).Luma();
    ASSERT_GT(lit, 0.1f);
    light->SetIntensity(1.0f);
    Render();
    EXPECT_LT(At(kWidth / 2, kHeight / 2 + 6).Luma(), lit * 0.7f) << "dims with a flickering light";
    light->SetEnabled(false);
    Render();
    EXPECT_EQ(LitAcross(0.01f), 0) << "out with its light";
    light->SetEnabled(true);
    wall->SetActive(true);
    Render();
    EXPECT_EQ(LitAcross(0.01f), 0) << "behind a wall";
}
