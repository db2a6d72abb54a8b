#pragma once
// The machine reaches the platform only through these interfaces; real implementations sit beside them,
// test fakes in tests/support.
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

struct StoreEntry {
    QString key;
    QString value;
};

// Text values under section and key of the application "zrn". A missing entry reads as the empty text.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString get(const QString& section, const QString& key) = 0;
    virtual bool save(const QString& section, const QString& key, const QString& value) = 0;
    // Saves entries of one section together: a store that can replaces them all at once, so that a reader
    // finds all of them new or all of them old. By default they are saved one by one; false when any failed.
    virtual bool saveSection(const QString& section, const QList<StoreEntry>& entries);
    // Pushes pending writes to disk.
    virtual void flush() = 0;
    // Whether a save could reach the store now; asking changes nothing.
    virtual bool writable() { return true; }
    // Whether what is stored could be read; a store that cannot be read is not written either.
    virtual bool readable() { return true; }
    // Where the entries are kept, as the player would look for them.
    virtual QString location() const { return {}; }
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
