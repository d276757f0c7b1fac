#pragma once

#include "app/CommandLine.h"

#include <memory>

class GameApp;

/// The game in a browser page, one call a frame from the page's animation frames: waits (without
/// blocking) until the saved files are read from IndexedDB, starts the game, runs its frames, writes
/// the saved files back after every frame that saved something, and pauses the game on the first frame
/// after the tab was hidden. When the game quits the frames stop and the page stays up.
class BrowserSession {
public:
    explicit BrowserSession(CommandLine options);
    ~BrowserSession();
    void Frame();

private:
    void Start();
    void Stop();
    void AfterFrame();

    CommandLine m_options;
    std::unique_ptr<GameApp> m_app;
    int m_saveListener = -1;
    bool m_saved = false;
    bool m_readFiles = false;
    bool m_started = false;
    bool m_stopped = false;
    bool m_shownFirstFrame = false;
};
