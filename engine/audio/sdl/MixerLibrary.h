#pragma once
// audio/sdl: the SDL_mixer functions the sound back-end calls, through one table. On the
// desktop the library is opened at run time with the sound device: it brings some thirty
// codec and synthesiser libraries with it, which took a third of the game's start-up
// before its first frame. Where SDL_mixer is linked in (the web build) the table holds
// the linked functions.

#include <SDL_mixer.h>

#include <string>

namespace eng {

#define BABY_MIXER_FUNCTIONS(X)                                                                                  \
    X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_LoadWAV)            \
    X(Mix_FreeChunk) X(Mix_LoadMUS) X(Mix_FreeMusic) X(Mix_PlayChannel) X(Mix_HaltChannel) X(Mix_Playing)        \
    X(Mix_Pause) X(Mix_Resume) X(Mix_Paused) X(Mix_GetChunk) X(Mix_Volume) X(Mix_PlayMusic) X(Mix_HaltMusic)     \
    X(Mix_PauseMusic) X(Mix_ResumeMusic) X(Mix_PlayingMusic) X(Mix_PausedMusic) X(Mix_VolumeMusic)

/// One pointer per SDL_mixer function, named after it.
struct MixerLibrary {
#define BABY_MIXER_POINTER(name) decltype(&::name) name = nullptr;
    BABY_MIXER_FUNCTIONS(BABY_MIXER_POINTER)
#undef BABY_MIXER_POINTER
};

/// The table, the library loaded by the first call (from any thread, once). nullptr when
/// it cannot be loaded or lacks a function; `error` then says why (every call the same).
const MixerLibrary* mixerLibrary(std::string& error);

}  // namespace eng
