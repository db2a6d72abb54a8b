// The free-spin feature through the machine window, with scripted reel stops: award, pacing, counting,
// completion, take-win and shutdown during the feature; what the window shows of the banner and captions.
#include "machine_fixture.h"

#include <QAction>
#include <QtTest>
#include <cmath>

using namespace zrn;
using namespace zrn::test;

namespace {

// One line at a bet of 1, 1000 credits, sound on.
struct FeatureMachine : MachineFixture {
    FeatureMachine() {
        z().record.bank = 1000;
        z().record.soundonoff = -1;
        z().payline_MouseDown(1);
        z().payline_MouseUp(1);
    }
    void paidSpin(const Stops& stops) {
        queueStops(stops);
        queuePayout(1);
        z().pplay_MouseDown(1);
        z().pplay_MouseUp(1);
    }
    // The hold of the win meter, then the pacing tick that presses the next free spin.
    void freeSpin(const Stops& stops, int multiplierDraw = 25) {
        runHold();
        pressFreeSpin(stops, multiplierDraw);
    }
    // Free spins without win until the feature completes; returns how many ran.
    int runToCompletion() {
        int spins = 0;
        while (z().freespinmode && spins < 100) {
            freeSpin(kNoWin);
            ++spins;
        }
        return spins;
    }
    int32_t storedBank() { return fake.store.values["player1/bank"].toInt(); }
};

// Relative luminance and contrast ratio of two colours, as the accessibility guidelines define them.
double luminance(QRgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}
double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The lowest contrast between a caption's colour and the window behind its glyphs: the glyphs are where the
// window changes when the caption is shown, and what lies behind them and two pixels around them is read
// with the caption hidden.
double captionContrast(QLabel* caption) {
    QWidget* window = caption->parentWidget();
    const QRect box = caption->geometry().adjusted(-2, -2, 2, 2) & window->rect();
    const QImage shown = window->grab(box).toImage();
    caption->hide();
    const QImage behind = window->grab(box).toImage();
    caption->show();
    const QRgb ink = caption->palette().color(QPalette::WindowText).rgb();
    double lowest = 21;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == behind.pixel(x, y)) continue;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (behind.valid(x + dx, y + dy))
                        lowest = std::min(lowest, contrast(ink, behind.pixel(x + dx, y + dy)));
        }
    return lowest;
}

} // namespace

class FreeSpinsTest : public QObject {
    Q_OBJECT
private slots:
    void paidSpinAwards_data() {
        QTest::addColumn<Stops>("stops");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("awarded");
        QTest::addColumn<int>("win");
        QTest::newRow("three scatters") << kThreeScatters << 11 << 10 << 5;
        QTest::newRow("four scatters") << kFourScatters << 16 << 15 << 10;
        QTest::newRow("five scatters") << kFiveScatters << 21 << 20 << 20;
    }
    void paidSpinAwards() {
        QFETCH(Stops, stops);
        QFETCH(int, limit);
        QFETCH(int, awarded);
        QFETCH(int, win);
        FeatureMachine m;
        Zarnel& z = m.z();
        std::vector<QPoint> swim; // where each frame drew the banner
        m.fake.pacer.onFrame = [&] {
            if (!z.fishyspins1->isHidden()) swim.push_back(z.fishyspins1->pos());
        };
        m.paidSpin(stops);
        // The banner swims in 150 frames left to right at Top 6800 twips, from Left -5999 to Left 12000.
        QCOMPARE(swim.size(), size_t(150));
        QCOMPARE(swim.front(), QPoint(px(-5999), px(6800)));
        QCOMPARE(swim.back(), QPoint(px(12000), px(6800)));
        for (size_t i = 1; i < swim.size(); ++i)
            QVERIFY(swim[i].x() > swim[i - 1].x() && swim[i].y() == px(6800));
        QCOMPARE(z.freespinmode, int16_t(-1));
        QCOMPARE(int(z.freespinslimit), limit);
        QCOMPARE(z.freespinsdone, int16_t(1));
        QCOMPARE(int(z.spinsawarded), awarded);
        QCOMPARE(z.record.howmanyspins, int16_t(1));
        // The bet is booked; the win waits in the feature total.
        QCOMPARE(z.record.games, 1);
        QCOMPARE(z.record.bank, 999);
        QCOMPARE(z.spinwin, win);
        QCOMPARE(z.freetotal, win);
        QCOMPARE(z.LABWIN->text(), QString::number(win));
        QCOMPARE(z.Lblcurrentwin->text(), QString::number(win));
        QVERIFY(!z.LABTHISWIN->isHidden() && z.LABLASTBET->isHidden() && z.lbllast->isHidden());
        QCOMPARE(z.spinsleft->text(), "     Freespins Awarded = " + QString::number(awarded));
        QVERIFY(!z.spinsleft->isHidden());
        QVERIFY(z.fishyspins1->isHidden());
        QVERIFY(z.panfreespin->isHidden());
        QVERIFY(z.takewin->isHidden());
        // The award sound, then the music looped.
        QCOMPARE(m.soundsPlayed().mid(m.soundsPlayed().size() - 2), (QList<int>{105, 117}));
        QVERIFY(m.fake.sound.events.back().looped);
        QVERIFY(!z.mnuabout->isEnabled() && !z.mnuptble->isEnabled() && !z.Mnupaylines->isEnabled());
        QVERIFY(!z.keyPreview);
        QVERIFY(!z.tmrautospin.isActive());
        QVERIFY(!z.doublebutton->isEnabled());
        QVERIFY(!z.btnoptions->isEnabled());
        QVERIFY(z.Timerscatters.isActive());
        QVERIFY(z.Timerwincounter.isActive());
        QCOMPARE(std::count(m.fake.pacer.sleeps.begin(), m.fake.pacer.sleeps.end(), 1200), 2);
    }

