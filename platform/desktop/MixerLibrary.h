#pragma once

#include <SDL_mixer.h>

namespace platform::desktop {

// SDL2_mixer, loaded when the sound card is first opened rather than at start: the mixer brings
// its MIDI, tracker and codec libraries along, resident for nothing while the game makes no sound.
struct MixerLibrary {
    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_LoadWAV_RW) loadWAVRW;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannelTimed) playChannelTimed;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_GetChunk) getChunk;

    // The loaded library, or null (said once on the console) when it cannot be loaded.
    static const MixerLibrary* get();
};

} // namespace platform::desktop
