/*
 * Lets tests draw real frames into a 160 x 120 offscreen framebuffer and measure their colours.
 * SetUp creates the context and makes it the renderer's output, and the Add helpers fill a scene
 * with a camera, lights and meshes. Render draws one frame and copies it into `pixels`, which At,
 * AtScreen and MeanLuma then read. Sampling therefore needs a Render first, and another after each
 * change to the scene.
 */
#pragma once

#include "EngineFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

/// An engine with an offscreen GL context as the renderer's output. Skips when no EGL context exists.
class RenderFixture : public EngineFixture {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    struct Pixel {
        float r, g, b;
        // Straight-line distance in RGB with alpha left out: 0 for equal colours, about 1.73
        // between black and white.
        float DistanceTo(const Color& c) const {
            return std::sqrt((r - c.r) * (r - c.r) + (g - c.g) * (g - c.g) + (b - c.b) * (b - c.b));
        }
        // The weights add up to 1, so a grey pixel's luma equals its own value and white gives 1.
        float Luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
    };

    void SetUp() override {
        context = OffscreenContext::Create(kWidth, kHeight);
        // The skip returns from here and the test body does not run, so tests can use `context`
        // without a null check.
        if (!context) GTEST_SKIP() << "no EGL / GLES 3 context on this machine; GL tests skipped";
        renderer().SetOutput(context->Framebuffer(), kWidth, kHeight);
    }

    Renderer& renderer() { return engine.Subsystems().Get<Renderer>(); }

    /// A camera at `position` looking at `target`, clearing to `background`.
    Camera& AddCamera(Scene& scene, const Vector3& position, const Vector3& target,
                      const Color& background = Color::Blue) {
        SceneObject& o = scene.CreateObject("Camera");
        o.GetTransform().SetPosition(position);
        o.GetTransform().LookAt(target);
        Camera& cam = o.AddComponent<Camera>();
        // A solid clear gives every pixel that no mesh covers a known colour to compare with.
        cam.SetClearFlags(CameraClearFlags::SolidColor);
        cam.SetBackgroundColor(background);
        return cam;
    }
    Light& AddSun(Scene& scene, const Vector3& euler, const Color& color = Color::White,
                  float intensity = 1.0f) {
        SceneObject& o = scene.CreateObject("Sun");
        // Only the rotation is set, since a directional light shines the same way everywhere and
        // its position has no effect.
        o.GetTransform().SetEulerAngles(euler);
        Light& light = o.AddComponent<Light>(LightType::Directional);
        light.SetColor(color);
        light.SetIntensity(intensity);
        return light;
    }
    MeshRenderer& AddMesh(Scene& scene, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                          const Vector3& position, const Vector3& scale = Vector3::One) {
        SceneObject& o = scene.CreateObject("Mesh");
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetLocalScale(scale);
        return o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }

    /// Renders and reads the frame back.
    void Render() {
        renderer().RenderFrame();
        // Replaces the previous frame's copy, so a test that compares two frames must save its
        // measurements before the next Render.
        pixels = context->ReadPixels();
        // WICKMAW_RENDER_DUMP=dir keeps every test frame as a PNG for a look.
        if (const char* dir = std::getenv("WICKMAW_RENDER_DUMP")) {
            // The index counts the frames of one test, because GoogleTest builds a new fixture for
            // each: the second Render of a test named Foo writes Foo-1.png.
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            context->WritePng(std::string(dir) + "/" + info->name() + "-" + std::to_string(m_dumpIndex++) +
                              ".png");
        }
    }
    /// Pixel at (x, y) counted from the top-left of the image.
    Pixel At(int x, int y) const {
        // Rows are kWidth pixels of four bytes, so (2, 1) starts at byte (160 + 2) * 4 = 648.
        // There is no bounds check: x must be within 0 to 159 and y within 0 to 119.
        const uint8_t* p = &pixels[(size_t(y) * kWidth + size_t(x)) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    /// Pixel under a camera screen point (pixels from the bottom-left).
    Pixel AtScreen(const Vector3& screen) const { return At(int(screen.x), kHeight - 1 - int(screen.y)); }
    float MeanLuma() const {
        // Summed in double so that rounding does not build up over the 19200 pixels.
        double sum = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                sum += At(x, y).Luma();
        return float(sum / (kWidth * kHeight));
    }

    std::unique_ptr<OffscreenContext> context;
    std::vector<uint8_t> pixels;

private:
    int m_dumpIndex = 0;
};
