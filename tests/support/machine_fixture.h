#pragma once
// A machine window on fake platform services, for tests that drive its handlers.
#include "fakes.h"
#include "scripted_stops.h"
#include "shell/zarnel.h"

#include <QLabel>
#include <memory>

namespace zrn::test {

struct MachineFixture {
    FakePlatform fake;
    std::unique_ptr<Zarnel> zarnel;
    int programEnds = 0;
    QStringList messages;

    // Creates the window; load runs Form_Load (the store may be filled before).
    explicit MachineFixture(bool load = true) {
        zarnel = std::make_unique<Zarnel>(fake.platform());
        zarnel->endProgram = [this] { ++programEnds; };
        realInformPlayer = zarnel->informPlayer;
        zarnel->informPlayer = [this](const QString& title, const QString& text) {
            messages << title + "|" + text;
        };
        if (load) zarnel->Form_Load();
    }

    Zarnel& z() { return *zarnel; }

    // The real message boxes instead of the recording of their texts.
    void useRealMessageBoxes() { zarnel->informPlayer = realInformPlayer; }
    std::function<void(const QString&, const QString&)> realInformPlayer;

    // Queues the five reel stops of the next draw.
    void queueStops(const Stops& stops) {
        for (int stop : stops)
            fake.random.queue(stop, 22);
    }
    // Queues the payout level's number x of 1..machinepay.
    void queuePayout(int x) { fake.random.queue(x, z().record.machinepay); }
    // Runs the win counter's ticks of a free spin's hold until its timer goes off.
    void runHold() {
        for (int i = 0; i < 30 && z().Timerwincounter.isActive(); ++i)
            z().Timerwincounter_Timer();
    }
    // The pacing tick, once due, presses the next free spin on these stops and multiplier draw.
    void pressFreeSpin(const Stops& stops, int multiplierDraw = 25) {
        queueStops(stops);
        fake.random.queue(multiplierDraw, 25);
        queuePayout(1);
        z().ticks = 66;
        z().Timerrespin_Timer();
    }

    // Sounds played so far, as their numbers.
    QList<int> soundsPlayed() {
        QList<int> numbers;
        for (const auto& e : fake.sound.events) {
            if (e.stop) {
                numbers << 0;
                continue;
            }
            // Buffers are shared, not copied, so the data pointer names the sound.
            for (int n = 101; n <= 126; ++n)
                if (!z().soundbank.sound(n).isEmpty() &&
                    z().soundbank.sound(n).constData() == e.wave.constData()) {
                    numbers << n;
                    break;
                }
        }
        return numbers;
    }
};

} // namespace zrn::test
