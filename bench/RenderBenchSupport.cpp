/*
 * Gives the render benchmarks their level names and their GL context. A caller that gets no
 * context has to return before its timing loop, and a level outside the three named ones is
 * labelled "?".
 */
#include "RenderBenchSupport.h"

#include "platform/render/OffscreenContext.h"

#include <benchmark/benchmark.h>

const char* RenderBenchSupport::QualityName(QualityLevel level) {
    switch (level) {
    case QualityLevel::Low:
        return "low";
    case QualityLevel::Medium:
        return "medium";
    case QualityLevel::High:
        return "high";
    }
    return "?";
}

std::unique_ptr<OffscreenContext> RenderBenchSupport::CreateContext(benchmark::State& state, int width,
                                                                    int height) {
    auto context = OffscreenContext::Create(width, height);
    if (!context) state.SkipWithError("no EGL context");
    return context;
}
