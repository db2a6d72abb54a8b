/*
 * Plays WAVE images through SDL2_mixer, which is loaded with dlopen at run time. start opens the
 * mixer on an async thread. prepare queues images whose promises a decoding thread fulfils after
 * the open and after any earlier batch. play and stop wait for the open through ready, then take a
 * chunk from a map keyed by buffer address and size, decoding on the spot when nothing was queued.
 * The destructor waits for decoding and frees the chunks before it closes audio.
 */
#include "shell/sdl_sound_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>
#include <dlfcn.h>
#include <vector>

namespace zrn {

namespace {
// 1024 frames at 44.1 kHz keep a reel-stop sound within about 25 ms of its call.
constexpr int kRate = 44100;
constexpr int kFrames = 1024;
constexpr int kChannel = 0;

// Casts the address dlsym finds to the function-pointer type; false when the name is absent.
template <typename F> bool resolve(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

// The mixer library and its dozens of codec libraries are loaded on a thread of their own while the window
// builds itself, so they add nothing to the time before the machine shows.
struct SdlSoundOutput::Mixer {
    decltype(&::SDL_SetHint) setHint = nullptr;
    decltype(&::SDL_InitSubSystem) initSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) quitSubSystem = nullptr;
    decltype(&::SDL_RWFromConstMem) fromConstMem = nullptr;
    decltype(&::Mix_OpenAudio) openAudio = nullptr;
    decltype(&::Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) loadWav = nullptr;
    decltype(&::Mix_PlayChannelTimed) playChannel = nullptr;
    decltype(&::Mix_HaltChannel) haltChannel = nullptr;
    decltype(&::Mix_FreeChunk) freeChunk = nullptr;
    decltype(&::Mix_CloseAudio) closeAudio = nullptr;

    bool load() {
        // dlsym on this handle also finds the SDL functions of the library's dependencies. The
        // handle is never closed.
        void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
        if (!library) return false;
        // Stops at the first missing name, so open reports no audio.
        return resolve(library, "SDL_SetHint", setHint) &&
               resolve(library, "SDL_InitSubSystem", initSubSystem) &&
               resolve(library, "SDL_QuitSubSystem", quitSubSystem) &&
               resolve(library, "SDL_RWFromConstMem", fromConstMem) &&
               resolve(library, "Mix_OpenAudio", openAudio) &&
               resolve(library, "Mix_AllocateChannels", allocateChannels) &&
               resolve(library, "Mix_LoadWAV_RW", loadWav) &&
               resolve(library, "Mix_PlayChannelTimed", playChannel) &&
               resolve(library, "Mix_HaltChannel", haltChannel) &&
               resolve(library, "Mix_FreeChunk", freeChunk) && resolve(library, "Mix_CloseAudio", closeAudio);
    }

    bool open() {
        if (!load()) return false;
        // The program's own handlers of the termination signals stay in charge.
        setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (initSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // Stereo at 44.1 kHz with buffers of kFrames frames; a failed open undoes the audio init.
        if (openAudio(kRate, MIX_DEFAULT_FORMAT, 2, kFrames) != 0) {
            quitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // A single mixing channel, so each play cuts off the sound before it.
        allocateChannels(1);
        return true;
    }

    // The image in the mixer's format; null when it does not decode.
    Mix_Chunk* decode(const QByteArray& wave) const;
};

SdlSoundOutput::SdlSoundOutput() : mixer_(std::make_unique<Mixer>()) {}

void SdlSoundOutput::start() {
    // A second call does nothing, so the open runs only once.
    if (opening_.valid()) return;
    opening_ = std::async(std::launch::async, [this] { return mixer_->open(); }).share();
    decodeWaiting();
}

SdlSoundOutput::~SdlSoundOutput() {
    // Without start nothing was loaded and no function pointer is set.
    if (!opening_.valid()) return; // nothing was loaded
    // A running batch still calls decode, so it must end before the chunks are freed.
    if (decoding_.valid()) decoding_.wait();
    if (!ready()) return;
    mixer_->haltChannel(-1);
    // Failed decodes are stored as null and skipped.
    for (auto& entry : chunks_) {
        if (Mix_Chunk* decoded = entry.second.get()) mixer_->freeChunk(decoded);
    }
    mixer_->closeAudio();
    mixer_->quitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundOutput::ready() {
    if (!checked_) {
        start();
        checked_ = true;
        // Blocks until the loading thread finishes. The result is kept, so the message prints only
        // once.
        open_ = opening_.get();
        if (!open_) std::fprintf(stderr, "zarnel: no audio device, playing silently\n");
    }
    return open_;
}

Mix_Chunk* SdlSoundOutput::Mixer::decode(const QByteArray& wave) const {
    SDL_RWops* source = fromConstMem(wave.constData(), static_cast<int>(wave.size()));
    // The 1 makes loadWav free the reader when it is done.
    return source ? loadWav(source, 1) : nullptr;
}

Mix_Chunk* SdlSoundOutput::chunk(const QByteArray& wave) {
    // The key is address and size, not content: equal images in separate buffers get separate
    // chunks.
    const Key key{wave.constData(), wave.size()};
    auto found = chunks_.find(key);
    if (found == chunks_.end()) {
        // A failed decode is remembered too, so a broken image is not decoded again at every play.
        std::promise<Mix_Chunk*> decoded;
        // A promise that is already set gives a ready future, of the same type as the entries
        // prepare makes.
        decoded.set_value(mixer_->decode(wave));
        found = chunks_.emplace(key, decoded.get_future().share()).first;
    }
    // For a prepared image, this waits until the decoding thread sets its promise.
    return found->second.get();
}

void SdlSoundOutput::prepare(const QList<QByteArray>& waves) {
    for (const QByteArray& wave : waves) {
        const Key key{wave.constData(), wave.size()};
        // Empty images and images already in the map are skipped, so each buffer is decoded once.
        if (wave.isEmpty() || chunks_.count(key)) continue;
        std::promise<Mix_Chunk*> decoded;
        chunks_.emplace(key, decoded.get_future().share());
        waiting_.emplace_back(wave, std::move(decoded));
    }
    // Before start, the jobs stay in waiting_ and start hands them over.
    if (opening_.valid()) decodeWaiting();
}

void SdlSoundOutput::decodeWaiting() {
    if (waiting_.empty()) return;
    // Each batch takes the previous batch's future and waits on it, so batches run in order and
    // decoding_ only has to hold the newest.
    decoding_ = std::async(std::launch::async, [this, opened = opening_, earlier = std::move(decoding_),
                                                jobs = std::exchange(waiting_, {})]() mutable {
        if (earlier.valid()) earlier.wait();
        // When the mixer did not open, every promise gets null, so no call to chunk waits for
        // ever.
        const bool open = opened.get();
        for (auto& [wave, decoded] : jobs)
            decoded.set_value(open ? mixer_->decode(wave) : nullptr);
    });
}

void SdlSoundOutput::play(const QByteArray& wave, bool looped) {
    if (!ready() || wave.isEmpty()) return;
    // A loop count of -1 repeats without end; the last -1 sets no time limit.
    if (Mix_Chunk* decoded = chunk(wave)) mixer_->playChannel(kChannel, decoded, looped ? -1 : 0, -1);
}

void SdlSoundOutput::stop() {
    if (ready()) mixer_->haltChannel(kChannel);
}

} // namespace zrn
