/*
 * Fills a table of SDL_mixer function pointers once and hands out its address. The function list
 * macro is expanded with a different binder in each build: one looks the names up in an opened
 * library, the other takes the addresses of linked functions.
 */
#include "audio/sdl/MixerLibrary.h"

#include <SDL.h>

namespace eng {
namespace {

struct Loaded {
    MixerLibrary table;
    bool ok = false;
    std::string error;
};

Loaded load() {
    Loaded loaded;
#if BABY_MIXER_AT_RUN_TIME
    void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    // Falls back to the unversioned name when the versioned one is not found.
    if (!library) library = SDL_LoadObject("libSDL2_mixer.so");
    if (!library) {
        loaded.error = std::string("SDL_mixer could not be loaded: ") + SDL_GetError();
        return loaded;
    }
    const char* missing = nullptr;
// Remembers only the first name that fails, while the remaining ones are still bound.
#define BABY_MIXER_BIND(name)                                                                 \
    loaded.table.name = reinterpret_cast<decltype(&::name)>(SDL_LoadFunction(library, #name)); \
    if (!loaded.table.name && !missing) missing = #name;
    BABY_MIXER_FUNCTIONS(BABY_MIXER_BIND)
#undef BABY_MIXER_BIND
    if (missing) {
        // The library stays loaded: a half-bound table is never handed out.
        loaded.error = std::string("SDL_mixer lacks ") + missing;
        return loaded;
    }
#else
#define BABY_MIXER_BIND(name) loaded.table.name = &::name;
    BABY_MIXER_FUNCTIONS(BABY_MIXER_BIND)
#undef BABY_MIXER_BIND
#endif
    loaded.ok = true;
    return loaded;
}

}  // namespace

const MixerLibrary* mixerLibrary(std::string& error) {
    // A function-local static is initialised once even with several threads calling, so a failure
    // is kept and not retried. The returned pointer stays valid until the program's statics are
    // destroyed.
    static const Loaded loaded = load();
    error = loaded.error;
    return loaded.ok ? &loaded.table : nullptr;
}

}  // namespace eng
