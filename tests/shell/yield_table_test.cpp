// Every yield of the main flows is a door: whatever a player or a timer can reach there runs. At each yield
// of each flow, each input reachable at that moment is delivered once, alone; then the tick of every running
// timer, alone and followed by each input those ticks made reachable (the pictures that the re-show timer
// brings back), or by every reachable input when the ticks moved money. Then the flow is played to its end
// and the books of every account are checked: its audit, one wager per accepted spin, the money inserted for
// it and only that, no spin inside another or inside a handler that runs alone, the bet and lines of a
// running spin unchanged, and the front panel, the menus and the space bar off from a feature's award to its
// take-win. Every handler that yields is a flow, most with an award waiting for whatever spin runs next.
// Autoplay is never on in the payline viewer, no paid spin is pressed while the viewer hides the reels, the
// free-spin feature plays in the game view, and once a shutdown has begun no input opens a window, a box or
// a mode, nor changes the display. When a flow leaves the viewer open, the idle moment after it is one more
// yield.
//
// The rows run in parts (ZRN_TEST_PART=i/n, each part a ctest entry of its own); without it, all of them.
#include "accounts/options_window.h"
#include "gamble/card_bets.h"
#include "gamble/command_button.h"
#include "machine_fixture.h"
#include "shell/about_window.h"
#include "shell/paytable_window.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTextStream>
#include <QtTest>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>

using namespace zrn;
using namespace zrn::test;

namespace {

// The end of the program does not return: the process is gone. The rig unwinds to the row's driver.
struct ProgramEnded {};

enum CardPress { Black, Red, HeartsBet, ClubsBet, DiamondsBet, SpadesBet };

// The books of one account.
struct Books {
    int64_t bank = 0, invested = 0, wager = 0, total = 0, games = 0;
};

constexpr int kCoin = 25;

bool canPress(const PictureButton* b) {
    return b->isVisible() && b->isEnabled() && b->pictureShown();
}
bool canClick(const QWidget* w) {
    return w->isVisible() && w->isEnabled();
}
bool canChoose(Zarnel& z, const QAction* a) {
    return z.isVisible() && z.isEnabled() && a->isVisible() && a->isEnabled();
}

// A machine on one line at a bet of 1 with 1000 credits inserted, whose program end unwinds.
struct Rig : MachineFixture {
    Rig() {
        Zarnel& w = z();
        w.endProgram = [] { throw ProgramEnded{}; };
        // The table sees spins nest for itself: a spin runs from a press's entry into play_Click until it
        // returns, whatever guard the press meets inside.
        w.pressWatch = [this](bool entering) { entering ? pressEntered() : pressReturned(); };
        // The player answers Yes; once shutdown has begun the program opens no box to ask.
        w.askPlayer = [this](const QString&, const QString&) {
            if (closing) return false;
            ++yesAnswers;
            return true;
        };
        w.measureScreen = [] { return QSize(1024, 768); };
        w.record.bank = w.record.amountinvested = 1000;
        w.payline_MouseDown(1);
        w.payline_MouseUp(1);
        // A second account whose books balance: 500 inserted, 400 wagered, 200 won, 300 left.
        const std::pair<const char*, const char*> second[] = {
            {"amountinvested", "500"}, {"wager", "400"}, {"total", "200"}, {"bank", "300"}, {"games", "40"}};
        for (const auto& [key, value] : second)
            fake.store.values[QString("player2/") + key] = value;
        for (const QString& slot : accounts())
            inserted[slot] = books(slot, false).invested;
    }

    static QStringList accounts() { return {"1", "2", "3", "4", "5", "6"}; }

    // The reels out of sight: the payline viewer is open or entering.
    bool reelsHidden() {
        Zarnel& w = z();
        if (!w.Btnreturn2game->isHidden()) return true;
        for (int r = 1; r <= kReels; ++r)
            if (w.Picture[r]->isHidden()) return true;
        return false;
    }

    // A press is a paid spin when it books a wager before it returns.
    void pressEntered() {
        Zarnel& w = z();
        ++presses;
        pressed.push_back({w.record.wager, reelsHidden(), w.autoplaymode > 0 && !canClick(w.autoplayoff)});
    }
    void pressReturned() {
        --presses;
        const Press p = pressed.back();
        pressed.pop_back();
        if (z().record.wager == p.wager) return;
        if (p.reelsHidden) faults << "a paid spin was pressed while the payline viewer hid the reels";
        if (p.autoplayBlind) faults << "autoplay pressed a paid spin while AUTO OFF could not be pressed";
    }

    // The player's Yes deleted the account: its books start again from nothing, but for a coin of its own
    // still falling.
    void deleteAccount() {
        const QString slot = z().currentslot;
        const int asked = yesAnswers;
        options()->Btndeletedetails_Click();
        if (yesAnswers == asked) return;
        inserted[slot] = slot == coinOwner && coinNeverDropped() ? kCoin : 0;
        lostStakes[slot] = 0;
        if (accountDeleted) accountDeleted(slot);
    }

    // An account's books as the machine holds them (the current account, unless the program has ended) or
    // as the store holds them.
    Books books(const QString& slot, bool ended) {
        if (!ended && slot == z().currentslot) {
            const PlayerRecord& r = z().record;
            return {r.bank, r.amountinvested, r.wager, r.total, r.games};
        }
        const auto value = [&](const char* key) {
            return fake.store.values.value(QString("player%1/%2").arg(slot, key)).toLongLong();
        };
        return {value("bank"), value("amountinvested"), value("wager"), value("total"), value("games")};
    }

    // COINS: a press that starts the coin's cycle inserts a coin for the current account.
    void coins() {
        const bool idle = !z().tmrcoins.isActive();
        z().coinsin_MouseDown();
        z().coinsin_MouseUp();
        if (idle && z().tmrcoins.isActive()) {
            coinOwner = z().currentslot;
            inserted[coinOwner] += kCoin;
        }
    }
    void notes() {
        const QString slot = z().currentslot;
        const int32_t before = z().record.amountinvested;
        z().notes_MouseDown();
        z().notes_MouseUp();
        inserted[slot] += z().record.amountinvested - before;
    }
    // A coin whose cycle the end of the program cut before it dropped never went in.
    bool coinNeverDropped() { return z().tmrcoins.isActive() && z().halfcoin1->isHidden(); }

