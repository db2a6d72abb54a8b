#pragma once
// Fakes of the platform interfaces: they record what the machine asks of the platform.
#include "shell/platform.h"

#include <QMap>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace zrn::test {

class RecordingSound : public SoundOutput {
public:
    struct Event {
        QByteArray wave; // empty for a stop
        bool looped = false;
        bool stop = false;
    };
    void play(const QByteArray& wave, bool looped) override { events.push_back({wave, looped, false}); }
    void stop() override { events.push_back({{}, false, true}); }
    void prepare(const QList<QByteArray>& waves) override { prepared << waves; }
    std::vector<Event> events;
    QList<QByteArray> prepared;
};

class MemoryStore : public SettingsStore {
public:
    QString get(const QString& section, const QString& key) override {
        return values.value(section + "/" + key);
    }
    bool save(const QString& section, const QString& key, const QString& value) override {
        writes << section + "/" + key + "=" + value;
        if (failWrites) return false;
        values[section + "/" + key] = value;
        return true;
    }
    void flush() override { ++flushes; }
    std::optional<SaveStop> saveStop() override {
        return failWrites ? std::optional(SaveStop{SaveStop::fileUnwritable, path}) : std::nullopt;
    }
    QString location() const override { return path; }
    QMap<QString, QString> values;
    QStringList writes;
    bool failWrites = false;
    int flushes = 0;
    QString path = "/home/player/.config/zrn/zrn.conf";
};

class RecordingDisplay : public DisplayMode {
public:
    void change(int width, int height) override { calls << QString("change %1x%2").arg(width).arg(height); }
    void restore() override { calls << "restore"; }
    QStringList calls;
};

class RecordingLink : public LinkOpener {
public:
    int open(const QString& address) override {
        opened << address;
        return result;
    }
    QStringList opened;
    int result = 0;
};

// Hands out scripted numbers first, then a fixed fallback.
class ScriptedRandom : public RandomSource {
public:
    double next() override {
        ++draws;
        if (script.empty()) return fallback;
        const double u = script.front();
        script.pop_front();
        return u;
    }
    // The u that draws k of n: floor(n x u) + 1 == k.
    static double pick(int k, int n) { return (k - 0.5) / n; }
    void queue(int k, int n) { script.push_back(pick(k, n)); }
    std::deque<double> script;
    double fallback = 0.0;
    int draws = 0;
};

// Sleeps cost nothing; yields run a hook so tests can act at a spin's yields.
class FakePacer : public Pacer {
public:
    void sleep(int milliseconds) override {
        sleeps.push_back(milliseconds);
        wholeSleeps.push_back(milliseconds);
    }
    void beginFrames() override { ++frameRuns; }
    void frameSleep(int milliseconds) override {
        sleeps.push_back(milliseconds);
        if (onFrame) onFrame();
    }
    void yield() override {
        ++yields;
        if (onYield) onYield();
    }
    std::vector<int> sleeps;      // every sleep, whole or of a frame
    std::vector<int> wholeSleeps; // only the whole ones
    int frameRuns = 0;
    int yields = 0;
    std::function<void()> onYield;
    std::function<void()> onFrame; // after each frame of a run is drawn
};

struct FakePlatform {
    RecordingSound sound;
    MemoryStore store;
    RecordingDisplay display;
    RecordingLink link;
    ScriptedRandom random;
    FakePacer pacer;
    Platform platform() { return Platform{sound, store, display, link, random, pacer}; }
};

} // namespace zrn::test
