/*
 * Checks the win counter, which raises the shown win by steps over repeated winCounterTick calls
 * on one MachineState until it reaches spinwin. countStepFor picks the step from the value already
 * shown. The tests follow whole counts through the count helper and check the values shown and the
 * number of ticks. They also check that state.counted is back at 0, so the next count starts
 * fresh.
 */
#include "result/win_counter.h"

#include <QtTest>

using namespace zrn;

Q_DECLARE_METATYPE(std::vector<int32_t>)

namespace {

// Ticks until the count ends; returns what each tick showed.
std::vector<int32_t> count(MachineState& state, int16_t winroll) {
    std::vector<int32_t> shown;
    // The 1000-tick cap keeps a count that never ends from hanging the test; the helper then
    // returns 1000 values and the comparisons fail.
    for (int tick = 0; tick < 1000; ++tick) {
        const CountTick result = winCounterTick(state, winroll);
        shown.push_back(result.shown);
        if (result.ended) break;
    }
    return shown;
}

} // namespace

class WinCounterTest : public QObject {
    Q_OBJECT
private slots:
    void steps_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("step");
        const int rows[][2] = {{10, 10},    {100, 10},   {101, 20},   {120, 20},    {121, 30},  {150, 30},
                               {151, 40},   {200, 40},   {201, 50},   {300, 50},    {301, 80},  {450, 80},
                               {451, 60},   {600, 60},   {601, 100},  {700, 100},   {701, 150}, {1000, 150},
                               {1001, 200}, {1500, 200}, {1501, 500}, {100000, 500}};
        for (const auto& row : rows)
            QTest::addRow("%d", row[0]) << row[0] << row[1];
    }
    void steps() {
        QFETCH(int, shown);
        QFETCH(int, step);
        QCOMPARE(countStepFor(shown), int16_t(step));
    }

    void countUp() {
        MachineState state;
        state.spinwin = 250;
        // Traced by step: up to 100 each tick adds 10, then 110 adds 20 to reach 130 and 130 adds
        // 30 to reach 160. Next, 160 and 200 each add 40, giving 200 and 240. Adding 50 to 240
        // would pass 250, so the last tick shows exactly 250.
        const std::vector<int32_t> expected = {10, 20,  30,  40,  50,  60,  70,  80,
                                               90, 100, 110, 130, 160, 200, 240, 250};
        QCOMPARE(count(state, 1), expected);
        QCOMPARE(state.counted, 0);
        // The next count starts from 0 again.
        state.spinwin = 5;
        // 5 is below the first step of 10, so the count shows 5 and ends in one tick.
        QCOMPARE(count(state, 1), std::vector<int32_t>{5});
    }

    void tickCounts_data() {
        QTest::addColumn<int>("spinwin");
        QTest::addColumn<int>("ticks");
        const int rows[][2] = {{1, 1},     {10, 1},    {100, 10},  {250, 16},  {450, 19},
                               {1000, 24}, {1500, 27}, {5000, 34}, {10000, 44}};
        for (const auto& row : rows)
            QTest::addRow("%d", row[0]) << row[0] << row[1];
    }
    void tickCounts() {
        QFETCH(int, spinwin);
        QFETCH(int, ticks);
        MachineState state;
        state.spinwin = spinwin;
        state.countstep = 500; // left by an earlier count; a count still starts at 10
        const std::vector<int32_t> shown = count(state, 2);
        QCOMPARE(int(shown.size()), ticks);
        // Whatever the step sizes, each count must end on the exact win.
        QCOMPARE(shown.back(), spinwin);
    }

    void counterOffShowsTheWinAtOnce() {
        MachineState state;
        state.spinwin = 4321;
        state.countstep = 60;
        const CountTick tick = winCounterTick(state, 0);
        QVERIFY(tick.ended);
        QCOMPARE(tick.shown, 4321);
        QCOMPARE(state.counted, 0);
    }

    void noWinShowsZero() {
        MachineState state;
        const CountTick tick = winCounterTick(state, 1);
        QVERIFY(tick.ended);
        QCOMPARE(tick.shown, 0);
    }

    void countNearTheLimitEnds() {
        MachineState state;
        state.spinwin = std::numeric_limits<int32_t>::max();
        const CountTick tick = winCounterTick(state, 0);
        QVERIFY(tick.ended);
        QCOMPARE(tick.shown, state.spinwin);
    }
};

QTEST_APPLESS_MAIN(WinCounterTest)
#include "win_counter_test.moc"
