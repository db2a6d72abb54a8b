// The real pacer's wake-up rule on a clock that the test moves: whole sleeps always last their whole time,
// the frames of a run keep their period whatever the drawing between them costs.
#include "shell/qt_pacer.h"

#include <QtTest>

using namespace zrn;

namespace {

constexpr long long kMs = 1000000;

// A clock that stands still except when the pacer sleeps or the test lets time pass.
struct ManualClock {
    long long now = 1000 * kMs;
    std::vector<long long> wakes; // relative to the start, in ms
    long long start = now;
    QtPacer pacer{[this] { return now; },
                  [this](long long wake) {
                      now = wake;
                      wakes.push_back((wake - start) / kMs);
                  }};
    void pass(int ms) { now += ms * kMs; }
    long long at() const { return (now - start) / kMs; }
};

} // namespace

class QtPacerTest : public QObject {
    Q_OBJECT
private slots:
    // The win-line pause and the award's sleeps follow other sleeps at any distance and still sleep whole.
    void wholeSleepLastsItsWholeTimeAfterAnySleep_data() {
        QTest::addColumn<bool>("afterFrame");
        QTest::addColumn<int>("gap");
        for (bool frame : {false, true})
            for (int gap : {0, 1, 100, 150, 200, 299, 300, 1000})
                QTest::addRow("%s, %d ms later", frame ? "frame" : "whole sleep", gap) << frame << gap;
    }
    void wholeSleepLastsItsWholeTimeAfterAnySleep() {
        QFETCH(bool, afterFrame);
        QFETCH(int, gap);
        ManualClock c;
        if (afterFrame) {
            c.pacer.beginFrames();
            c.pacer.frameSleep(2);
        } else {
            c.pacer.sleep(150);
        }
        c.pass(gap);
        const long long from = c.at();
        c.pacer.sleep(150);
        QCOMPARE(c.at() - from, 150LL);
    }

    void framesKeepTheirPeriodWhateverTheDrawingCosts() {
        ManualClock c;
        c.pacer.sleep(150); // an earlier sleep does not shorten the run's first frame
        c.pass(140);
        const long long begin = c.at();
        c.pacer.beginFrames();
        for (int drawing : {0, 5, 9, 3}) {
            c.pass(drawing);
            c.pacer.frameSleep(10);
        }
        QCOMPARE(c.at() - begin, 40LL);
        // A frame that overran its period catches up without sleeping, and the run stays on its grid.
        c.pass(15);
        c.pacer.frameSleep(10);
        QCOMPARE(c.at() - begin, 55LL);
        c.pacer.frameSleep(10);
        QCOMPARE(c.at() - begin, 60LL);
    }

    void frameFarBehindStartsAfresh() {
        ManualClock c;
        c.pacer.beginFrames();
        c.pacer.frameSleep(10);
        c.pass(25); // more than a period behind its wake-up
        const long long from = c.at();
        c.pacer.frameSleep(10);
        QCOMPARE(c.at() - from, 10LL);
    }

    // A whole sleep inside a run (reached through a frame's yield) is where the next frame counts from.
    void frameAfterWholeSleepCountsFromItsWakeUp() {
        ManualClock c;
        c.pacer.beginFrames();
        c.pacer.frameSleep(50);
        c.pacer.sleep(150);
        const long long woke = c.at();
        c.pass(20);
        c.pacer.frameSleep(50);
        QCOMPARE(c.at() - woke, 50LL);
    }

    void nothingToSleepForZeroOrLess() {
        ManualClock c;
        c.pacer.sleep(0);
        c.pacer.sleep(-5);
        c.pacer.beginFrames();
        c.pacer.frameSleep(0);
        QVERIFY(c.wakes.empty());
    }
};

QTEST_GUILESS_MAIN(QtPacerTest)
#include "qt_pacer_test.moc"
