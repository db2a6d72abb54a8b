/*
 * Builds the options window and ties its controls to the main window's player record, `z.record`,
 * and to the settings store. The constructor lays out three framed areas with twip geometry and
 * styles them. `Form_Load` then stores the record, lists the six account names, selects the
 * current slot and shows that slot's settings and statistics. Option clicks write straight into
 * `z.record`. An account switch saves the old record, loads the new one and yields, counting its
 * yields so that `loadOptionsWindow` keeps the window alive until the handler returns.
 */
#include "accounts/options_window.h"

#include "shell/zarnel.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zrn {

namespace {

// Title of every message box the window raises: the refused name, the delete question and the
// resolution notice.
const QString kBoxTitle = QStringLiteral("Quandor_zarnel");
// The trailing blanks keep the main window's title prefix apart from the player's name that is
// appended after it.
const QString kMainCaption = QStringLiteral("Current Player       ");

// Green baize with gold frames, the colours of the machine's table. The baize matches the window alone, and
// the rest is set on the two frames that hold every control, so that a message box or a tooltip opened over
// the window keeps the platform's readable look (".QLabel" leaves the tooltip, a kind of label, alone).
const QString kWindowStyle = QStringLiteral("#frmzarneloptions { background: qlineargradient(x1:0, y1:0, "
                                            "x2:0, y2:1, stop:0 #145a3c, stop:1 #0a3323); }");

// Applied to `Framemain` and to `Frame1` separately: `Frame1` is the window's child, not
// `Framemain`'s, so neither frame would inherit the other's sheet.
QString controlsStyle() {
    return goldButtonStyle() +
           QStringLiteral(
               ".QLabel, QRadioButton { color: #f6efd6; background: transparent; }"
               "QRadioButton { spacing: 4px; }"
               "QRadioButton::indicator { width: 10px; height: 10px; border-radius: 6px;"
               " border: 1px solid #d4af37; background: #072218; }"
               "QRadioButton::indicator:hover { border: 1px solid #fff0a0; }"
               "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5,"
               " fx:0.35, fy:0.35, stop:0 #fffbe0, stop:0.45 #ffd54a, stop:1 #a87400); }"
               "QRadioButton:checked { color: #ffe066; font-weight: bold; }"
               "QGroupBox { color: #ffd54a; font-weight: bold; border: 1px solid #c9a227; border-radius: 6px;"
               " margin-top: 10px; background: rgba(0, 0, 0, 40); }"
               "QGroupBox::title { subcontrol-origin: margin; left: 8px; top: 4px; padding: 0 3px; }"
               "#Framemain { background: transparent; border: 2px solid #d4af37; }"
               "#Framemain::title { font-size: 13px; }"
               "QLineEdit { background: #fffdf2; color: #1a1a1a; border: 1px solid #c9a227;"
               " border-radius: 3px; padding: 0 3px; }"
               "#lblcurrentplayer { color: #ffe066; font-weight: bold; }"
               "#speedlab { color: #ffe066; }"
               "#Text1 { color: #f6efd6; border: 1px solid #6f8f7a; border-radius: 3px; padding: 2px;"
               " background: rgba(0, 0, 0, 60); }");
}

// Plain text, so a player name containing markup characters is shown literally rather than
// interpreted.
QLabel* caption(QWidget* parent, const QRect& place, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    return label;
}

QGroupBox* frame(QWidget* parent, const QRect& place, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    box->setGeometry(place);
    return box;
}

// With tab focus only, a mouse click does not take the focus, so the name box keeps it while
// buttons are pressed.
QPushButton* button(QWidget* parent, const QRect& place, const QString& text, const QString& tooltip) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(place);
    b->setToolTip(tooltip);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// Option buttons of one container form one group: selecting one clears the others.
QRadioButton* option(QButtonGroup* group, const QRect& place, const QString& text) {
    // The group is owned by its frame, so each option becomes a child of that same frame and is
    // placed in its coordinates.
    auto* parent = qobject_cast<QWidget*>(group->parent());
    auto* b = new QRadioButton(text, parent);
    b->setGeometry(place);
    group->addButton(b);
    return b;
}

// Selecting from code raises the click handler at once, as the player's click does.
template <typename Handler> void choose(QRadioButton* b, Handler handler) {
    // `setChecked` does not emit `clicked`, so the handler is called explicitly to apply the same
    // side effects a click would.
    b->setChecked(true);
    handler();
}

} // namespace

