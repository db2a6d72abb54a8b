// Which sleeps of the window are frames of a run (paced by wake-up deadlines) and which sleep whole: only
// the reel stop, the card reveal and the banner swim run frames.
#include "gamble/card_bets.h"
#include "machine_fixture.h"

#include <QtTest>

using namespace zrn;
using namespace zrn::test;

namespace {

enum Flow { LineWinAndTick, FreeSpinAward, CardWon, CardLost };

// Queues the scripted reel stops and a payout of 1 before pressing and releasing play button 1, so
// the spin draws exactly those stops.
void paidSpin(MachineFixture& m, const Stops& stops) {
    m.queueStops(stops);
    m.queuePayout(1);
    m.z().pplay_MouseDown(1);
    m.z().pplay_MouseUp(1);
}

// A spin win of 100 and an enabled double button let the gamble start; the queued card is what the
// black bet is judged against.
void cardBet(MachineFixture& m, Suit card) {
    Zarnel& z = m.z();
    z.spinwin = 100;
    z.doublebutton->setEnabled(true);
    z.doublebutton_MouseDown();
    m.fake.random.queue(card, 4);
    z.betblack_Click();
}

// Drives one flow to its end, so the fake pacer holds every sleep that flow made, in order.
void run(Flow flow, MachineFixture& m) {
    switch (flow) {
    case LineWinAndTick:
        paidSpin(m, kZebraThree);
        // One extra win-line tick on top of the spin; the row expects it to sleep 150 ms whole
        // rather than as a frame.
        m.z().tmrlineflash_Timer();
        break;
    case FreeSpinAward:
        paidSpin(m, kThreeScatters);
        break;
    case CardWon:
        cardBet(m, Spades);
        break;
    case CardLost:
        cardBet(m, Hearts);
        break;
    }
}

} // namespace

class FrameRunsTest : public QObject {
    Q_OBJECT
private slots:
    void onlyTheFramesOfARunArePaced_data() {
        QTest::addColumn<int>("flow");
        QTest::addColumn<std::vector<int>>("whole");
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("frames");
        QTest::newRow("paid spin and a win-line tick")
            << int(LineWinAndTick) << std::vector<int>{150} << 1 << 169;
        // Two whole 1200 ms sleeps, and two runs: the reel stop's 169 frames plus the banner's 150
        // swim frames.
        QTest::newRow("free-spin award")
            << int(FreeSpinAward) << std::vector<int>{1200, 1200} << 2 << 169 + 150;
        // Each card reveal is a single run of 15 frames; only the lost bet adds a whole hold of
        // kLossHoldMs.
        QTest::newRow("card won") << int(CardWon) << std::vector<int>{} << 1 << 15;
        QTest::newRow("card lost") << int(CardLost) << std::vector<int>{kLossHoldMs} << 1 << 15;
    }
    void onlyTheFramesOfARunArePaced() {
        QFETCH(int, flow);
        QFETCH(std::vector<int>, whole);
        QFETCH(int, runs);
        QFETCH(int, frames);
        MachineFixture m;
        m.z().record.bank = 1000;
        run(Flow(flow), m);
        QCOMPARE(m.fake.pacer.wholeSleeps, whole);
        QCOMPARE(m.fake.pacer.frameRuns, runs);
        // Every pacer sleep is either whole or a frame, so the frame count is all sleeps minus the
        // whole ones.
        QCOMPARE(m.fake.pacer.sleeps.size() - m.fake.pacer.wholeSleeps.size(), size_t(frames));
    }
};

QTEST_MAIN(FrameRunsTest)
#include "frame_runs_test.moc"
