// Every yield of the main flows is a door: whatever a player or a timer can reach there runs. For each yield
// of each flow, each input reachable at that moment is delivered once; then the flow is played to its end and
// the books are checked: the credit audit, one wager per accepted spin, no spin inside another, and the front
// panel hidden through the free-spin feature.
#include "accounts/options_window.h"
#include "gamble/card_bets.h"
#include "gamble/command_button.h"
#include "machine_fixture.h"
#include "shell/about_window.h"
#include "shell/paytable_window.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>
#include <map>

using namespace zrn;
using namespace zrn::test;

namespace {

// The end of the program does not return: the process is gone. The rig unwinds to the row's driver.
struct ProgramEnded {};

enum CardPress { Black, Red, HeartsBet, ClubsBet, DiamondsBet, SpadesBet };

// A machine on one line at a bet of 1 with 1000 credits inserted, whose program end unwinds.
struct Rig : MachineFixture {
    Rig() {
        Zarnel& w = z();
        w.endProgram = [] { throw ProgramEnded{}; };
        w.askPlayer = [](const QString&, const QString&) { return true; };
        w.record.bank = w.record.amountinvested = 1000;
        w.payline_MouseDown(1);
        w.payline_MouseUp(1);
        // A second account whose books balance: 500 inserted, 400 wagered, 200 won, 300 left.
        const std::pair<const char*, const char*> second[] = {
            {"amountinvested", "500"}, {"wager", "400"}, {"total", "200"}, {"bank", "300"}, {"games", "40"}};
        for (const auto& [key, value] : second)
            fake.store.values[QString("player2/") + key] = value;
    }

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
        lostStakes += loss;
        const int draws = fake.random.draws;
        if (press == Black) z().betblack_Click();
        if (press == Red) z().betred_Click();
        if (press >= HeartsBet) z().suitbet_Click(press - HeartsBet + 1);
        if (fake.random.draws == draws) lostStakes -= loss;
    }
    void cardBet(CardPress press, int card) {
        fake.random.queue(card, 4);
        cardBet(press);
    }

    FrmZarnelOptions* options() {
        FrmZarnelOptions* w = z().frmzarneloptions.get();
        return w && w->isVisible() ? w : nullptr;
    }

    bool stakeKnown = false;
    int32_t entryStake = 0;
    int64_t lostStakes = 0;
};

bool canPress(const PictureButton* b) {
    return b->isVisible() && b->isEnabled() && b->pictureShown();
}
bool canClick(const QWidget* w) {
    return w->isVisible() && w->isEnabled();
}
bool canChoose(Zarnel& z, const QAction* a) {
    return z.isVisible() && z.isEnabled() && a->isVisible() && a->isEnabled();
}

struct Input {
    QString name;
    std::function<bool(Rig&)> reachable;
    std::function<void(Rig&)> deliver;
    QTimer Zarnel::*timer = nullptr; // the tick of this timer
};

Input timerTick(const char* name, QTimer Zarnel::*timer, void (Zarnel::*tick)(), bool due = false) {
    return {QString("tick of ") + name + (due ? " (its pause over)" : ""),
            [timer](Rig& r) { return (r.z().*timer).isActive(); },
            [tick, due](Rig& r) {
                if (due) r.z().ticks = 100;
                (r.z().*tick)();
            },
            timer};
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
                        r.z().coinsin_MouseDown();
                        r.z().coinsin_MouseUp();
                        for (int i = 0; i < 5 && r.z().tmrcoins.isActive(); ++i)
                            r.z().tmrcoins_Timer();
                    }});
    button("NOTES", &Zarnel::notes, &Zarnel::notes_MouseDown, &Zarnel::notes_MouseUp);
    button("AUTO ON", &Zarnel::autoplayon, &Zarnel::autoplayon_MouseDown, &Zarnel::autoplayon_MouseUp);
    button("AUTO OFF", &Zarnel::autoplayoff, &Zarnel::autoplayoff_MouseDown, &Zarnel::autoplayoff_MouseUp);
    button("OPTIONS", &Zarnel::btnoptions, &Zarnel::btnoptions_MouseDown, &Zarnel::btnoptions_MouseUp);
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
    list.push_back({"Exit", [](Rig& r) { return canChoose(r.z(), r.z().mnuexit); },
                    [](Rig& r) { r.z().mnuexit_Click(); }});
    // The close box and SIGTERM, SIGINT and SIGHUP all run the shutdown.
    list.push_back({"signal", [](Rig&) { return true; }, [](Rig& r) { r.z().shutdown(); }});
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
    list.push_back(timerTick("tmrtick", &Zarnel::tmrtick, &Zarnel::tmrtick_Timer));
    list.push_back(timerTick("tmrshowbuttons", &Zarnel::tmrshowbuttons, &Zarnel::tmrshowbuttons_Timer));
    list.push_back(timerTick("tmrcoins", &Zarnel::tmrcoins, &Zarnel::tmrcoins_Timer));
    list.push_back(timerTick("tmrlineflash", &Zarnel::tmrlineflash, &Zarnel::tmrlineflash_Timer));
    list.push_back(timerTick("Timerscatters", &Zarnel::Timerscatters, &Zarnel::Timerscatters_Timer));
    list.push_back(timerTick("Timer4", &Zarnel::Timer4, &Zarnel::Timer4_Timer));
    list.push_back(timerTick("timerwild", &Zarnel::timerwild, &Zarnel::timerwild_Timer));
    list.push_back(timerTick("Timerwincounter", &Zarnel::Timerwincounter, &Zarnel::Timerwincounter_Timer));
    list.push_back(timerTick("Timerrespin", &Zarnel::Timerrespin, &Zarnel::Timerrespin_Timer, true));
    list.push_back(timerTick("tmrautospin", &Zarnel::tmrautospin, &Zarnel::tmrautospin_Timer, true));
    return list;
}

