#pragma once
// The machine window. It owns the controls, the machine state and the timers; its handlers live in the
// folder of the subsystem that owns them (spin/, result/, paylines/, gamble/, accounts/).
#include "shell/image_list.h"
#include "shell/platform.h"
#include "shell/player_record.h"
#include "shell/sound_bank.h"
#include "shell/widgets.h"
#include "spin/machine_state.h"

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QAction;
class QPushButton;

namespace zrn {

class CommandButton;
enum class Bet;
class FrmZarnelOptions;
class AboutZarnel;
class ZarnelPays;
class WindowRound;
struct AwardBooked;
struct FreeSpinCount;

// Counts a running handler for as long as it lives.
class ScopedCount {
public:
    explicit ScopedCount(int& counter) : count(counter) { ++count; }
    ~ScopedCount() { --count; }
    ScopedCount(const ScopedCount&) = delete;
    ScopedCount& operator=(const ScopedCount&) = delete;

private:
    int& count;
};

// A straight segment of a drawn payline, painted on the window's own surface beneath the reel windows.
struct LineSegment {
    QLine line;
    QColor colour;
    int width = 3;
    bool visible = false;
};

class Zarnel : public QMainWindow, public MachineState {
    Q_OBJECT
public:
    explicit Zarnel(Platform platform);
    ~Zarnel() override;

    // --- module-wide player record and current account ---
    PlayerRecord record;
    QString currentslot;

    // --- start-up, money, shutdown (shell/) ---
    void Form_Load();
    void showcredit();
    void playsound(int number, bool looped = false);
    void stopsound();
    void changeres(double width, double height);
    void restoreres();
    void mnuexit_Click();
    void shutdown();
    void saveWithoutDisplay();
    void Form_KeyPress(int& key);
    void coinsin_MouseDown();
    void coinsin_MouseUp();
    void tmrcoins_Timer();
    void notes_MouseDown();
    void notes_MouseUp();
    void btnoptions_MouseDown();
    void btnoptions_MouseUp();
    void tmrshowbuttons_Timer();
    void tmrtick_Timer();

    // --- bets, lines, spin start, draw, autoplay (spin/) ---
    void payline_MouseDown(int index);
    void payline_MouseUp(int index);
    void pplay_MouseDown(int index);
    void pplay_MouseUp(int index);
    void play_Click(int index);
    void pressplay();
    void drawreel1();
    void drawreel2();
    void drawreel3();
    void drawreel4();
    void drawreel5();
    void autoplayon_MouseDown();
    void autoplayon_MouseUp();
    void autoplayoff_MouseDown();
    void autoplayoff_MouseUp();
    void tmrautospin_Timer();
    bool spinRunning() const { return spinDepth > 0; }
    // Told as a press enters play_Click, before any guard (true), and as it returns (false): tests see with
    // it whether a spin starts inside another, wherever the guard stands.
    std::function<void(bool entering)> pressWatch;

    // A handler that moves money or opens a mode runs alone: it holds this from its first step, before any
    // yield, to its end. Meanwhile a bet press from any source, the gamble entry, the options button and the
    // line buttons do nothing, also when the re-show timer has shown their pictures again.
    class Busy : ScopedCount {
    public:
        explicit Busy(Zarnel& z) : ScopedCount(z.busyDepth) {}
    };
    bool busy() const { return busyDepth > 0; }

    // --- spin result (result/) ---
    void spinresult();
    void Timerwincounter_Timer();
    // Draws the reel windows at once (a blocking animation gets no paint from the event loop).
    void repaintReels();

    // --- free spins and cell animations (result/) ---
    void freeSpinAward(const AwardBooked& booked);
    void freeSpinsAwarded();
    void freeSpinCount(const FreeSpinCount& count);
    void freeSpinHold();
    void Timerrespin_Timer();
    void Timerscatters_Timer();
    void Timer4_Timer();
    void timerwild_Timer();
    void takewin_Click();
    void buildFreeSpinControls(QWidget* surface);
    QLabel* spinsleft = nullptr;       // the feature's messages
    PictureBox* fishyspins1 = nullptr; // the free-spins banner
    PictureButton* takewin = nullptr;

