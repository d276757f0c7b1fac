/*
 * Checks how textures, normal maps and lamps change the look of a surface at the different quality
 * levels. Each test loads its scene anew for every case, sets the quality where it matters, turns
 * bloom off so no glow spills over, and renders. The expected values follow from the geometry:
 * bands are counted along a row of pixels, and brightness is read at the middle of a face.
 */
#include "RenderFixture.h"

#include "content/MeshFactory.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Texture.h"

#include <vector>

namespace {
// A single opaque texel, so every point of a surface reads the same value wherever its texture
// coordinates fall.
std::shared_ptr<Texture> Solid(const char* name, uint8_t r, uint8_t g, uint8_t b) {
    return std::make_shared<Texture>(name, 1, 1, std::vector<uint8_t>{r, g, b, 255});
}
} // namespace

TEST_F(RenderFixture, BoxMappingRepeatsByWorldSizeAndMovesWithTheObject) {
    // Left half red, right half blue: one red and one blue band per tile.
    auto stripes = std::make_shared<Texture>("stripes", 2, 1, std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255});
    struct Case {
        bool boxMapped;
        float shift; // box and camera moved together along x
        int bands;
    };
    // The box is 4 units long. Stretched once over the face, the texture gives 2 bands; box mapped
    // it repeats each unit, 4 tiles of 2 bands, so 8. A shift of 0.3 is no whole number of tiles,
    // so a pattern fixed to the world would slide along the box.
    const Case cases[] = {{false, 0.0f, 2}, {true, 0.0f, 8}, {true, 0.3f, 8}};
    std::vector<std::vector<bool>> rows;
    for (const Case& c : cases) {
        LoadAndStep("stripes", [&](Scene& s) {
            AddCamera(s, {c.shift, 0, -6}, {c.shift, 0, 0}, Color::Black);
            auto material = std::make_shared<Material>("Unlit", Color::White);
            material->SetMainTexture(stripes);
            material->SetBoxMapped(c.boxMapped);
            AddMesh(s, MeshFactory::Box(), material, {c.shift, 0, 0}, {4, 1, 1});
        });
        renderer().PostEffects().bloom = false;
        Render();
        std::vector<bool> red;
        // Keeps just the pixels on the box, since the black background has neither red nor blue,
        // and notes for each whether it is red.
        for (int x = 0; x < kWidth; ++x) {
            const Pixel p = At(x, kHeight / 2);
            if (p.r + p.b > 0.3f) red.push_back(p.r > p.b);
        }
        // The count is one more than the number of colour changes: red, red, blue, red has two
        // changes and so three bands.
        int bands = red.empty() ? 0 : 1;
        for (size_t i = 1; i < red.size(); ++i)
            bands += red[i] != red[i - 1];
        EXPECT_EQ(bands, c.bands) << "box mapped " << c.boxMapped << ", shift " << c.shift;
        rows.push_back(red);
    }
    EXPECT_EQ(rows[1], rows[2]) << "the texture stays on the object as it moves";
}

TEST_F(RenderFixture, NormalMapTurnsTheLightAtHighQualityAndIsLeftOutAtLow) {
    // Normals leaning toward +u (the screen's right on this face) or -u; the sun shines from the right.
    struct Case {
        const char* name;
        std::shared_ptr<Texture> normalMap;
    };
    // A stored byte stands for a component from -1 to 1: 217 gives about 0.7, 128 about 0 and 38
    // about -0.7. The maps thus lean the normal 45 degrees to one side.
    const Case cases[] = {{"flat", nullptr},
                          {"right", Solid("leanRight", 217, 128, 217)},
                          {"left", Solid("leanLeft", 38, 128, 217)}};
    auto luma = [&](QualityLevel quality, const Case& c) {
        LoadAndStep(c.name, [&](Scene& s) {
            AddCamera(s, {0, 0, -4}, Vector3::Zero, Color::Black);
            // The sun comes in 60 degrees off the face's normal, so the flat face gets a cosine of
            // 0.5. Leaning toward it leaves 15 degrees, about 0.97; leaning away makes 105
            // degrees, below zero, so only ambient light remains.
            AddSun(s, {0, -60, 0});
            renderer().Settings().ambientMode = AmbientMode::Flat;
            renderer().Settings().ambientLight = {0.05f, 0.05f, 0.05f, 1};
            auto material = std::make_shared<Material>("Standard", Color::White);
            material->SetNormalMap(c.normalMap);
            material->SetBoxMapped(true);
            AddMesh(s, MeshFactory::Box(), material, Vector3::Zero, {3, 3, 1});
        });
        renderer().SetQuality(quality);
        renderer().PostEffects().bloom = false;
        Render();
        return At(kWidth / 2, kHeight / 2).Luma();
    };
    const float flatHigh = luma(QualityLevel::High, cases[0]);
    EXPECT_GT(luma(QualityLevel::High, cases[1]), flatHigh + 0.15f) << "leaning toward the sun";
    EXPECT_LT(luma(QualityLevel::High, cases[2]), flatHigh - 0.15f) << "leaning away";
    const float flatLow = luma(QualityLevel::Low, cases[0]);
    // The flat case is the reference at Low too: the maps must make no difference there.
    for (const Case& c : cases)
        EXPECT_NEAR(luma(QualityLevel::Low, c), flatLow, 0.02f) << c.name << " at Low";
}

TEST_F(RenderFixture, LowLightsAPointLitWallPerPixelUnlessItsMaterialAsksForPerVertex) {
    // A lamp just in front of a wide wall: its reach ends well inside the face, so only light worked out
    // per pixel shows on the middle; per vertex the corners, beyond its reach, leave the middle dark.
    struct Case {
        bool perVertex;
        bool litMiddle;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.perVertex ? "per vertex" : "per pixel");
        LoadAndStep("lamp", [&](Scene& s) {
            AddCamera(s, {0, 0, -4}, Vector3::Zero, Color::Black);
            renderer().Settings().ambientMode = AmbientMode::Flat;
            renderer().Settings().ambientLight = {0.05f, 0.05f, 0.05f, 1};
            auto material = std::make_shared<Material>("Standard", Color::White);
            material->SetLowLightsPerVertex(c.perVertex);
            AddMesh(s, MeshFactory::Box(), material, Vector3::Zero, {8, 8, 1});
            SceneObject& o = s.CreateObject("Lamp");
            // The wall's face is at z -0.5, so the lamp is 0.5 from its middle. A corner is about
            // 5.7 away, far beyond the range of 2.5.
            o.GetTransform().SetPosition({0, 0, -1.0f});
            Light& lamp = o.AddComponent<Light>(LightType::Point);
            lamp.SetColor(Color::Red);
            lamp.SetRange(2.5f);
            lamp.SetIntensity(2.0f);
        });
        renderer().SetQuality(QualityLevel::Low);
        renderer().PostEffects().bloom = false;
        Render();
        const Pixel middle = At(kWidth / 2, kHeight / 2);
        // The wall is white and the ambient light grey, so red exceeds green only where the lamp
        // reaches.
        EXPECT_EQ(middle.r > middle.g + 0.2f, c.litMiddle) << middle.r << " " << middle.g;
    }
}
