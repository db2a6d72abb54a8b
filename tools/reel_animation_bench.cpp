// Reel animation benchmark: runs spins on the real window with the real pacer and compares the wall time of
// each reel animation with the sum of its specified sleeps. Run under Xvfb (or offscreen) in Release:
//   xvfb-run -a build/release/tools/reel_animation_bench [spins-per-speed]
#include "bench_platform.h"
#include "shell/qt_pacer.h"
#include "shell/system_random.h"
#include "shell/zarnel.h"

#include <QApplication>
#include <QElapsedTimer>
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

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int spins = argc > 1 ? std::atoi(argv[1]) : 5;
    zrn::bench::NullSound sound;
    zrn::bench::NullStore store;
    zrn::bench::NullDisplay display;
    zrn::bench::NullLink link;
    zrn::SystemRandom random;
    TimingPacer pacer;
    zrn::Zarnel zarnel(zrn::Platform{sound, store, display, link, random, pacer});
    zarnel.Form_Load();
    std::printf("speed  sleeps(ms)  wall(ms, mean of %d)  ratio\n", spins);
    for (const int16_t speed : {int16_t(1), int16_t(2), int16_t(4), int16_t(8), int16_t(10)}) {
        double total = 0;
        int sleeps = 0;
        for (int i = 0; i < spins; ++i) {
            zarnel.record.bank = 1000000;
            zarnel.record.reelspeed = speed;
            pacer.reset();
            zarnel.play_Click(1);
            total += pacer.animationMs();
            sleeps = pacer.slept;
        }
        const double mean = total / spins;
        std::printf("%5d  %10d  %20.1f  %5.3f\n", speed, sleeps, mean, mean / sleeps);
    }
    return 0;
}
