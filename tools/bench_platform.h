#pragma once
// Platform services for the benchmarks that drive the real window: silent, with nothing stored.
#include "shell/platform.h"

#include <deque>

namespace zrn::bench {

class NullSound : public SoundOutput {
public:
    void play(const QByteArray&, bool) override {}
    void stop() override {}
};

class NullStore : public SettingsStore {
public:
    QString get(const QString&, const QString&) override { return {}; }
    bool save(const QString&, const QString&, const QString&) override { return true; }
    void flush() override {}
};

class NullDisplay : public DisplayMode {
public:
    void change(int, int) override {}
    void restore() override {}
};

class NullLink : public LinkOpener {
public:
    int open(const QString&) override { return 0; }
};

// Hands out the queued draws first, then 0.
class ScriptedRandom : public RandomSource {
public:
    double next() override {
        if (script.empty()) return 0.0;
        const double u = script.front();
        script.pop_front();
        return u;
    }
    // Queues the draw of k out of 1..n.
    void queue(int k, int n) { script.push_back((k - 0.5) / n); }
    std::deque<double> script;
};

} // namespace zrn::bench
