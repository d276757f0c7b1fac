/*
 * Checks the renderer by drawing small scenes and reading the pixels back. A test builds its scene
 * in the function it hands to LoadAndStep, then changes settings, lights, cameras or materials and
 * calls Render, which refreshes the shared pixels that At and AtScreen sample. Colours are
 * compared with tolerances, and many tests draw one scene twice so that one frame is the yardstick
 * for the other. Pointers taken while a scene is built are used only while it stays loaded. The
 * last tests cover textures made on demand, the quality levels and the programs built ahead of the
 * first frame.
 */
#include "RenderFixture.h"

#include "content/MeshFactory.h"
#include "platform/render/AmbientVolume.h"
#include "platform/render/Mesh.h"
#include "platform/render/ProgramBinaryCache.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Texture.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <unistd.h>

namespace {

// Returns a new material on each call, so recolouring one object leaves the others alone. A test
// that needs several objects to share a material calls this once and passes the result around.
std::shared_ptr<Material> Lit(const Color& c) {
    return std::make_shared<Material>("Standard", c);
}

} // namespace

TEST_F(RenderFixture, LitBoxStandsOutFromTheBackgroundAndTheLightBrightensIt) {
    Light* sun = nullptr;
    LoadAndStep("box", [&](Scene& s) {
        AddCamera(s, {0, 0, -5}, Vector3::Zero, Color::Blue);
        sun = &AddSun(s, {30, 20, 0});
        // A flat ambient of 0.1 makes the box's brightness without the sun small and independent
        // of any sky, which the last check of this test relies on.
        renderer().Settings().ambientMode = AmbientMode::Flat;
        renderer().Settings().ambientLight = {0.1f, 0.1f, 0.1f, 1};
        AddMesh(s, MeshFactory::Box(), Lit(Color::White), Vector3::Zero);
    });
    // The engine's own frame drew it already, the very first frame of this renderer.
    pixels = context->ReadPixels();
    // Read before any call to Render, so a renderer that needs a warm-up frame before it shows the
    // box fails here.
    EXPECT_GT(At(kWidth / 2, kHeight / 2).DistanceTo(Color::Blue), 0.5f);
    Render();
    const Pixel centre = At(kWidth / 2, kHeight / 2);
    // This pixel lies far from the box in the middle, so it gives the clear colour and shows that
    // the blue background survives around the box.
    const Pixel corner = At(2, 2);
    EXPECT_LT(corner.DistanceTo(Color::Blue), 0.05f);
    EXPECT_GT(centre.DistanceTo(Color::Blue), 0.5f);
    EXPECT_GT(centre.Luma(), 0.5f);

    // Only the flat ambient is left now. The centre was above 0.5 with the sun, so a drop of 0.3
    // is well within reach if the light really contributed.
    sun->SetEnabled(false);
    Render();
    EXPECT_LT(At(kWidth / 2, kHeight / 2).Luma(), centre.Luma() - 0.3f);
}

TEST_F(RenderFixture, NearerSurfaceHidesFartherOneWhateverTheDrawOrder) {
    // Both in the world, then both on a foreground layer, which keeps a depth of its own.
    for (uint32_t foreground : {0u, ~0u})
    for (bool nearFirst : {true, false}) {
        // The outer loops give four runs: no layer in the foreground (0u) or all 32 of them (~0u),
        // each with the near box's material made first and then second.
        LoadAndStep(nearFirst ? "near-first" : "far-first", [&](Scene& s) {
            Camera& cam = AddCamera(s, {0, 0, -5}, Vector3::Zero);
            cam.SetClearFlags(CameraClearFlags::Skybox);
            cam.SetForegroundLayers(foreground);
            AddSun(s, {30, 20, 0});
            // Materials made in both orders, so both draw orders come up.
            auto a = Lit(Color::Red), b = Lit(Color::Green);
            // The material called a is made first. With nearFirst false the near box gets b, so
            // the far box owns the older material.
            auto& nearMaterial = nearFirst ? a : b;
            auto& farMaterial = nearFirst ? b : a;
            // The colours are set again because the roles may have swapped: b starts green but
            // must be red when it goes on the near box. The near box is thus red in every run, and
            // one check serves all four.
            nearMaterial->SetColor(Color::Red);
            farMaterial->SetColor(Color::Green);
            AddMesh(s, MeshFactory::Box(), nearMaterial, {0, 0, 0});
            // This box is 4 wide, so it fills the centre behind the near one. Its front face is at
            // z 2.5 and the near box's at -0.5, which is 7.5 and 4.5 from the camera; green in the
            // centre would mean the depth test lost to the draw order.
            AddMesh(s, MeshFactory::Box({4, 4, 1}), farMaterial, {0, 0, 3});
        });
        Render();
        const Pixel centre = At(kWidth / 2, kHeight / 2);
        EXPECT_GT(centre.r, centre.g + 0.2f)
            << (nearFirst ? "near made first" : "far made first") << (foreground ? ", foreground" : "");
    }
}

