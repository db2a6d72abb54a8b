#include "shell/sdl_sound_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>

namespace zrn {

namespace {
// 1024 frames at 44.1 kHz keep a reel-stop sound within about 25 ms of its call.
constexpr int kRate = 44100;
constexpr int kFrames = 1024;
constexpr int kChannel = 0;
} // namespace

SdlSoundOutput::SdlSoundOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "zarnel: no audio device, playing silently\n");
        return;
    }
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kFrames) != 0) {
        std::fprintf(stderr, "zarnel: no audio device, playing silently\n");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(1);
    open_ = true;
}

SdlSoundOutput::~SdlSoundOutput() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (const auto& entry : chunks_) {
        if (entry.second) Mix_FreeChunk(entry.second);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlSoundOutput::chunk(const QByteArray& wave) {
    const auto key = std::make_pair(wave.constData(), wave.size());
    const auto found = chunks_.find(key);
    if (found != chunks_.end()) return found->second;
    // A failed decode is remembered too, so a broken image is not decoded again at every play.
    SDL_RWops* source = SDL_RWFromConstMem(wave.constData(), static_cast<int>(wave.size()));
    Mix_Chunk* decoded = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    chunks_.emplace(key, decoded);
    return decoded;
}

void SdlSoundOutput::prepare(const QByteArray& wave) {
    if (open_ && !wave.isEmpty()) chunk(wave);
}

void SdlSoundOutput::play(const QByteArray& wave, bool looped) {
    if (!open_ || wave.isEmpty()) return;
    if (Mix_Chunk* decoded = chunk(wave)) Mix_PlayChannel(kChannel, decoded, looped ? -1 : 0);
}

void SdlSoundOutput::stop() {
    if (open_) Mix_HaltChannel(kChannel);
}

} // namespace zrn