// The object names are given after the build methods have created those widgets; the `#` selectors
// in the style sheets match these names.
FrmZarnelOptions::FrmZarnelOptions(Zarnel& zarnel) : z(zarnel) {
    registerWindowFonts();
    setWindowTitle("Zarnel Options");
    setObjectName("frmzarneloptions");
    // The window cannot be resized, so the absolute twip geometry of every control stays valid.
    setFixedSize(px(8580), px(4890));
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    setFont(font);
    buildAccounts();
    buildSettings();
    buildScreenSize();
    Framemain->setObjectName("Framemain");
    lblcurrentplayer->setObjectName("lblcurrentplayer");
    speedlab->setObjectName("speedlab");
    Text1->setObjectName("Text1");
    // Matches only the window's own object name set above, so child dialogs keep the platform
    // look.
    setStyleSheet(kWindowStyle);
    Framemain->setStyleSheet(controlsStyle());
    Frame1->setStyleSheet(controlsStyle());
}

void FrmZarnelOptions::buildAccounts() {
    // The accounts button group is owned by `Framemain`, so the six options become its children.
    Framemain = frame(this, twipsRect(0, 120, 8595, 4815), "Zarnel Options");
    auto* accounts = new QButtonGroup(Framemain);
    // Wider than the 1500 twips of old and set in a condensed face, so that a name of 12 capitals, W the
    // widest, is not cut: the statistics captions beside the options leave them no more room.
    QFont names = font();
    names.setStretch(85);
    for (int n = 1; n <= 6; ++n) {
        // Slot 0 of `machine` is unused. The rows are 360 twips apart from 1200, so account n sits
        // level with the nth statistics caption; for example, n = 3 gives top 1920, the row of
        // `lbltotalwon`.
        machine[n] = option(accounts, twipsRect(100, 1200 + 360 * (n - 1), 1880, 300), " ");
        machine[n]->setFont(names);
        // `n` is captured by value, so each option calls `machine_Click` with its own slot.
        connect(machine[n], &QRadioButton::clicked, this, [this, n] { machine_Click(n); });
    }
    lblplayername = caption(Framemain, twipsRect(240, 360, 4200, 255),
                            "Input Player Name" + QString(34, u' ') + "Then Enter");
    // The caption's blanks stand where the name box lies; its letters are set a touch wider than the window's
    // so that "Then Enter" clears the box, as "Input Player Name" does on its other side.
    QFont wider = font();
    wider.setStretch(105);
    lblplayername->setFont(wider);
    player1 = new QLineEdit(Framemain);
    player1->setGeometry(twipsRect(1750, 240, 1455, 375));
    // `player1_KeyPress` takes its key by reference, so Enter is passed as a local 13 that the
    // handler may clear.
    connect(player1, &QLineEdit::returnPressed, this, [this] {
        int key = 13;
        player1_KeyPress(key);
    });
    // These captions stay empty until `writeStatistics` fills them.
    lblcurrentplayer = caption(Framemain, twipsRect(100, 720, 3375, 300));
    lblgames = caption(Framemain, twipsRect(2000, 1200, 2505, 300));
    lblwager = caption(Framemain, twipsRect(2000, 1560, 2500, 300));
    lbltotalwon = caption(Framemain, twipsRect(2000, 1920, 2500, 300));
    lblwinlose = caption(Framemain, twipsRect(2000, 2280, 2500, 300));
    lblreturned = caption(Framemain, twipsRect(2000, 2640, 2500, 300));
    lblinvested = caption(Framemain, twipsRect(2000, 3000, 2500, 300));
    lblfreespins = caption(Framemain, twipsRect(2010, 3360, 2500, 300));
    Btndeletedetails = button(Framemain, twipsRect(195, 3750, 4335, 430), "Delete Current Player",
                              "This Button Will Delete All Current Players Details.");
    connect(Btndeletedetails, &QPushButton::clicked, this, &FrmZarnelOptions::Btndeletedetails_Click);
    btnokplayer = button(Framemain, twipsRect(180, 4280, 4335, 430), "O.K. Close and save changes",
                         "Close and Save Your Changes");
    connect(btnokplayer, &QPushButton::clicked, this, &FrmZarnelOptions::btnokplayer_Click);
}