TEST_F(RenderFixture, FogPullsFarObjectsTowardTheFogColour) {
    const Color fog{0.9f, 0.2f, 0.1f, 1};
    Camera* cam = nullptr;
    LoadAndStep("fog", [&](Scene& s) {
        cam = &AddCamera(s, {0, 1, 0}, {0, 1, 10}, Color::Black);
        AddSun(s, {40, 0, 0});
        // The near box stands to the left of the view axis and the far one to the right, so
        // neither hides the other and both can be sampled in one frame.
        AddMesh(s, MeshFactory::Box(), Lit(Color::White), {-1.5f, 1, 6});
        AddMesh(s, MeshFactory::Box(), Lit(Color::White), {12, 1, 60}, {6, 6, 6});
    });
    // All three modes share one set of distances and one density. By the usual formulas the faces
    // at depth 5.5 and 57 get about 5% and 57% fog in linear mode, 10% and 68% in exponential, and
    // 1% and 73% in exponential squared, so the gap of 0.2 suits each of them.
    for (FogMode mode : {FogMode::Linear, FogMode::Exponential, FogMode::ExponentialSquared}) {
        RenderSettings& rs = renderer().Settings();
        rs.fog = true;
        rs.fogMode = mode;
        rs.fogColor = fog;
        rs.fogStartDistance = 0;
        rs.fogEndDistance = 100;
        rs.fogDensity = 0.02f;
        Render();
        // The sampled points are the centres of the front faces, not of the boxes: the unit box at
        // z 6 starts at 5.5, and the box scaled by 6 at z 60 starts at 57.
        const Pixel nearBox = AtScreen(cam->WorldToScreenPoint({-1.5f, 1, 5.5f}));
        const Pixel farBox = AtScreen(cam->WorldToScreenPoint({12, 1, 57}));
        EXPECT_LT(farBox.DistanceTo(fog), nearBox.DistanceTo(fog) - 0.2f) << "fog mode " << int(mode);
    }
}

TEST_F(RenderFixture, AmbientVolumeDarkensWhatStandsInsideButNotItsOuterFaces) {
    // Three white boxes in the sun: one outside, one deep inside a volume, one whose front face lies on
    // the face of a volume of its own size (a wall's outer face).
    Camera* cam = nullptr;
    LoadAndStep("volume", [&](Scene& s) {
        cam = &AddCamera(s, {0, 1, -4}, {0, 1, 3}, Color::Black);
        // The sun has no sideways turn, so the three front faces take the same light and any
        // difference between them comes from the volumes.
        AddSun(s, {30, 0, 0});
        for (float x : {-2.0f, 0.0f, 2.0f}) AddMesh(s, MeshFactory::Box(), Lit(Color::White), {x, 1, 3});
        auto volume = [&](const Vector3& at, float half) {
            AmbientVolume& v = s.CreateObject("Inside").AddComponent<AmbientVolume>();
            v.GetTransform().SetPosition(at);
            v.halfSize = Vector3::One * half;
            // With a sun scale of 0 and an ambient scale of 0.2, a point deep inside loses the sun
            // and keeps a fifth of the ambient light. The edge is the distance over which that
            // takes hold.
            v.ambientScale = 0.2f, v.sunScale = 0.0f, v.edge = 0.4f;
        };
        // This volume spans z 1.5 to 4.5, so the middle box's front face at 2.5 lies 1.0 inside,
        // well past the edge of 0.4. In x it ends at -1.5 and 1.5, just where the side boxes
        // begin, so it doesn't darken their sampled centres.
        volume({0, 1, 3}, 1.5f);
        // Its front is at z 2.5, exactly on the box's front face. The depth inside is 0 there, and
        // the face must look as bright as the box outside.
        volume({2, 1, 3}, 0.5f);
    });
    Render();
    const float outside = AtScreen(cam->WorldToScreenPoint({-2, 1, 2.5f})).Luma();
    const float deep = AtScreen(cam->WorldToScreenPoint({0, 1, 2.5f})).Luma();
    const float wall = AtScreen(cam->WorldToScreenPoint({2, 1, 2.5f})).Luma();
    EXPECT_LT(deep, outside * 0.4f);
    EXPECT_NEAR(wall, outside, 0.05f);
}