    void bet(int k) {
        z().pplay_MouseDown(k);
        z().pplay_MouseUp(k);
    }
    void paidSpin(const Stops& stops) {
        queueStops(stops);
        queuePayout(1);
        bet(1);
    }
    // Free spins without win until only the last is left, its hold run.
    void playToLastFreeSpin() {
        runHold();
        while (z().freespinsdone < z().freespinslimit - 1) {
            pressFreeSpin(kNoWin);
            runHold();
        }
    }

    // A card bet; the stake the gamble took at its entry is lost when the drawn card loses. (A bet that is
    // refused draws nothing.)
    void cardBet(CardPress press) {
        const double u = fake.random.script.empty() ? fake.random.fallback : fake.random.script.front();
        const int card = static_cast<int>(u * 4) + 1;
        if (!stakeKnown) {
            entryStake = z().risk;
            stakeKnown = true;
        }
        const Bet bets[] = {Bet::Black, Bet::Red, Bet::Hearts, Bet::Clubs, Bet::Diamonds, Bet::Spades};
        const int32_t loss = betWins(bets[press], card) ? 0 : entryStake;
        // Counted before the bet: the program may end inside it.
        int64_t& lost = lostStakes[z().currentslot];
        lost += loss;
        const int draws = fake.random.draws;
        if (press == Black) z().betblack_Click();
        if (press == Red) z().betred_Click();
        if (press >= HeartsBet) z().suitbet_Click(press - HeartsBet + 1);
        if (fake.random.draws == draws) lost -= loss;
    }
    void cardBet(CardPress press, int card) {
        fake.random.queue(card, 4);
        cardBet(press);
    }

    FrmZarnelOptions* options() {
        FrmZarnelOptions* w = z().frmzarneloptions.get();
        return w && w->isVisible() ? w : nullptr;
    }

    bool spinning() const { return presses > 0; }

    // The close box and SIGTERM, SIGINT and SIGHUP all run the shutdown.
    void shutdown() {
        closing = true;
        ++shutdowns;
        z().shutdown();
    }
    void exitMenu() {
        closing = true;
        ++shutdowns;
        z().mnuexit_Click();
    }

    // The windows, boxes and modes open now.
    QStringList opened() {
        Zarnel& w = z();
        QStringList open;
        if (options()) open << "the options window";
        if (w.aboutzarnel && w.aboutzarnel->isVisible()) open << "the about window";
        if (w.zarnelpays && w.zarnelpays->isVisible()) open << "the paytable window";
        if (!w.Btnreturn2game->isHidden()) open << "the payline viewer";
        if (w.pandouble->isVisible()) open << "the gamble";
        if (w.autoplaymode > 0 || w.tmrautospin.isActive()) open << "autoplay";
        for (qsizetype box = 1; box <= messages.size(); ++box)
            open << QString("box %1").arg(box);
        return open;
    }

