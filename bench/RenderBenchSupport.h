#pragma once

#include "platform/render/QualitySettings.h"

#include <benchmark/benchmark.h>

#include <memory>

class OffscreenContext;

/// What the offscreen render benchmarks share.
class RenderBenchSupport {
public:
    /// "low", "medium" or "high", for labels and file names.
    static const char* QualityName(QualityLevel level);
    /// A current offscreen context of width x height pixels; nullptr (and `state` skipped) when none.
    static std::unique_ptr<OffscreenContext> CreateContext(benchmark::State& state, int width, int height);
};