TEST_F(RenderFixture, BoxCastsAShadowOnTheGround) {
    LoadAndStep("shadow", [&](Scene& s) {
        AddCamera(s, {0, 6, -6}, Vector3::Zero);
        Light& sun = AddSun(s, {90, 0, 0}, Color::White, 0.7f); // straight down
        // Shadows are asked for on the light itself, and the second half of the test turns them
        // off again the same way.
        sun.SetShadows(LightShadows::Hard);
        renderer().Settings().ambientMode = AmbientMode::Flat;
        renderer().Settings().ambientLight = {0.2f, 0.2f, 0.2f, 1};
        AddMesh(s, MeshFactory::Plane(20, 20, 1), Lit(Color::White), Vector3::Zero);
        // With the light straight down, the box at height 2 shades the ground around x 3, z 0. The
        // camera still sees that ground: its line of sight to it passes the height of 2 at z -2,
        // in front of the box, which starts at z -0.5.
        AddMesh(s, MeshFactory::Box(), Lit(Color::White), {3, 2, 0});
    });
    Camera* cam = engine.FindObjectOfType<Camera>();
    // Straight under the box, and a patch of open ground beside it.
    const Vector3 under = cam->WorldToScreenPoint({3, 0, 0});
    // The mirror image of the shaded point, at the same distance from the camera and under the
    // same light. Both screen points stay valid for the second frame because the camera doesn't
    // move.
    const Vector3 open = cam->WorldToScreenPoint({-3, 0, 0});
    Render();
    EXPECT_LT(AtScreen(under).Luma(), AtScreen(open).Luma() - 0.3f);

    engine.FindObjectOfType<Light>()->SetShadows(LightShadows::None);
    // Without shadows the two patches must match, which proves that the darkness above was the
    // shadow and not some difference between the two places.
    Render();
    EXPECT_NEAR(AtScreen(under).Luma(), AtScreen(open).Luma(), 0.05f);
}

TEST_F(RenderFixture, NightFrameIsDarkerThanDayFrame) {
    Light* sun = nullptr;
    LoadAndStep("sky", [&](Scene& s) {
        Camera& cam = AddCamera(s, {0, 2, 0}, {0, 3, 10});
        cam.SetClearFlags(CameraClearFlags::Skybox);
        sun = &AddSun(s, {50, 30, 0});
        AddMesh(s, MeshFactory::Plane(200, 200, 4), Lit({0.4f, 0.5f, 0.3f, 1}), Vector3::Zero);
        AddMesh(s, MeshFactory::Box({2, 3, 2}), Lit(Color::Gray), {0, 1.5f, 8});
    });
    // A reference to the renderer's live settings, so the changes made below for night apply to
    // the next Render without being set again.
    RenderSettings& rs = renderer().Settings();
    rs.skybox = ProceduralSky::Day();
    rs.ambientMode = AmbientMode::Skybox;
    sun->SetColor(Color::White);
    sun->SetIntensity(1.0f);
    Render();
    const float day = MeanLuma();

    rs.skybox = ProceduralSky::Night();
    // Night dims three things at once, the sky, the ambient light and the sun, because the mean
    // over the whole frame takes in all of them.
    rs.ambientIntensity = 0.5f;
    sun->SetColor({0.6f, 0.7f, 1.0f, 1});
    sun->SetIntensity(0.25f);
    Render();
    const float night = MeanLuma();
    EXPECT_LT(night, day * 0.3f) << "day " << day << " night " << night;
    // A completely black frame would pass the check above, so the night must also leave some
    // light.
    EXPECT_GT(night, 0.0f);
}