    bool stakeKnown = false;
    int32_t entryStake = 0;
    std::map<QString, int64_t> lostStakes; // stakes lost at cards, by account
    std::map<QString, int64_t> inserted;   // money inserted for each account, from its first books
    QString coinOwner;
    int presses = 0; // presses inside play_Click
    struct Press {
        int32_t wager = 0;
        bool reelsHidden = false;
        bool autoplayBlind = false; // autoplay on and AUTO OFF out of reach
    };
    std::vector<Press> pressed; // the presses running, innermost last
    QStringList faults;         // seen by the rig itself, as they happened
    bool closing = false;       // a shutdown has begun
    int shutdowns = 0;          // shutdowns asked for (close box, signal, Exit)
    int yesAnswers = 0;
    std::function<void(const QString& slot)> accountDeleted;
    // What the player does next in a window that an input opened, at the next chance the machine gives.
    std::function<void()> later;
};

struct Input {
    QString name;
    std::function<bool(Rig&)> reachable;
    std::function<void(Rig&)> deliver;
    QTimer Zarnel::*timer = nullptr; // the tick of this timer
};

struct Timer {
    const char* name;
    QTimer Zarnel::*timer;
    void (Zarnel::*tick)();
    bool pacesSpins; // its tick presses a spin once the pause after the last one is over
};

const Timer kTimers[] = {
    {"tmrtick", &Zarnel::tmrtick, &Zarnel::tmrtick_Timer, false},
    {"tmrshowbuttons", &Zarnel::tmrshowbuttons, &Zarnel::tmrshowbuttons_Timer, false},
    {"tmrcoins", &Zarnel::tmrcoins, &Zarnel::tmrcoins_Timer, false},
    {"tmrlineflash", &Zarnel::tmrlineflash, &Zarnel::tmrlineflash_Timer, false},
    {"Timerscatters", &Zarnel::Timerscatters, &Zarnel::Timerscatters_Timer, false},
    {"Timer4", &Zarnel::Timer4, &Zarnel::Timer4_Timer, false},
    {"timerwild", &Zarnel::timerwild, &Zarnel::timerwild_Timer, false},
    {"Timerwincounter", &Zarnel::Timerwincounter, &Zarnel::Timerwincounter_Timer, false},
    {"Timerrespin", &Zarnel::Timerrespin, &Zarnel::Timerrespin_Timer, true},
    {"tmrautospin", &Zarnel::tmrautospin, &Zarnel::tmrautospin_Timer, true},
};

// A timer's tick as one input of its own; the pacing timers' with their pause over.
Input timerTick(const Timer& t) {
    return {QString("tick of ") + t.name + (t.pacesSpins ? " (its pause over)" : ""),
            [timer = t.timer](Rig& r) { return (r.z().*timer).isActive(); },
            [t](Rig& r) {
                if (t.pacesSpins) r.z().ticks = 100;
                (r.z().*t.tick)();
            },
            t.timer};
}

void openOptions(Rig& r) {
    r.z().btnoptions_MouseDown();
    r.z().btnoptions_MouseUp();
}

// Each input also as the player's next move after choosing PayLines: the viewer opens now, the input follows
// at the next chance the machine gives (the next yield, or the idle moment after the flow).
std::vector<Input> withPaylinesFirst(std::vector<Input> list) {
    const auto paylines = [](Rig& r) { return canChoose(r.z(), r.z().Mnupaylines); };
    const size_t alone = list.size();
    for (size_t i = 0; i < alone; ++i) {
        const Input then = list[i];
        if (then.name == "PayLines") continue;
        list.push_back({"PayLines, then " + then.name, paylines,
                        [then](Rig& r) {
                            r.z().Mnupaylines_Click();
                            r.later = [&r, then] {
                                if (then.reachable(r)) then.deliver(r);
                            };
                        },
                        then.timer});
    }
    return list;
}

std::vector<Input> inputs() {
    std::vector<Input> list;
    for (int k = 1; k <= 6; ++k)
        list.push_back({QString("bet %1").arg(k), [k](Rig& r) { return canPress(r.z().pplay[k]); },
                        [k](Rig& r) { r.bet(k); }});
    for (int k = 1; k <= 5; ++k)
        list.push_back({QString("line button %1").arg(k), [k](Rig& r) { return canPress(r.z().payline[k]); },
                        [k](Rig& r) {
                            r.z().payline_MouseDown(k);
                            r.z().payline_MouseUp(k);
                        }});
    const auto button = [&](const char* name, PictureButton* Zarnel::*control, void (Zarnel::*down)(),
                            void (Zarnel::*up)()) {
        list.push_back({name, [control](Rig& r) { return canPress(r.z().*control); },
                        [down, up](Rig& r) {
                            (r.z().*down)();
                            (r.z().*up)();
                        }});
    };
    list.push_back({"COINS", [](Rig& r) { return canPress(r.z().coinsin); },
                    [](Rig& r) {
                        r.coins();
                        for (int i = 0; i < 5 && r.z().tmrcoins.isActive(); ++i)
                            r.z().tmrcoins_Timer();
                    }});
    list.push_back({"NOTES", [](Rig& r) { return canPress(r.z().notes); }, [](Rig& r) { r.notes(); }});
    button("AUTO ON", &Zarnel::autoplayon, &Zarnel::autoplayon_MouseDown, &Zarnel::autoplayon_MouseUp);
    button("AUTO OFF", &Zarnel::autoplayoff, &Zarnel::autoplayoff_MouseDown, &Zarnel::autoplayoff_MouseUp);
    button("OPTIONS", &Zarnel::btnoptions, &Zarnel::btnoptions_MouseDown, &Zarnel::btnoptions_MouseUp);
    list.push_back({"OPTIONS, then account 2 and OK", [](Rig& r) { return canPress(r.z().btnoptions); },
                    [](Rig& r) {
                        openOptions(r);
                        if (!r.options()) return;
                        r.later = [&r] {
                            if (r.options()) r.options()->machine_Click(2);
                            if (r.options()) r.options()->btnokplayer_Click();
                        };
                    }});
    list.push_back({"GAMBLE", [](Rig& r) { return canPress(r.z().doublebutton); },
                    [](Rig& r) { r.z().doublebutton_MouseDown(); }});
    const std::pair<const char*, CardPress> cards[] = {{"BLACK", Black},          {"RED", Red},
                                                       {"HEARTS", HeartsBet},     {"CLUBS", ClubsBet},
                                                       {"DIAMONDS", DiamondsBet}, {"SPADES", SpadesBet}};
    for (const auto& [name, press] : cards) {
        list.push_back({name,
                        [press = press](Rig& r) {
                            Zarnel& z = r.z();
                            QWidget* b = press == Black ? z.betblack
                                         : press == Red ? z.betred
                                                        : z.suitbet[press - HeartsBet + 1];
                            return canClick(b);
                        },
                        [press = press](Rig& r) { r.cardBet(press); }});
    }
    list.push_back({"collect", [](Rig& r) { return canClick(r.z().cancelbet); },
                    [](Rig& r) { r.z().cancelbet_Click(); }});
    list.push_back(
        {"Take Win", [](Rig& r) { return canPress(r.z().takewin); }, [](Rig& r) { r.z().takewin_Click(); }});
    list.push_back({"space bar", [](Rig& r) { return r.z().keyPreview && r.z().isEnabled(); },
                    [](Rig& r) {
                        int key = ' ';
                        r.z().Form_KeyPress(key);
                    }});
    list.push_back({"about", [](Rig& r) { return canChoose(r.z(), r.z().mnuabout); },
                    [](Rig& r) { r.z().mnuabout_Click(); }});
    list.push_back({"Paytable", [](Rig& r) { return canChoose(r.z(), r.z().mnuptble); },
                    [](Rig& r) { r.z().mnuptble_Click(); }});
    list.push_back({"PayLines", [](Rig& r) { return canChoose(r.z(), r.z().Mnupaylines); },
                    [](Rig& r) { r.z().Mnupaylines_Click(); }});
    list.push_back({"return to game", [](Rig& r) { return canClick(r.z().Btnreturn2game); },
                    [](Rig& r) { r.z().Btnreturn2game_Click(); }});
    list.push_back(
        {"Exit", [](Rig& r) { return canChoose(r.z(), r.z().mnuexit); }, [](Rig& r) { r.exitMenu(); }});
    list.push_back({"signal", [](Rig&) { return true; }, [](Rig& r) { r.shutdown(); }});
    list.push_back({"options OK", [](Rig& r) { return r.options() != nullptr; },
                    [](Rig& r) { r.options()->btnokplayer_Click(); }});
    list.push_back({"options close box", [](Rig& r) { return r.options() != nullptr; },
                    [](Rig& r) { r.options()->close(); }});
    list.push_back({"account 3", [](Rig& r) { return r.options() != nullptr; },
                    [](Rig& r) { r.options()->machine_Click(3); }});
    // Two clicks queued at one yield: the window closes and opens again.
    list.push_back({"options OK, then OPTIONS", [](Rig& r) { return r.options() != nullptr; },
                    [](Rig& r) {
                        r.options()->btnokplayer_Click();
                        r.z().btnoptions_MouseDown();
                        r.z().btnoptions_MouseUp();
                    }});
    list.push_back({"Large Size 800X600", [](Rig& r) { return r.options() != nullptr; },
                    [](Rig& r) { r.options()->cmdlargescreen_Click(); }});
    list.push_back({"Origonal Screen Size", [](Rig& r) { return r.options() != nullptr; },
                    [](Rig& r) { r.options()->cmdorigonal_Click(); }});
    list.push_back({"Delete Current Player, Yes", [](Rig& r) { return r.options() != nullptr; },
                    [](Rig& r) { r.deleteAccount(); }});
    list.push_back({"a player name and Enter", [](Rig& r) { return r.options() != nullptr; },
                    [](Rig& r) {
                        r.options()->player1->setText("ZED");
                        int key = 13;
                        r.options()->player1_KeyPress(key);
                    }});
    for (const Timer& t : kTimers)
        list.push_back(timerTick(t));
    return withPaylinesFirst(list);
}

struct Flow {
    QString name;
    std::function<void(Rig&)> setup; // plays up to the flow's start
    std::function<void(Rig&)> run;
    QTimer Zarnel::*timer = nullptr; // the timer whose tick runs the flow: it cannot tick inside itself
    bool alone = false;              // its handler runs alone: no spin starts at its yields
};

void won(Rig& r) {
    r.paidSpin(kZebraThree);
}
void gambling(Rig& r) {
    won(r);
    r.z().doublebutton_MouseDown();
}
void wonCard(Rig& r) {
    gambling(r);
    r.cardBet(Black, Clubs);
}
void awarded(Rig& r) {
    r.paidSpin(kThreeScatters);
}
void freeSpinDue(Rig& r) {
    awarded(r);
    r.runHold();
}
void lastFreeSpinDue(Rig& r) {
    awarded(r);
    r.playToLastFreeSpin();
}
void lastFreeSpinDueUnderAutoplay(Rig& r) {
    r.fake.store.values["notice/autoplay"] = "-1";
    r.queueStops(kThreeScatters);
    r.queuePayout(1);
    r.z().autoplayon_MouseDown();
    r.z().autoplayon_MouseUp();
    r.playToLastFreeSpin();
}
// The next free spin, if one ran, would win.
void winningFreeSpinDue(Rig& r) {
    freeSpinDue(r);
    r.queueStops(kZebraThree);
}
void winningLastFreeSpinDueUnderAutoplay(Rig& r) {
    lastFreeSpinDueUnderAutoplay(r);
    r.queueStops(kZebraThree);
}
void takeWinWaiting(Rig& r) {
    lastFreeSpinDue(r);
    r.pressFreeSpin(kZebraThree);
}
void optionsOpen(Rig& r) {
    won(r);
    openOptions(r);
}
// COINS pressed, then OPTIONS before the coin drops; the coin drops while the window is open.
void coinDroppedInOpenWindow(Rig& r) {
    r.coins();
    r.z().tmrcoins_Timer();
    openOptions(r);
    r.z().tmrcoins_Timer();
}
// COINS pressed, then OPTIONS; the coin is about to drop.
void coinFallingInOpenWindow(Rig& r) {
    r.coins();
    r.z().tmrcoins_Timer();
    openOptions(r);
}
void nothing(Rig&) {}

// The spin that runs next, wherever it starts, awards free spins.
void awardNext(Rig& r) {
    r.queueStops(kThreeScatters);
    r.queuePayout(1);
}
std::function<void(Rig&)> thenAward(void (*setup)(Rig&)) {
    return [setup](Rig& r) {
        setup(r);
        awardNext(r);
    };
}
// Autoplay on, between its spins: the first won nothing, the pause after it is over.
void autoplaying(Rig& r) {
    r.fake.store.values["notice/autoplay"] = "-1";
    r.queueStops(kNoWin);
    r.queuePayout(1);
    r.z().autoplayon_MouseDown();
    r.z().autoplayon_MouseUp();
    r.z().ticks = 100;
}
// COINS pressed; the coin drops at the next tick of its timer.
void coinFalling(Rig& r) {
    r.coins();
    r.z().tmrcoins_Timer();
}
void pressAutoplayOn(Rig& r) {
    r.fake.store.values["notice/autoplay"] = "-1";
    r.z().autoplayon_MouseDown();
    r.z().autoplayon_MouseUp();
}
void pressAutoplayOff(Rig& r) {
    r.z().autoplayoff_MouseDown();
    r.z().autoplayoff_MouseUp();
}

// The same moment with the payline viewer chosen over it.
std::function<void(Rig&)> viewing(void (*setup)(Rig&)) {
    return [setup](Rig& r) {
        setup(r);
        r.z().Mnupaylines_Click();
    };
}
// COINS pressed, then PayLines before the coin shows.
void coinInViewer(Rig& r) {
    r.coins();
    r.z().Mnupaylines_Click();
}
// A paid spin that awards free spins, with PayLines chosen at the spin's first yield.
void awardedInViewer(Rig& r) {
    r.queueStops(kThreeScatters);
    r.queuePayout(1);
    auto choose = std::make_shared<bool>(true);
    r.fake.pacer.onYield = [&r, choose, atYield = r.fake.pacer.onYield] {
        const bool now = std::exchange(*choose, false);
        if (atYield) atYield();
        if (now && canChoose(r.z(), r.z().Mnupaylines)) r.z().Mnupaylines_Click();
    };
    r.bet(1);
}
void takeWinWaitingAfterViewer(Rig& r) {
    awardedInViewer(r);
    r.playToLastFreeSpin();
    r.pressFreeSpin(kZebraThree);
}

std::vector<Flow> flows() {
    const auto shutdown = [](Rig& r) { r.shutdown(); };
    const auto enterViewer = [](Rig& r) { r.z().Mnupaylines_Click(); };
    const auto coinDrops = [](Rig& r) {
        r.z().tmrcoins_Timer();
        r.z().tmrcoins_Timer();
    };
    const auto toAccount2 = [](Rig& r) { r.options()->machine_Click(2); };
    return {
        {"paid spin", nothing, [](Rig& r) { r.paidSpin(kZebraThree); }},
        {"paid spin with a void", nothing,
         [](Rig& r) {
             r.queueStops(kZebraThree);
             r.queuePayout(2);
             r.queueStops(kNoWin);
             r.queuePayout(1);
             r.bet(1);
         }},
        {"free-spin award", nothing, [](Rig& r) { r.paidSpin(kThreeScatters); }},
        {"hold", awarded, [](Rig& r) { r.runHold(); }, &Zarnel::Timerwincounter},
        {"free spin", freeSpinDue, [](Rig& r) { r.pressFreeSpin(kZebraThree); }, &Zarnel::Timerrespin},
        {"last free spin", lastFreeSpinDue, [](Rig& r) { r.pressFreeSpin(kZebraThree); },
         &Zarnel::Timerrespin},
        {"last free spin under autoplay", lastFreeSpinDueUnderAutoplay,
         [](Rig& r) { r.pressFreeSpin(kZebraThree); }, &Zarnel::Timerrespin},
        {"take-win", takeWinWaiting, [](Rig& r) { r.z().takewin_Click(); }},
        {"gamble entry", thenAward(won), [](Rig& r) { r.z().doublebutton_MouseDown(); }, nullptr, true},
        {"card bet won", gambling, [](Rig& r) { r.cardBet(Black, Clubs); }, nullptr, true},
        {"card bet lost", gambling, [](Rig& r) { r.cardBet(Black, Hearts); }, nullptr, true},
        {"collect", wonCard, [](Rig& r) { r.z().cancelbet_Click(); }},
        {"options opening", thenAward(won), openOptions, nullptr, true},
        {"account switch", thenAward(optionsOpen), toAccount2, nullptr, true},
        {"account switch after a coin dropped in the open window", thenAward(coinDroppedInOpenWindow),
         toAccount2, nullptr, true},
        {"account switch with a coin falling", thenAward(coinFallingInOpenWindow), toAccount2, nullptr, true},
        {"shutdown after a win", won, shutdown},
        {"shutdown, gamble open", gambling, shutdown},
        {"shutdown, gamble open after a won card", wonCard, shutdown},
        {"shutdown, free spin due", winningFreeSpinDue, shutdown},
        {"shutdown, last free spin due under autoplay", winningLastFreeSpinDueUnderAutoplay, shutdown},
        {"shutdown, Take Win waiting", takeWinWaiting, shutdown},
        {"Exit menu, gamble open after a won card", wonCard, [](Rig& r) { r.exitMenu(); }},
        {"payline viewer entry", awardNext, enterViewer, nullptr, true},
        {"payline viewer entry after a win", thenAward(won), enterViewer, nullptr, true},
        {"payline viewer entry, gamble open", thenAward(gambling), enterViewer, nullptr, true},
        {"shutdown, options window open", optionsOpen, shutdown},
        {"card bet won in the payline viewer", viewing(gambling), [](Rig& r) { r.cardBet(Black, Clubs); },
         nullptr, true},
        {"card bet lost in the payline viewer", viewing(gambling), [](Rig& r) { r.cardBet(Black, Hearts); },
         nullptr, true},
        {"collect in the payline viewer", viewing(wonCard), [](Rig& r) { r.z().cancelbet_Click(); }},
        {"coin drop in the payline viewer", coinInViewer, coinDrops, &Zarnel::tmrcoins},
        {"shutdown after a win, payline viewer open", viewing(won), shutdown},
        {"shutdown, gamble open in the payline viewer", viewing(gambling), shutdown},
        {"shutdown, gamble open after a won card in the payline viewer", viewing(wonCard), shutdown},
        {"Exit menu, gamble open after a won card in the payline viewer", viewing(wonCard),
         [](Rig& r) { r.exitMenu(); }},
        {"free-spin award, PayLines at the paid spin's first yield", nothing, awardedInViewer},
        {"take-win of a feature awarded in the payline viewer", takeWinWaitingAfterViewer,
         [](Rig& r) { r.z().takewin_Click(); }},
        {"free-spin award with a coin falling", coinFalling, [](Rig& r) { r.paidSpin(kThreeScatters); }},
        {"AUTO ON, an award in its first spin", awardNext, pressAutoplayOn},
        {"AUTO OFF with autoplay off, an award next", awardNext, pressAutoplayOff, nullptr, true},
        {"AUTO OFF between autoplay spins, an award next", thenAward(autoplaying), pressAutoplayOff, nullptr,
         true},
        {"autoplay tick, an award next", thenAward(autoplaying), [](Rig& r) { r.z().tmrautospin_Timer(); },
         &Zarnel::tmrautospin, true},
        {"win counter tick, an award next", thenAward(won), [](Rig& r) { r.z().Timerwincounter_Timer(); },
         &Zarnel::Timerwincounter},
        {"win-line display tick, an award next", thenAward(won), [](Rig& r) { r.z().tmrlineflash_Timer(); },
         &Zarnel::tmrlineflash},
        {"button re-show tick, an award next", awardNext, [](Rig& r) { r.z().tmrshowbuttons_Timer(); },
         &Zarnel::tmrshowbuttons},
    };
}

// One row: a flow with, at one of its yields, the tick of every running timer, or one input, or both in turn.
// The books of every account are checked throughout.
class Row {
public:
    Row(const Flow& f, int at, bool tick, const Input* in) : flow(f), deliverAt(at), ticks(tick), input(in) {}

