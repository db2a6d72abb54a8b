/*
 * Drives the reel stop animation into a sink that records each reel move, landing and frame end,
 * and checks the frame plan for each reel speed. The plan has a common run in which all reels move
 * together, then lands the reels one at a time a fixed number of frames apart. A landed reel
 * creeps back to its rest Top while the others keep running. The tests also cover a held reel that
 * never moves, and the sounds picked for each landing. The reel positions come from drawnAt, which
 * fills the stops and rest Tops in MachineState before animateReels is called; after the animation
 * every moved reel should stand at its rest.
 */
#include "result/reel_animation.h"

#include <QtTest>

#include <map>
#include <optional>

using namespace zrn;

// Needed so std::vector<int> can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// One frame as the sink saw it: the moves made since the last frame end, plus the sleep passed to
// endFrame.
struct Frame {
    std::vector<std::pair<int, int32_t>> moves; // reel, Top, in the order shown
    int sleep = 0;
};

// Moves gather in current until endFrame seals them with the sleep and starts an empty frame;
// landings are stamped with the number of frames already sealed.
class RecordingSink : public ReelAnimationSink {
public:
    void moveReel(int reel, int32_t top) override { current.moves.emplace_back(reel, top); }
    // Because the stamp is frames.size(), frames[stamp] is the first frame drawn after that
    // landing.
    void landReel(int reel) override { landings.emplace_back(reel, int(frames.size())); }
    void endFrame(int sleepMs) override {
        current.sleep = sleepMs;
        frames.push_back(current);
        current = {};
    }
    // The Top a reel was last moved to, or nothing.
    std::optional<int32_t> lastTop(int reel) const {
        // Walks every frame and keeps the last match, so an unmoved reel yields nullopt.
        std::optional<int32_t> top;
        for (const Frame& frame : frames)
            for (const auto& [r, t] : frame.moves)
                if (r == reel) top = t;
        return top;
    }
    std::vector<Frame> frames;
    std::vector<std::pair<int, int>> landings; // reel, frames shown before it landed
    Frame current;
};

// Rest Top is minus the stop times 1875, so stop 3 rests at -5625 and stop 22 at -41250.
MachineState drawnAt(std::array<int, kReels> stops) {
    MachineState state;
    for (int reel = 1; reel <= kReels; ++reel) {
        state.stopOf(reel) = static_cast<int16_t>(stops[reel - 1]);
        state.reelTopOf(reel) = -stops[reel - 1] * 1875;
    }
    return state;
}

} // namespace

class ReelAnimationTest : public QObject {
    Q_OBJECT
private slots:
    void framePlan_data() {
        QTest::addColumn<int>("reelspeed");
        QTest::addColumn<int>("commonRun");
        QTest::addColumn<int>("perReel");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("sleeping");
        // Reel speeds 3 and 0 have no entry in the plan and fall back to speed 1's numbers, so
        // those rows copy row 1.
        QTest::newRow("1") << 1 << 18 << 30 << 169 << 338;
        QTest::newRow("2") << 2 << 30 << 30 << 181 << 724;
        QTest::newRow("4") << 4 << 36 << 36 << 211 << 1477;
        QTest::newRow("8") << 8 << 42 << 49 << 269 << 3228;
        QTest::newRow("10") << 10 << 66 << 33 << 229 << 3435;
        QTest::newRow("3 has no row") << 3 << 18 << 30 << 169 << 338;
        QTest::newRow("0 has no row") << 0 << 18 << 30 << 169 << 338;
    }
    void framePlan() {
        QFETCH(int, reelspeed);
        QFETCH(int, commonRun);
        QFETCH(int, perReel);
        QFETCH(int, frames);
        QFETCH(int, sleeping);
        MachineState state = drawnAt({3, 7, 11, 15, 22});
        RecordingSink sink;
        animateReels(state, static_cast<int16_t>(reelspeed), sink);

        QCOMPARE(int(sink.frames.size()), frames);
        int total = 0;
        for (const Frame& frame : sink.frames)
            total += frame.sleep;
        QCOMPARE(total, sleeping);

        // Reel n lands at commonRun + (n-1)*perReel; at speed 1 that is frame 18 for reel 1 and
        // 138 for reel 5.
        const std::vector<std::pair<int, int>> landings = {{1, commonRun},
                                                           {2, commonRun + perReel},
                                                           {3, commonRun + 2 * perReel},
                                                           {4, commonRun + 3 * perReel},
                                                           {5, commonRun + 4 * perReel}};
        QCOMPARE(sink.landings, landings);

        // Every frame of the common run moves all five reels to one Top, starting 4050 above reel 1's rest.
        const Frame& first = sink.frames.front();
        // The first frame moves all five reels, in reel order.
        QCOMPARE(first.moves.size(), size_t(5));
        for (int reel = 1; reel <= kReels; ++reel)
            QCOMPARE(first.moves[reel - 1], std::make_pair(reel, state.reel1top - 4050));

        // After each landing the running reels share the Top of the reel whose passes they are.
        for (int target = 2; target <= kReels; ++target) {
            // The first frame after reel target-1 lands moves that reel first, 580 below its rest,
            // and then moves every reel still running to the next reel's rest minus 4050.
            const Frame& frame = sink.frames[size_t(landings[target - 2].second)];
            QCOMPARE(frame.moves.front(), std::make_pair(target - 1, state.reelTopOf(target - 1) + 580));
            for (size_t i = 1; i < frame.moves.size(); ++i)
                QCOMPARE(frame.moves[i].second, state.reelTopOf(target) - 4050);
        }
        // After the last landing only reel 5 moves, starting 600 below rest rather than 580.
        const Frame& lastSettle = sink.frames[size_t(landings[4].second)];
        QCOMPARE(lastSettle.moves, (std::vector<std::pair<int, int32_t>>{{5, state.reel5top + 600}}));

        // Every reel ends exactly on the rest Top that its stop gives.
        for (int reel = 1; reel <= kReels; ++reel)
            QCOMPARE(sink.lastTop(reel), state.reelTopOf(reel));
    }