TEST_F(RenderFixture, PostPassKeepsColoursWithANeutralTableAndGradesOtherwise) {
    const Color orange{0.8f, 0.45f, 0.1f, 1};
    // The scene holds just a camera, so the whole frame is the clear colour and anything else seen
    // in it comes from the post pass.
    LoadAndStep("post", [&](Scene& s) { AddCamera(s, {0, 0, -5}, Vector3::Zero, orange); });
    PostEffectSettings& post = renderer().PostEffects();
    post.bloom = false;
    Render();
    // With bloom off and the other post settings as they start out, the colour must come through
    // nearly unchanged.
    EXPECT_LT(At(kWidth / 2, kHeight / 2).DistanceTo(orange), 0.02f);

    // Saturation 0 takes away the hue: the orange's 0.8, 0.45 and 0.1 must end up as three nearly
    // equal channels.
    post.saturation = 0.0f;
    Render();
    const Pixel grey = At(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(grey.r, grey.g, 0.02f);
    EXPECT_NEAR(grey.g, grey.b, 0.02f);
}

TEST_F(RenderFixture, ExposureScalesTheFrameWithOrWithoutTheGrading) {
    const Color grey{0.3f, 0.3f, 0.3f, 1};
    LoadAndStep("exposure", [&](Scene& s) { AddCamera(s, {0, 0, -5}, Vector3::Zero, grey); });
    PostEffectSettings& post = renderer().PostEffects();
    post.bloom = false;
    // Exposure has to work on both paths. It is set before each Render, so the second round
    // doesn't inherit the 0.5 of the first. The expected values are 0.3 x 2 = 0.6 and 0.3 x 0.5 =
    // 0.15, both below 1, so clipping can't hide an error.
    for (bool grading : {true, false}) {
        post.colorGrading = grading;
        post.exposure = 2.0f;
        Render();
        EXPECT_NEAR(At(kWidth / 2, kHeight / 2).r, 0.6f, 0.03f) << grading;
        post.exposure = 0.5f;
        Render();
        EXPECT_NEAR(At(kWidth / 2, kHeight / 2).r, 0.15f, 0.03f) << grading;
    }
}

// With bloom and the colour table off the composite takes a shorter path: it gives the very pixels of the
// full one when that has nothing to add (a bloom too faint to move a float).
TEST_F(RenderFixture, TheCompositeWithoutEffectsGivesThePixelsOfTheFullOne) {
    LoadAndStep("plain", [&](Scene& s) {
        AddCamera(s, {0, 0, -5}, Vector3::Zero, Color{0.2f, 0.3f, 0.4f, 1});
        AddMesh(s, MeshFactory::Box(), std::make_shared<Material>("Unlit", Color{0.9f, 0.5f, 0.1f, 1}), Vector3::Zero);
    });
    PostEffectSettings& post = renderer().PostEffects();
    post.colorGrading = false;
    // An exposure other than 1 gives both paths real work to agree on. The box's red, 0.9 x 1.3 =
    // 1.17, goes past the top of the range, so the clamping is compared too.
    post.exposure = 1.3f;
    post.bloom = false;
    Render();
    // A copy, since the next Render overwrites pixels.
    const std::vector<uint8_t> plain = pixels;
    const int plainDrawCalls = renderer().LastStats().drawCalls;
    post.bloom = true;
    post.bloomIntensity = 1e-9f;
    Render();
    // Without this guard the comparison below would prove nothing if both frames had taken the
    // short path. More draw calls show that the second frame did run the bloom passes.
    ASSERT_GT(renderer().LastStats().drawCalls, plainDrawCalls) << "the bloom passes ran, and the full composite";
    EXPECT_EQ(pixels, plain);
}

TEST_F(RenderFixture, ThePlayersRenderScaleMultipliesTheQualitysAndOutlivesAQualityChange) {
    renderer().SetPlayerRenderScale(0.5f);
    renderer().SetQuality(QualityLevel::Medium);
    // Medium's own scale follows from the result: 0.4 = 0.5 x 0.8. High's is 1, so it shows the
    // player's 0.5 as it is.
    EXPECT_FLOAT_EQ(renderer().Quality().renderScale, 0.4f);
    renderer().SetQuality(QualityLevel::High);
    EXPECT_FLOAT_EQ(renderer().Quality().renderScale, 0.5f);
    renderer().SetPlayerRenderScale(1.0f);
    // The product is worked out afresh from the quality's scale. Had the player's factor been
    // multiplied into the stored value, the earlier 0.5 would still be in it here.
    EXPECT_FLOAT_EQ(renderer().Quality().renderScale, 1.0f);
}

TEST_F(RenderFixture, BloomBrightensAroundAnEmissiveObjectAndLessWhenFar) {
    LoadAndStep("bloom", [&](Scene& s) {
        // The far plane close behind the box, so depth attenuation has something to work on.
        AddCamera(s, {0, 0, -5}, Vector3::Zero, Color::Black).SetFarClipPlane(8.0f);
        auto glow = std::make_shared<Material>("Unlit", Color::White);
        AddMesh(s, MeshFactory::Box(), glow, Vector3::Zero);
    });
    PostEffectSettings& post = renderer().PostEffects();
    // The white unlit box is above this threshold and the black background below it, so the glow
    // can only come from the box.
    post.bloomThreshold = 0.5f;
    post.bloomIntensity = 1.0f;
    post.bloomDepthAttenuation = 0.0f;
    const int beside = kWidth / 2 + 16; // a few pixels off the box's edge
    post.bloom = false;
    Render();
    // The same pixel without bloom is the baseline, so light that reaches it in some other way
    // isn't taken for bloom.
    const float without = At(beside, kHeight / 2).Luma();
    post.bloom = true;
    Render();
    const float with = At(beside, kHeight / 2).Luma();
    EXPECT_GT(with, without + 0.02f);

    // Only the attenuation changes here. The box's face is 4.5 from the camera with the far plane
    // at 8, more than halfway out, so its glow must weaken measurably.
    post.bloomDepthAttenuation = 1.0f;
    Render();
    EXPECT_LT(At(beside, kHeight / 2).Luma(), with);
}

TEST_F(RenderFixture, InstancedAndSeparateDrawsGiveTheSameImage) {
    // One material for all seven boxes, and below one mesh: objects that share both are what the
    // renderer can join into fewer draw calls.
    auto material = Lit({0.7f, 0.6f, 0.5f, 1});
    LoadAndStep("instancing", [&](Scene& s) {
        AddCamera(s, {0, 4, -10}, Vector3::Zero);
        AddSun(s, {45, 30, 0});
        auto box = MeshFactory::Box();
        // The remainder keeps its sign in C++, so z runs over -1, 0 and 1: i = -3 gives -1, i = 2
        // gives 0 and i = 3 gives 1. The boxes differ in depth as well as in x, so a wrong
        // transform for one instance would show.
        for (int i = -3; i <= 3; ++i)
            AddMesh(s, box, material, {i * 1.5f, 0, float(i % 2)});
    });
    material->SetEnableInstancing(false);
    Render();
    const std::vector<uint8_t> separate = pixels;
    const int separateCalls = renderer().LastStats().drawCalls;
    material->SetEnableInstancing(true);
    Render();
    // Fewer calls prove that instancing took place; otherwise two identical frames would say
    // nothing about it.
    EXPECT_LT(renderer().LastStats().drawCalls, separateCalls);
    int differing = 0;
    // Compares byte by byte and allows a difference of 2 out of 255 for rounding in the two vertex
    // paths, but not a single byte beyond that.
    for (size_t i = 0; i < pixels.size(); ++i)
        differing += std::abs(int(pixels[i]) - int(separate[i])) > 2;
    EXPECT_EQ(differing, 0);
}

TEST_F(RenderFixture, ScreenshotWritesThePngOfTheFrame) {
    LoadAndStep("shot", [&](Scene& s) { AddCamera(s, {0, 0, -5}, Vector3::Zero, Color::Red); });
    const std::string path = ::testing::TempDir() + "/wickmaw-shot.png";
    // Clears away a file left by an earlier run, so that the one opened below must come from this
    // Capture. It doesn't matter if there was none.
    std::remove(path.c_str());
    ASSERT_TRUE(Screenshot::Capture(engine, path, 64, 32));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // 24 bytes reach to the end of the image size in a PNG: 8 of signature, 4 of chunk length, 4
    // of chunk type, then 4 each for width and height.
    unsigned char header[24] = {};
    ASSERT_EQ(std::fread(header, 1, sizeof header, f), sizeof header);
    std::fclose(f);
    // The letters PNG start at the signature's second byte, hence index 1.
    EXPECT_EQ(header[1], 'P');
    // PNG stores numbers with the high byte first, so a width of 64 is the bytes 0, 0, 0, 64.
    EXPECT_EQ((header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19]), 64); // IHDR width
    EXPECT_EQ(renderer().OutputWidth(), kWidth) << "the renderer's own output is restored";
}