    // The inputs reachable at each yield of the flow, found by running it without input.
    static std::vector<std::vector<size_t>> probe(const Flow& flow, const std::vector<Input>& inputs) {
        std::vector<std::vector<size_t>> reachable;
        Rig r;
        flow.setup(r);
        r.fake.pacer.onYield = [&] { reachable.push_back(reachableNow(r, flow, inputs, true)); };
        try {
            flow.run(r);
            idleInViewer(r);
        } catch (const ProgramEnded&) {
        }
        r.fake.pacer.onYield = nullptr;
        return reachable;
    }

    QStringList run(const std::vector<Input>& inputs) {
        doors = &inputs;
        flow.setup(rig);
        startBooks();
        rig.accountDeleted = [this](const QString& slot) { start[slot] = {}; };
        rig.fake.pacer.onYield = [this] { atYield(); };
        bool ended = false;
        try {
            flowRunning = true;
            flow.run(rig);
            flowRunning = false;
            idleInViewer(rig);
            runLater();
            finish();
        } catch (const ProgramEnded&) {
            ended = true;
        }
        rig.fake.pacer.onYield = nullptr;
        for (const QString& f : rig.faults)
            fail(f);
        checkBooks(ended);
        return failures;
    }

    // The inputs reachable once the timers had ticked, and whether the ticks moved money (a row with ticks
    // and no input).
    const std::vector<size_t>& reachableAfterTicks() const { return afterTicks; }
    bool ticksMovedMoney() const { return movedMoney; }

private:
    // What the books of an account were when the flow started.
    struct Start {
        int64_t games = 0, wager = 0;
        std::map<int64_t, int64_t> stakeOf; // the total bet of the paid spin booked as game n
    };