void FrmZarnelOptions::buildSettings() {
    Framecounter = frame(Framemain, twipsRect(4710, 330, 1600, 930), "Win Counter");
    auto* counter = new QButtonGroup(Framecounter);
    // The two counter options start without text; `wincounter_Click` writes ON or OFF onto
    // whichever one is selected.
    wincounter[1] = option(counter, twipsRect(105, 285, 1200, 250), {});
    wincounter[2] = option(counter, twipsRect(105, 600, 1200, 250), {});

    soundonof = frame(Framemain, twipsRect(4710, 1380, 1600, 1020), "toggle sound");
    auto* sound = new QButtonGroup(soundonof);
    sounds[1] = option(sound, twipsRect(105, 375, 1200, 300), " ON");
    sounds[2] = option(sound, twipsRect(120, 630, 1300, 300), " OFF");
    // Sound is on by default until `showsettings` applies the loaded record.
    sounds[1]->setChecked(true);

    Framespeed = frame(Framemain, twipsRect(4710, 2350, 3690, 1335), "Reel Speed");
    auto* speed = new QButtonGroup(Framespeed);
    // Options k = 0..4 stand 600 twips apart and are labelled k + 1; for example, k = 4 sits at
    // left 2520 and reads "5".
    for (int k = 0; k <= 4; ++k)
        setspeed[static_cast<std::size_t>(k)] =
            option(speed, twipsRect(120 + 600 * k, 360, 375, 300), QString::number(k + 1));
    fastslow =
        caption(Framespeed, twipsRect(120, 720, 2895, 255), "<<<Faster" + QString(23, u' ') + "Slower>>>");
    speedlab = caption(Framespeed, twipsRect(135, 960, 2535, 270));

    payout = frame(Framemain, twipsRect(4740, 3700, 3660, 735), "Payout %");
    auto* levels = new QButtonGroup(payout);
    Amtpayout[0] = option(levels, twipsRect(120, 360, 1000, 300), "Realistic");
    Amtpayout[1] = option(levels, twipsRect(1200, 360, 735, 300), "Loose");
    Amtpayout[2] = option(levels, twipsRect(1920, 360, 1635, 300), "Dream Machine !!");

    // Indices 1 and 2 match the array slots of `wincounter` and `sounds`, whose slot 0 is unused.
    for (int i = 1; i <= 2; ++i) {
        connect(wincounter[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { wincounter_Click(i); });
        connect(sounds[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { sounds_Click(i); });
    }
    for (int k = 0; k <= 4; ++k)
        connect(setspeed[static_cast<std::size_t>(k)], &QRadioButton::clicked, this,
                [this, k] { setspeed_Click(k); });
    for (int k = 0; k <= 2; ++k) {
        QRadioButton* b = Amtpayout[static_cast<std::size_t>(k)];
        b->setToolTip("Set Payout Percentages");
        connect(b, &QRadioButton::clicked, this, [this, k] { Amtpayout_Click(k); });
    }
}

void FrmZarnelOptions::buildScreenSize() {
    // Created after `Framemain` as its sibling, so it is stacked above `Framemain`'s right side.
    Frame1 = frame(this, twipsRect(6400, 455, 1980, 2070), "Screen Size");
    cmdorigonal =
        button(Frame1, twipsRect(50, 300, 1900, 300), "Origonal Screen Size", "Set Screen Size To SMALL");
    connect(cmdorigonal, &QPushButton::clicked, this, &FrmZarnelOptions::cmdorigonal_Click);
    cmdlargescreen =
        button(Frame1, twipsRect(50, 800, 1900, 300), "Large Size 800X600", "Set Screen Size To LARGE");
    connect(cmdlargescreen, &QPushButton::clicked, this, &FrmZarnelOptions::cmdlargescreen_Click);
    Text1 = caption(Frame1, twipsRect(100, 1200, 1750, 705),
                    "Note :- Some machines \nmay not support this \noption.");
    Text1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = font();
    small.setPixelSize(10);
    Text1->setFont(small);
}

// --- opening and closing ---

void FrmZarnelOptions::Form_Load() {
    show();
    centreOver(*this, z);
    z.playsound(124);
    // Stored before `listaccounts` reads the names back from the store, so the current slot's
    // caption shows its latest name.
    saveplayer(z.platform.store, z.currentslot, z.record);
    listaccounts();
    const int slot = z.currentslot.toInt();
    // A slot outside 1..6 (for example, an empty `currentslot`, which reads as 0) selects no
    // account and skips the reload.
    if (slot >= 1 && slot <= 6) choose(machine[static_cast<std::size_t>(slot)], [&] { machine_Click(slot); });
    showsettings();
    writeStatistics(StatsMoment::Opening);
}

void FrmZarnelOptions::hideCellFrames() {
    // The flasher cells are indexed from 1 to `kCells`.
    for (int i = 1; i <= kCells; ++i)
        z.flasher[static_cast<std::size_t>(i)]->hide();
}

void FrmZarnelOptions::btnokplayer_Click() {
    z.playsound(124);
    saveplayer(z.platform.store, z.currentslot, z.record);
    player1->clear();
    z.setEnabled(true);
    z.show();
    hideCellFrames();
    // This fix-up comes after the save, so only the in-memory record has its zero speed replaced
    // by 1.
    if (z.record.reelspeed == 0) z.record.reelspeed = 1;
    unload();
}

void FrmZarnelOptions::Form_QueryUnload() {
    z.playsound(124);
    z.setEnabled(true);
    hideCellFrames();
    // The double button is disabled whenever the window closes this way.
    z.doublebutton->setEnabled(false);
    // Here the replacement precedes the save, so the stored record gets speed 1 as well.
    if (z.record.reelspeed == 0) z.record.reelspeed = 1;
    saveplayer(z.platform.store, z.currentslot, z.record);
    player1->clear();
    z.show();
}

// --- accounts ---

void FrmZarnelOptions::listaccounts() {
    // Each account's caption is read from its own store section under `currentplayer`, not from
    // `z.record`.
    for (int n = 1; n <= 6; ++n)
        machine[static_cast<std::size_t>(n)]->setText(
            literalCaption(accountCaption(z.platform.store.get(playerSection(n), "currentplayer"))));
}

void FrmZarnelOptions::machine_Click(int index) {
    // Only slots 1..6 exist; any other index is ignored.
    if (index < 1 || index > 6) return;
    // One switch at a time: a click on an account during a switch's yield is refused, and its option gives
    // the selection back to the account being switched to.
    if (inHandler()) {
        selectCurrentAccount();
        return;
    }
    Zarnel::Busy switching(z);
    PlayerRecord& r = z.record;
    // Whatever was booked to the account left since it was last stored (a coin dropping while this window is
    // open) goes with it into the store.
    saveplayer(z.platform.store, z.currentslot, r);
    // The slot is kept as text; for example, index 3 becomes "3", which `currentOption` reads back
    // as `machine[3]`.
    z.currentslot = QString::number(index);
    // The free-spin count starts afresh too, so an account never stored does not show another's count.
    const int16_t sound = r.soundonoff;
    // The record is reset to defaults with payout 5, but the sound setting carries over from the
    // account being left.
    r = PlayerRecord{};
    r.machinepay = 5;
    r.soundonoff = sound;
    // A value that cannot be read leaves the reel speed at its slowest safe row.
    loadplayer(z.platform.store, index, r, [&r] { r.reelspeed = 1; });
    player1->setFocus();
    // The counter brackets the yield; while it is above zero, `inHandler` is true and a reopening
    // retires this window instead of destroying it.
    ++handlersYielding;
    z.platform.pacer.yield();
    --handlersYielding;
    z.showcredit();
    // The title becomes the padded `Current Player` prefix followed by the shown name.
    z.setWindowTitle(literalTitle(kMainCaption + shownName(r.currentplayer)));
    if (QRadioButton* option = currentOption())
        option->setText(literalCaption(accountCaption(r.currentplayer)));
    writeStatistics(StatsMoment::Switch);
    showsettings();
}

QRadioButton* FrmZarnelOptions::currentOption() {
    const int slot = z.currentslot.toInt();
    // For example, "4" gives `machine[4]`, while "" or "9" give null, so callers must check.
    return slot >= 1 && slot <= 6 ? machine[static_cast<std::size_t>(slot)] : nullptr;
}

void FrmZarnelOptions::selectCurrentAccount() {
    // Only the check mark changes: no click handler runs, so no second switch starts.
    if (QRadioButton* option = currentOption()) option->setChecked(true);
}

void FrmZarnelOptions::refuseName(const QString& message) {
    z.informPlayer(kBoxTitle, message);
    player1->clear();
    // After a refusal, the label goes back to the name still held in the record.
    lblcurrentplayer->setText("Current Player  " + shownName(z.record.currentplayer));
}

void FrmZarnelOptions::player1_KeyPress(int& KeyAscii) {
    // Keys other than Enter are ignored; Enter is cleared to 0 so that it counts as consumed.
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    const QString typed = player1->text();
    switch (checkName(typed)) {
    case NameCheck::Empty:
        refuseName("Nothing Entered");
        return;
    case NameCheck::TooLong:
        refuseName("Name Too Long");
        return;
    case NameCheck::Accepted:
        break;
    }
    // The name is written into the record before the save below, so the store and the captions
    // agree.
    z.record.currentplayer = typed;
    player1->clear();
    lblcurrentplayer->setText("Current Player  " + shownName(typed));
    z.showcredit();
    z.setWindowTitle(literalTitle(kMainCaption + shownName(typed)));
    if (QRadioButton* option = currentOption()) option->setText(literalCaption(accountCaption(typed)));
    saveplayer(z.platform.store, z.currentslot, z.record);
}

void FrmZarnelOptions::Btndeletedetails_Click() {
    // Only the money and game counters are reset; the name, reel speed, sound and win counter stay
    // as they are.
    const bool yes = z.askPlayer(kBoxTitle, "Are you sure you want to Delete Current Player's Details ?");
    if (yes) {
        PlayerRecord& r = z.record;
        r.machinepay = 5;
        r.amountinvested = 0;
        r.wager = 0;
        r.total = 0;
        r.bank = 0;
        r.games = 0;
        r.howmanyspins = 0;
        saveplayer(z.platform.store, z.currentslot, r);
        writeStatistics(StatsMoment::Delete);
        // Empty until the next credit display.
        Zarnel::setCaption(z.Lblcredit, {});
        Zarnel::setCaption(z.PANELBANK, {});
    }
    // The window closes whether or not the player confirmed.
    unload();
}

void FrmZarnelOptions::writeStatistics(StatsMoment moment) {
    const StatisticsCaptions stats = statisticsCaptions(z.record, moment);
    lblcurrentplayer->setText(stats.currentplayer);
    lblgames->setText(stats.games);
    lblwager->setText(stats.wager);
    lbltotalwon->setText(stats.totalwon);
    // When the moment yields no win/lose or returned caption, the label keeps its earlier text.
    if (stats.winlose) lblwinlose->setText(*stats.winlose);
    if (stats.returned) lblreturned->setText(*stats.returned);
    lblinvested->setText(stats.invested);
    lblfreespins->setText(stats.freespins);
}

// --- settings ---

void FrmZarnelOptions::Amtpayout_Click(int index) {
    if (index < 0 || index > 2) return;
    // The option index selects the payout value from `kPayoutLevels`.
    z.record.machinepay = kPayoutLevels[static_cast<std::size_t>(index)];
}

void FrmZarnelOptions::setspeed_Click(int index) {
    if (index < 0 || index > 4) return;
    z.record.reelspeed = kReelSpeeds[static_cast<std::size_t>(index)];
    // The displayed speed is one-based; for example, index 0 shows "1".
    speedlab->setText("Current Speed =   " + QString::number(index + 1));
}

void FrmZarnelOptions::sounds_Click(int index) {
    // Sound on is stored as -1 and off as 0; any other index changes nothing.
    if (index == 1) z.record.soundonoff = -1;
    if (index == 2) z.record.soundonoff = 0;
}

void FrmZarnelOptions::wincounter_Click(int index) {
    // Only the selected option carries a caption; the other is blanked.
    if (index == 1) {
        z.record.winroll = 1;
        wincounter[1]->setText(" ON");
        wincounter[2]->setText({});
    } else if (index == 2) {
        z.record.winroll = 0;
        wincounter[2]->setText(" OFF");
        wincounter[1]->setText({});
    }
}

void FrmZarnelOptions::showsettings() {
    const PlayerRecord& r = z.record;
    // Any `winroll` other than 1 is shown as off.
    if (r.winroll == 1) {
        wincounter[1]->setText(" ON ");
        choose(wincounter[1], [this] { wincounter_Click(1); });
    } else {
        wincounter[2]->setText(" OFF");
        choose(wincounter[2], [this] { wincounter_Click(2); });
    }
    // A speed or payout value with no matching option selects nothing, and the previous selection
    // stays.
    if (const auto k = speedOption(r.reelspeed))
        choose(setspeed[static_cast<std::size_t>(*k)], [this, k] { setspeed_Click(*k); });
    if (const auto k = payoutOption(r.machinepay))
        choose(Amtpayout[static_cast<std::size_t>(*k)], [this, k] { Amtpayout_Click(*k); });
    // A `soundonoff` value other than -1 or 0 leaves the sound options as they were.
    if (r.soundonoff == -1) choose(sounds[1], [this] { sounds_Click(1); });
    if (r.soundonoff == 0) choose(sounds[2], [this] { sounds_Click(2); });
}

// --- screen size ---

// Once shutdown has begun the display stays as it restored it.
void FrmZarnelOptions::cmdlargescreen_Click() {
    if (z.shuttingDown) return;
    const QSize screen = z.measureScreen();
    // Resolution changes only when the measured screen differs; for example, 1024×768 switches,
    // while 800×600 only informs the player.
    if (screen.width() != 800 || screen.height() != 600) {
        z.changeres(800, 600);
        z.move(0, 0);
    } else {
        // After the notice, the window still closes.
        z.informPlayer(kBoxTitle, "Already 800 X 600 resolution !!\r");
    }
    unload();
}

void FrmZarnelOptions::cmdorigonal_Click() {
    if (z.shuttingDown) return;
    z.restoreres();
    z.move(0, 0);
    unload();
}

// --- the main window's side ---

void Zarnel::loadOptionsWindow() {
    // Loaded afresh at every opening: a closed window keeps nothing. A window closed and opened again inside
    // the yield of its own handler (an account switch) is kept until that handler has returned.
    std::erase_if(retiredOptions, [](const auto& window) { return !window->inHandler(); });
    // A window still inside a yield is moved aside rather than destroyed by the assignment below.
    if (frmzarneloptions && frmzarneloptions->inHandler())
        retiredOptions.push_back(std::move(frmzarneloptions));
    // Replacing the pointer destroys the previous window unless it was retired above.
    frmzarneloptions = std::make_unique<FrmZarnelOptions>(*this);
    frmzarneloptions->Form_Load();
}

} // namespace zrn
