// The round without the window, on scripted draws: voids and re-draws, the award, retriggers, the count and
// the take-win, and the order of the steps the window shows.
#include "fakes.h"
#include "result/multiplier.h"
#include "result/round.h"
#include "scripted_stops.h"

#include <QtTest>

using namespace zrn;
using namespace zrn::test;

namespace {

// The numbers of one draw: its stops (a held reel draws none), the multiplier's r in a free spin (0 in a paid
// spin) and the payout level's x.
struct Draw {
    Stops stops;
    // Queued only when above 0, with the multiplier draw's range; a paid spin passes 0 and so
    // draws no multiplier number.
    int r;
    // Queued with the stored payout level as its range, so a level of 5 lets a row script any x
    // from 1 to 5.
    int x;
};
using Draws = std::vector<Draw>;

// Bank, total, wager and games come from the player record and freetotal from the machine state;
// the defaulted equality lets one QCOMPARE check all five at once.
struct Books {
    int32_t bank, total, wager, games, freetotal;
    bool operator==(const Books&) const = default;
};

// The steps the window would show, in order.
struct RecordingSink : RoundSink {
    // Keeps a reference to the round's state so the award callbacks can read the free-spin mode at
    // the moment each one fires.
    explicit RecordingSink(const MachineState& s) : state(s) {}
    void valuing() override { steps << "value"; }
    void redrawing() override { steps << "redraw"; }
    void stood() override { steps << "stand"; }
    void awarding(const AwardBooked& booked) override {
        // A first award logs "award", any later one "retrigger", so a row can tell the two apart.
        steps << (booked.first ? "award" : "retrigger");
        modeAtAward = state.freespinmode;
    }
    void awarded() override {
        steps << "awarded";
        modeAfterAward = state.freespinmode;
    }
    void ending() override { steps << "end"; }
    void counted(const FreeSpinCount& count) override { steps << (count.completed ? "complete" : "count"); }
    void credited() override { steps << "credit"; }
    const MachineState& state;
    QStringList steps;
    // Both start at 0; the feature test expects 0 at the award and -1 after it, proving the mode
    // changes between the two callbacks.
    int16_t modeAtAward = 0, modeAfterAward = 0;
};

// One line at a bet of 1, 1000 credits.
struct Round {
    MachineState state;
    PlayerRecord record;
    test::ScriptedRandom random;
    // Bound to this Round's own state, declared above it.
    RecordingSink sink{state};
    // Counts every number handed to the script, so usedTheScript can demand that exactly that many
    // were drawn.
    int queued = 0;

    explicit Round(int level = 5) {
        state.betperline = 1;
        state.lines = 1;
        record.bank = 1000;
        record.machinepay = static_cast<int16_t>(level);
    }
    // Each stop is queued with a range of 22, then the multiplier's r if any, then x; this is the
    // order the round is expected to draw them in.
    void queue(const Draws& draws) {
        for (const Draw& draw : draws) {
            for (int stop : draw.stops)
                add(stop, 22);
            if (draw.r > 0) add(draw.r, kMultiplierDraw);
            add(draw.x, record.machinepay);
        }
    }
    void spin(const Draws& draws) {
        queue(draws);
        // Cleared first so the steps compared afterwards belong to this spin alone.
        sink.steps.clear();
        playSpin(state, record, random, sink);
    }
    // Puts the state mid-feature: 1 of 11 free spins done, 5 already won and the last spin's runs
    // left in wincount.
    void beInAFeature() {
        state.freespinmode = -1;
        state.freespinslimit = 11;
        state.freespinsdone = 1;
        state.freetotal = 5;
        state.wincount.fill(3); // left by the spin before
    }
    Books books() const { return {record.bank, record.total, record.wager, record.games, state.freetotal}; }
    // Every scripted number was drawn, in turn, and no other.
    bool usedTheScript() const { return random.script.empty() && random.draws == queued; }

private:
    void add(int k, int n) {
        random.queue(k, n);
        ++queued;
    }
};

} // namespace

Q_DECLARE_METATYPE(Draws)
Q_DECLARE_METATYPE(Books)