    const Flow& flow;
    int deliverAt;
    bool ticks;
    const Input* input;
    const std::vector<Input>* doors = nullptr;
    Rig rig;
    int yields = 0;
    int delivering = 0;
    bool flowRunning = false; // the flow's handler has not yet returned
    bool spinAtDelivery = false;
    std::map<QString, Start> start;
    std::vector<size_t> afterTicks;
    bool movedMoney = false;
    QStringList failures;

    // A flow that leaves the payline viewer open hands the player an idle moment in it: one more yield.
    static void idleInViewer(Rig& r) {
        if (!r.z().Btnreturn2game->isHidden()) r.fake.pacer.yield();
    }

    static std::vector<size_t> reachableNow(Rig& r, const Flow& flow, const std::vector<Input>& inputs,
                                            bool timers) {
        std::vector<size_t> here;
        for (size_t i = 0; i < inputs.size(); ++i)
            if ((inputs[i].timer ? timers && inputs[i].timer != flow.timer : true) && inputs[i].reachable(r))
                here.push_back(i);
        return here;
    }

    void fail(const QString& what) {
        if (!failures.contains(what)) failures << what;
    }

    void startBooks() {
        for (const QString& slot : Rig::accounts()) {
            const Books b = rig.books(slot, false);
            start[slot] = {b.games, b.wager, {}};
        }
    }

