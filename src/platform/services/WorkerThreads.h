#pragma once

#include "platform/native/Processors.h"
#include "platform/scene/Application.h"

#include <algorithm>
#include <atomic>

/// How many worker threads a job that scales with the machine may start: one per core the process may
/// use, at most
/// kBrowserMost in the browser, where every worker is a Web Worker loaded before the game starts
/// (the build's thread pool, cmake/WebBuild.cmake, is sized for it); none once workers are switched
/// off (loads then do their jobs on the main thread, a share a frame: --load-on-main-thread).
struct WorkerThreads {
    static constexpr unsigned kBrowserMost = 4;

    static unsigned Count() {
        if (!Enabled()) return 0;
        const unsigned cores = static_cast<unsigned>(Processors::Usable());
        return Application::kInBrowser ? std::min(cores, kBrowserMost) : cores;
    }
    static bool Enabled() { return Switch().load(); }
    static void SetEnabled(bool enabled) { Switch() = enabled; }

private:
    static std::atomic<bool>& Switch() {
        static std::atomic<bool> enabled{true};
        return enabled;
    }
};
