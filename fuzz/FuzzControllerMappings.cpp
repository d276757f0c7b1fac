// The game controller mapping file (gamecontrollerdb.txt): any text is taken or refused.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        return SDL_Init(SDL_INIT_GAMECONTROLLER) == 0;
    }();
    if (!ready) std::abort();
    SDL_RWops* file = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_GameControllerAddMappingsFromRW(file, 1);
    return 0;
}