    // Only the flow's own yields count; those inside a delivered input are watched.
    void atYield() {
        observe();
        if (delivering > 0) return;
        ++yields;
        if (yields == deliverAt)
            deliver();
        else if (yields > deliverAt)
            runLater();
    }

    void deliver() {
        Zarnel& z = rig.z();
        const bool inSpin = rig.spinning();
        const bool closing = rig.closing;
        const QStringList open = rig.opened();
        const int shutdowns = rig.shutdowns;
        const qsizetype displayRequests = rig.fake.display.calls.size();
        const int draws = rig.fake.random.draws;
        const auto bet = std::pair(z.betperline, z.lines);
        spinAtDelivery = inSpin;
        ++delivering;
        const auto money = [this] {
            QList<int64_t> all{rig.z().risk};
            for (const QString& slot : Rig::accounts()) {
                const Books b = rig.books(slot, false);
                all << b.bank << b.invested << b.wager << b.total << b.games;
            }
            return all;
        };
        const QList<int64_t> before = money();
        if (ticks) tickTimers();
        if (ticks && !input) {
            afterTicks = reachableNow(rig, flow, *doors, false);
            movedMoney = money() != before;
        }
        if (input && input->reachable(rig)) input->deliver(rig);
        --delivering;
        if (inSpin && rig.fake.random.draws != draws)
            fail("an input started a spin (or a card) inside a spin");
        if (inSpin && rig.spinning() && bet != std::pair(z.betperline, z.lines))
            fail("an input changed the bet or the lines of a running spin");
        if (closing) {
            for (const QString& now : rig.opened())
                if (!open.contains(now)) fail(now + " opened after the shutdown began");
            // The shutdown restores the display; a display mode asked for by anything else is a mode opened.
            if (rig.shutdowns == shutdowns && rig.fake.display.calls.size() != displayRequests)
                fail("a display mode opened after the shutdown began");
        }
        observe();
    }

    // Time passes by one interval: every running timer but the flow's own ticks once.
    void tickTimers() {
        for (const Timer& t : kTimers)
            if (t.timer != flow.timer && (rig.z().*t.timer).isActive()) (rig.z().*t.tick)();
    }

    void runLater() {
        if (!rig.later) return;
        const auto action = std::exchange(rig.later, nullptr);
        spinAtDelivery = rig.spinning();
        ++delivering;
        action();
        --delivering;
    }

    // What must hold at every moment the machine can be seen.
    void observe() {
        Zarnel& z = rig.z();
        if (rig.spinning() && !z.freespinmode)
            start[z.currentslot].stakeOf.try_emplace(z.record.games, int64_t(z.betperline) * z.lines);
        if (delivering > 0 && flow.alone && flowRunning && !spinAtDelivery && rig.spinning())
            fail("a spin ran inside a handler that runs alone");
        // Nothing switches autoplay on in the viewer, and the viewer cannot be entered while it is on.
        if (!z.Btnreturn2game->isHidden() && (z.autoplaymode > 0 || z.tmrautospin.isActive()))
            fail("autoplay is on in the payline viewer");
        if (z.freespinslimit > 0) {
            if (rig.reelsHidden()) fail("the free-spin feature plays behind the payline viewer");
            if (!z.panfreespin->isHidden()) fail("the front panel shows during the free-spin feature");
            if (z.keyPreview) fail("the space bar is live during the free-spin feature");
            for (const QAction* menu : {z.mnuabout, z.mnuptble, z.Mnupaylines})
                if (menu->isEnabled()) fail(menu->text() + " is enabled during the free-spin feature");
        }
        if (z.pandouble->isVisible())
            for (int k = 1; k <= 5; ++k)
                if (z.payline[k]->isEnabled()) fail("a line button is enabled while the gamble is open");
    }

    // Plays on as the player would until nothing is pending: windows closed, autoplay off, free spins played
    // and taken, the gamble collected; the payline viewer is left last, so what is pending plays behind it.
    void finish() {
        Zarnel& z = rig.z();
        for (int round = 0; round < 400; ++round) {
            observe();
            if (FrmZarnelOptions* w = rig.options()) {
                w->btnokplayer_Click();
            } else if (z.aboutzarnel && z.aboutzarnel->isVisible()) {
                z.aboutzarnel->cmdok_Click();
            } else if (z.zarnelpays && z.zarnelpays->isVisible()) {
                z.zarnelpays->btnunloadpays_Click();
            } else if (z.autoplaymode > 0 && canPress(z.autoplayoff)) {
                autoplayOff();
            } else if (z.tmrcoins.isActive()) {
                z.tmrcoins_Timer();
            } else if (z.Timerwincounter.isActive()) {
                z.Timerwincounter_Timer();
            } else if (z.Timerrespin.isActive()) {
                z.ticks = 66;
                z.Timerrespin_Timer();
            } else if (canPress(z.takewin)) {
                z.takewin_Click();
            } else if (z.pandouble->isVisible()) {
                z.cancelbet_Click();
            } else if (z.Btnreturn2game->isVisible()) {
                z.Btnreturn2game_Click();
            } else {
                return;
            }
        }
        fail("the flow never settles");
    }

