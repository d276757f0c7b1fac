#include "platform/render/Screenshot.h"

#include "platform/log/Log.h"
#include "platform/render/GpuContext.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"

#include <GLES3/gl3.h>

bool Screenshot::Capture(Engine& engine, const std::string& path, int width, int height) {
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
    GLuint fbo = 0, colour = 0, depth = 0;
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    renderer.SetOutput(fbo, width, height);
    renderer.RenderFrame();
    const bool ok = PngWriter::Write(path, width, height, PngWriter::ReadFramebuffer(fbo, width, height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    restore();
    return ok;
}
