/*
 * Renders the table's models one at a time under a moonlit night sky and judges the picture by
 * counting pixels. Shoot builds a model, places the camera from its measured bounds and draws the
 * frame; Covered and HasWarmGlow then read that frame, so they must come after it.
 */
#include "ModelCases.h"
#include "platform/render/RenderFixture.h"

#include "platform/math/Quaternion.h"

#include <cmath>

namespace {
const Color kNightSky{0.045f, 0.06f, 0.11f, 1.0f};

// Each model alone at night under the moon, framed from the front left and a little above.
class ModelsRender : public RenderFixture {
protected:
    void Shoot(const ModelCase& model) {
        LoadAndStep(model.name, [&](Scene& s) {
            SceneObject& root = model.build(s, nullptr);
            const PartBounds bounds = BoundsOf(root);
            // Half the diagonal of the bounds, so the camera distance scales with the model: a
            // size of (3, 4, 0) gives 2.5 and a camera 4.5 from the centre.
            const float radius = bounds.Size().Magnitude() * 0.5f;
            const Vector3 view = Quaternion::Euler(15.0f, 150.0f, 0.0f) * Vector3::Back;
            Camera& camera =
                AddCamera(s, bounds.Center() + view * (radius * 1.8f), bounds.Center(), kNightSky);
            // Small models bring the camera close, and a farther near plane could cut into them.
            camera.SetNearClipPlane(0.02f);
            AddSun(s, {24.0f, 222.0f, 0.0f}, {0.52f, 0.64f, 1.0f, 1.0f}, 0.62f);
        });
        RenderSettings& settings = renderer().Settings();
        settings.ambientMode = AmbientMode::Trilight;
        settings.ambientSkyColor = {0.16f, 0.19f, 0.32f, 1.0f};
        settings.ambientEquatorColor = {0.11f, 0.12f, 0.19f, 1.0f};
        settings.ambientGroundColor = {0.04f, 0.04f, 0.05f, 1.0f};
        Render();
    }
    /// Share of the frame that is not night sky.
    float Covered() const {
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (At(x, y).DistanceTo(kNightSky) > 0.03f) ++count;
        return float(count) / float(kWidth * kHeight);
    }
    bool HasWarmGlow() const {
        // The moon is bluer than it is red, so a strong red well above blue points to the model's
        // own light. One such pixel is enough: (0.7, 0.5, 0.4) counts, with red 0.3 above blue.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (const Pixel p = At(x, y); p.r > 0.6f && p.r > p.b + 0.25f) return true;
        return false;
    }
};
} // namespace

TEST_F(ModelsRender, EachModelFillsAFairPartOfItsFrameAtNight) {
    for (const ModelCase& model : ModelCases()) {
        SCOPED_TRACE(model.name);
        Shoot(model);
        const float covered = Covered();
        // Thin things (the rifle, a bird's wings) fill little of the frame.
        EXPECT_GT(covered, 0.02f);
        EXPECT_LT(covered, 0.8f);
        const std::string name = model.name;
        if (name == "Wickmaw" || name == "DummyLamp" || name == "Radio") {
            EXPECT_TRUE(HasWarmGlow()) << "its light shows in the dark";
        }
    }
}