    // AUTO OFF leaves what an open gamble has locked as it is.
    void autoplayOff() {
        Zarnel& z = rig.z();
        const bool gamble = z.pandouble->isVisible();
        const auto locks = [&z] {
            QList<bool> enabled{z.coinsin->isEnabled(), z.btnoptions->isEnabled()};
            for (int k = 1; k <= 5; ++k)
                enabled << z.payline[k]->isEnabled();
            return enabled;
        };
        const QList<bool> before = locks();
        z.autoplayoff_MouseDown();
        z.autoplayoff_MouseUp();
        if (gamble && locks() != before) fail("AUTO OFF unlocks what the open gamble has locked");
    }

    // Each account's books as the machine holds them, or after the end of the program as they were stored.
    void checkBooks(bool ended) {
        for (const QString& slot : Rig::accounts()) {
            const bool held = !ended && slot == rig.z().currentslot;
            const QString which = QString("account %1 %2").arg(slot, held ? "held" : "stored");
            checkAccount(slot, rig.books(slot, ended), which, ended);
        }
    }

    void checkAccount(const QString& slot, const Books& b, const QString& which, bool ended) {
        // Money in = money out: every credit in the bank was inserted or won and not wagered; a gamble's
        // stake lost at a card stays counted in total won.
        const int64_t lost = rig.lostStakes[slot];
        if (b.bank != b.invested - b.wager + b.total - lost)
            fail(
                QString("%1 books do not balance: bank %2, inserted %3, wagered %4, won %5, lost at cards %6")
                    .arg(which)
                    .arg(b.bank)
                    .arg(b.invested)
                    .arg(b.wager)
                    .arg(b.total)
                    .arg(lost));
        // Money inserted for an account stays with it.
        int64_t inserted = rig.inserted[slot];
        if (ended && slot == rig.coinOwner && rig.coinNeverDropped()) inserted -= kCoin;
        if (b.invested != inserted)
            fail(QString("%1 holds %2 inserted, not the %3 inserted for it")
                     .arg(which)
                     .arg(b.invested)
                     .arg(inserted));
        const Start& s = start[slot];
        int64_t wagered = 0;
        for (int64_t game = s.games + 1; game <= b.games; ++game) {
            const auto stake = s.stakeOf.find(game);
            if (stake == s.stakeOf.end()) {
                fail(QString("%1 game %2 was booked without a spin of its own").arg(which).arg(game));
                return;
            }
            wagered += stake->second;
        }
        if (b.wager - s.wager != wagered)
            fail(QString("%1 wager grew by %2 for spins that bet %3")
                     .arg(which)
                     .arg(b.wager - s.wager)
                     .arg(wagered));
    }
};

// The part of the table one run plays: ZRN_TEST_PART=i/n plays part i of n, unset the whole table.
struct Part {
    int index = 1, count = 1;
};

std::optional<Part> partOfTable() {
    const QString given = qEnvironmentVariable("ZRN_TEST_PART");
    if (given.isEmpty()) return Part{};
    const QStringList numbers = given.split('/');
    if (numbers.size() != 2) return std::nullopt;
    const Part part{numbers[0].toInt(), numbers[1].toInt()};
    if (part.index < 1 || part.index > part.count) return std::nullopt;
    return part;
}

// The rows of a flow's start (yield 0) or of one of its yields: one unit of the table, played by one part.
struct Unit {
    size_t flow;
    int yield;
    std::vector<size_t> reachable; // the inputs reachable at the yield

    bool operator==(const Unit&) const = default;
};

// A unit takes about one run of its flow for each input it delivers, and one more for its ticks.
size_t weightOf(const Unit& u) {
    return u.reachable.size() + 1;
}

// The units a part plays, as indices in table order. The heaviest are dealt out first, each to the part with
// the least weight so far, so that no part runs much longer than the others. Every part deals the same way.
std::vector<size_t> unitsOf(const Part& part, const std::vector<Unit>& table) {
    const auto weight = [&](size_t u) { return weightOf(table[u]); };
    std::vector<size_t> heaviestFirst(table.size());
    for (size_t u = 0; u < table.size(); ++u)
        heaviestFirst[u] = u;
    std::stable_sort(heaviestFirst.begin(), heaviestFirst.end(),
                     [&](size_t a, size_t b) { return weight(a) > weight(b); });
    std::vector<size_t> load(size_t(part.count), 0);
    std::vector<bool> ours(table.size(), false);
    for (size_t u : heaviestFirst) {
        const auto lightest = std::min_element(load.begin(), load.end());
        *lightest += weight(u);
        ours[u] = lightest - load.begin() == part.index - 1;
    }
    std::vector<size_t> played;
    for (size_t u = 0; u < table.size(); ++u)
        if (ours[u]) played.push_back(u);
    return played;
}

// The units in a file, one a line: the flow, the yield, then the inputs reachable there.
bool writeUnits(const QString& path, const std::vector<Unit>& units) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream out(&file);
    for (const Unit& u : units) {
        out << u.flow << ' ' << u.yield;
        for (size_t i : u.reachable)
            out << ' ' << i;
        out << '\n';
    }
    out.flush();
    return file.commit();
}

// The units a file holds; none when it cannot be read or names a flow or an input the table does not have.
std::optional<std::vector<Unit>> readUnits(const QString& path, size_t flowCount, size_t inputCount) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    std::vector<Unit> units;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList fields = line.split(' ');
        bool flowRead = false, yieldRead = false;
        Unit u{fields[0].toULongLong(&flowRead), fields.size() > 1 ? fields[1].toInt(&yieldRead) : 0, {}};
        if (!flowRead || !yieldRead || u.flow >= flowCount || u.yield < 0) return std::nullopt;
        for (qsizetype f = 2; f < fields.size(); ++f) {
            bool read = false;
            u.reachable.push_back(fields[f].toULongLong(&read));
            if (!read || u.reachable.back() >= inputCount) return std::nullopt;
        }
        units.push_back(std::move(u));
    }
    if (units.empty()) return std::nullopt;
    return units;
}

// What one data row played: its count of rows and their failures, each named by its flow, yield and input.
struct Report {
    explicit Report(const Flow& f) : flow(f) {}

