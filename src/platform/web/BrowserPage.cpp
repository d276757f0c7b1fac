/*
 * Connects the program to the web page around it through JavaScript functions defined with EM_JS.
 * The BrowserPage methods are thin calls into them, and what must last between calls is kept on
 * Module. WatchVisibility installs the listener that sets the hidden flag, so TakeWasHidden
 * reports nothing before it has run.
 */
#include "platform/web/BrowserPage.h"

#include <emscripten/emscripten.h>

// SDL keeps the page's audio context on Module.SDL2.audioContext.
EM_JS(void, WatchPageVisibility, (), {
    document.addEventListener('visibilitychange', function() {
        // Looked up at each event, since the audio context may be created after the listener.
        var audio = Module['SDL2'] ? Module['SDL2'].audioContext : undefined;
        if (document.visibilityState === 'hidden') {
            Module.wickmawWasHidden = true;
            // Only a context that was running is marked for resuming, so one already suspended
            // stays so when the page returns.
            if (audio && audio.state === 'running') {
                Module.wickmawResumeAudio = true;
                audio.suspend();
            }
        } else if (audio && Module.wickmawResumeAudio) {
            Module.wickmawResumeAudio = false;
            audio.resume();
        }
    });
});

// The runtime keeps its own copy of the method on the canvas, so both are wrapped.
EM_JS(void, CatchPointerLockRefusals, (), {
    function quiet(request) {
        return function() {
            var activation = navigator.userActivation;
            // Without a current user gesture no request is made at all. Browsers lacking
            // userActivation go straight to the request.
            if (activation && !activation.isActive) return undefined;
            var answer = request.apply(this, arguments);
            if (answer && typeof answer.catch === 'function') answer.catch(function() {});
            return answer;
        };
    }
    var proto = Element.prototype.requestPointerLock;
    if (proto) Element.prototype.requestPointerLock = quiet(proto);
    var canvas = Module['canvas'];
    if (canvas && Object.prototype.hasOwnProperty.call(canvas, 'requestPointerLock'))
        canvas.requestPointerLock = quiet(canvas.requestPointerLock);
});

// Reading clears the flag, so several hides between two calls count as one.
EM_JS(int, TakePageWasHidden, (), {
    var was = Module.wickmawWasHidden ? 1 : 0;
    Module.wickmawWasHidden = false;
    return was;
});

// The shorter side makes the result independent of orientation: a touch screen of 390 by 844
// counts as a phone, one of 768 by 1024 does not.
EM_JS(int, PageIsPhone, (), {
    var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    return coarse && Math.min(screen.width, screen.height) <= 500 ? 1 : 0;
});

// A page that defines no function under `name` is left alone, so each hook is optional.
EM_JS(void, CallPageHook, (const char* name, double value), {
    var hook = Module[UTF8ToString(name)];
    if (typeof hook === 'function') hook(value);
});

void BrowserPage::WatchVisibility() { WatchPageVisibility(); }

void BrowserPage::QuietPointerLockRefusals() { CatchPointerLockRefusals(); }

bool BrowserPage::TakeWasHidden() { return TakePageWasHidden() != 0; }

bool BrowserPage::IsPhone() { return PageIsPhone() != 0; }

void BrowserPage::LoadProgress(float fraction) { CallPageHook("wickmawLoadProgress", fraction); }

void BrowserPage::FirstFrameShown() { CallPageHook("wickmawFirstFrame", 0.0); }

void BrowserPage::Quit(int exitCode) { CallPageHook("wickmawQuit", exitCode); }
