#pragma once

/// What the game asks of the page it runs in, and tells it (the optional Module.wickmaw* hooks the page
/// defines). Main thread only.
class BrowserPage {
public:
    /// From now on a hidden tab (another tab, a minimised window, a locked phone) silences the game's
    /// sound until the tab shows again; the browser runs no frames meanwhile.
    static void WatchVisibility();
    /// The browser grants the pointer lock only during a click or key press: a request outside one is
    /// not made, and a refusal is dropped quietly (SDL asks again at the next click) instead of
    /// surfacing as an uncaught error.
    static void QuietPointerLockRefusals();
    /// True once after the tab was hidden: the first frame back pauses the game.
    static bool TakeWasHidden();
    /// A phone: a coarse pointer on a screen whose short side is at most 500 CSS pixels.
    static bool IsPhone();
    /// Module.wickmawLoadProgress(fraction): how far the start has come before the first frame.
    static void LoadProgress(float fraction);
    /// Module.wickmawFirstFrame(), once the first frame is on the canvas.
    static void FirstFrameShown();
    /// Module.wickmawQuit(exitCode), once the game has stopped; the page stays up.
    static void Quit(int exitCode);
};