struct Flow {
    QString name;
    std::function<void(Rig&)> setup; // plays up to the flow's start
    std::function<void(Rig&)> run;
    QTimer Zarnel::*timer = nullptr; // the timer whose tick runs the flow: it cannot tick inside itself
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
    r.z().btnoptions_MouseDown();
    r.z().btnoptions_MouseUp();
}
void nothing(Rig&) {}

std::vector<Flow> flows() {
    const auto shutdown = [](Rig& r) { r.z().shutdown(); };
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
        {"gamble entry", won, [](Rig& r) { r.z().doublebutton_MouseDown(); }},
        {"card bet won", gambling, [](Rig& r) { r.cardBet(Black, Clubs); }},
        {"card bet lost", gambling, [](Rig& r) { r.cardBet(Black, Hearts); }},
        {"collect", wonCard, [](Rig& r) { r.z().cancelbet_Click(); }},
        {"account switch", optionsOpen, [](Rig& r) { r.options()->machine_Click(2); }},
        {"shutdown after a win", won, shutdown},
        {"shutdown, gamble open", gambling, shutdown},
        {"shutdown, gamble open after a won card", wonCard, shutdown},
        {"shutdown, free spin due", winningFreeSpinDue, shutdown},
        {"shutdown, last free spin due under autoplay", winningLastFreeSpinDueUnderAutoplay, shutdown},
        {"shutdown, Take Win waiting", takeWinWaiting, shutdown},
        {"Exit menu, gamble open after a won card", wonCard, [](Rig& r) { r.z().mnuexit_Click(); }},
    };
}

// The books of the current account as the machine holds them, or as the store holds them.
struct Books {
    int64_t bank = 0, invested = 0, wager = 0, total = 0, games = 0;
};
Books held(Zarnel& z) {
    return {z.record.bank, z.record.amountinvested, z.record.wager, z.record.total, z.record.games};
}
Books stored(Rig& r) {
    const auto value = [&](const char* key) {
        return r.fake.store.values.value(QString("player%1/%2").arg(r.z().currentslot, key)).toLongLong();
    };
    return {value("bank"), value("amountinvested"), value("wager"), value("total"), value("games")};
}

// Runs one flow with one input delivered at one of its yields and checks the books throughout.
class Row {
public:
    Row(const Flow& f, int at, const Input* in) : flow(f), deliverAt(at), input(in) {}

    // The inputs reachable at each yield of the flow, found by running it without input.
    static std::vector<std::vector<size_t>> probe(const Flow& flow, const std::vector<Input>& inputs) {
        std::vector<std::vector<size_t>> reachable;
        Rig r;
        flow.setup(r);
        r.fake.pacer.onYield = [&] {
            std::vector<size_t> here;
            for (size_t i = 0; i < inputs.size(); ++i)
                if ((!flow.timer || inputs[i].timer != flow.timer) && inputs[i].reachable(r))
                    here.push_back(i);
            reachable.push_back(here);
        };
        try {
            flow.run(r);
        } catch (const ProgramEnded&) {
        }
        r.fake.pacer.onYield = nullptr;
        return reachable;
    }

