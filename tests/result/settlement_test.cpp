/*
 * Checks the settlement steps in isolation: booking a spin's bet and win into the books, voiding a
 * booked spin, and deciding whether a draw stands from its x, its hold and its payout level. Each
 * booking row sets the books directly, books the spin, then voids it and expects the exact
 * starting books back. The bet is lines times bet per line, taken from the bank; the win goes to
 * the total, and in a free spin to freetotal, multiplied by the wild multiplier. Any step whose
 * result would not fit in an int32 is skipped rather than wrapped.
 */
#include "result/settlement.h"
#include "support/fakes.h"

#include <QtTest>

#include <limits>

using namespace zrn;

namespace {

// The limits against which the overflow rows are built.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

struct Books {
    int32_t bank, total, wager, games, freetotal;
    bool operator==(const Books&) const = default;
};

Books books(const MachineState& state, const PlayerRecord& record) {
    return {record.bank, record.total, record.wager, record.games, state.freetotal};
}

} // namespace

Q_DECLARE_METATYPE(Books)

class SettlementTest : public QObject {
    Q_OBJECT
private slots:
    void booking_data() {
        QTest::addColumn<int>("freespinmode");
        QTest::addColumn<int>("scatters");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<int>("win");
        QTest::addColumn<Books>("before");
        QTest::addColumn<Books>("after");
        QTest::addColumn<int>("spinwin");
        // 20 x 25 bet, 300 won.
        QTest::newRow("paid") << 0 << 0 << 1 << 300 << Books{1000, 50, 70, 3, 9} << Books{500, 350, 570, 4, 9}
                              << 300;
        // The win of 300 times multiplier 3 is 900, added to both the total and freetotal; the
        // bank is untouched.
        QTest::newRow("free, multiplied")
            << -1 << 2 << 3 << 300 << Books{1000, 50, 70, 3, 9} << Books{1000, 950, 70, 3, 909} << 900;
        // With three scatters the row expects the total to take the 300 but freetotal to stay at
        // 9.
        QTest::newRow("free, three scatters")
            << -1 << 3 << 1 << 300 << Books{1000, 50, 70, 3, 9} << Books{1000, 350, 70, 3, 9} << 300;
        // Steps that would not fit are skipped.
        QTest::newRow("paid at the limits")
            << 0 << 0 << 1 << 300 << Books{kMin + 100, kMax - 10, kMax - 500, kMax, 0}
            << Books{kMin + 100, kMax - 10, kMax, kMax, 0} << 300;
        // 300 x 2 = 600 lands freetotal exactly on kMax, while the total would overflow and is
        // left alone.
        QTest::newRow("free at the limits") << -1 << 0 << 2 << 300 << Books{0, kMax - 10, 0, 0, kMax - 600}
                                            << Books{0, kMax - 10, 0, 0, kMax} << 600;
        // kMax / 5 times 10 overflows, so the multiplier is skipped and the plain win is booked.
        QTest::newRow("multiplier does not fit") << -1 << 0 << 10 << kMax / 5 << Books{0, 0, 0, 0, 0}
                                                 << Books{0, kMax / 5, 0, 0, kMax / 5} << kMax / 5;
    }
    // A void takes back exactly what was booked, also where the overflow rule skipped a step.
    void booking() {
        QFETCH(int, freespinmode);
        QFETCH(int, scatters);
        QFETCH(int, multiplier);
        QFETCH(int, win);
        QFETCH(Books, before);
        QFETCH(Books, after);
        QFETCH(int, spinwin);
        MachineState state;
        PlayerRecord record;
        state.freespinmode = static_cast<int16_t>(freespinmode);
        state.betperline = 20;
        state.lines = 25;
        state.scatters = static_cast<int16_t>(scatters);
        state.wildmultiplier = static_cast<int16_t>(multiplier);
        state.spinwin = win;
        record.bank = before.bank;
        record.total = before.total;
        record.wager = before.wager;
        record.games = before.games;
        state.freetotal = before.freetotal;

        // The returned Booking records what was actually applied, which voidSpin relies on to undo
        // skipped steps correctly.
        const Booking booked = bookSpin(state, record);
        QCOMPARE(books(state, record), after);
        QCOMPARE(state.spinwin, spinwin);

        // Leftover wild, hold and run state is set so the void can be seen clearing it as well.
        state.wild3 = state.held4 = 1;
        state.wincount.fill(3);
        voidSpin(state, record, booked);
        QCOMPARE(books(state, record), before);
        QCOMPARE(state.spinwin, 0);
        QCOMPARE(state.scatters, int16_t(0));
        QCOMPARE(state.wincount, LineArray{});
        QCOMPARE(state.wild3, int16_t(0));
        QCOMPARE(state.held4, int16_t(0));
    }

    void payoutCheck_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("spinwin");
        QTest::addColumn<bool>("stands");
        for (int x = 1; x <= 5; ++x)
            QTest::addRow("win, x %d", x) << x << 0 << 10 << (x == 1 || x == 3);
        for (int reel = 2; reel <= 4; ++reel)
            QTest::addRow("held reel %d", reel) << 5 << reel << 10 << true;
        // A spin with no win, or a negative one, stands whatever x is.
        QTest::newRow("no win") << 2 << 0 << 0 << true;
        QTest::newRow("negative win") << 2 << 0 << -1 << true;
    }
    void payoutCheck() {
        QFETCH(int, x);
        QFETCH(int, held);
        QFETCH(int, spinwin);
        QFETCH(bool, stands);
        MachineState state;
        state.spinwin = spinwin;
        if (held > 0) *state.heldFlagOf(held) = 1;
        QCOMPARE(drawStands(state, x), stands);
    }

    // x is drawn from 1..level (every spin draws one); a level below 1 draws from 1..5 like the preset.
    void payoutLevel_data() {
        QTest::addColumn<int>("machinepay");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("stands");
        QTest::newRow("level 5, x 2") << 5 << 5 << 2 << false;
        QTest::newRow("level 5, x 3") << 5 << 5 << 3 << true;
        QTest::newRow("level 2, x 2") << 2 << 2 << 2 << false;
        QTest::newRow("level 1, always") << 1 << 1 << 1 << true;
        QTest::newRow("level 7 as stored") << 7 << 7 << 7 << false;
        // A level of 0 or below draws x from 1..5, so it voids and stands just as level 5 does.
        for (int level : {0, -1, -32768}) {
            QTest::addRow("level %d, x 2", level) << level << 5 << 2 << false;
            QTest::addRow("level %d, x 3", level) << level << 5 << 3 << true;
            QTest::addRow("level %d, x 5", level) << level << 5 << 5 << false;
        }
    }
    void payoutLevel() {
        QFETCH(int, machinepay);
        QFETCH(int, range);
        QFETCH(int, x);
        QFETCH(bool, stands);
        MachineState state;
        state.spinwin = 10;
        test::ScriptedRandom random;
        random.queue(x, range);
        QCOMPARE(payoutStands(state, static_cast<int16_t>(machinepay), random), stands);
        // payoutStands draws exactly one number, whatever the level.
        QCOMPARE(random.draws, 1);
    }
};

QTEST_APPLESS_MAIN(SettlementTest)
#include "settlement_test.moc"