    const Flow& flow;
    int rows = 0;
    QStringList failures;

    void add(const QString& where, const QStringList& found) {
        ++rows;
        for (const QString& f : found)
            failures << flow.name + ", " + where + ": " + f;
    }
};

// Each input reachable at the yield, delivered alone.
void playInputs(Report& report, int yield, const std::vector<size_t>& reachable,
                const std::vector<Input>& doors) {
    for (size_t i : reachable)
        report.add(QString("yield %1, %2").arg(yield).arg(doors[i].name),
                   Row(report.flow, yield, false, &doors[i]).run(doors));
}

// The timers' ticks at the yield, alone and followed by each input they made reachable.
void playTicks(Report& report, int yield, const std::vector<size_t>& reachable,
               const std::vector<Input>& doors) {
    Row ticked(report.flow, yield, true, nullptr);
    report.add(QString("yield %1, the timers' ticks").arg(yield), ticked.run(doors));
    // After ticks that moved no money, an input reachable before them plays as it did alone.
    const auto before = [&](size_t i) {
        return std::find(reachable.begin(), reachable.end(), i) != reachable.end();
    };
    for (size_t i : ticked.reachableAfterTicks())
        if (ticked.ticksMovedMoney() || !before(i))
            report.add(QString("yield %1, the timers' ticks, then %2").arg(yield).arg(doors[i].name),
                       Row(report.flow, yield, true, &doors[i]).run(doors));
}

} // namespace

// A flow's start is a data row, and so are the inputs at each of its yields and the timers' ticks there, so
// that a failure names where it was met. QtTest's watchdog can time rows that follow each other as one run,
// so it is the parts that keep each run of this executable short.
class YieldTableTest : public QObject {
    Q_OBJECT
    const std::vector<Flow> table = flows();
    const std::vector<Input> doors = inputs();
    Part part;
    std::vector<Unit> units;
    int rows = 0;

    // The units of the table, found by probing every flow.
    std::vector<Unit> probed() const {
        std::vector<Unit> found;
        for (size_t f = 0; f < table.size(); ++f) {
            found.push_back({f, 0, {}});
            const std::vector<std::vector<size_t>> reachable = Row::probe(table[f], doors);
            for (size_t y = 0; y < reachable.size(); ++y)
                found.push_back({f, int(y + 1), reachable[y]});
        }
        return found;
    }

private slots:
    // With ZRN_TEST_UNITS naming a file, the parts share one probe of the flows: a run of the whole table
    // writes the units there, and a part reads them instead of probing for itself.
    void initTestCase() {
        const std::optional<Part> given = partOfTable();
        QVERIFY2(given, "ZRN_TEST_PART is not i/n with 1 <= i <= n");
        part = *given;
        const QString shared = qEnvironmentVariable("ZRN_TEST_UNITS");
        if (shared.isEmpty() || part.count == 1) {
            units = probed();
            if (shared.isEmpty()) return;
            QVERIFY2(writeUnits(shared, units), qPrintable("cannot write " + shared));
            QVERIFY2(readUnits(shared, table.size(), doors.size()) == units,
                     "the parts would read other units");
            return;
        }
        std::optional<std::vector<Unit>> read = readUnits(shared, table.size(), doors.size());
        QVERIFY2(read, qPrintable("cannot read the table's units from " + shared));
        units = std::move(*read);
    }

    // However many parts there are, each unit falls to exactly one, and no part outweighs the mean by more
    // than the heaviest unit.
    void everyUnitFallsToOnePart() {
        size_t total = 0, heaviest = 0;
        for (const Unit& u : units) {
            total += weightOf(u);
            heaviest = std::max(heaviest, weightOf(u));
        }
        for (const int count : {1, 2, 3, 16, 64, int(units.size()) + 1}) {
            std::vector<int> plays(units.size(), 0);
            for (int i = 1; i <= count; ++i) {
                size_t weight = 0;
                for (size_t u : unitsOf({i, count}, units)) {
                    ++plays[u];
                    weight += weightOf(units[u]);
                }
                QVERIFY2(weight <= total / size_t(count) + heaviest,
                         qPrintable(QString("part %1 of %2 weighs %3").arg(i).arg(count).arg(weight)));
            }
            QVERIFY2(std::all_of(plays.begin(), plays.end(), [](int n) { return n == 1; }),
                     qPrintable(QString("in %1 parts, a unit falls to none or to more than one").arg(count)));
        }
    }

    void everyInputAtEveryYieldKeepsTheBooks_data() {
        QTest::addColumn<size_t>("flow");
        QTest::addColumn<int>("yield"); // 0: the flow played without input
        QTest::addColumn<bool>("ticks");
        QTest::addColumn<std::vector<size_t>>("reachable");
        for (size_t index : unitsOf(part, units)) {
            const Unit& u = units[index];
            const QByteArray name = table[u.flow].name.toUtf8();
            if (u.yield == 0) {
                QTest::addRow("%s, no input", name.constData()) << u.flow << 0 << false << u.reachable;
                continue;
            }
            QTest::addRow("%s, yield %d, each input", name.constData(), u.yield)
                << u.flow << u.yield << false << u.reachable;
            QTest::addRow("%s, yield %d, the timers' ticks", name.constData(), u.yield)
                << u.flow << u.yield << true << u.reachable;
        }
    }

    void everyInputAtEveryYieldKeepsTheBooks() {
        QFETCH(size_t, flow);
        QFETCH(int, yield);
        QFETCH(bool, ticks);
        QFETCH(std::vector<size_t>, reachable);
        Report report(table[flow]);
        if (yield == 0)
            report.add("no input", Row(table[flow], 0, false, nullptr).run(doors));
        else if (ticks)
            playTicks(report, yield, reachable, doors);
        else
            playInputs(report, yield, reachable, doors);
        rows += report.rows;
        // In the failure message itself: QtTest drops warnings past its limit, and the offscreen platform
        // warns for every window shown.
        QVERIFY2(report.failures.isEmpty(), qPrintable(report.failures.join('\n')));
    }

    // The count of rows played shows that the parts together play the whole table.
    void cleanupTestCase() { qInfo("part %d of %d: %d rows", part.index, part.count, rows); }
};

QTEST_MAIN(YieldTableTest)
#include "yield_table_test.moc"