TEST_F(RenderFixture, TextureTopRowShowsAtTheTopOfAFace) {
    // Top row red, bottom row blue.
    auto texture = std::make_shared<Texture>("split", 1, 2, std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255});
    auto material = std::make_shared<Material>("Unlit", Color::White);
    material->SetTextureName("split");
    // The material refers to its texture by name, so the texture is registered under that name
    // before the scene draws for the first time.
    renderer().RegisterTexture(texture);
    LoadAndStep("tex", [&](Scene& s) {
        AddCamera(s, {0, 0, -3}, Vector3::Zero, Color::Black);
        AddMesh(s, MeshFactory::Box(), material, Vector3::Zero);
    });
    renderer().PostEffects().bloom = false;
    Render();
    // Pixel rows count downward from the top of the frame, so 10 less than the middle is higher on
    // the screen. Both samples lie on the box's front face.
    const Pixel top = At(kWidth / 2, kHeight / 2 - 10);
    const Pixel bottom = At(kWidth / 2, kHeight / 2 + 10);
    EXPECT_GT(top.r, 0.6f);
    EXPECT_LT(top.b, 0.4f);
    EXPECT_GT(bottom.b, 0.6f);
    EXPECT_LT(bottom.r, 0.4f);
}

TEST_F(RenderFixture, CamerasDrawInDepthOrderIntoTheirViewports) {
    Camera* full = nullptr;
    Camera* right = nullptr;
    LoadAndStep("two", [&](Scene& s) {
        full = &AddCamera(s, {0, 0, -5}, Vector3::Zero, Color::Blue);
        right = &AddCamera(s, {0, 0, -5}, Vector3::Zero, Color::Red);
        // The right half of the frame at full height: x starts at 0.5 and the width is 0.5.
        right->SetViewportRect({0.5f, 0.0f, 0.5f, 1.0f});
    });
    // The higher depth draws later, so the right camera's red clear lands over the blue in its
    // half only.
    full->SetDepth(0);
    right->SetDepth(1);
    Render();
    EXPECT_LT(At(20, kHeight / 2).DistanceTo(Color::Blue), 0.05f);
    EXPECT_LT(At(kWidth - 20, kHeight / 2).DistanceTo(Color::Red), 0.05f);

    // Drawn first now, the small camera is covered by the full one.
    right->SetDepth(-1);
    Render();
    EXPECT_LT(At(kWidth - 20, kHeight / 2).DistanceTo(Color::Blue), 0.05f);

    // With the covering camera off, the right one must show again although its depth is still -1.
    full->SetEnabled(false);
    Render();
    EXPECT_LT(At(kWidth - 20, kHeight / 2).DistanceTo(Color::Red), 0.05f);
}

