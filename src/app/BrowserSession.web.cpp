/*
 * Carries the game through waiting for storage, starting, running and stopping, with flags that
 * remember the stage between calls of Frame. A "save" trace event raises m_saved during a frame,
 * and AfterFrame turns it into one write to browser storage. Once m_stopped is set, Frame does
 * nothing more.
 */
#include "app/BrowserSession.h"

#include "app/GameApp.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/store/SettingsSystem.h"
#include "platform/ui/ToastOverlay.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/BrowserStorage.h"
#include "platform/window/WindowEvent.h"
#include "platform/window/WindowInputPump.h"

#include <emscripten/emscripten.h>

#include <cstdio>

BrowserSession::BrowserSession(CommandLine options) : m_options(std::move(options)) {}

// Defined here, where GameApp is a complete type, as deleting it through the unique_ptr requires.
BrowserSession::~BrowserSession() = default;

void BrowserSession::Frame() {
    if (m_stopped) return;
    if (!m_started) {
        if (!BrowserStorage::Loaded()) return;
        // One frame for the page to show how far the start has come, then the start itself.
        if (!m_readFiles) {
            m_readFiles = true;
            BrowserPage::LoadProgress(0.5f);
            return;
        }
        Start();
        if (m_stopped) return;
    }
    if (BrowserPage::TakeWasHidden()) {
        WindowEvent lost;
        lost.type = WindowEventType::FocusLost;
        // Handled before the game's frame, so that frame already sees the lost focus; without a
        // window there is no pump.
        if (WindowInputPump* pump = m_app->Pump()) pump->Handle(lost);
    }
    const bool running = m_app->Frame();
    AfterFrame();
    if (!running) Stop();
}

void BrowserSession::Start() {
    // Set before the attempt, so a failed start is not tried again.
    m_started = true;
    m_app = std::make_unique<GameApp>(m_options);
    if (!m_app->Start()) {
        std::fputs("wickmaw: could not start\n", stderr);
        m_stopped = true;
        emscripten_cancel_main_loop();
        BrowserPage::Quit(1);
        return;
    }
    Engine& engine = m_app->GetEngine();
    // Only raises a flag, so several saves in one frame cost one write.
    m_saveListener = engine.Trace().AddListener([this](const TraceEvent& event) {
        if (event.kind == "save") m_saved = true;
    });
    if (!BrowserStorage::Persistent()) {
        Log::Warning("Storage: this browser keeps no files for the page (a private window?); progress lasts "
                     "until the page closes");
        engine.Subsystems().Get<ToastOverlay>().Show("Progress is not kept in this window", true);
    }
    BrowserPage::WatchVisibility();
    BrowserPage::LoadProgress(1.0f);
}

// Saved values reach IndexedDB at the end of the frame that saved them, so a tab closed or killed
// right after keeps them.
void BrowserSession::AfterFrame() {
    if (!m_shownFirstFrame) {
        m_shownFirstFrame = true;
        BrowserPage::FirstFrameShown();
    }
    if (!m_saved) return;
    m_saved = false;
    // The store goes to its file first, since WriteThrough passes on the files as they then are.
    SettingsSystem::Of(m_app->GetEngine()).Store().Flush();
    BrowserStorage::WriteThrough();
}

void BrowserSession::Stop() {
    m_stopped = true;
    emscripten_cancel_main_loop();
    m_app->GetEngine().Trace().RemoveListener(m_saveListener);
    const int exitCode = m_app->Finish();
    // Done whether or not m_saved is set, and after Finish, so values saved while finishing are
    // kept too.
    SettingsSystem::Of(m_app->GetEngine()).Store().Flush();
    BrowserStorage::WriteThrough();
    std::fflush(stdout);
    BrowserPage::Quit(exitCode);
}
