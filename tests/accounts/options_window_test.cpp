// The options window over the machine: opening, account switch, name entry, delete, settings, closing and
// screen size.
#include "accounts/options_window.h"
#include "machine_fixture.h"
#include "message_box_watch.h"
#include "store/settings_store.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

using namespace zrn;
using namespace zrn::test;

namespace {

// Seeds the fake store directly under "section/key" for the given account, bypassing the window,
// so an account can hold values before the window opens or a switch reads them.
void store(MachineFixture& m, int account, const QMap<QString, QString>& values) {
    for (auto it = values.begin(); it != values.end(); ++it)
        m.fake.store.values[playerSection(account) + "/" + it.key()] = it.value();
}

// Opens the window through the options button.
FrmZarnelOptions& open(MachineFixture& m) {
    // Returns whichever window the machine holds after the press, so a later opening hands back
    // the window created by that opening.
    m.z().btnoptions_MouseDown();
    return *m.z().frmzarneloptions;
}

// An absent key reads as an empty string, which is how the tests tell a key that was never
// written.
QString stored(MachineFixture& m, int account, const QString& key) {
    return m.fake.store.values.value(playerSection(account) + "/" + key);
}

// A button's caption as the player sees it: "&&" shows as "&", a lone "&" marks the next letter and is not
// shown.
QString shownCaption(const QAbstractButton& button) {
    QString shown;
    const QString text = button.text();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A "&" followed by another character is dropped and the next character is kept. So "&&"
        // yields one "&", "&x" yields "x", and a trailing "&" is kept as it is.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

// Where a frame draws its border and its caption, in the coordinates of the given ancestor.
QList<QRect> drawnParts(const QGroupBox& box, const QWidget& ancestor) {
    // Fills the style option the way the box fills it when it paints, so that subControlRect
    // returns the rectangles the style really draws. Each rectangle is then shifted by the box's
    // offset inside the ancestor, so boxes with different parents can be compared.
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    QList<QRect> parts;
    for (QStyle::SubControl part : {QStyle::SC_GroupBoxFrame, QStyle::SC_GroupBoxLabel})
        parts << box.style()
                     ->subControlRect(QStyle::CC_GroupBox, &option, part, &box)
                     .translated(box.mapTo(&ancestor, QPoint(0, 0)));
    return parts;
}

// Converts twips at 15 per pixel with integer division. For example, 1750 twips gives 116 px and
// 375 gives 25.
QRect pixelsOf(const QRect& twips) {
    return QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
}

} // namespace

class OptionsWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The opening first writes the in-memory record to the current account, and its first write is
    // player3/howmanyspins. It then switches to that account, which reads back the 4200 just
    // stored. Speed 4 selects option 2, shown as "Current Speed = 3". 60 won of 40 wagered gives
    // 150 %. Account 1 was never named and shows "Vacant", and focus goes to the name box.
    void openingStoresTheRecordAndShowsItsSettings() {
        MachineFixture m;
        Zarnel& z = m.z();
        store(m, 2, {{"currentplayer", "Bob"}});
        store(m, 3, {{"bank", "999"}});
        z.currentslot = "3";
        z.record.bank = 4200;
        z.record.games = 4;
        z.record.wager = 40;
        z.record.total = 60;
        z.record.winroll = 1;
        z.record.reelspeed = 4;
        z.record.machinepay = 2;
        z.record.soundonoff = 0;
        z.record.currentplayer = "Cy";
        // Cleared so that first() is the opening's own first write.
        m.fake.store.writes.clear();
        FrmZarnelOptions& w = open(m);

        QCOMPARE(m.fake.store.writes.first(), QString("player3/howmanyspins=0"));
        QCOMPARE(stored(m, 3, "bank"), QString("4200"));
        QCOMPARE(z.record.bank, 4200); // the switch reloaded what the opening stored
        QVERIFY(w.isVisible());
        QVERIFY(!z.isEnabled());
        QVERIFY(w.machine[3]->isChecked());
        QCOMPARE(w.machine[1]->text(), QString("Vacant"));
        QCOMPARE(w.machine[2]->text(), QString("BOB"));
        QCOMPARE(w.machine[3]->text(), QString("CY"));
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.player1));
        QVERIFY(w.wincounter[1]->isChecked());
        QCOMPARE(w.wincounter[1]->text(), QString(" ON"));
        QCOMPARE(w.wincounter[2]->text(), QString());
        QVERIFY(w.setspeed[2]->isChecked());
        QCOMPARE(w.speedlab->text(), QString("Current Speed =   3"));
        QVERIFY(w.Amtpayout[1]->isChecked());
        QVERIFY(w.sounds[2]->isChecked());
        QCOMPARE(w.lblcurrentplayer->text(), QString("Current Player    CY"));
        QCOMPARE(w.lblreturned->text(), QString("Returned To Player     % 150"));
        QCOMPARE(w.lblfreespins->text(), QString("Freespins Won            0"));
        QCOMPARE(z.windowTitle(), QString("Current Player       CY"));
    }

    // Any stored win counter other than 1 opens with the OFF option checked, and the record is set
    // to 0. Only the checked option carries a caption.
    void storedWinCounterOtherThanOneOpensOff() {
        MachineFixture m;
        m.z().record.winroll = 5;
        FrmZarnelOptions& w = open(m);
        QVERIFY(w.wincounter[2]->isChecked());
        QCOMPARE(w.wincounter[2]->text(), QString(" OFF"));
        QCOMPARE(w.wincounter[1]->text(), QString());
        QCOMPARE(m.z().record.winroll, int16_t(0));
    }

    // Every key of account 2 is loaded into the record and shown. The credit is bank / 100, so
    // 1250 shows "$ 12.5", and Winning/Losing is 1250 - 5000 = -3750. Speed 8 selects option 3 and
    // payout 1 selects option 2. The switch yields to the pacer at least once.
    void switchLoadsTheOtherAccount() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.soundonoff = -1;
        z.record.howmanyspins = 9;
        z.record.bank = 100;
        store(m, 2,
              {{"howmanyspins", "2"},
               {"soundonoff", "0"},
               {"machinepay", "1"},
               {"winroll", "1"},
               {"reelspeed", "8"},
               {"amountinvested", "5000"},
               {"wager", "50"},
               {"total", "75"},
               {"bank", "1250"},
               {"games", "5"},
               {"currentplayer", "Zed"}});
        FrmZarnelOptions& w = open(m);
        w.machine_Click(2);
        QCOMPARE(z.currentslot, QString("2"));
        QCOMPARE(z.record.bank, 1250);
        QCOMPARE(z.record.howmanyspins, int16_t(2));
        QCOMPARE(z.record.soundonoff, int16_t(0));
        QCOMPARE(z.record.reelspeed, int16_t(8));
        QCOMPARE(z.PANELBANK->text(), QString("1250"));
        QCOMPARE(z.Lblcredit->text(), QString("$ 12.5"));
        QCOMPARE(z.windowTitle(), QString("Current Player       ZED"));
        QCOMPARE(w.machine[2]->text(), QString("ZED"));
        QCOMPARE(w.lblcurrentplayer->text(), QString("Current Player   ZED"));
        QCOMPARE(w.lblwinlose->text(), QString("Winning/Losing           -3750"));
        QVERIFY(w.setspeed[3]->isChecked());
        QVERIFY(w.Amtpayout[2]->isChecked());
        QVERIFY(w.sounds[2]->isChecked());
        QVERIFY(w.wincounter[1]->isChecked());
        QVERIFY(m.fake.pacer.yields > 0);

        // Back to account 1: the values stored at the opening.
        w.machine_Click(1);
        QCOMPARE(z.record.bank, 100);
        QCOMPARE(z.record.howmanyspins, int16_t(9));
    }

    // An account with nothing stored loads the defaults: bank 0, spins 0, speed 1, payout 5 and
    // win counter 0. The sound setting keeps the value of the account that was left.
    void switchToANeverStoredAccount() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.soundonoff = -1;
        z.record.howmanyspins = 4;
        z.record.bank = 100;
        z.record.games = 3;
        z.record.reelspeed = 8;
        z.record.winroll = 1;
        z.record.machinepay = 1;
        FrmZarnelOptions& w = open(m);
        w.machine_Click(6);
        QCOMPARE(z.record.bank, 0);
        QCOMPARE(z.record.howmanyspins, int16_t(0)); // not the count of the account left
        QCOMPARE(z.record.soundonoff, int16_t(-1));  // the sound carries over
        QCOMPARE(z.record.reelspeed, int16_t(1));
        QCOMPARE(z.record.machinepay, int16_t(5));
        QCOMPARE(z.record.winroll, int16_t(0));
        QCOMPARE(w.machine[6]->text(), QString("Vacant"));
        QCOMPARE(z.PANELBANK->text(), QString("0"));
        QCOMPARE(w.lblgames->text(), QString("Games Played          "));
        QVERIFY(w.setspeed[0]->isChecked());
        QVERIFY(w.Amtpayout[0]->isChecked());
        QVERIFY(w.wincounter[2]->isChecked());
    }

    // The first yield inside the switch to account 2 clicks account 3, and the flag makes it
    // happen only once. That click must be refused, so account 2 stays current and stays checked.
    void aClickOnAnAccountDuringASwitchIsRefused() {
        MachineFixture m;
        Zarnel& z = m.z();
        store(m, 2, {{"bank", "200"}});
        store(m, 3, {{"bank", "300"}});
        FrmZarnelOptions& w = open(m);
        bool clicked = false;
        m.fake.pacer.onYield = [&] {
            if (clicked) return;
            clicked = true;
            w.machine[3]->click();
        };
        w.machine[2]->click();
        QVERIFY(clicked);
        QCOMPARE(z.currentslot, QString("2"));
        QCOMPARE(z.record.bank, 200);
        QVERIFY(w.machine[2]->isChecked());
        QVERIFY(!w.machine[3]->isChecked());
    }

    // After one stored value fails to read, the speed is no longer taken from the store. A bad
    // soundonoff still leaves the stored 8, while a bad bank or a bad speed leaves speed 1.
    void unreadableValueSetsTheReelSpeedOnlyFromThereOn_data() {
        QTest::addColumn<QString>("badKey");
        QTest::addColumn<int>("reelspeed");
        QTest::newRow("bad value before the speed is read") << "soundonoff" << 8;
        QTest::newRow("bad value after the speed is read") << "bank" << 1;
        QTest::newRow("bad speed") << "reelspeed" << 1;
    }
    void unreadableValueSetsTheReelSpeedOnlyFromThereOn() {
        QFETCH(QString, badKey);
        QFETCH(int, reelspeed);
        MachineFixture m;
        store(m, 2,
              {{"howmanyspins", "0"},
               {"soundonoff", "0"},
               {"machinepay", "2"},
               {"winroll", "0"},
               {"reelspeed", "8"},
               {"amountinvested", "0"},
               {"wager", "0"},
               {"total", "0"},
               {"bank", "10"},
               {"games", "0"},
               {"currentplayer", ""}});
        // Overwrites one key of the full set with text that cannot be read as a number.
        store(m, 2, {{badKey, "x"}});
        open(m).machine_Click(2);
        QCOMPARE(m.z().record.reelspeed, int16_t(reelspeed));
    }

    // Messages are captured as "title|text". A name that is empty or longer than 12 characters
    // shows a message and keeps "Old", which the opening has already stored for account 1.
    // Accepted names, blanks included, are stored as typed.
    void nameEntry_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("name");
        QTest::newRow("accepted as typed") << "Ann"
                                           << ""
                                           << "Ann";
        QTest::newRow("12 characters") << "abcdefghijkl"
                                       << ""
                                       << "abcdefghijkl";
        QTest::newRow("blanks only") << "  "
                                     << ""
                                     << "  ";
        QTest::newRow("empty") << ""
                               << "Quandor_zarnel|Nothing Entered"
                               << "Old";
        QTest::newRow("13 characters") << "abcdefghijklm"
                                       << "Quandor_zarnel|Name Too Long"
                                       << "Old";
    }
    void nameEntry() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, name);
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.currentplayer = "Old";
        FrmZarnelOptions& w = open(m);
        w.player1->setText(typed);
        // 13 is Enter. The handler sets the key to 0 to consume it, clears the box whatever the
        // outcome, and leaves the window open.
        int key = 13;
        w.player1_KeyPress(key);
        QCOMPARE(key, 0);
        QCOMPARE(m.messages.join(';'), message);
        QCOMPARE(z.record.currentplayer, name);
        QCOMPARE(stored(m, 1, "currentplayer"), name);
        QCOMPARE(w.player1->text(), QString());
        QCOMPARE(w.lblcurrentplayer->text(), "Current Player  " + name.toUpper());
        QCOMPARE(w.machine[1]->text(), name.toUpper());
        QCOMPARE(z.windowTitle(), "Current Player       " + name.toUpper());
        QVERIFY(w.isVisible());
    }

    // A name shows as typed on its account option, in the window and in the machine's caption: an "&" marks
    // no Alt shortcut and a "[*]" no modified mark.
    void nameShowsAsTyped() {
        MachineFixture m;
        Zarnel& z = m.z();
        store(m, 2, {{"currentplayer", "Bo&b"}});
        FrmZarnelOptions& w = open(m);
        // The stored "Bo&b" shows with its "&" intact, so the option gets no underlined letter.
        QCOMPARE(shownCaption(*w.machine[2]), QString("BO&B"));
        w.player1->setText("Al&ex[*]");
        QTest::keyClick(w.player1, Qt::Key_Return);
        QCOMPARE(stored(m, 1, "currentplayer"), QString("Al&ex[*]"));
        QCOMPARE(shownCaption(*w.machine[1]), QString("AL&EX[*]"));
        QCOMPARE(w.lblcurrentplayer->text(), QString("Current Player  AL&EX[*]"));
        // The title is read from the native window so that a literal "[*]" is checked as the
        // platform shows it, where Qt would otherwise treat it as the modified-mark placeholder.
        QCOMPARE(z.windowHandle()->title(), QString("Current Player       AL&EX[*]"));
        for (int n = 1; n <= 6; ++n)
            QVERIFY(QKeySequence::mnemonic(w.machine[n]->text()).isEmpty());
        w.machine_Click(2);
        QCOMPARE(shownCaption(*w.machine[2]), QString("BO&B"));
        QCOMPARE(z.windowHandle()->title(), QString("Current Player       BO&B"));
    }

    // A key other than Enter comes back unchanged and nothing is stored.
    void otherKeysAreLeftToTheBox() {
        MachineFixture m;
        FrmZarnelOptions& w = open(m);
        w.player1->setText("Ann");
        int key = 'x';
        w.player1_KeyPress(key);
        QCOMPARE(key, int('x'));
        QCOMPARE(m.z().record.currentplayer, QString());
    }

    // A real key event reaches the handler, and a non-ASCII name survives storage and
    // upper-casing.
    void enterInTheBoxStoresTheName() {
        MachineFixture m;
        FrmZarnelOptions& w = open(m);
        w.player1->setText(QString::fromUtf8("Zoë"));
        QTest::keyClick(w.player1, Qt::Key_Return);
        QCOMPARE(stored(m, 1, "currentplayer"), QString::fromUtf8("Zoë"));
        QCOMPARE(w.machine[1]->text(), QString::fromUtf8("ZOË"));
    }

    // The real boxes over the real window: their text stands off their background.
    void messageBoxesOverTheWindowAreReadable_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::newRow("nothing entered") << "enter"
                                         << "Nothing Entered" << int(QMessageBox::Information);
        QTest::newRow("name too long") << "enter abcdefghijklm"
                                       << "Name Too Long" << int(QMessageBox::Information);
        QTest::newRow("already 800 x 600") << "large screen"
                                           << "Already 800 X 600 resolution !!\n"
                                           << int(QMessageBox::Information);
        QTest::newRow("delete") << "delete"
                                << "Are you sure you want to Delete Current Player's Details ?"
                                << int(QMessageBox::Critical);
    }
    // Uses real message boxes over the window, with the screen fixed at 800 x 600 so the
    // large-screen button only reports. The watch answers No. "enter".mid(6) is the empty string
    // and "enter abcdefghijklm".mid(6) is the 13-letter name. Each box must be owned by the
    // window, use the machine's title and have a text contrast of at least 4.5.
    void messageBoxesOverTheWindowAreReadable() {
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(int, icon);
        MachineFixture m;
        m.useRealMessageBoxes();
        m.z().measureScreen = [] { return QSize(800, 600); };
        FrmZarnelOptions& w = open(m);
        MessageBoxWatch watch(QMessageBox::No);
        if (action == "delete") {
            w.Btndeletedetails_Click();
        } else if (action == "large screen") {
            w.cmdlargescreen_Click();
        } else {
            w.player1->setText(action.mid(6));
            QTest::keyClick(w.player1, Qt::Key_Return);
        }
        QCOMPARE(watch.shown.size(), 1);
        const ShownBox& box = watch.shown[0];
        QCOMPARE(box.owner, static_cast<QWidget*>(&w));
        QCOMPARE(box.title, QString("Quandor_zarnel"));
        QCOMPARE(box.text, text);
        QCOMPARE(int(box.icon), icon);
        QVERIFY2(box.contrast >= 4.5, qPrintable(QString("contrast %1").arg(box.contrast)));
        if (action == "delete") {
            QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(box.defaultButton, QMessageBox::No);
        }
    }

    // Each control stands where the window's table puts it, and what they draw does not run into each other:
    // the name caption's two phrases clear the name box, and no frame's border or caption touches another's.
    void controlsKeepClearOfEachOther() {
        // Each control's pixel rectangle may sit within 1 px of its twip table on every edge,
        // which allows for the rounding in pixelsOf.
        MachineFixture m;
        FrmZarnelOptions& w = open(m);
        const std::pair<QWidget*, QRect> places[] = {
            {w.player1, {1750, 240, 1455, 375}},      {w.lblplayername, {240, 360, 4200, 255}},
            {w.Framecounter, {4710, 330, 1600, 930}}, {w.soundonof, {4710, 1380, 1600, 1020}},
            {w.Framespeed, {4710, 2350, 3690, 1335}}, {w.payout, {4740, 3700, 3660, 735}}};
        for (const auto& [control, twips] : places) {
            const QRect want = pixelsOf(twips), got = control->geometry();
            QVERIFY2(
                std::abs(got.left() - want.left()) <= 1 && std::abs(got.top() - want.top()) <= 1 &&
                    std::abs(got.right() - want.right()) <= 1 && std::abs(got.bottom() - want.bottom()) <= 1,
                qPrintable(
                    control->objectName() +
                    QString(" at %1,%2 %3x%4").arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));
        }

        const QLabel& caption = *w.lblplayername;
        const QFontMetricsF metrics(caption.font());
        // Treats the caption as one line with the two phrases at its ends. The first phrase ends
        // at the width of "Input Player Name" from the text start, and the second starts "Then
        // Enter" before the end of the whole text. Each must keep 3 px off the name box.
        const double textLeft = caption.x() + caption.contentsRect().left();
        const double firstEnds = textLeft + metrics.horizontalAdvance("Input Player Name");
        const double secondStarts =
            textLeft + metrics.horizontalAdvance(caption.text()) - metrics.horizontalAdvance("Then Enter");
        const QRect box = w.player1->geometry();
        QVERIFY2(firstEnds + 3 <= box.left(), qPrintable(QString::number(firstEnds)));
        QVERIFY2(secondStarts >= box.left() + box.width() + 3, qPrintable(QString::number(secondStarts)));

        const QList<QGroupBox*> frames{w.Framecounter, w.soundonof, w.Framespeed, w.payout};
        // Checks every ordered pair of distinct frames, comparing both the border and the caption
        // of one against both of the other, all in Framemain's coordinates.
        for (QGroupBox* a : frames)
            for (QGroupBox* b : frames)
                if (a != b)
                    for (const QRect& partA : drawnParts(*a, *w.Framemain))
                        for (const QRect& partB : drawnParts(*b, *w.Framemain))
                            QVERIFY2(!partA.intersects(partB), qPrintable(a->title() + " / " + b->title()));
    }

    // A name of 12 capitals, W the widest, shows whole on every account option, in the weight of the selected
    // option as of the others, and stops short of the statistics caption of its row.
    void widestNameFitsItsAccountOption() {
        // Account 1 takes the name from the record. Accounts 2 to 6 store it in lower case but
        // show it upper-cased, so every option reads twelve W. Index 0 of the caption array is
        // unused, so the option of account n is checked against the caption on its row.
        MachineFixture m;
        const QString name(12, u'W');
        m.z().record.currentplayer = name;
        for (int n = 2; n <= 6; ++n)
            store(m, n, {{"currentplayer", name.toLower()}});
        FrmZarnelOptions& w = open(m);
        const std::array<QLabel*, 7> captions{nullptr,      w.lblgames,    w.lblwager,   w.lbltotalwon,
                                              w.lblwinlose, w.lblreturned, w.lblinvested};
        for (int n = 1; n <= 6; ++n) {
            const QRadioButton& option = *w.machine[n];
            QCOMPARE(option.text(), name);
            QStyleOptionButton look;
            look.initFrom(&option);
            look.text = option.text();
            const QRect text = option.style()->subElementRect(QStyle::SE_RadioButtonContents, &look, &option);
            const QLabel& caption = *captions[n];
            const int captionStarts = caption.x() + caption.contentsRect().left();
            // Measured in normal and bold weight, so the name fits whether or not its option is
            // drawn bold.
            for (const bool bold : {false, true}) {
                QFont font = option.font();
                font.setBold(bold);
                const double width = QFontMetricsF(font).horizontalAdvance(option.text());
                const QString where = QString("account %1%2: %3 px of text in %4 px")
                                          .arg(n)
                                          .arg(bold ? " bold" : "")
                                          .arg(width)
                                          .arg(text.width());
                QVERIFY2(text.left() >= 0 && text.right() < option.width(), qPrintable(where));
                QVERIFY2(width <= text.width(), qPrintable(where));
                QVERIFY2(option.x() + text.left() + width < captionStarts, qPrintable(where));
            }
        }
    }

    // On Yes, the money figures, games and spins are stored as 0 and payout as 5. Sound, win
    // counter, speed and name keep their values. The bank panel and credit go blank, and the
    // window unloads, re-enabling the machine.
    void deleteOnYesResetsTheMoneyAndKeepsTheRest() {
        MachineFixture m;
        Zarnel& z = m.z();
        PlayerRecord& r = z.record;
        r.bank = 900;
        r.total = 50;
        r.wager = 70;
        r.games = 7;
        r.amountinvested = 5000;
        r.howmanyspins = 2;
        r.machinepay = 1;
        r.soundonoff = 0;
        r.winroll = 1;
        r.reelspeed = 10;
        r.currentplayer = "Ann";
        QString question;
        z.askPlayer = [&](const QString& title, const QString& text) {
            question = title + "|" + text;
            return true;
        };
        FrmZarnelOptions& w = open(m);
        w.Btndeletedetails_Click();
        QCOMPARE(question,
                 QString("Quandor_zarnel|Are you sure you want to Delete Current Player's Details ?"));
        for (const auto& [key, value] :
             std::initializer_list<std::pair<const char*, const char*>>{{"machinepay", "5"},
                                                                        {"bank", "0"},
                                                                        {"total", "0"},
                                                                        {"wager", "0"},
                                                                        {"games", "0"},
                                                                        {"amountinvested", "0"},
                                                                        {"howmanyspins", "0"},
                                                                        {"soundonoff", "0"},
                                                                        {"winroll", "1"},
                                                                        {"reelspeed", "10"},
                                                                        {"currentplayer", "Ann"}})
            QCOMPARE(stored(m, 1, key), QString(value));
        QCOMPARE(z.PANELBANK->text(), QString());
        QCOMPARE(z.Lblcredit->text(), QString());
        QCOMPARE(w.lblgames->text(), QString("Games Played            0"));
        QCOMPARE(w.lblreturned->text(), QString("Returned To Player     % "));
        QVERIFY(w.unloaded());
        QVERIFY(!w.isVisible());
        QVERIFY(z.isEnabled());
    }

    // On No, the record, the store and the bank panel keep their values, but the window still
    // unloads.
    void deleteOnNoChangesNothing() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.bank = 900;
        z.record.machinepay = 2;
        z.askPlayer = [](const QString&, const QString&) { return false; };
        FrmZarnelOptions& w = open(m);
        w.Btndeletedetails_Click();
        QCOMPARE(z.record.bank, 900);
        QCOMPARE(stored(m, 1, "bank"), QString("900"));
        QCOMPARE(stored(m, 1, "machinepay"), QString("2"));
        QCOMPARE(z.PANELBANK->text(), QString("900"));
        QVERIFY(w.unloaded());
        QVERIFY(z.isEnabled());
    }

    // Out-of-range indices leave the value the test set before opening, 2 for both payout and
    // speed. The speed options write 1, 2, 4, 8 and 10. Sound option 1 writes -1 and option 2
    // writes 0.
    void eachSettingWritesItsValue_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("Realistic") << "Amtpayout" << 0 << "machinepay"
                                   << "5";
        QTest::newRow("Loose") << "Amtpayout" << 1 << "machinepay"
                               << "2";
        QTest::newRow("Dream Machine") << "Amtpayout" << 2 << "machinepay"
                                       << "1";
        QTest::newRow("payout out of range") << "Amtpayout" << 3 << "machinepay"
                                             << "2";
        QTest::newRow("speed 1") << "setspeed" << 0 << "reelspeed"
                                 << "1";
        QTest::newRow("speed 2") << "setspeed" << 1 << "reelspeed"
                                 << "2";
        QTest::newRow("speed 3") << "setspeed" << 2 << "reelspeed"
                                 << "4";
        QTest::newRow("speed 4") << "setspeed" << 3 << "reelspeed"
                                 << "8";
        QTest::newRow("speed 5") << "setspeed" << 4 << "reelspeed"
                                 << "10";
        QTest::newRow("speed out of range") << "setspeed" << 5 << "reelspeed"
                                            << "2";
        QTest::newRow("sound on") << "sounds" << 1 << "soundonoff"
                                  << "-1";
        QTest::newRow("sound off") << "sounds" << 2 << "soundonoff"
                                   << "0";
        QTest::newRow("win counter on") << "wincounter" << 1 << "winroll"
                                        << "1";
        QTest::newRow("win counter off") << "wincounter" << 2 << "winroll"
                                         << "0";
    }
    void eachSettingWritesItsValue() {
        QFETCH(QString, group);
        QFETCH(int, index);
        QFETCH(QString, key);
        QFETCH(QString, value);
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.machinepay = 2;
        z.record.reelspeed = 2;
        z.record.soundonoff = 0;
        z.record.winroll = 0;
        FrmZarnelOptions& w = open(m);
        if (group == "Amtpayout") w.Amtpayout_Click(index);
        if (group == "setspeed") w.setspeed_Click(index);
        if (group == "sounds") w.sounds_Click(index);
        if (group == "wincounter") w.wincounter_Click(index);
        // OK writes the record, so the chosen setting can be read from the store.
        w.btnokplayer_Click();
        QCOMPARE(stored(m, 1, key), value);
    }

    // Real mouse clicks must reach the same handlers. The ON or OFF caption follows the checked
    // win counter option, and choosing one payout unchecks the others.
    void playerClicksReachTheHandlers() {
        MachineFixture m;
        FrmZarnelOptions& w = open(m);
        QTest::mouseClick(w.setspeed[4], Qt::LeftButton);
        QCOMPARE(m.z().record.reelspeed, int16_t(10));
        QCOMPARE(w.speedlab->text(), QString("Current Speed =   5"));
        QTest::mouseClick(w.wincounter[1], Qt::LeftButton);
        QCOMPARE(w.wincounter[1]->text(), QString(" ON"));
        QCOMPARE(w.wincounter[2]->text(), QString());
        QTest::mouseClick(w.wincounter[2], Qt::LeftButton);
        QCOMPARE(w.wincounter[1]->text(), QString());
        QCOMPARE(w.wincounter[2]->text(), QString(" OFF"));
        QVERIFY(!w.wincounter[1]->isChecked());
        QTest::mouseClick(w.Amtpayout[2], Qt::LeftButton);
        QCOMPARE(m.z().record.machinepay, int16_t(1));
        QVERIFY(!w.Amtpayout[0]->isChecked());
    }

    void closing_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("OK") << false;
        QTest::newRow("close box") << true;
    }
    void closing() {
        QFETCH(bool, closeBox);
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.soundonoff = -1;
        FrmZarnelOptions& w = open(m);
        // A switch to an account stored with speed 0 leaves 0 in memory.
        store(m, 4,
              {{"howmanyspins", "0"},
               {"soundonoff", "-1"},
               {"machinepay", "5"},
               {"winroll", "0"},
               {"reelspeed", "0"},
               {"amountinvested", "0"},
               {"wager", "0"},
               {"total", "0"},
               {"bank", "77"},
               {"games", "0"},
               {"currentplayer", ""}});
        w.machine_Click(4);
        QCOMPARE(z.record.reelspeed, int16_t(0));
        z.flasher[3]->show();
        z.flasher[15]->show();
        z.doublebutton->setEnabled(true);
        w.player1->setText("typed");
        m.fake.sound.events.clear();
        // Both ways of closing must finish the same. Flashers are hidden, the double button is
        // disabled, the name box is cleared and the machine is enabled. A speed of 0 in memory
        // becomes 1 and is stored for the current account, with its bank left as stored.
        if (closeBox)
            QVERIFY(w.close());
        else
            w.btnokplayer_Click();
        QVERIFY(!w.isVisible());
        QVERIFY(z.isEnabled());
        QVERIFY(z.isVisible());
        for (int i = 1; i <= kCells; ++i)
            QVERIFY(z.flasher[i]->isHidden());
        QVERIFY(!z.doublebutton->isEnabled());
        QCOMPARE(z.record.reelspeed, int16_t(1));
        QCOMPARE(stored(m, 4, "reelspeed"), QString("1"));
        QCOMPARE(stored(m, 4, "bank"), QString("77"));
        QCOMPARE(z.currentslot, QString("4"));
        QCOMPARE(w.player1->text(), QString());
        // The OK path plays click 124 twice, and the close box plays it once.
        const QList<int> clicks = closeBox ? QList<int>{124} : QList<int>{124, 124};
        QCOMPARE(m.soundsPlayed(), clicks);
    }

    // An opening followed by OK changes neither the record nor the machine's title. Each opening
    // builds a fresh window that is not yet unloaded.
    void openingAndClosingChangeNothing() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.bank = 321;
        z.record.machinepay = 1;
        z.record.reelspeed = 4;
        z.record.winroll = 1;
        const QString title = z.windowTitle();
        open(m).btnokplayer_Click();
        QCOMPARE(z.record.bank, 321);
        QCOMPARE(z.record.machinepay, int16_t(1));
        QCOMPARE(z.record.reelspeed, int16_t(4));
        QCOMPARE(z.record.winroll, int16_t(1));
        QCOMPARE(z.windowTitle(), title);
        // The next opening is a fresh window.
        FrmZarnelOptions& again = open(m);
        QVERIFY(again.isVisible());
        QVERIFY(!again.unloaded());
    }

    // Any screen other than exactly 800 x 600, larger or smaller, asks for 800 x 600 and moves the
    // machine to 0,0. At 800 x 600 it only shows a message and leaves the machine where it was.
    void largeScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("1024 x 768") << QSize(1024, 768) << QStringList{"change 800x600"} << QStringList{};
        QTest::newRow("800 x 480") << QSize(800, 480) << QStringList{"change 800x600"} << QStringList{};
        QTest::newRow("already 800 x 600") << QSize(800, 600) << QStringList{}
                                           << QStringList{"Quandor_zarnel|Already 800 X 600 resolution !!\r"};
    }
    void largeScreen() {
        QFETCH(QSize, screen);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, messages);
        MachineFixture m;
        Zarnel& z = m.z();
        z.measureScreen = [screen] { return screen; };
        FrmZarnelOptions& w = open(m);
        // Moved after opening, so the position check shows whether the button moved the machine.
        z.move(40, 30);
        w.cmdlargescreen_Click();
        QCOMPARE(m.fake.display.calls, calls);
        QCOMPARE(m.messages, messages);
        QCOMPARE(z.pos(), calls.isEmpty() ? QPoint(40, 30) : QPoint(0, 0));
        QVERIFY(w.unloaded());
        QVERIFY(z.isEnabled());
    }

    // Restoring the screen also saves the record, so account 1's bank is written, and the machine
    // moves to 0,0.
    void originalScreenSize() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.bank = 55;
        FrmZarnelOptions& w = open(m);
        z.move(40, 30);
        m.fake.store.writes.clear();
        w.cmdorigonal_Click();
        QCOMPARE(m.fake.display.calls, QStringList{"restore"});
        QCOMPARE(z.pos(), QPoint(0, 0));
        QVERIFY(w.unloaded());
        QVERIFY(m.fake.store.writes.contains("player1/bank=55"));
    }

    // On a store that cannot be written, what the session saved is what every reopening and every switch
    // reads back, for each account; the file keeps what it had.
    void unwritableStoreKeepsTheSession_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("lock is a folder") << "lock folder";
        QTest::newRow("a file in place of the folder") << "file for folder";
    }
    // Makes the store unwritable in one of two ways: the lock path is a folder, or the file's path
    // runs through a regular file. Form_Load tells the player once. Every later read, whether on
    // reopening or on switching, must return the values saved in the session, while the file's
    // bytes stay unchanged.
    void unwritableStoreKeepsTheSession() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString file = dir.filePath("zrn.conf");
        const QByteArray content = "[player1]\nbank=100000\n[player2]\nbank=300\n";
        QFile stored(file);
        QVERIFY(stored.open(QIODevice::WriteOnly) && stored.write(content) == content.size());
        stored.close();
        if (kind == "lock folder") QVERIFY(QDir().mkdir(file + ".lock"));
        IniSettingsStore store(kind == "lock folder" ? file : file + "/zrn.conf");
        FakePlatform fake;
        Zarnel z(Platform{fake.sound, store, fake.display, fake.link, fake.random, fake.pacer});
        int told = 0;
        z.informPlayer = [&told](const QString&, const QString&) { ++told; };
        z.Form_Load();
        QCOMPARE(told, 1);
        // One press and release of the notes control, which adds 5000 to the bank.
        const auto notes = [&z] {
            z.notes_MouseDown();
            z.notes_MouseUp();
        };
        const int32_t first = z.record.bank; // nothing can be read through a file in place of the folder
        notes();
        z.btnoptions_MouseDown();
        z.frmzarneloptions->btnokplayer_Click();
        // One notes press shows as 5000 more in the bank and 5000 invested, even though nothing
        // could be written.
        QCOMPARE(z.record.bank, first + 5000);
        QCOMPARE(z.record.amountinvested, 5000);

        z.btnoptions_MouseDown();
        z.frmzarneloptions->machine_Click(2);
        const int32_t second = z.record.bank;
        z.frmzarneloptions->btnokplayer_Click();
        notes();
        z.btnoptions_MouseDown();
        z.frmzarneloptions->machine_Click(1);
        // Each account reads back its session value plus its own 5000 from the notes press made
        // while it was current.
        QCOMPARE(z.record.bank, first + 5000);
        z.frmzarneloptions->machine_Click(2);
        QCOMPARE(z.record.bank, second + 5000);
        z.frmzarneloptions->btnokplayer_Click();
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), content);
    }
};

// Creates a full application, since the tests build and show widgets.
QTEST_MAIN(OptionsWindowTest)
#include "options_window_test.moc"