TEST_F(RenderFixture, BackFacesAreCulledSoTheInsideOfABoxIsEmpty) {
    LoadAndStep("inside", [&](Scene& s) {
        // The camera sits at the centre of the box, whose walls are 2 away on every side, and
        // looks along z toward the sphere behind one of them.
        AddCamera(s, {0, 0, 0}, {0, 0, 1}, Color::Blue);
        AddMesh(s, MeshFactory::Box({4, 4, 4}), Lit(Color::White), Vector3::Zero);
        AddMesh(s, MeshFactory::Sphere(1.0f), Lit(Color::White), {0, 0, 6}); // outside the box
    });
    Render();
    // The box's inner walls are back faces; the sphere beyond shows through.
    EXPECT_LT(At(5, 5).DistanceTo(Color::Blue), 0.05f);
    // No light is added, so this asks only that something other than the blue background is there;
    // a dark sphere passes as well.
    EXPECT_GT(At(kWidth / 2, kHeight / 2).DistanceTo(Color::Blue), 0.3f);
}

TEST_F(RenderFixture, CullingMaskLeavesOutObjectsOnOtherLayers) {
    Camera* cam = nullptr;
    LoadAndStep("layers", [&](Scene& s) {
        cam = &AddCamera(s, {0, 0, -5}, Vector3::Zero, Color::Blue);
        AddMesh(s, MeshFactory::Box(), Lit(Color::White), Vector3::Zero).GetObject().SetLayer(3);
    });
    // Layer n is bit n of the mask. Layer 3 is the value 8, so this mask holds every layer but the
    // box's, and the one set further down holds that layer alone.
    cam->SetCullingMask(~(1u << 3));
    Render();
    EXPECT_LT(At(kWidth / 2, kHeight / 2).DistanceTo(Color::Blue), 0.05f);
    cam->SetCullingMask(1u << 3);
    Render();
    EXPECT_GT(At(kWidth / 2, kHeight / 2).DistanceTo(Color::Blue), 0.3f);
}

TEST_F(RenderFixture, ForegroundLayersDrawOverTheWorldWithTheirOwnNearPlane) {
    constexpr int kHeld = 5;
    struct Case {
        const char* name;
        float heldZ;            // the red box's place on the view axis; the camera is at -5, the wall at -3
        uint32_t foreground;
        uint32_t cullingMask;
        bool redShows;
    };
    // The rows pair each placement of the red box with and without its foreground bit. The third
    // shows that the culling mask has the last word: a layer left out there isn't drawn,
    // foreground or not.
    const Case cases[] = {
        {"behind the wall, a world layer", 0.0f, 0, ~0u, false},
        {"behind the wall, a foreground layer", 0.0f, 1u << kHeld, ~0u, true},
        {"foreground layer the culling mask leaves out", 0.0f, 1u << kHeld, ~(1u << kHeld), false},
        {"nearer than the camera's near plane, a world layer", -4.9f, 0, ~0u, false},
        {"nearer than the camera's near plane, a foreground layer", -4.9f, 1u << kHeld, ~0u, true},
    };
    for (const Case& c : cases) {
        Camera* cam = nullptr;
        LoadAndStep(c.name, [&](Scene& s) {
            cam = &AddCamera(s, {0, 0, -5}, Vector3::Zero, Color::Blue);
            AddSun(s, {30, 20, 0});
            AddMesh(s, MeshFactory::Box({6, 6, 0.2f}), Lit(Color::Green), {0, 0, -3});
            // A unit box at z -4.9 would reach from -5.4 to -4.4 and enclose the camera at -5. At
            // size 0.05 its front face is at -4.925, just in front of the camera.
            const float size = c.heldZ < -4.0f ? 0.05f : 1.0f;
            AddMesh(s, MeshFactory::Box({size, size, size}), Lit(Color::Red), {0, 0, c.heldZ})
                .GetObject()
                .SetLayer(kHeld);
        });
        // Set after the scene has loaded, so these masks count from the Render below onward.
        cam->SetForegroundLayers(c.foreground);
        cam->SetCullingMask(c.cullingMask);
        Render();
        const Pixel centre = At(kWidth / 2, kHeight / 2);
        if (c.redShows) {
            EXPECT_GT(centre.r, centre.g + 0.2f) << c.name;
        } else {
            // The wall must be what shows instead, so a frame in which nothing was drawn fails as
            // well.
            EXPECT_GT(centre.g, centre.r + 0.2f) << c.name;
        }
    }
}