class RoundTest : public QObject {
    Q_OBJECT
private slots:
    void settlement_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("freeSpin");
        QTest::addColumn<int>("heldReel"); // reel 2 held at stop 1 (the lion in its middle row); 0 for none
        QTest::addColumn<Draws>("draws");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("spinwin");
        QTest::addColumn<Books>("books");
        // A paid spin that stands ends with "credit", while a free spin ends with "count" instead.
        const QStringList paidStand{"value", "stand", "end", "credit"};
        const QStringList paidVoidStand{"value", "redraw", "value", "stand", "end", "credit"};
        const QStringList freeVoidStand{"value", "redraw", "value", "stand", "end", "count"};
        // Bet 1 on 1 line: the bank goes 1000 - 1 + 10 = 1009, the total takes the 10 and wager
        // and games each go up by 1.
        QTest::newRow("win stands") << 5 << false << 0 << Draws{{kZebraThree, 0, 1}} << paidStand << 10
                                    << Books{1009, 10, 1, 1, 0};
        // At level 5, x 2 voids the first draw; x 3 on the re-draw stands, and the books show only
        // the standing spin.
        QTest::newRow("void, then a win stands")
            << 5 << false << 0 << Draws{{kZebraThree, 0, 2}, {kZebraThree, 0, 3}} << paidVoidStand << 10
            << Books{1009, 10, 1, 1, 0};
        // x 5 voids the win; the re-drawn spin has no win, so its x 2 stands and the bank keeps
        // only the bet taken, 999.
        QTest::newRow("void, then no win") << 5 << false << 0 << Draws{{kZebraThree, 0, 5}, {kNoWin, 0, 2}}
                                           << paidVoidStand << 0 << Books{999, 0, 1, 1, 0};
        QTest::newRow("two voids") << 5 << false << 0
                                   << Draws{{kZebraThree, 0, 2}, {kZebraThree, 0, 4}, {kZebraThree, 0, 1}}
                                   << QStringList{"value", "redraw", "value", "redraw",
                                                  "value", "stand",  "end",   "credit"}
                                   << 10 << Books{1009, 10, 1, 1, 0};
        // Level 2 draws x from 1..2, so x 2 voids there as well.
        QTest::newRow("level 2 voids at 2")
            << 2 << false << 0 << Draws{{kZebraThree, 0, 2}, {kZebraThree, 0, 1}} << paidVoidStand << 10
            << Books{1009, 10, 1, 1, 0};
        // Level 1 can only draw x 1, which always stands.
        QTest::newRow("level 1 never voids")
            << 1 << false << 0 << Draws{{kZebraThree, 0, 1}} << paidStand << 10 << Books{1009, 10, 1, 1, 0};
        // Only four stops are scripted because the held reel 2 draws none; a held reel makes even
        // x 2 stand.
        QTest::newRow("held reel keeps its win at x 2")
            << 5 << false << 2 << Draws{{{3, 18, 1, 1}, 0, 2}} << paidStand << 10 << Books{1009, 10, 1, 1, 0};
        // The voided draw's lion holds nothing: the re-draw draws all five reels.
        QTest::newRow("free spin: void, then a win stands")
            << 5 << true << 0 << Draws{{kZebraThroughLion, 1, 2}, {kZebraThree, 1, 3}} << freeVoidStand << 10
            << Books{1000, 10, 0, 0, 15};
        QTest::newRow("free spin: wild on the winning run")
            << 5 << true << 0 << Draws{{kZebraThroughLion, 1, 1}}
            << QStringList{"value", "stand", "end", "count"} << 100 << Books{1000, 100, 0, 0, 105};
        // Line 1 shows J, lion, zebra; two scatters pay 1.
        QTest::newRow("free spin: wild on a line that does not pay")
            << 5 << true << 0 << Draws{{{1, 1, 1, 5, 7}, 1, 1}}
            << QStringList{"value", "stand", "end", "count"} << 1 << Books{1000, 1, 0, 0, 6};
    }
    // Each row runs one spin, which may include re-draws, and checks its steps, its win, the books
    // and that the script was used up.
    void settlement() {
        QFETCH(int, level);
        QFETCH(bool, freeSpin);
        QFETCH(int, heldReel);
        QFETCH(Draws, draws);
        QFETCH(QStringList, steps);
        QFETCH(int, spinwin);
        QFETCH(Books, books);
        Round round(level);
        if (freeSpin) round.beInAFeature();
        // Holding reel 2 means giving it a stop and marking its wild; both are expected to be
        // cleared once the reels stop.
        if (heldReel > 0) {
            round.state.stop2 = 1;
            round.state.wild2 = 1;
        }
        round.spin(draws);
        QCOMPARE(round.sink.steps, steps);
        QCOMPARE(round.state.spinwin, spinwin);
        QCOMPARE(round.books(), books);
        QVERIFY(round.usedTheScript());
        // Every hold has ended with the reels' stop.
        QCOMPARE(round.state.held2, int16_t(0));
        QCOMPARE(round.state.held3, int16_t(0));
        QCOMPARE(round.state.held4, int16_t(0));
        if (heldReel > 0) QCOMPARE(round.state.wild2, int16_t(0));
    }

    // With the award spin's 1 done and a limit of 11, the feature plays 10 free spins; a retrigger
    // raises the limit to 22, which makes 21.
    void featureFromAwardToTakeWin_data() {
        QTest::addColumn<int>("retriggerAt"); // the free spin with three scatters; 0 for none
        QTest::addColumn<int>("freeSpins");
        QTest::newRow("no retrigger") << 0 << 10;
        QTest::newRow("retrigger in free spin 4") << 4 << 21;
        QTest::newRow("retrigger in the last free spin") << 10 << 21;
    }
    void featureFromAwardToTakeWin() {
        QFETCH(int, retriggerAt);
        QFETCH(int, freeSpins);
        Round round;
        MachineState& s = round.state;
        // Three scatters on 1 line pay 5, which goes to freetotal rather than the bank, giving the
        // books checked below.
        round.spin({{kThreeScatters, 0, 1}});
        QCOMPARE(round.sink.steps, (QStringList{"value", "stand", "award", "awarded", "end", "count"}));
        // The feature runs from after the award's own steps.
        QCOMPARE(round.sink.modeAtAward, int16_t(0));
        QCOMPARE(round.sink.modeAfterAward, int16_t(-1));
        QCOMPARE(s.freespinslimit, int16_t(11));
        QCOMPARE(s.freespinsdone, int16_t(1));
        QCOMPARE(s.spinsawarded, int16_t(10));
        QCOMPARE(round.record.howmanyspins, int16_t(1));
        // The bet is taken; the win waits in the feature total.
        QCOMPARE(round.books(), (Books{999, 5, 1, 1, 5}));

        int spins = 0;
        // The cap of 100 spins ends the loop if the free-spin mode never returns to 0.
        while (s.freespinmode != 0 && spins < 100) {
            ++spins;
            if (spins != retriggerAt) {
                round.spin({{kNoWin, 25, 1}});
                continue;
            }
            // Three more scatters pay another 5, so freetotal ends at 10 instead of 5.
            round.spin({{kThreeScatters, 25, 1}});
            QCOMPARE(round.sink.steps,
                     (QStringList{"value", "stand", "retrigger", "awarded", "end", "count"}));
            QCOMPARE(s.freespinslimit, int16_t(22));
            QCOMPARE(s.freespinmode, int16_t(-1));
        }
        QCOMPARE(spins, freeSpins);
        QCOMPARE(round.sink.steps.back(), QString("complete"));
        QCOMPARE(s.freespinsdone, s.freespinslimit);
        const int32_t total = retriggerAt > 0 ? 10 : 5;
        QCOMPARE(s.freetotal, total);
        // Counts one award, plus one more for the retrigger.
        QCOMPARE(round.record.howmanyspins, int16_t(retriggerAt > 0 ? 2 : 1));
        QCOMPARE(round.record.bank, 999);
        QVERIFY(round.usedTheScript());

        // Moves freetotal into the bank and into freewin, then clears the feature's counters.
        takeWin(s, round.record);
        QCOMPARE(round.record.bank, 999 + total);
        QCOMPARE(s.freewin, total);
        QCOMPARE(s.freetotal, 0);
        QCOMPARE(s.freespinmode, int16_t(0));
        QCOMPARE(s.freespinslimit, int16_t(0));
        QCOMPARE(s.freespinsdone, int16_t(0));
        // The total is credited once.
        takeWin(s, round.record);
        QCOMPARE(round.record.bank, 999 + total);
    }

    void roundPlaysToTheTakeWin_data() {
        QTest::addColumn<Draws>("draws");
        QTest::addColumn<int>("freeSpins");
        QTest::addColumn<int32_t>("bank");
        QTest::newRow("no award") << Draws{{kZebraThree, 0, 2}, {kZebraThree, 0, 1}} << 0 << 1009;
        Draws feature{{kThreeScatters, 0, 1}};
        for (int spin = 1; spin <= 9; ++spin)
            feature.push_back({kNoWin, 25, 1});
        // The last free spin's first draw has a win that x 2 voids; the following draw re-draws it
        // with the lion and stands at x 1.
        feature.push_back({kZebraThree, 25, 2});
        feature.push_back({kZebraThroughLion, 1, 1});
        // 5 with the award, then 100 in the last free spin after its void.
        QTest::newRow("award") << feature << 10 << 1104;
    }
    void roundPlaysToTheTakeWin() {
        QFETCH(Draws, draws);
        QFETCH(int, freeSpins);
        QFETCH(int32_t, bank);
        Round round;
        round.queue(draws);
        // playRound runs the paid spin and every free spin through to the take-win and returns how
        // many free spins it played.
        QCOMPARE(playRound(round.state, round.record, round.random, round.sink), freeSpins);
        QCOMPARE(round.record.bank, bank);
        QCOMPARE(round.state.freetotal, 0);
        QCOMPARE(round.state.freespinmode, int16_t(0));
        QCOMPARE(round.state.freespinslimit, int16_t(0));
        QVERIFY(round.usedTheScript());
    }
};

QTEST_APPLESS_MAIN(RoundTest)
#include "round_test.moc"