    void freeSpinIsPressedAfterTheHoldAndThePause() {
        FeatureMachine m;
        Zarnel& z = m.z();
        m.paidSpin(kThreeScatters);
        for (int tick = 1; tick <= 20; ++tick)
            z.Timerwincounter_Timer();
        QVERIFY(z.Timerwincounter.isActive());
        QVERIFY(!z.Timerrespin.isActive());
        z.Timerwincounter_Timer();
        QVERIFY(!z.Timerwincounter.isActive());
        QVERIFY(z.Timerrespin.isActive());
        QCOMPARE(z.counted, 0);
        QCOMPARE(z.LABWIN->text(), QString("5"));
        QCOMPARE(z.lblwin->text(), QString("$ 0.05"));

        const int draws = m.fake.random.draws;
        z.ticks = 65;
        z.Timerrespin_Timer();
        QCOMPARE(m.fake.random.draws, draws);
        QCOMPARE(z.freespinsdone, int16_t(1));

        m.queueStops(kZebraThree);
        m.fake.random.queue(25, 25);
        m.queuePayout(1);
        z.ticks = 66;
        z.Timerrespin_Timer();
        QCOMPARE(z.freespinsdone, int16_t(2));
        QCOMPARE(z.record.games, 1); // no bet on a free spin
        QCOMPARE(z.record.bank, 999);
        QCOMPARE(z.freetotal, 15);
        QCOMPARE(z.spinsleft->text(), QString("     Freespins Remaining  9"));
        QVERIFY(!z.Timerrespin.isActive());
        QVERIFY(z.Timerwincounter.isActive());
        QVERIFY(!z.keyPreview);
        m.runHold();
        QCOMPARE(z.LABWIN->text(), QString("15"));
        QCOMPARE(z.Lblcurrentwin->text(), QString("10"));
    }

    void wildOnAWinningRunMultipliesTheFreeSpin() {
        FeatureMachine m;
        Zarnel& z = m.z();
        m.paidSpin(kThreeScatters);
        m.freeSpin(kZebraThroughLion, 1);
        QCOMPARE(z.wildmultiplier, int16_t(10));
        QCOMPARE(z.spinwin, 100);
        QCOMPARE(z.freetotal, 105);
        QVERIFY(z.timerwild.isActive());
        QVERIFY(!z.Timer4.isActive());
        z.timerwild_Timer();
        QCOMPARE(z.badgeframe, int16_t(24));
        QCOMPARE(z.wildframe, int16_t(1));
    }