    QStringList run() {
        flow.setup(rig);
        startBooks();
        rig.fake.pacer.onYield = [this] { atYield(); };
        try {
            flow.run(rig);
            finish();
            checkBooks(held(rig.z()), "held");
        } catch (const ProgramEnded&) {
            checkBooks(stored(rig), "stored");
        }
        rig.fake.pacer.onYield = nullptr;
        return failures;
    }

private:
    const Flow& flow;
    int deliverAt;
    const Input* input;
    Rig rig;
    int yields = 0;
    QString slot;
    int64_t startGames = 0, startWager = 0;
    std::map<int64_t, int64_t> stakeOf; // the total bet of the paid spin booked as game n
    QStringList failures;

    void fail(const QString& what) {
        if (!failures.contains(what)) failures << what;
    }

    void startBooks() {
        slot = rig.z().currentslot;
        startGames = rig.z().record.games;
        startWager = rig.z().record.wager;
        stakeOf.clear();
        rig.lostStakes = 0;
    }

    void atYield() {
        ++yields;
        observe();
        if (yields != deliverAt || !input) return;
        Zarnel& z = rig.z();
        const bool inSpin = z.spinRunning();
        const int draws = rig.fake.random.draws;
        input->deliver(rig);
        if (inSpin && rig.fake.random.draws != draws)
            fail("an input started a spin (or a card) inside a spin");
        observe();
    }

    // What must hold at every moment the machine can be seen.
    void observe() {
        Zarnel& z = rig.z();
        if (z.currentslot != slot) startBooks();
        if (z.spinRunning() && !z.freespinmode)
            stakeOf.try_emplace(z.record.games, int64_t(z.betperline) * z.lines);
        if (z.freespinslimit > 0) {
            if (!z.panfreespin->isHidden()) fail("the front panel shows during the free-spin feature");
            if (z.keyPreview) fail("the space bar is live during the free-spin feature");
        }
        if (z.pandouble->isVisible())
            for (int k = 1; k <= 5; ++k)
                if (z.payline[k]->isEnabled()) fail("a line button is enabled while the gamble is open");
    }

    // Plays on as the player would until nothing is pending: windows closed, autoplay off, free spins played
    // and taken, the gamble collected.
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
            } else if (z.Btnreturn2game->isVisible()) {
                z.Btnreturn2game_Click();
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

    void checkBooks(const Books& b, const QString& which) {
        // Money in = money out: every credit in the bank was inserted or won and not wagered; a gamble's
        // stake lost at a card stays counted in total won.
        if (b.bank != b.invested - b.wager + b.total - rig.lostStakes)
            fail(
                QString("%1 books do not balance: bank %2, inserted %3, wagered %4, won %5, lost at cards %6")
                    .arg(which)
                    .arg(b.bank)
                    .arg(b.invested)
                    .arg(b.wager)
                    .arg(b.total)
                    .arg(rig.lostStakes));
        int64_t wagered = 0;
        for (int64_t game = startGames + 1; game <= b.games; ++game) {
            const auto stake = stakeOf.find(game);
            if (stake == stakeOf.end()) {
                fail(QString("%1 game %2 was booked without a spin of its own").arg(which).arg(game));
                return;
            }
            wagered += stake->second;
        }
        if (b.wager - startWager != wagered)
            fail(QString("%1 wager grew by %2 for spins that bet %3")
                     .arg(which)
                     .arg(b.wager - startWager)
                     .arg(wagered));
    }
};

} // namespace

class YieldTableTest : public QObject {
    Q_OBJECT
private slots:
    void everyInputAtEveryYieldKeepsTheBooks() {
        const std::vector<Input> doors = inputs();
        QStringList failures;
        int rows = 0;
        for (const Flow& flow : flows()) {
            const std::vector<std::vector<size_t>> reachable = Row::probe(flow, doors);
            const auto report = [&](const QString& where, const QStringList& found) {
                for (const QString& f : found)
                    failures << flow.name + ", " + where + ": " + f;
            };
            ++rows;
            report("no input", Row(flow, 0, nullptr).run());
            for (size_t at = 0; at < reachable.size(); ++at)
                for (size_t i : reachable[at]) {
                    ++rows;
                    report(QString("yield %1, %2").arg(at + 1).arg(doors[i].name),
                           Row(flow, int(at + 1), &doors[i]).run());
                }
        }
        qInfo("%d rows", rows);
        for (const QString& f : failures)
            qWarning("%s", qPrintable(f));
        QVERIFY2(failures.isEmpty(), qPrintable(QString("%1 failures").arg(failures.size())));
    }
};

QTEST_MAIN(YieldTableTest)
#include "yield_table_test.moc"
