// The about and paytable windows over the machine, and the opening of the maker's page.
#include "machine_fixture.h"
#include "shell/about_window.h"
#include "shell/paytable_window.h"
#include "shell/url.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace zrn;
using namespace zrn::test;

// Each slot builds its own MachineFixture, so no window, sound setting or credit carries over from
// one slot to the next.
class InfoWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void nothingInFreeSpins() {
        MachineFixture m;
        Zarnel& z = m.z();
        // Sound is switched on and free spins are marked, so the test can show that neither menu
        // click opens a window, plays a sound, disables the machine or hides the no-money panel.
        z.record.soundonoff = -1;
        z.freespinmode = -1;
        z.pannomoney->show();
        z.mnuabout_Click();
        z.mnuptble_Click();
        QVERIFY(!z.aboutzarnel);
        QVERIFY(!z.zarnelpays);
        QVERIFY(m.fake.sound.events.empty());
        QVERIFY(z.isEnabled());
        QVERIFY(z.pannomoney->isVisible());
    }

    void aboutWindow_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("OK") << false;
        QTest::newRow("close box") << true;
    }
    void aboutWindow() {
        QFETCH(bool, closeBox);
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.soundonoff = -1;
        z.mnuabout_Click();
        // With sound on, opening the window plays sound 124 exactly once.
        QCOMPARE(m.soundsPlayed(), QList<int>{124});
        QVERIFY(!z.isEnabled());
        AboutZarnel& w = *z.aboutzarnel;
        QVERIFY(w.isVisible());
        // The about window is top-level, with no parent, while the machine behind it is disabled.
        // dialogOwner points at the window while it is up and returns to the machine once it is
        // closed.
        QVERIFY(!w.parentWidget());
        QVERIFY(w.isEnabled());
        QCOMPARE(w.windowTitle(), QString("About quandor_zarnel"));
        QCOMPARE(z.dialogOwner(), static_cast<QWidget*>(&w));
        // Whether the close box is used (close() must accept) or the OK handler is called, the
        // window must hide and the machine must come back enabled.
        if (closeBox)
            QVERIFY(w.close());
        else
            w.cmdok_Click();
        QVERIFY(!w.isVisible());
        QVERIFY(z.isEnabled());
        QCOMPARE(z.dialogOwner(), static_cast<QWidget*>(&z));
    }

    // The sound setting is left as the fixture makes it, so nothing plays. The window still opens
    // and still disables the machine.
    void aboutWithSoundOffStillOpens() {
        MachineFixture m;
        m.z().mnuabout_Click();
        QVERIFY(m.fake.sound.events.empty());
        QVERIFY(m.z().aboutzarnel->isVisible());
        QVERIFY(!m.z().isEnabled());
    }

    void paytableWindow_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Close Paytable") << false;
        QTest::newRow("close box") << true;
    }
    void paytableWindow() {
        QFETCH(bool, closeBox);
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.soundonoff = -1;
        z.pannomoney->show();
        z.mnuptble_Click();
        QCOMPARE(m.soundsPlayed(), QList<int>{124});
        QVERIFY(!z.isEnabled());
        // The paytable hides the no-money panel, and after closing it the panel stays hidden, so
        // closing does not restore it.
        QVERIFY(z.pannomoney->isHidden());
        ZarnelPays& w = *z.zarnelpays;
        QVERIFY(w.isVisible());
        QCOMPARE(w.windowTitle(), QString("ZARNEL PAYTABLE"));
        QCOMPARE(w.btnunloadpays->text(), QString("Close Paytable"));
        // The pays label must carry a loaded picture, not an empty pixmap.
        QVERIFY(!w.pays->pixmap().isNull());
        if (closeBox)
            QVERIFY(w.close());
        else
            w.btnunloadpays_Click();
        QVERIFY(!w.isVisible());
        QVERIFY(z.isEnabled());
        QVERIFY(z.pannomoney->isHidden());
    }

    // Error 0 means the link opened and nothing is shown. Error 31 gives one message with the
    // title and text joined by "|" as in the hook below, and the code after a blank line.
    void makerButtonOpensTheAddress_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("opened") << 0 << QStringList{};
        QTest::newRow("refused") << 31
                                 << QStringList{"ExecuteLink|error Opening Link to " + kMakerAddress +
                                                "\r\n\r\n31"};
    }
    void makerButtonOpensTheAddress() {
        QFETCH(int, error);
        QFETCH(QStringList, messages);
        MachineFixture m;
        Zarnel& z = m.z();
        m.fake.link.result = error;
        z.mnuabout_Click();
        bool busyWhileAsked = false;
        // The hook records each message and whether an override cursor was set when it was raised.
        // The test then requires that no busy cursor is up while the player reads it.
        z.informPlayer = [&](const QString& title, const QString& text) {
            busyWhileAsked = QApplication::overrideCursor() != nullptr;
            m.messages << title + "|" + text;
        };
        z.aboutzarnel->cmdbrelto_Click();
        QCOMPARE(m.fake.link.opened, QStringList{kMakerAddress});
        QVERIFY(kMakerAddress.startsWith("https://"));
        QCOMPARE(m.messages, messages);
        QVERIFY(!busyWhileAsked);
        // No override cursor may be left behind either way, and the about window stays open after
        // the link attempt.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(z.aboutzarnel->isVisible());
    }
};

QTEST_MAIN(InfoWindowsTest)
#include "info_windows_test.moc"