    void featureRunsItsSpinsAndCompletes_data() {
        QTest::addColumn<int>("retriggerAt"); // free spin with three scatters; 0 for none
        QTest::addColumn<int>("freeSpins");
        QTest::newRow("no retrigger") << 0 << 10;
        QTest::newRow("retrigger in free spin 4") << 4 << 21;
        QTest::newRow("retrigger in the last free spin") << 10 << 21;
    }
    void featureRunsItsSpinsAndCompletes() {
        QFETCH(int, retriggerAt);
        QFETCH(int, freeSpins);
        FeatureMachine m;
        Zarnel& z = m.z();
        m.paidSpin(kThreeScatters);
        int spins = 0;
        if (retriggerAt > 0) {
            for (; spins < retriggerAt - 1; ++spins)
                m.freeSpin(kNoWin);
            const size_t sounds = m.fake.sound.events.size();
            m.freeSpin(kThreeScatters);
            ++spins;
            // No award sound, and the music goes on.
            QCOMPARE(m.fake.sound.events.size(), sounds);
            QCOMPARE(z.freespinslimit, int16_t(22));
            QCOMPARE(z.record.howmanyspins, int16_t(2));
            QCOMPARE(z.spinsleft->text(), QString("     Freespins Awarded = 10"));
            QCOMPARE(z.freetotal, 10);
        }
        spins += m.runToCompletion();
        QCOMPARE(spins, freeSpins);
        QCOMPARE(z.freespinsdone, z.freespinslimit);
        QCOMPARE(z.spinsleft->text(), QString("Freespins Completed          "));
        QVERIFY(!z.takewin->isHidden());
        QVERIFY(z.takewin->isEnabled());
        QVERIFY(!z.Timerwincounter.isActive());
    }

    void takeWinCreditsTheTotalOnce() {
        FeatureMachine m;
        Zarnel& z = m.z();
        m.paidSpin(kThreeScatters);
        m.freeSpin(kZebraThree);
        m.runToCompletion();
        QCOMPARE(z.LABWIN->text(), QString("15"));
        QCOMPARE(z.lblwin->text(), QString("$ 0"));
        z.keycount = 3;
        z.takewin_Click();
        QCOMPARE(m.soundsPlayed().back(), 112);
        QCOMPARE(z.record.bank, 1014);
        QCOMPARE(z.PANELBANK->text(), QString("1014"));
        QCOMPARE(z.freewin, 15);
        QCOMPARE(z.freetotal, 0);
        QCOMPARE(z.freespinslimit, int16_t(0));
        QCOMPARE(z.freespinsdone, int16_t(0));
        QCOMPARE(z.keycount, int16_t(0));
        QCOMPARE(z.ticks, int16_t(0));
        QVERIFY(z.doublebutton->isEnabled());
        QVERIFY(!z.btnoptions->isEnabled());
        QVERIFY(z.takewin->isHidden() && z.spinsleft->isHidden() && z.LABTHISWIN->isHidden());
        QVERIFY(!z.panfreespin->isHidden() && !z.LABLASTBET->isHidden());
        QVERIFY(z.keyPreview);
        QVERIFY(z.mnuabout->isEnabled() && z.pplay[1]->isEnabled() && z.coinsin->isEnabled());
        z.takewin_Click();
        z.close();
        QCOMPARE(m.storedBank(), 1014);
    }

    void completionUnderAutoplayTakesTheWinAtOnce() {
        FeatureMachine m;
        Zarnel& z = m.z();
        z.autoplaymode = 10;
        z.tmrautospin.start();
        m.paidSpin(kThreeScatters);
        QVERIFY(!z.tmrautospin.isActive());
        m.freeSpin(kZebraThree);
        m.runToCompletion();
        QCOMPARE(z.record.bank, 1014);
        QCOMPARE(z.freespinslimit, int16_t(0));
        QVERIFY(z.tmrautospin.isActive());
        QVERIFY(z.takewin->isHidden());
        QVERIFY(!z.doublebutton->isEnabled());
        QVERIFY(!z.mnuabout->isEnabled());
        QVERIFY(z.autoplayoff->isEnabled());
        QVERIFY(!z.keyPreview);
        // The win counter ends on the last free spin's win.
        QVERIFY(z.Timerwincounter.isActive());
        m.runHold();
        QCOMPARE(z.LABWIN->text(), QString("0"));
        QCOMPARE(z.lblwin->text(), QString("$ 0"));
    }

