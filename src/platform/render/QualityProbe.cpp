/*
 * Chooses a starting quality level by looking at the driver name first and measuring fill speed
 * only when the name does not settle it. Pick needs a current GL context, and the timing leaves
 * framebuffer 0 bound with the viewport at 1280x720.
 */
#include "platform/render/QualityProbe.h"

#include "platform/render/GlFramebuffer.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuDriverName.h"
#include "platform/render/ShaderSources.h"

#include <GLES3/gl3.h>

#include <chrono>

namespace {

constexpr int kFills = 8;

double TimeFills() {
    GlFramebuffer target;
    target.Create(1280, 720);
    GlProgram program;
    program.Build(ShaderSources::FullscreenVertex(), ShaderSources::BrightFragment(), "probe");
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glBindFramebuffer(GL_FRAMEBUFFER, target.Id());
    glViewport(0, 0, 1280, 720);
    program.Use();
    glDrawArrays(GL_TRIANGLES, 0, 3); // the first draw pays for compiling
    // Waits for the warm-up draw, so its cost stays outside the measured span.
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFills; ++i)
        glDrawArrays(GL_TRIANGLES, 0, 3);
    // Draw calls only queue work; without this wait the clock would mostly measure submission.
    glFinish();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    glDeleteVertexArrays(1, &vao);
    program.Free();
    target.Free();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ms / kFills;
}

} // namespace

bool QualityProbe::IsSoftware(const std::string& name) {
    // Matches anywhere in the name, case-sensitively.
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

QualityLevel QualityProbe::ForFillTime(double ms) {
    // Limits belong to the slower level: exactly 0.5 ms gives Medium and exactly 2.0 ms gives Low.
    if (ms < 0.5) return QualityLevel::High;
    if (ms < 2.0) return QualityLevel::Medium;
    return QualityLevel::Low;
}

QualityLevel QualityProbe::Pick() {
    const std::string name = GpuDriverName();
    if (name.empty() || IsSoftware(name)) return QualityLevel::Low;
    return ForFillTime(TimeFills());
}