TEST_F(RenderFixture, ForegroundLayersStayOverSmokeInFrontOfTheWall) {
    for (uint32_t foreground : {0u, 1u << 5}) {
        ParticleSystem* smoke = nullptr;
        LoadAndStep(foreground ? "foreground" : "world", [&](Scene& s) {
            Camera& cam = AddCamera(s, {0, 0, -5}, Vector3::Zero, Color::Blue);
            cam.SetForegroundLayers(foreground);
            AddSun(s, {30, 20, 0});
            AddMesh(s, MeshFactory::Box({6, 6, 0.2f}), Lit(Color::Green), {0, 0, -3});
            AddMesh(s, MeshFactory::Box(), Lit(Color::Red), Vector3::Zero).GetObject().SetLayer(5);
            SceneObject& puff = s.CreateObject("Smoke");
            // Between the camera at -5 and the wall at -3, so the smoke lies over the wall, and
            // over the box behind it when that is in the world.
            puff.GetTransform().SetPosition({0, 0, -4});
            smoke = &puff.AddComponent<ParticleSystem>();
            ParticleSystem::Settings& m = smoke->Main();
            // No particles come by themselves: the five from Emit are all there are. Zero speed
            // keeps them in front of the camera, and a lifetime of 10 seconds far outlasts the 0.1
            // stepped below.
            m.emissionRate = 0.0f;
            m.startSpeedMin = m.startSpeedMax = 0.0f;
            m.startSizeMin = m.startSizeMax = 3.0f;
            m.startLifetimeMin = m.startLifetimeMax = 10.0f;
            m.endColor = Color::White;
        });
        smoke->Emit(5);
        StepSeconds(0.1);
        // If no particle were alive, the foreground case would pass without any smoke to draw
        // over.
        ASSERT_GT(smoke->ParticleCount(), 0);
        Render();
        const Pixel centre = At(kWidth / 2, kHeight / 2);
        if (foreground) {
            EXPECT_GT(centre.r, centre.g + 0.2f) << "the held box shows over the smoke and the wall";
        } else {
            EXPECT_LT(centre.r, centre.g + 0.2f) << "the smoke covers the wall, the wall the box";
        }
    }
}

TEST_F(RenderFixture, OnlyRenderersInTheWorldAreDrawn) {
    SceneObject* parent = nullptr;
    MeshRenderer* box = nullptr;
    LoadAndStep("world", [&](Scene& s) {
        AddCamera(s, {0, 0, -5}, Vector3::Zero, Color::Blue);
        // Unlit, so the box shows exactly its red and a single tolerance tells drawn from not
        // drawn.
        auto unlit = std::make_shared<Material>("Unlit", Color::Red);
        parent = &s.CreateObject("Parent");
        box = &AddMesh(s, MeshFactory::Box(), unlit, Vector3::Zero);
        box->GetTransform().SetParent(&parent->GetTransform());
    });
    // Draws a new frame on each call without stepping the engine, so it shows how a change counts
    // before the next engine frame.
    auto centreIsRed = [&] {
        Render();
        return At(kWidth / 2, kHeight / 2).DistanceTo(Color::Red) < 0.05f;
    };
    EXPECT_TRUE(centreIsRed());
    box->SetEnabled(false);
    EXPECT_FALSE(centreIsRed()) << "disabled";
    box->SetEnabled(true);
    // The box's own switch is on here; only its parent takes it out of the world.
    parent->SetActive(false);
    EXPECT_FALSE(centreIsRed()) << "under an inactive parent";
    parent->SetActive(true);
    EXPECT_TRUE(centreIsRed()) << "parent active again";
    engine.Destroy(box->GetObject());
    EXPECT_FALSE(centreIsRed()) << "left out as soon as its destruction is pending";
    // The step carries out the destruction, so box is dangling from here on and isn't used again.
    Step();
    EXPECT_FALSE(centreIsRed()) << "destroyed";
}

using TextureMakers = EngineFixture;

// A texture with a maker is made the first time it is looked up, once; an existing texture of the name wins.
TEST_F(TextureMakers, AMadeTextureIsMadeOnceOnFirstLookUpAndNeverOverARegisteredOne) {
    Renderer& renderer = engine.Subsystems().Get<Renderer>();
    int made = 0;
    // Returns a maker that counts its calls in made. The name is kept as a bare pointer, which is
    // enough because the callers pass string literals.
    auto maker = [&made](const char* name) {
        return [&made, name] {
            ++made;
            return std::make_shared<Texture>(name, 1, 1, std::vector<uint8_t>{1, 2, 3, 255});
        };
    };
    renderer.RegisterTextureMaker("Lazy", maker("Lazy"));
    EXPECT_EQ(made, 0) << "nothing made until asked";
    const std::shared_ptr<Texture> first = renderer.FindTexture("Lazy");
    ASSERT_TRUE(first);
    EXPECT_EQ(renderer.FindTexture("Lazy"), first);
    // Registering again under a name already made must neither replace the texture nor call the
    // new maker, so the count stays at 1.
    renderer.RegisterTextureMaker("Lazy", maker("Lazy"));
    EXPECT_EQ(renderer.FindTexture("Lazy"), first);
    EXPECT_EQ(made, 1);

    auto kept = std::make_shared<Texture>("Kept", 1, 1, std::vector<uint8_t>{0, 0, 0, 255});
    renderer.RegisterTexture(kept);
    renderer.RegisterTextureMaker("Kept", maker("Kept"));
    EXPECT_EQ(renderer.FindTexture("Kept"), kept);
    EXPECT_EQ(made, 1);
    // A name with neither a texture nor a maker gives null.
    EXPECT_EQ(renderer.FindTexture("Unknown"), nullptr);
}