    void shutdownBanksTheFeatureTotalOnce_data() {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<int>("bank");
        QTest::newRow("right after the award") << "award" << 1004;
        QTest::newRow("after a winning free spin") << "free spin" << 1014;
        QTest::newRow("completed, Take Win waiting") << "completed" << 1014;
        // The retriggering spin's win is in neither the bank nor the total until its award.
        QTest::newRow("at the yield of a retriggering spin") << "retrigger" << 1009;
    }
    void shutdownBanksTheFeatureTotalOnce() {
        QFETCH(QString, moment);
        QFETCH(int, bank);
        FeatureMachine m;
        Zarnel& z = m.z();
        m.paidSpin(kThreeScatters);
        if (moment == "retrigger") {
            // Once the retriggering draw is booked.
            const int32_t total = z.record.total;
            m.fake.pacer.onYield = [&] {
                if (z.record.total > total && m.programEnds == 0) z.close();
            };
            m.freeSpin(kThreeScatters);
            QCOMPARE(m.storedBank(), bank);
            return;
        }
        if (moment != "award") m.freeSpin(kZebraThree);
        if (moment == "completed") m.runToCompletion();
        z.close();
        QCOMPARE(m.storedBank(), bank);
    }

    // The banner swims low across the window: the window's bottom edge must cut nothing of it.
    void bannerShowsWholeWhileItSwims() {
        FeatureMachine m;
        Zarnel& z = m.z();
        z.show();
        QWidget* window = z.centralWidget();
        QImage banner;
        m.fake.pacer.onFrame = [&] {
            const QRect at = z.fishyspins1->geometry();
            if (!banner.isNull() || !z.fishyspins1->isVisible() || at.left() < 0 ||
                at.right() >= window->width())
                return;
            // What the control paints, without the window behind it.
            banner = QImage(at.size(), QImage::Format_ARGB32_Premultiplied);
            banner.fill(Qt::transparent);
            z.fishyspins1->render(&banner, {}, {}, QWidget::DrawChildren);
        };
        m.paidSpin(kThreeScatters);
        QVERIFY(!banner.isNull());
        const int shownRows = window->height() - z.fishyspins1->y();
        int inkTop = banner.height(), inkBottom = -1;
        for (int y = 0; y < banner.height(); ++y)
            for (int x = 0; x < banner.width(); ++x)
                if (qAlpha(banner.pixel(x, y)) > 0) {
                    inkTop = std::min(inkTop, y);
                    inkBottom = y;
                }
        QVERIFY2(inkBottom < shownRows,
                 qPrintable(
                     QString("art down to row %1, the window shows %2 rows").arg(inkBottom).arg(shownRows)));
        // Still a banner, not a strip.
        QVERIFY(inkBottom - inkTop > shownRows * 3 / 4);
    }

    // The feature's messages lie over the cabinet where the front panel was, and its meters over their glass;
    // each must stand out as large text must (3 : 1).
    void featureCaptionsStandOut() {
        FeatureMachine m;
        Zarnel& z = m.z();
        z.show();
        const auto check = [&] {
            QVERIFY(z.spinsleft->isVisible());
            for (QLabel* caption : {z.spinsleft, z.LABWIN, z.lblwin, z.Lblcurrentwin}) {
                const double ratio = captionContrast(caption);
                QVERIFY2(ratio >= 3.0,
                         qPrintable(QString("%1 : 1 for \"%2\"").arg(ratio).arg(caption->text())));
            }
        };
        m.paidSpin(kFiveScatters);
        check();
        m.freeSpin(kZebraThree);
        check();
        m.runToCompletion();
        check();
    }
};

QTEST_MAIN(FreeSpinsTest)
#include "free_spins_test.moc"
