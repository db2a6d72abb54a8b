// Start-up of the machine window and the helpers every subsystem uses: credit meters and sounds.
#include "shell/zarnel.h"

#include <QApplication>
#include <QLabel>

namespace zrn {

namespace {

// What stops the saves, in the player's words: the file to look at, and what is wrong with it.
QString stopText(const SaveStop& stop) {
    const QString file = "the settings file\n\n" + stop.path + "\n\n";
    const QString lock = "the lock of the settings file\n\n" + stop.path + "\n\n";
    switch (stop.what) {
    case SaveStop::fileUnreadable:
        return file + "cannot be read";
    case SaveStop::fileTooLarge:
        return file + "is larger than 256 MB";
    case SaveStop::fileUnwritable:
        return file + "cannot be written";
    case SaveStop::lockNotAFile:
        return lock + "is not a file";
    case SaveStop::lockCannotBeMade:
        return lock + "cannot be made";
    case SaveStop::lockCannotBeCleared:
        return lock + "is left over and cannot be removed";
    case SaveStop::folderFull:
        return "the folder of the settings file\n\n" + stop.path + "\n\nis full";
    }
    return file + "cannot be written";
}

// Without a word the player would lose the session's credit and statistics at exit. Told once, as the last
// step of start-up: the message box's own event loop is a yield, and by then the machine is idle anyway.
void tellIfStoreUnwritable(SettingsStore& store,
                           const std::function<void(const QString&, const QString&)>& informPlayer) {
    const std::optional<SaveStop> stop = store.saveStop();
    if (!stop) return;
    informPlayer("Quandor_Zarnel", "Your game cannot be saved: " + stopText(*stop) +
                                       ". The credit and statistics of this session will "
                                       "be lost when the machine closes.");
}

} // namespace

void Zarnel::Form_Load() {
    move(0, y());
    move(x(), 0);
    show();
    soundbank.load();
    platform.sound.prepare(soundbank.images());
    currentslot = "1";
    record.machinepay = 5;
    loadplayer(platform.store, 1, record);
    setWindowTitle(literalTitle("Current Player       " + record.currentplayer));
    showcredit();
    QApplication::restoreOverrideCursor();
    if (record.machinepay == 0) record.machinepay = 5;
    if (record.reelspeed < 1) record.reelspeed = 1;
    lines = 25;
    betperline = 1;
    lightTags();
    if (record.soundonoff == -1) playsound(101);
    move(0, y());
    if (recordLoaded) recordLoaded();
    tellIfStoreUnwritable(platform.store, informPlayer);
}

// Tags of the played lines lit, the others grey; tag 26 is the second tag of line 1. All stay disabled:
// only the payline viewer lets them react to the mouse.
void Zarnel::lightTags() {
    for (flash = 1; flash <= 26; ++flash) {
        lin[flash]->setPicture(linepics[flash <= 25 ? flash : 1]);
        lin[flash]->setEnabled(false);
    }
    for (int16_t k = static_cast<int16_t>(lines + 1); k <= 25; ++k)
        lin[k]->setPicture(linepics[25 + k]);
}

void Zarnel::showcredit() {
    setCaption(PANELBANK, QString::number(record.bank));
    setCaption(Lblcredit, dollars(record.bank));
}

void Zarnel::playsound(int number, bool looped) {
    if (record.soundonoff != -1) return;
    const QByteArray& wave = soundbank.sound(number);
    if (wave.isEmpty()) return;
    platform.sound.play(wave, looped);
}

void Zarnel::stopsound() {
    platform.sound.stop();
}

void Zarnel::changeres(double width, double height) {
    platform.display.change(static_cast<int>(std::nearbyint(width)),
                            static_cast<int>(std::nearbyint(height)));
}

void Zarnel::restoreres() {
    platform.display.restore();
}

} // namespace zrn
