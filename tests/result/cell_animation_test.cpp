// The frame sequences of the cell animations, tick by tick, and their pictures on the cell frames.
#include "machine_fixture.h"
#include "result/cell_animation.h"
#include "result/multiplier.h"

#include <QtTest>

using namespace zrn;
using namespace zrn::test;

namespace {

// The frames shown on ticks 1..n from the reset state.
template <typename Step> std::vector<int> run(int n, Step step) {
    // Starting from tick and frame 0, with frames[0] = 0, makes frames[i] the frame shown after
    // tick i. The step updates tick and frame through references.
    int16_t tick = 0, frame = 0;
    std::vector<int> frames{0};
    for (int i = 1; i <= n; ++i) {
        step(tick, frame);
        frames.push_back(frame);
    }
    return frames;
}

bool samePicture(const QPixmap& a, const QPixmap& b) {
    // A null first picture never counts as a match, so a cell that was never given a picture
    // fails.
    return !a.isNull() && a.toImage() == b.toImage();
}

} // namespace

class CellAnimationTest : public QObject {
    Q_OBJECT
private slots:
    void scatterFrames_data() {
        QTest::addColumn<int>("tick");
        QTest::addColumn<int>("frame");
        // The frames climb 1 to 20 by tick 20, fall back to 1 at tick 39 and climb again. On the
        // second climb, 20 is held for ticks 58 and 59.
        const int rows[][2] = {{1, 1},   {20, 20}, {21, 19}, {39, 1}, {40, 2},
                               {58, 20}, {59, 20}, {60, 19}, {78, 1}, {79, 2}};
        for (const auto& r : rows)
            QTest::addRow("tick %d", r[0]) << r[0] << r[1];
    }
    void scatterFrames() {
        QFETCH(int, tick);
        QFETCH(int, frame);
        QCOMPARE(run(tick, scatterTick)[static_cast<size_t>(tick)], frame);
    }

    void wildFrames_data() {
        QTest::addColumn<int>("tick");
        QTest::addColumn<int>("frame");
        // The first climb tops out at 18. Each later cycle bottoms one frame higher (1, 2, 3), and
        // frame 20 is held across ticks 122 and 123.
        const int rows[][2] = {{1, 1},    {18, 18},  {19, 17}, {35, 1},  {36, 2},  {53, 19},
                               {70, 2},   {71, 3},   {88, 20}, {105, 3}, {106, 4}, {122, 20},
                               {123, 20}, {124, 19}, {140, 3}, {141, 4}};
        for (const auto& r : rows)
            QTest::addRow("tick %d", r[0]) << r[0] << r[1];
    }
    void wildFrames() {
        QFETCH(int, tick);
        QFETCH(int, frame);
        QCOMPARE(run(tick, wildTick)[static_cast<size_t>(tick)], frame);
    }

    void badges_data() {
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<QList<int>>("badges");
        QTest::newRow("x2") << 2 << QList<int>{24, 21, 22, 23, 24, 21};
        QTest::newRow("x3") << 3 << QList<int>{28, 25, 26, 27, 28, 25};
        QTest::newRow("x5") << 5 << QList<int>{32, 29, 30, 31, 32, 29};
        QTest::newRow("x10 climbs into its group")
            << 10 << QList<int>{24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 33, 34, 35, 36, 33};
    }
    void badges() {
        QFETCH(int, multiplier);
        QFETCH(QList<int>, badges);
        int r = 1;
        // Finds the first r whose multiplierFor entry has the wanted multiplier, and starts the
        // badge at that entry's badge frame.
        while (multiplierFor(r).multiplier != multiplier)
            ++r;
        MachineState s;
        s.spinwin = 40;
        s.wildmultiplier = static_cast<int16_t>(multiplier);
        s.badgeframe = multiplierFor(r).badge;
        QList<int> shown;
        for (int i = 0; i < badges.size(); ++i) {
            // Every tick with a win and a multiplier must return true. x2 cycles its badge through
            // 21 to 24, and x10 climbs from 24 into its own group, 33 to 36.
            QVERIFY(freeSpinWildTick(s));
            shown << s.badgeframe;
        }
        QCOMPARE(shown, badges);
    }

    void lionLoopsThroughEighteenPictures() {
        MachineState s;
        s.spinwin = 1;
        s.wildmultiplier = 2;
        s.badgeframe = 23;
        // The lion frame counts 1 to 18 and wraps to 1 on the 19th tick.
        for (int tick = 1; tick <= 18; ++tick) {
            freeSpinWildTick(s);
            QCOMPARE(int(s.wildframe), tick);
        }
        freeSpinWildTick(s);
        QCOMPARE(s.wildframe, int16_t(1));
    }

    void unmultipliedOrLosingSpinMovesNothing_data() {
        QTest::addColumn<int>("spinwin");
        QTest::addColumn<int>("multiplier");
        QTest::newRow("multiplier 1") << 50 << 1;
        QTest::newRow("no win") << 0 << 10;
    }
    void unmultipliedOrLosingSpinMovesNothing() {
        QFETCH(int, spinwin);
        QFETCH(int, multiplier);
        MachineState s;
        s.spinwin = spinwin;
        s.wildmultiplier = static_cast<int16_t>(multiplier);
        s.badgeframe = 23;
        s.wildframe = 5;
        // With multiplier 1 or with no win, the tick returns false and leaves the badge frame, the
        // wild frame and badgetop as they were.
        QVERIFY(!freeSpinWildTick(s));
        QCOMPARE(s.badgeframe, int16_t(23));
        QCOMPARE(s.wildframe, int16_t(5));
        QCOMPARE(s.badgetop, int16_t(0));
    }

    void scatterCellsShowTheSamePictureAndBecomeVisible() {
        MachineFixture m;
        Zarnel& z = m.z();
        // scattercell is indexed by reel and entry 0 is not used. Over three ticks, cells 2, 8 and
        // 13 must all show the same picture, and cell 1 must stay hidden.
        z.scattercell = {0, 2, 0, 8, 0, 13};
        z.scattercell[2] = 1; // not one of reel 2's cells: left alone
        for (int tick = 1; tick <= 3; ++tick)
            z.Timerscatters_Timer();
        for (int cell : {2, 8, 13}) {
            QVERIFY(!z.flasher[cell]->isHidden());
            QVERIFY(samePicture(z.flasher[cell]->picture(), z.ImageList1[3]));
        }
        QVERIFY(z.flasher[1]->isHidden());
    }

    void wildCellsChangePictureButStayHidden() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.wildcell = {0, 0, 5, 0, 11, 0};
        // One tick gives the wild cells 5 and 11 the picture ImageList2[1] without showing them.
        z.Timer4_Timer();
        for (int cell : {5, 11}) {
            QVERIFY(z.flasher[cell]->isHidden());
            QVERIFY(samePicture(z.flasher[cell]->picture(), z.ImageList2[1]));
        }
    }

    void freeSpinWildShowsTheLionUnderItsBadge() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.wildcell = {0, 0, 0, 8, 0, 0};
        z.spinwin = 100;
        z.wildmultiplier = 10;
        z.badgeframe = 23;
        // After two ticks, cell 8 shows ImageList2's overlay of 2 with 25, not plain picture 2.
        z.timerwild_Timer();
        z.timerwild_Timer();
        QVERIFY(samePicture(z.flasher[8]->picture(), z.ImageList2.overlay(2, 25)));
        QVERIFY(!samePicture(z.flasher[8]->picture(), z.ImageList2[2]));
    }
};

QTEST_MAIN(CellAnimationTest)
#include "cell_animation_test.moc"
