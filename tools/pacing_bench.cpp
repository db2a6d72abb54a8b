// Pacing benchmark: plays scripted spins on the real window with the real pacer and reports how long the
// whole sleeps outside the reel frames really last: the pause of each win-line tick (150 ms) and the two
// sleeps of a free-spin award (1200 ms). Run under Xvfb in Release:
//   xvfb-run -a build/release/tools/pacing_bench [rounds]
#include "bench_platform.h"
#include "shell/qt_pacer.h"
#include "shell/zarnel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Line 1 shows three zebras: a line win, so the win-line display runs after the spin.
constexpr int kLineWin[] = {3, 4, 18, 1, 1};
// Elephants on reels 1 to 3: a free-spin award.
constexpr int kAward[] = {10, 7, 4, 1, 1};
constexpr int kStrip = 22;
constexpr int kLinePause = 150;
constexpr int kAwardSleep = 1200;

// The real pacer, recording how long each whole sleep of 100 ms or more really took.
class LoggingPacer : public zrn::QtPacer {
public:
    void sleep(int milliseconds) override {
        QElapsedTimer clock;
        clock.start();
        zrn::QtPacer::sleep(milliseconds);
        if (milliseconds >= 100)
            slept.push_back({milliseconds, static_cast<double>(clock.nsecsElapsed()) / 1e6});
    }
    struct Sleep {
        int asked;
        double took;
    };
    std::vector<Sleep> slept;
};

struct Spread {
    std::vector<double> values;
    void print(const char* what, int asked) {
        if (values.empty()) return;
        std::sort(values.begin(), values.end());
        std::printf("%-34s asked %5d ms: min %7.1f  median %7.1f  max %7.1f ms  (%zu sleeps)\n", what, asked,
                    values.front(), values[values.size() / 2], values.back(), values.size());
    }
};

void runEvents(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    zrn::bench::NullSound sound;
    zrn::bench::NullStore store;
    zrn::bench::NullDisplay display;
    zrn::bench::NullLink link;
    zrn::bench::ScriptedRandom random;
    Spread firstTick, laterTicks, firstAward, secondAward;
    for (int round = 0; round < rounds; ++round) {
        LoggingPacer pacer;
        zrn::Zarnel zarnel(zrn::Platform{sound, store, display, link, random, pacer});
        zarnel.Form_Load();
        zarnel.record.bank = 100000;
        runEvents(200);
        const auto spin = [&](const int(&stops)[5]) {
            for (int stop : stops)
                random.queue(stop, kStrip);
            random.queue(1, zarnel.record.machinepay); // the draw stands
            zarnel.pplay_MouseDown(1);
            zarnel.pplay_MouseUp(1);
        };
        spin(kLineWin);
        runEvents(1500);
        bool first = true;
        for (const auto& s : pacer.slept) {
            if (s.asked != kLinePause) continue;
            (first ? firstTick : laterTicks).values.push_back(s.took);
            first = false;
        }
        zarnel.tmrlineflash.stop();
        runEvents(300);
        pacer.slept.clear();
        spin(kAward);
        int awardSleep = 0;
        for (const auto& s : pacer.slept) {
            if (s.asked != kAwardSleep) continue;
            (awardSleep++ == 0 ? firstAward : secondAward).values.push_back(s.took);
        }
    }
    firstTick.print("win-line pause, first tick", kLinePause);
    laterTicks.print("win-line pause, later ticks", kLinePause);
    firstAward.print("free-spin award, first sleep", kAwardSleep);
    secondAward.print("free-spin award, second sleep", kAwardSleep);
    return 0;
}
