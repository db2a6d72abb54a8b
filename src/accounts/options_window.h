#pragma once
// The options window: the six player accounts, the current account's settings and the screen size. It keeps
// no state of its own; everything it shows and changes is the main window's player record.
#include "accounts/account_rules.h"
#include "shell/secondary_window.h"

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zrn {

class Zarnel;

class FrmZarnelOptions : public SecondaryWindow {
    Q_OBJECT
public:
    explicit FrmZarnelOptions(Zarnel& zarnel);

    void Form_Load();
    void Form_QueryUnload() override;
    void btnokplayer_Click();

    // Accounts.
    void listaccounts();
    void machine_Click(int index);
    void player1_KeyPress(int& KeyAscii);
    void Btndeletedetails_Click();

    // Settings.
    void Amtpayout_Click(int index);
    void setspeed_Click(int index);
    void sounds_Click(int index);
    void wincounter_Click(int index);
    void showsettings();

    // Screen size.
    void cmdlargescreen_Click();
    void cmdorigonal_Click();

    // True while a handler of the window waits in a yield: the window must outlive that handler.
    bool inHandler() const { return handlersYielding > 0; }

    QGroupBox* Framemain = nullptr;
    std::array<QRadioButton*, 7> machine{}; // 1..6
    QLineEdit* player1 = nullptr;
    QLabel* lblplayername = nullptr;
    QLabel* lblcurrentplayer = nullptr;
    QLabel* lblgames = nullptr;
    QLabel* lblwager = nullptr;
    QLabel* lbltotalwon = nullptr;
    QLabel* lblwinlose = nullptr;
    QLabel* lblreturned = nullptr;
    QLabel* lblinvested = nullptr;
    QLabel* lblfreespins = nullptr;
    QGroupBox* Framecounter = nullptr;
    std::array<QRadioButton*, 3> wincounter{}; // 1..2
    QGroupBox* soundonof = nullptr;
    std::array<QRadioButton*, 3> sounds{}; // 1..2
    QGroupBox* Framespeed = nullptr;
    std::array<QRadioButton*, 5> setspeed{}; // 0..4
    QLabel* fastslow = nullptr;
    QLabel* speedlab = nullptr;
    QGroupBox* payout = nullptr;
    std::array<QRadioButton*, 3> Amtpayout{}; // 0..2
    QPushButton* Btndeletedetails = nullptr;
    QPushButton* btnokplayer = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdorigonal = nullptr;
    QPushButton* cmdlargescreen = nullptr;
    QLabel* Text1 = nullptr;

private:
    Zarnel& z;
    int handlersYielding = 0;

    void buildAccounts();
    void buildSettings();
    void buildScreenSize();
    void writeStatistics(StatsMoment moment);
    void refuseName(const QString& message);
    // The option of the current account; none when currentslot names no account.
    QRadioButton* currentOption();
    void selectCurrentAccount();
    void hideCellFrames();
};

} // namespace zrn
