#pragma once
// The sound player on SDL2_mixer: one channel, played from SDL's own audio thread so a sound keeps going
// while the user-interface thread is busy. Without an audio device it stays silent.
#include "shell/platform.h"

#include <future>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace zrn {

class SdlSoundOutput : public SoundOutput {
public:
    SdlSoundOutput();
    ~SdlSoundOutput() override;
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    // Starts the image on channel 0, cutting whatever plays there; an empty or undecodable image plays
    // nothing. An image that was not prepared is decoded here, once.
    void play(const QByteArray& wave, bool looped) override;
    void stop() override;
    // Decodes the images into the mixer's format on a thread of its own, once the mixer is open.
    void prepare(const QList<QByteArray>& waves) override;
    // Loads and opens the mixer on a thread of its own, then decodes what was handed to prepare. Nothing is
    // loaded before (or before the first play), so that the mixer's many libraries do not hold up the window
    // while it starts: loading them holds the dynamic loader's lock, which the toolkit needs too.
    void start();

private:
    struct Mixer;
    using Key = std::pair<const char*, qsizetype>;
    using Job = std::pair<QByteArray, std::promise<Mix_Chunk*>>;
    // Waits for the mixer to be opened (once), starting it if need be; false when there is no audio.
    bool ready();
    // Decodes the images handed over so far, after any earlier batch, once the mixer is open.
    void decodeWaiting();
    // The decoded chunk of the image, waiting for it when it is still being prepared.
    Mix_Chunk* chunk(const QByteArray& wave);

    std::unique_ptr<Mixer> mixer_;
    std::shared_future<bool> opening_;
    bool checked_ = false;
    bool open_ = false;
    // Decoded chunks by the image's address and size: the sound bank's buffers never move or change. Only
    // the user-interface thread touches the map; the decoding thread fulfils the promises behind it.
    std::map<Key, std::shared_future<Mix_Chunk*>> chunks_;
    std::vector<Job> waiting_;
    std::future<void> decoding_;
};

} // namespace zrn