    // A landed reel creeps back 20 twips a frame, from 580 below rest to rest in 30 frames.
    void settling() {
        // At speed 4 reels land 36 frames apart, but reel 2 moves in only 30 of them and stands
        // still for the rest.
        MachineState state = drawnAt({1, 2, 3, 4, 5});
        RecordingSink sink;
        animateReels(state, 4, sink);
        const int landed = sink.landings[1].second; // reel 2
        std::vector<int32_t> tops;
        for (int i = landed; i < sink.landings[2].second; ++i)
            for (const auto& [reel, top] : sink.frames[size_t(i)].moves)
                if (reel == 2) tops.push_back(top - state.reel2top);
        // Thirty moves of 20 twips go from 580 down to 580 - 20*29 = 0, which is rest.
        QCOMPARE(int(tops.size()), 30);
        for (int i = 0; i < 30; ++i)
            QCOMPARE(tops[size_t(i)], 580 - 20 * i);
    }

    void heldReelStandsAndItsHoldEnds() {
        MachineState state = drawnAt({5, 1, 10, 9, 8});
        // Reel 2 is held and shows the lion from the last spin; reel 3 shows the lion from this
        // spin.
        state.held2 = state.wild2 = 1; // held from the last spin, still showing the lion
        state.wild3 = 1;               // reel 3 showed the lion this spin
        RecordingSink sink;
        animateReels(state, 2, sink);
        // The held reel is never moved, yet it still counts in the five landings, and the plan
        // keeps speed 2's 181 frames.
        QCOMPARE(sink.lastTop(2), std::nullopt);
        QCOMPARE(int(sink.frames.size()), 181);
        QCOMPARE(sink.landings.size(), size_t(5));
        // Running the animation clears the held reel's hold and wild flags, but leaves reel 3's
        // wild flag set.
        QCOMPARE(state.wild2, int16_t(0));
        QCOMPARE(state.held2, int16_t(0));
        QCOMPARE(state.wild3, int16_t(1));
        QCOMPARE(sink.lastTop(3), state.reel3top);
    }

    // 116 plays on every landing that is neither held nor in a free spin. A scatter adds 119 on
    // reel 1 and 121 on reel 3; on reels 4 and 5 it adds 122 or 123 only when other scatters are
    // in play.
    void landingSounds_data() {
        QTest::addColumn<int>("reel");
        QTest::addColumn<bool>("free");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("scatter");
        QTest::addColumn<int>("scatters");
        QTest::addColumn<std::vector<int>>("sounds");
        QTest::newRow("reel 1 stops") << 1 << false << false << false << 0 << std::vector<int>{116};
        QTest::newRow("reel 1 scatter") << 1 << false << false << true << 1 << std::vector<int>{116, 119};
        QTest::newRow("reel 3 lone scatter")
            << 3 << false << false << true << 1 << std::vector<int>{116, 121};
        QTest::newRow("reel 2 held") << 2 << false << true << false << 0 << std::vector<int>{};
        QTest::newRow("reel 4 lone scatter") << 4 << false << false << true << 1 << std::vector<int>{116};
        QTest::newRow("reel 4 scatter in company")
            << 4 << false << false << true << 2 << std::vector<int>{116, 122};
        QTest::newRow("reel 5 lone scatter") << 5 << false << false << true << 1 << std::vector<int>{116};
        QTest::newRow("reel 5 scatter in company")
            << 5 << false << false << true << 3 << std::vector<int>{116, 123};
        QTest::newRow("free spin") << 1 << true << false << true << 5 << std::vector<int>{};
    }
    void landingSounds() {
        QFETCH(int, reel);
        QFETCH(bool, free);
        QFETCH(bool, held);
        QFETCH(bool, scatter);
        QFETCH(int, scatters);
        QFETCH(std::vector<int>, sounds);
        MachineState state;
        state.freespinmode = free ? -1 : 0;
        if (held) *state.heldFlagOf(reel) = 1;
        // A nonzero cell marks a scatter that landed on this reel; 0 means none.
        state.scattercell[reel] = scatter ? int16_t(3 * reel) : int16_t(0);
        state.scatters = static_cast<int16_t>(scatters);
        // Qualified because the test slot has the same name as the function it tests.
        QCOMPARE(zrn::landingSounds(state, reel), sounds);
    }
};

// Runs the slots without an application object; these tests build no widgets.
QTEST_APPLESS_MAIN(ReelAnimationTest)
#include "reel_animation_test.moc"
