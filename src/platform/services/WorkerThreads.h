#pragma once

#include "platform/native/Processors.h"
#include "platform/scene/Application.h"

#include <algorithm>

/// How many worker threads a job that scales with the machine may start: one per core the process may
/// use, at most
/// kBrowserMost in the browser, where every worker is a Web Worker loaded before the game starts
/// (the build's thread pool, cmake/WebBuild.cmake, is sized for it).
struct WorkerThreads {
    static constexpr unsigned kBrowserMost = 4;

    static unsigned Count() {
        const unsigned cores = static_cast<unsigned>(Processors::Usable());
        return Application::kInBrowser ? std::min(cores, kBrowserMost) : cores;
    }
};
