/*
 * Takes a shot by pointing the engine's Renderer at a temporary framebuffer, drawing one frame and
 * writing its pixels as a PNG. A GL context that is already current is used; otherwise an
 * offscreen one lives for the length of the call. Either way the renderer's output and the
 * engine's screen size are saved first and put back after the write.
 */
#include "platform/render/Screenshot.h"

#include "platform/log/Log.h"
#include "platform/render/GlFramebuffer.h"
#include "platform/render/GpuContext.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"

void Screenshot::LoadDriverAhead() {
    OffscreenContext::OpenDisplayAhead();
}

bool Screenshot::Capture(Engine& engine, const std::string& path, int width, int height) {
    // One missing dimension replaces both: 800 x 0 gives the full screen size.
    if (width <= 0 || height <= 0) {
        width = engine.ScreenWidth();
        height = engine.ScreenHeight();
    }
    Renderer& renderer = engine.Subsystems().Get<Renderer>();
    const bool hadOutput = renderer.HasOutput();
    const uint32_t oldFramebuffer = renderer.OutputFramebuffer();
    const int oldWidth = renderer.OutputWidth(), oldHeight = renderer.OutputHeight();
    const int screenWidth = engine.ScreenWidth(), screenHeight = engine.ScreenHeight();
    auto restore = [&] {
        if (hadOutput) {
            renderer.SetOutput(oldFramebuffer, oldWidth, oldHeight);
        } else {
            renderer.ClearOutput();
        }
        // Comes last because SetOutput changes the screen size too, and ClearOutput leaves it at
        // the shot's.
        engine.SetScreenSize(screenWidth, screenHeight);
    };

    if (GpuContext::Current() == 0) {
        auto context = OffscreenContext::Create(width, height);
        if (!context) {
            Log::Warning("Render: no GL context for the screenshot " + path);
            return false;
        }
        renderer.SetOutput(context->Framebuffer(), width, height);
        renderer.RenderFrame();
        const bool ok = context->WritePng(path);
        restore();
        return ok;
    }

    // A context is current (the window's): draw into a framebuffer of our own in it.
    GlFramebuffer target;
    target.Create(width, height);
    renderer.SetOutput(target.Id(), width, height);
    renderer.RenderFrame();
    // The pixels have to be read before the framebuffer is freed.
    const bool ok =
        PngWriter::Write(path, width, height, PngWriter::ReadFramebuffer(target.Id(), width, height));
    target.Free();
    restore();
    return ok;
}