// At every quality the sky, drawn after the opaque surfaces, fills only what they left, and the surface
// program lights a box with the sun and a point light (Low's own minimal program included).
TEST_F(RenderFixture, EveryQualityDrawsTheSkyAroundTheSurfacesAndLightsThemWithSunAndLamp) {
    for (QualityLevel quality : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High}) {
        SCOPED_TRACE(int(quality));
        Light* lamp = nullptr;
        LoadAndStep("lit", [&](Scene& s) {
            // Blue is only the camera's clear colour. The skybox flag should hide it, so a blue
            // corner means the sky wasn't drawn.
            Camera& cam = AddCamera(s, {0, 0, -5}, Vector3::Zero, Color::Blue);
            cam.SetClearFlags(CameraClearFlags::Skybox);
            AddSun(s, {30, 20, 0}, Color::White, 0.6f);
            renderer().Settings().ambientMode = AmbientMode::Flat;
            renderer().Settings().ambientLight = {0.05f, 0.05f, 0.05f, 1};
            AddMesh(s, MeshFactory::Box(), Lit(Color::White), Vector3::Zero);
            SceneObject& o = s.CreateObject("Lamp");
            o.GetTransform().SetPosition({0, 0, -1.5f});
            // The box's face is at z -0.5, so the lamp hangs 1.0 in front of it, well inside its
            // range of 4. Its red, under a white sun, lets the surplus of red over blue measure
            // the lamp alone.
            lamp = &o.AddComponent<Light>(LightType::Point);
            lamp->SetColor(Color::Red);
            lamp->SetRange(4.0f);
            lamp->SetIntensity(1.5f);
        });
        renderer().SetQuality(quality);
        renderer().PostEffects().bloom = false;
        Render();
        const Pixel sky = At(2, 2), lit = At(kWidth / 2, kHeight / 2);
        EXPECT_GT(sky.DistanceTo(Color::Blue), 0.1f) << "the sky, not the clear colour";
        EXPECT_GT(lit.DistanceTo({sky.r, sky.g, sky.b, 1}), 0.2f) << "the box, not the sky over it";
        EXPECT_GT(lit.r, lit.b + 0.2f) << "the red lamp reaches the box";
        lamp->SetEnabled(false);
        Render();
        EXPECT_LT(At(kWidth / 2, kHeight / 2).r, lit.r - 0.2f);
        // The ambient light is only 0.05, so a brightness above 0.1 needs the sun.
        EXPECT_GT(At(kWidth / 2, kHeight / 2).Luma(), 0.1f) << "the sun still lights it";
    }
}

// The loading screen's prepare step builds every program a frame at the quality draws with, so the first
// frame builds none (each build stores one program binary: their count tells).
TEST_F(RenderFixture, PrepareBuildsEveryProgramTheQualitysFrameDrawsWith) {
    // With no binary format nothing can be stored, and the count of files would tell nothing about
    // the programs built.
    if (ProgramBinaryCache::FormatCount() <= 0) GTEST_SKIP() << "the driver keeps no program binaries";
    // The process id keeps test runs going on at the same time from counting each other's files.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("wickmaw-prepare-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    ProgramBinaryCache::SetFolder(folder.string());
    auto programs = [&] {
        // With the error code a folder that doesn't exist yet counts as 0 files instead of
        // throwing.
        std::error_code error;
        auto files = std::filesystem::directory_iterator(folder, error);
        return error ? 0 : int(std::distance(files, std::filesystem::directory_iterator()));
    };
    // The files of Low stay in place when High is prepared, so High must raise the count further:
    // it needs programs that Low didn't build.
    size_t built = 0;
    for (QualityLevel quality : {QualityLevel::Low, QualityLevel::High}) {
        SCOPED_TRACE(int(quality));
        LoadAndStep("prepared", [&](Scene& s) {
            Camera& cam = AddCamera(s, {0, 0, -5}, Vector3::Zero);
            cam.SetClearFlags(CameraClearFlags::Skybox);
            AddSun(s, {30, 20, 0});
            AddMesh(s, MeshFactory::Box(), Lit(Color::White), Vector3::Zero);
            AddMesh(s, MeshFactory::Box(), Lit(Color::White), {3, 0, 0});
            SceneObject& o = s.CreateObject("Lamp");
            o.GetTransform().SetPosition({0, 0, -1.5f});
            o.AddComponent<Light>(LightType::Point).SetRange(2.0f);
        });
        renderer().SetQuality(quality);
        renderer().Prepare();
        const int prepared = programs();
        EXPECT_GT(size_t(prepared), built);
        built = size_t(prepared);
        // Draws one frame straight after Prepare. An unchanged count means that the frame found
        // all its programs ready.
        renderer().RenderFrame();
        EXPECT_EQ(programs(), prepared) << "the frame built a program of its own";
    }
    // The folder is a setting of the cache, not of this test's engine, so it is changed back
    // before the folder itself is removed.
    ProgramBinaryCache::SetFolder("");
    std::filesystem::remove_all(folder);
}
