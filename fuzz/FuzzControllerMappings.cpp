// The game controller mapping file (gamecontrollerdb.txt) as the game reads it: the caps, the line
// handling and what reaches SDL. Any text is taken or refused line by line; the tally adds up.
#include "platform/window/ControllerMappings.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        return SDL_Init(SDL_INIT_GAMECONTROLLER) == 0;
    }();
    if (!ready) std::abort();
    const std::string text(reinterpret_cast<const char*>(data), size);
    ControllerMappings::Tally tally = ControllerMappings::AddFromText(text);
    size_t lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    if (tally.added < 0 || tally.refused < 0 || static_cast<size_t>(tally.added + tally.refused) > lines) std::abort();
    // A line is judged by itself: the first line alone gives a share of the whole.
    const std::string first = text.substr(0, text.find('\n'));
    ControllerMappings::Tally alone = ControllerMappings::AddFromText(first);
    if (alone.added + alone.refused > 1) std::abort();
    return 0;
}
