// Sound benchmark: how long each play of the 25 sounds holds the user-interface thread, through the real
// window and the real mixer, once start-up is over. Run in Release, with or without an audio device:
//   SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen build/release/tools/sound_bench
#include "bench_platform.h"
#include "shell/qt_pacer.h"
#include "shell/sdl_sound_output.h"
#include "shell/system_random.h"
#include "shell/zarnel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

double playMs(zrn::Zarnel& zarnel, int number) {
    QElapsedTimer clock;
    clock.start();
    zarnel.playsound(number);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zrn::SdlSoundOutput sound;
    zrn::bench::NullStore store;
    zrn::bench::NullDisplay display;
    zrn::bench::NullLink link;
    zrn::SystemRandom random;
    zrn::QtPacer pacer;
    zrn::Zarnel zarnel(zrn::Platform{sound, store, display, link, random, pacer});
    zarnel.Form_Load();
    sound.start(); // as the program does once the window has painted
    // The player looks at the machine for a moment before the first sound.
    QEventLoop idle;
    QTimer::singleShot(1000, &idle, &QEventLoop::quit);
    idle.exec();
    zarnel.record.soundonoff = -1;
    std::printf("sound  first play (ms)  second play (ms)\n");
    double worstFirst = 0, worstSecond = 0;
    for (int number = 101; number <= 126; ++number) {
        if (number == 118) continue;
        const double first = playMs(zarnel, number);
        const double second = playMs(zarnel, number);
        worstFirst = std::max(worstFirst, first);
        worstSecond = std::max(worstSecond, second);
        std::printf("%5d  %15.3f  %16.3f\n", number, first, second);
    }
    std::printf("worst  %15.3f  %16.3f\n", worstFirst, worstSecond);
    sound.stop();
    return 0;
}
