#pragma once
// The sound player on SDL2_mixer: one channel, played from SDL's own audio thread so a sound keeps going
// while the user-interface thread is busy. Without an audio device it stays silent.
#include "shell/platform.h"

#include <future>
#include <map>
#include <memory>
#include <utility>

struct Mix_Chunk;

namespace zrn {

class SdlSoundOutput : public SoundOutput {
public:
    SdlSoundOutput();
    ~SdlSoundOutput() override;
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    // Starts the image on channel 0, cutting whatever plays there; an empty or undecodable image plays
    // nothing.
    void play(const QByteArray& wave, bool looped) override;
    void stop() override;
    // Decodes the image now so that its first play does no decoding.
    void prepare(const QByteArray& wave);

private:
    struct Mixer;
    // Waits for the mixer to be opened (once); false when there is no audio.
    bool ready();
    // Decoded chunks by the image's address and size: the sound bank's buffers never move or change.
    Mix_Chunk* chunk(const QByteArray& wave);

    std::unique_ptr<Mixer> mixer_;
    std::future<bool> opening_;
    bool open_ = false;
    std::map<std::pair<const char*, qsizetype>, Mix_Chunk*> chunks_;
};

} // namespace zrn
