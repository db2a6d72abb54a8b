// Reel animation benchmark: runs spins on the real window with the real pacer and compares the wall time of
// each reel animation with the sum of the sleeps its table gives. The draws award no free spins, so no banner
// swim or award sleep is timed with the reels. Run under Xvfb (or offscreen) in Release:
//   xvfb-run -a build/release/tools/reel_animation_bench [spins-per-speed]
#include "bench_platform.h"
#include "shell/qt_pacer.h"
#include "shell/system_random.h"
#include "shell/zarnel.h"
#include "spin/reel_strips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <array>
#include <cstdio>

namespace {

// The real pacer, timing the stretch from the yield before the first frame to the end of the last frame.
class TimingPacer : public zrn::QtPacer {
public:
    void frameSleep(int milliseconds) override {
        if (slept == 0) start = lastYield;
        zrn::QtPacer::frameSleep(milliseconds);
        slept += milliseconds;
        end = clock.nsecsElapsed();
    }
    void yield() override {
        zrn::QtPacer::yield();
        lastYield = clock.nsecsElapsed();
    }
    void reset() { slept = 0; }
    double animationMs() const { return static_cast<double>(end - start) / 1e6; }
    int slept = 0;

private:
    QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    qint64 start = 0, end = 0, lastYield = 0;
};

// Queues a draw with fewer than three scatters in the window: stops for the reels that are drawn (a held reel
// keeps its stop and draws none). The payout check then takes the script's fallback 0, which lets every draw
// stand, so no re-draw brings stops of its own.
void queueDrawWithoutAward(zrn::bench::ScriptedRandom& script, zrn::RandomSource& random,
                           zrn::Zarnel& zarnel) {
    const auto held = [&zarnel](int reel) {
        const int16_t* wild = zarnel.wildFlagOf(reel);
        return wild && *wild > 0;
    };
    std::array<int, zrn::kReels + 1> stops{};
    int scatters = 0;
    do {
        scatters = 0;
        for (int reel = 1; reel <= zrn::kReels; ++reel) {
            stops[reel] = held(reel) ? zarnel.stopOf(reel) : zrn::drawNumber(random, zrn::kStops);
            for (int row = zrn::Top; row <= zrn::Bottom; ++row)
                scatters += zrn::stripSymbol(reel, stops[reel] + row) == zrn::Elephant;
        }
    } while (scatters >= 3);
    for (int reel = 1; reel <= zrn::kReels; ++reel)
        if (!held(reel)) script.queue(stops[reel], zrn::kStops);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int spins = argc > 1 ? std::atoi(argv[1]) : 5;
    zrn::bench::NullSound sound;
    zrn::bench::NullStore store;
    zrn::bench::NullDisplay display;
    zrn::bench::NullLink link;
    zrn::SystemRandom random;
    zrn::bench::ScriptedRandom script;
    TimingPacer pacer;
    zrn::Zarnel zarnel(zrn::Platform{sound, store, display, link, script, pacer});
    zarnel.Form_Load();
    std::printf("speed  sleeps(ms)  wall(ms, mean of %d)  ratio\n", spins);
    for (const int16_t speed : {int16_t(1), int16_t(2), int16_t(4), int16_t(8), int16_t(10)}) {
        double total = 0;
        int sleeps = 0;
        for (int i = 0; i < spins; ++i) {
            zarnel.record.bank = 1000000;
            zarnel.record.reelspeed = speed;
            pacer.reset();
            queueDrawWithoutAward(script, random, zarnel);
            zarnel.play_Click(1);
            if (zarnel.freespinmode != 0) {
                std::fprintf(stderr, "a draw awarded free spins\n");
                return 1;
            }
            total += pacer.animationMs();
            sleeps = pacer.slept;
        }
        const double mean = total / spins;
        std::printf("%5d  %10d  %20.1f  %5.3f\n", speed, sleeps, mean, mean / sleeps);
    }
    return 0;
}
