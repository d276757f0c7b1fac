/*
 * Compares the active scene's name with the last one printed, so a line comes out only when the
 * name changes.
 */
#include "app/StartupTimes.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

StartupTimes::StartupTimes() : m_enabled(std::getenv("WICKMAW_STARTUP_TIMES") != nullptr) {}

void StartupTimes::AfterFrame(Engine& engine) {
    if (!m_enabled) return;
    const std::string& name = engine.Scenes().ActiveScene().Name();
    // Going from scene A to B and back prints three lines; reloading A under the same name prints
    // none.
    if (name == m_lastScene) return;
    m_lastScene = name;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "startup: %s %.3f\n", name.c_str(), std::chrono::duration<double, std::milli>(now).count());
    std::fflush(stderr);
}
