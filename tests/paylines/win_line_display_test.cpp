// The win-line display's ticks after a spin and the segments that showline sets.
#include "machine_fixture.h"
#include "paylines/payline_paths.h"
#include "spin/reel_strips.h"

#include <QtTest>

using namespace zrn;
using namespace zrn::test;

namespace {

// A fixture with bank 100000 and one line button pressed and released. Per the tests below, button
// 5 plays 25 lines and button 3 plays 10.
struct WinMachine : MachineFixture {
    explicit WinMachine(int lineButton) {
        z().record.bank = 100000;
        z().payline_MouseDown(lineButton);
        z().payline_MouseUp(lineButton);
    }
    // Queues the reel stops and payout 1 first, then presses and releases play button 1, so the
    // spin lands on the given stops.
    void spin(const Stops& stops) {
        queueStops(stops);
        queuePayout(1);
        z().pplay_MouseDown(1);
        z().pplay_MouseUp(1);
    }
    // Runs one tick and says whether it was lit.
    bool tick() {
        // Whether a tick was lit is judged by segment 1 alone.
        z().tmrlineflash_Timer();
        return z().Lineflash[1].visible;
    }
    bool shown(int cell) { return !z().flasher[cell]->isHidden(); }
    bool tagShown(int tag) { return !z().lin[tag]->isHidden(); }
    int visibleSegments() {
        int n = 0;
        for (int i = 1; i <= 6; ++i)
            n += z().Lineflash[i].visible;
        return n;
    }
};

// The phases of a line: the first line a spin shows starts dark, every later turn starts lit.
bool expectedLit(int tickOfDisplay) {
    // Each line gets five ticks. For example, tick 3 reads first[3] and is lit; tick 7 reads
    // later[2] and is lit; tick 9 reads later[4] and is dark. The fifth tick of every turn is
    // dark.
    static const bool first[5] = {false, true, false, true, false};
    static const bool later[5] = {true, false, true, false, false};
    return tickOfDisplay < 5 ? first[tickOfDisplay] : later[tickOfDisplay % 5];
}

} // namespace

class WinLineDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void lineOneBlinksItsPathAndCellsAgainstBothItsTags() {
        WinMachine m(1);
        m.spin(kZebraThree);
        Zarnel& z = m.z();
        QVERIFY(z.tmrlineflash.isActive());
        for (int t = 0; t < 15; ++t) {
            const size_t sleeps = m.fake.pacer.sleeps.size();
            const bool lit = m.tick();
            QCOMPARE(lit, expectedLit(t));
            QCOMPARE(z.curline, int16_t(1));
            QCOMPARE(m.tagShown(1), !lit);
            QCOMPARE(m.tagShown(26), !lit);
            for (int cell : {2, 5, 8})
                QCOMPARE(m.shown(cell), lit);
            QVERIFY(!m.shown(11) && !m.shown(14)); // beyond the run of 3
            QCOMPARE(m.fake.pacer.sleeps.size(), sleeps + 1);
            QCOMPARE(m.fake.pacer.sleeps.back(), 150);
        }
        QCOMPARE(z.Lineflash[1].line, segmentPixels(linepath(1)->segments[0]));
        QCOMPARE(z.Lineflash[1].colour, QColor(0, 255, 255));
        QCOMPARE(z.Lineflash[1].width, 10);
        QVERIFY(z.tmrlineflash.isActive());
    }

    void winningLinesTakeFiveTicksEachInAscendingOrder() {
        WinMachine m(5); // 25 lines
        m.spin(kZebraThree);
        Zarnel& z = m.z();
        std::vector<int> winners;
        for (int n = 1; n <= 25; ++n)
            if (z.winline[n] > 0) winners.push_back(n);
        QVERIFY(winners.size() >= 2);
        // Two full rounds over the winners, five ticks each: with 3 winners that is 30 ticks.
        const int ticks = static_cast<int>(winners.size()) * 5 * 2;
        for (int t = 0; t < ticks; ++t) {
            // t / 5 selects the winner and the modulo wraps the round. For example, with 2
            // winners, t = 12 gives index 2 % 2 = 0, the first winner again.
            const int line = winners[static_cast<size_t>(t / 5) % winners.size()];
            const bool lit = m.tick();
            QCOMPARE(int(z.curline), line);
            QCOMPARE(lit, expectedLit(t));
            QCOMPARE(m.tagShown(line), !lit);
            if (lit) QCOMPARE(z.Lineflash[1].line, segmentPixels(linepath(line)->segments[0]));
        }
    }

    // Line 1's run of 3 with a wild set on reel 3: inside the run it stays shown, outside it is left alone.
    void wildFrameInsideTheRunStaysShown_data() {
        QTest::addColumn<int>("runLength");
        QTest::addColumn<int>("wildCell");
        QTest::addColumn<int>("cellStaysShown"); // 0: cell 8 blinks; 1: always shown; -1: never touched
        QTest::newRow("wild in run of 3") << 3 << 8 << 1;
        QTest::newRow("wild in run of 5") << 5 << 8 << 1;
        QTest::newRow("wild beyond a run of 2") << 2 << 8 << -1;
        QTest::newRow("wild in another row") << 3 << 7 << 0;
    }
    void wildFrameInsideTheRunStaysShown() {
        QFETCH(int, runLength);
        QFETCH(int, wildCell);
        QFETCH(int, cellStaysShown);
        WinMachine m(1);
        m.spin(kZebraThree);
        // The run length and reel 3's wild cell are overwritten after the spin, so the ticks read
        // these values.
        m.z().wincount[1] = static_cast<int16_t>(runLength);
        m.z().wildcell[3] = static_cast<int16_t>(wildCell);
        for (int t = 0; t < 10; ++t) {
            const bool lit = m.tick();
            // The expected state of cell 8: it follows the blink, stays shown, or is never shown,
            // according to the row.
            QCOMPARE(m.shown(8), cellStaysShown == 0 ? lit : cellStaysShown == 1);
            QCOMPARE(m.shown(2), lit);
            // Cell 14 blinks only in the run of 5.
            QCOMPARE(m.shown(14), runLength == 5 && lit);
        }
    }

    // Lines 4 and 20 won at 25 lines; 10 lines are chosen while line 20 is lit.
    void fewerLinesMoveOnToTheWinnersStillPlayed() {
        WinMachine m(5);
        Zarnel& z = m.z();
        // The winning lines and the display counters are set directly, then the flash timer is
        // started.
        z.winline[4] = 4, z.wincount[4] = 3;
        z.winline[20] = 20, z.wincount[20] = 3;
        z.curline = 26;
        z.flash = 27;
        Zarnel::switchOn(z.tmrlineflash);
        for (int t = 0; t < 5; ++t)
            m.tick();
        QVERIFY(m.tick());
        QCOMPARE(z.curline, int16_t(20));
        QCOMPARE(m.visibleSegments(), 6);
        z.payline_MouseDown(3);
        z.payline_MouseUp(3);
        QVERIFY(!m.tick());
        QCOMPARE(z.curline, int16_t(4));
        QVERIFY(!z.Lineflash[1].visible && !z.Lineflash[2].visible);
        QCOMPARE(m.visibleSegments(), 4); // line 20's segments 3 to 6 stay
        QVERIFY(!m.tagShown(20));
        QVERIFY(m.tagShown(4));
        QVERIFY(m.tick()); // line 4's second tick
    }

    void displayStopsWhenNoPlayedLineWon() {
        WinMachine m(5);
        Zarnel& z = m.z();
        z.winline[20] = 20, z.wincount[20] = 3;
        z.curline = 26;
        z.flash = 27;
        Zarnel::switchOn(z.tmrlineflash);
        m.tick();
        QVERIFY(m.tick());
        z.payline_MouseDown(3);
        const int yields = m.fake.pacer.yields;
        const size_t sleeps = m.fake.pacer.sleeps.size();
        m.tick();
        QVERIFY(!z.tmrlineflash.isActive());
        QCOMPARE(m.visibleSegments(), 6); // the last lit path stays drawn
        // The stopping tick neither yields nor sleeps.
        QCOMPARE(m.fake.pacer.yields, yields);
        QCOMPARE(m.fake.pacer.sleeps.size(), sleeps);
    }

    void showlineSetsOnlyItsOwnSegmentsUnlessTold() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.showline(14, true, true);
        QCOMPARE(z.Lineflash[6].line, QLine(744, 94, 673, 94));
        z.showline(24, false, false);
        QCOMPARE(z.Lineflash[1].line, QLine(58, 128, 400, 128));
        QCOMPARE(z.Lineflash[2].colour, QColor(192, 0, 192));
        QVERIFY(!z.Lineflash[1].visible && !z.Lineflash[2].visible);
        for (int i = 3; i <= 6; ++i) {
            QVERIFY(z.Lineflash[i].visible);
            QCOMPARE(z.Lineflash[i].colour, QColor(255, 192, 255));
        }
        z.showline(2, true, true);
        QVERIFY(z.Lineflash[1].visible);
        for (int i = 2; i <= 6; ++i)
            QVERIFY(!z.Lineflash[i].visible);
    }

    void showlineOfTheSecondTagAndOfNoLine() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.showline(26, true, true);
        const auto afterTag26 = z.Lineflash;
        z.showline(17, true, true);
        z.showline(1, true, true);
        QCOMPARE(z.Lineflash[1].line, afterTag26[1].line);
        QCOMPARE(z.Lineflash[1].colour, afterTag26[1].colour);
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(z.Lineflash[i].visible, afterTag26[i].visible);
        // The out-of-range numbers 0, 27 and -3 leave segment 1 lit and unmoved.
        for (int number : {0, 27, -3}) {
            z.showline(number, false, true);
            QVERIFY(z.Lineflash[1].visible);
            QCOMPARE(z.Lineflash[1].line, afterTag26[1].line);
        }
    }
};

QTEST_MAIN(WinLineDisplayTest)
#include "win_line_display_test.moc"
