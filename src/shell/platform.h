#pragma once
// The machine reaches the platform only through these interfaces; real implementations sit beside them,
// test fakes in tests/support.
#include "store/store.h"
#include <QByteArray>
#include <QList>
#include <QString>

namespace zrn {

// One voice: a new play or a stop cuts the sound that is playing.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(const QByteArray& wave, bool looped) = 0;
    virtual void stop() = 0;
    // Gets these images ready off the calling thread, so that a later play of one of them neither decodes
    // nor copies it. The images must stay unchanged in place for the output's life.
    virtual void prepare(const QList<QByteArray>& waves) { Q_UNUSED(waves) }
};

class DisplayMode {
public:
    virtual ~DisplayMode() = default;
    virtual void change(int width, int height) = 0;
    virtual void restore() = 0;
};

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Returns 0 on success, else a platform error number.
    virtual int open(const QString& address) = 0;
};

// Uniform numbers u with 0 <= u < 1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

// floor(n x u) + 1, kept within 1..n.
int drawNumber(RandomSource& random, int n);

// Sleeping and yielding of the user-interface thread.
class Pacer {
public:
    virtual ~Pacer() = default;
    // Sleeps the whole time, from now.
    virtual void sleep(int milliseconds) = 0;
    // A run of frames (the reel stop, the card reveal, the banner swim) starts: its first frame sleeps whole.
    virtual void beginFrames() {}
    // The sleep of one frame of a run: it ends a whole sleep after the run's previous wake-up, so the drawing
    // between the frames does not stretch the run.
    virtual void frameSleep(int milliseconds) { sleep(milliseconds); }
    virtual void yield() = 0;
};

struct Platform {
    SoundOutput& sound;
    SettingsStore& store;
    DisplayMode& display;
    LinkOpener& link;
    RandomSource& random;
    Pacer& pacer;
};

} // namespace zrn