    // --- payline display (paylines/) ---
    void tmrlineflash_Timer();
    void Mnupaylines_Click();
    void lin_MouseMove(int index);
    void Btnreturn2game_Click();
    void buildPaylineViewer(QWidget* surface);
    // Puts the path of payline 1..25 (26: payline 1) on the segments; numbers outside 1..26 change nothing.
    void showline(int number, bool visible, bool hideRest);
    QPushButton* Btnreturn2game = nullptr;

    // --- gamble (gamble/) ---
    void doublebutton_MouseDown();
    void cancelbet_Click();
    void betblack_Click();
    void betred_Click();
    void suitbet_Click(int index);
    void buildGamblePanel();
    // The player's money held by an open gamble: the stake, or, once a card is drawn, what that card pays.
    int32_t gambleStakeOwed() const;
    QLabel* risklab = nullptr;
    QLabel* lblblackred = nullptr;
    QLabel* lblsuit = nullptr;
    QLabel* Lblpasthistory = nullptr;
    PictureBox* piccardholder = nullptr;
    PictureBox* gamblewin = nullptr;
    PictureBox* gamblelose = nullptr;
    std::array<CommandButton*, 5> suitbet{}; // 1..4
    CommandButton* betred = nullptr;
    CommandButton* cancelbet = nullptr;
    CommandButton* betblack = nullptr;
    std::array<CommandButton*, 6> historypic{}; // 1..5
    // The cards, suit symbols, card back and peel frames (mask white).
    ImageList imagelistcards;
    int16_t histcount = 0;
    int16_t card = 0;
    int16_t suitpic = 0;

    // --- about, paytable and options windows (shell/, accounts/) ---
    void mnuabout_Click();
    void mnuptble_Click();
    // Loads the options window afresh and opens it (the options button's hook).
    void loadOptionsWindow();
    // The open secondary window a message box belongs over (the main window is disabled meanwhile, and a
    // box owned by a disabled window would take no input), else the main window.
    QWidget* dialogOwner();
    // Each window is loaded again at every opening and kept, closed, until the next one replaces it.
    std::unique_ptr<FrmZarnelOptions> frmzarneloptions;
    // Options windows replaced while a handler of theirs still waited in a yield; freed at a later opening.
    std::vector<std::unique_ptr<FrmZarnelOptions>> retiredOptions;
    std::unique_ptr<AboutZarnel> aboutzarnel;
    std::unique_ptr<ZarnelPays> zarnelpays;
    // A question with Yes and No, No the default: true on Yes. Replaced by tests.
    std::function<bool(const QString& title, const QString& text)> askPlayer;
    // The screen's size in pixels. Replaced by tests.
    std::function<QSize()> measureScreen;
    friend class FrmZarnelOptions;
    friend class AboutZarnel;
    friend class WindowRound;

    // --- the keyboard preview switch ---
    bool keyPreview = true;

