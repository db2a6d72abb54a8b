// The reset at the start of every draw takes the window back from the last spin's display: seen at its first
// yield (the panels, timers, tags and path segments) and at its second (the cell frames).
#include "machine_fixture.h"

#include <QtTest>

using namespace zrn;
using namespace zrn::test;

namespace {

// What the reset's steps have changed by one of its yields.
struct OnScreen {
    bool noCreditPanelShown, gambleOffered, timerRunning, allTagsShown, segmentShown, frameShown;
    bool allFramesHoldTheHighlight;
};

OnScreen seen(Zarnel& z) {
    OnScreen d{};
    d.noCreditPanelShown = z.pannomoney->isVisible();
    d.gambleOffered = z.doublebutton->isEnabled();
    for (QTimer* t : {&z.tmrlineflash, &z.Timerscatters, &z.tmrtick, &z.Timer4, &z.timerwild, &z.Timerrespin})
        d.timerRunning = d.timerRunning || t->isActive();
    d.allTagsShown = true;
    for (int t = 1; t <= 26; ++t)
        d.allTagsShown = d.allTagsShown && z.lin[t]->isVisible();
    for (int i = 1; i <= 6; ++i)
        d.segmentShown = d.segmentShown || z.Lineflash[i].visible;
    d.allFramesHoldTheHighlight = true;
    for (int cell = 1; cell <= kCells; ++cell) {
        d.frameShown = d.frameShown || z.flasher[cell]->isVisible();
        d.allFramesHoldTheHighlight = d.allFramesHoldTheHighlight &&
                                      z.flasher[cell]->picture().cacheKey() == z.ImageList1[21].cacheKey();
    }
    return d;
}

} // namespace

class SpinResetTest : public QObject {
    Q_OBJECT
private slots:
    void resetTakesBackTheLastSpinsDisplay() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.bank = 1000;
        // What the display of a last spin may have left.
        z.pannomoney->show();
        z.doublebutton->setEnabled(true);
        for (QTimer* t :
             {&z.tmrlineflash, &z.Timerscatters, &z.tmrtick, &z.Timer4, &z.timerwild, &z.Timerrespin})
            t->start();
        for (int t : {1, 14, 26})
            z.lin[t]->hide();
        for (int i = 1; i <= 6; ++i)
            z.Lineflash[i].visible = true;
        for (int cell = 1; cell <= kCells; ++cell) {
            z.flasher[cell]->setPicture(z.ImageList2[cell]);
            z.flasher[cell]->show();
        }
        std::vector<OnScreen> atYield;
        m.fake.pacer.onYield = [&] { atYield.push_back(seen(z)); };
        m.queueStops({1, 3, 1, 1, 1});
        z.drawreel1();
        QVERIFY(atYield.size() >= 2);

        const OnScreen& first = atYield[0];
        QVERIFY(!first.noCreditPanelShown);
        QVERIFY(!first.gambleOffered);
        QVERIFY(!first.timerRunning);
        QVERIFY(first.allTagsShown);
        QVERIFY(!first.segmentShown);

        const OnScreen& second = atYield[1];
        QVERIFY(!second.frameShown);
        QVERIFY(second.allFramesHoldTheHighlight);
    }
};

QTEST_MAIN(SpinResetTest)
#include "spin_reset_test.moc"
