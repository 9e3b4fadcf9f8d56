/*
 * Loads SDL2_mixer at run time and hands out a table of its functions. The first get() runs load()
 * and keeps the result, table or null, in a static, so a failure is final for the process and
 * later calls neither load nor print again.
 */
#include "platform/desktop/MixerLibrary.h"

#include "platform/foundation/Console.h"

#include <dlfcn.h>

#include <string>

namespace platform::desktop {

namespace {

// The function type is deduced from the table's member, which takes it from the mixer's header.
// dlsym looks up by name only, so the name and the member passed together must belong to each
// other.
template <typename Function> bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const MixerLibrary* load() {
    // NOTE: the library is never unloaded: chunks of voices still alive may outlive the device.
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror() may return null, from which a std::string must not be built.
        const char* why = dlerror();
        platform::consoleLine(std::string("Audio: SDL2_mixer could not be loaded (") +
                              (why ? why : "unknown") + "); sounds are silent");
        return nullptr;
    }
    // Static, because the caller keeps the address after load() has returned.
    static MixerLibrary mixer;
    // The chain stops at the first missing name and leaves the later pointers null, so the table
    // is handed out only when every lookup succeeded.
    bool complete = resolve(library, "Mix_Init", mixer.init) && resolve(library, "Mix_Quit", mixer.quit) &&
                    resolve(library, "Mix_OpenAudio", mixer.openAudio) &&
                    resolve(library, "Mix_CloseAudio", mixer.closeAudio) &&
                    resolve(library, "Mix_AllocateChannels", mixer.allocateChannels) &&
                    resolve(library, "Mix_LoadWAV_RW", mixer.loadWAVRW) &&
                    resolve(library, "Mix_FreeChunk", mixer.freeChunk) &&
                    resolve(library, "Mix_PlayChannelTimed", mixer.playChannelTimed) &&
                    resolve(library, "Mix_HaltChannel", mixer.haltChannel) &&
                    resolve(library, "Mix_Playing", mixer.playing) &&
                    resolve(library, "Mix_GetChunk", mixer.getChunk);
    if (!complete) {
        platform::consoleLine(
            "Audio: the installed SDL2_mixer lacks a call the game needs; sounds are silent");
        return nullptr;
    }
    return &mixer;
}

} // namespace

const MixerLibrary* MixerLibrary::get() {
    static const MixerLibrary* library = load();
    return library;
}

} // namespace platform::desktop