    // --- controls (public so that the other windows and tests reach them as the window's controls) ---
    QLabel* PANELBANK = nullptr;
    QLabel* Lblcredit = nullptr;
    QLabel* LABWIN = nullptr;
    QLabel* lblwin = nullptr;
    QLabel* lbllast = nullptr;
    QLabel* Lblcurrentwin = nullptr;
    PictureBox* LABLASTBET = nullptr;
    PictureBox* LABTHISWIN = nullptr;
    CaptionPanel* pannomoney = nullptr;
    QWidget* pandouble = nullptr;
    QWidget* panfreespin = nullptr;
    std::array<PictureBox*, 27> lin{};             // 1..26
    std::array<ReelWindow*, kReels + 1> Picture{}; // 1..5, each with its reel picture
    std::array<PictureBox*, kCells + 1> flasher{}; // 1..15
    std::array<LineSegment, 7> Lineflash{};        // 1..6
    std::array<PictureButton*, 7> pplay{};         // 1..6
    std::array<PictureButton*, 6> payline{};       // 1..5
    PictureButton* coinsin = nullptr;
    PictureButton* notes = nullptr;
    PictureButton* autoplayon = nullptr;
    PictureButton* autoplayoff = nullptr;
    PictureButton* btnoptions = nullptr;
    PictureButton* doublebutton = nullptr;
    PictureBox* dollar1 = nullptr;
    PictureBox* halfcoin1 = nullptr;
    QAction* mnuabout = nullptr;
    QAction* mnuptble = nullptr;
    QAction* Mnupaylines = nullptr;
    QAction* mnuexit = nullptr;

    QTimer tmrtick, tmrautospin, Timerrespin, Timerwincounter, timerwild, Timer4, Timerscatters, tmrlineflash,
        tmrcoins, tmrshowbuttons;

    // Image lists of the tags (mask silver), the scatter frames and highlight (mask black), and the lion
    // frames and multiplier badges (mask white).
    ImageList linepics, ImageList1, ImageList2;

    SoundBank soundbank;

    // Hooks of the platform's message box and of the end of the process, replaced by tests.
    std::function<void(const QString& title, const QString& text)> informPlayer;
    std::function<void()> endProgram;
    // Opens the options window; replaced by tests.
    std::function<void()> openOptions;
    // Run by the start-up once the record is loaded, before the start-up's message: from then on a shutdown
    // has a record to save, and that message's own event loop is a yield a signal may reach.
    std::function<void()> recordLoaded;

    // Switching a timer on starts it only when it is not running (a restart would delay its next tick).
    static void switchOn(QTimer& timer);
    // Shows a text in a meter label, sized to the text from its left and top.
    static void setCaption(QLabel* label, const QString& text);
    // "$ " followed by credits / 100 in its shortest decimal form.
    static QString dollars(int32_t credits);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Platform platform;
    int spinDepth = 0;
    int busyDepth = 0;
    int viewerEntries = 0; // entries of the payline viewer running
    QString coinslot;      // the account the coin in flight was inserted for
    int16_t cointicks = 0;
    int16_t coinframe = 0;
    int16_t noticeshown = 0;
    bool winAwaitingCredit = false; // a paid spin's win that stands but is not yet in the bank
    // Once shutdown begins nothing books money any more (no spin, gamble, card, collect or take-win) and
    // nothing opens a window or a mode.
    bool shuttingDown = false;
    // The gamble: the stake taken at the entry, a card bet running, and what its drawn card pays.
    int32_t gamblestake = 0;
    bool cardInPlay = false;
    std::optional<int32_t> cardpays;
    int16_t holdticks = 0; // ticks of the current free-spin hold

    void buildWindow();
    void buildMeters(QWidget* surface);
    void buildReels(QWidget* surface);
    void buildFrontPanel(QWidget* surface);
    void buildMenus();
    void connectTimers();
    void lightTags();
    // From the payline viewer's first step until the player returns to the game.
    bool inViewer() const;
    void setPanelLocked(bool locked);
    void setMenusEnabled(bool enabled);
    void bankPendingMoney();
    void bookCoin();
    void bookOpenGamble();
    void animateReels();
    void winBandsAndYield();
    void startDisplays();
    void normalEnd();
    void clearLastSpin();
    void showStandingDraw();
    void cardbet(Bet bet);
    void revealCard();
    void putOnHistory();
    void slideBanner(QWidget* banner);
    void showStake();
    void cardWon(Bet bet);
    void cardLost();
    void unlockAfterGamble();
    void bannerSwim();
    void completeFreeSpins();
};

} // namespace zrn
