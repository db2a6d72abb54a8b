// The card-bet rules on their own: win tests, stake steps, the collect's booking and the history strip.
#include "fakes.h"
#include "gamble/card_bets.h"

#include <QtTest>
#include <map>

using namespace zrn;

class CardBetsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a bet, the cards from 1 to 4 it wins on as a string of digits, the payout
    // multiple its rule carries and the sound number its rule carries.
    void betsWinOnTheirCardsOnly_data() {
        QTest::addColumn<int>("bet");
        QTest::addColumn<QString>("winningCards");
        QTest::addColumn<int>("multiple");
        QTest::addColumn<int>("sound");
        QTest::newRow("black") << int(Bet::Black) << "24" << 2 << 103;
        QTest::newRow("red") << int(Bet::Red) << "13" << 2 << 106;
        QTest::newRow("hearts") << int(Bet::Hearts) << "1" << 4 << 112;
        QTest::newRow("clubs") << int(Bet::Clubs) << "2" << 4 << 111;
        QTest::newRow("diamonds") << int(Bet::Diamonds) << "3" << 4 << 111;
        QTest::newRow("spades") << int(Bet::Spades) << "4" << 4 << 107;
    }
    void betsWinOnTheirCardsOnly() {
        QFETCH(int, bet);
        QFETCH(QString, winningCards);
        QFETCH(int, multiple);
        QFETCH(int, sound);
        // The bet column is stored as an int, so it is cast back to Bet before betWins and betRule
        // are called.
        const auto b = static_cast<Bet>(bet);
        for (int card = 1; card <= 4; ++card)
            QCOMPARE(betWins(b, card), winningCards.contains(QString::number(card)));
        // Card values outside 1 to 4 win for no bet, so a value out of range never pays.
        QVERIFY(!betWins(b, 0));
        QVERIFY(!betWins(b, 5));
        QCOMPARE(betRule(b).multiple, multiple);
        QCOMPARE(betRule(b).sound, sound);
    }

    // Suit button index k bets on card k and shows picture 5 + k, so index 3 uses picture 8.
    void suitButtonsBetOnTheirSuit() {
        for (int index = 1; index <= 4; ++index) {
            QVERIFY(betWins(suitBet(index), index));
            QCOMPARE(suitPicture(index), 5 + index);
        }
    }

    // The expected cards show drawCard splitting [0,1) into quarters: 0 and 0.2499 both give card
    // 1, 0.25 starts card 2, and 0.9999 still lands on card 4.
    void cardsAreDrawnFromFourSuits() {
        test::ScriptedRandom random;
        random.script = {0.0, 0.2499, 0.25, 0.9999};
        QCOMPARE(drawCard(random), int16_t(1));
        QCOMPARE(drawCard(random), int16_t(1));
        QCOMPARE(drawCard(random), int16_t(2));
        QCOMPARE(drawCard(random), int16_t(4));
    }

    // The rows sit on either side of 2^31 - 1. 1073741823 * 2 = 2147483646 fits, but 1073741824 *
    // 2 = 2^31 does not. Likewise 536870911 * 4 fits and 536870912 * 4 overflows, while a zero
    // stake always fits.
    void stakeProductsStopAtThirtyTwoBits_data() {
        QTest::addColumn<int>("stake");
        QTest::addColumn<int>("multiple");
        QTest::addColumn<bool>("fits");
        QTest::newRow("colour at the top") << 1073741823 << 2 << true;
        QTest::newRow("colour beyond") << 1073741824 << 2 << false;
        QTest::newRow("suit at the top") << 536870911 << 4 << true;
        QTest::newRow("suit beyond") << 536870912 << 4 << false;
        QTest::newRow("nothing staked") << 0 << 4 << true;
    }
    void stakeProductsStopAtThirtyTwoBits() {
        QFETCH(int, stake);
        QFETCH(int, multiple);
        QFETCH(bool, fits);
        const std::optional<int32_t> product = stakeTimes(stake, multiple);
        QCOMPARE(product.has_value(), fits);
        // The expected product is worked out in long long so that it cannot overflow while it is
        // being compared.
        if (fits) QCOMPARE(static_cast<long long>(*product), static_cast<long long>(stake) * multiple);
    }

    // The inputs are bank, total won, the amount now at risk and the original stake. The doubled
    // row adds the risk of 240 to the bank (880 to 1120) and the gain 240 - 120 = 120 to the total
    // (120 to 240). When risk equals stake, the total is unchanged.
    void collectBooksTheNetGain_data() {
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("risk");
        QTest::addColumn<int>("stake");
        QTest::addColumn<int>("newBank");
        QTest::addColumn<int>("newTotal");
        QTest::newRow("doubled") << 880 << 120 << 240 << 120 << 1120 << 240;
        QTest::newRow("no bet") << 880 << 120 << 120 << 120 << 1000 << 120;
        QTest::newRow("free-spin stake") << 1500 << 700 << 1000 << 500 << 2500 << 1200;
        // Each sum is guarded on its own. If bank + risk would pass the int32 limit, the bank
        // stays as it was but the total still gains 500. If total + gain would overflow, the total
        // stays but the bank still takes the 2000.
        QTest::newRow("credit would overflow") << 2147483000 << 10 << 1000 << 500 << 2147483000 << 510;
        QTest::newRow("total would overflow") << 0 << 2147483000 << 2000 << 500 << 2000 << 2147483000;
    }
    void collectBooksTheNetGain() {
        QFETCH(int, bank);
        QFETCH(int, total);
        QFETCH(int, risk);
        QFETCH(int, stake);
        bookCollect(bank, total, risk, stake);
        QTEST(bank, "newBank");
        QTEST(total, "newTotal");
    }

    // The counter climbs by one up to 10 and then returns to 6 rather than to 1.
    void historyCountWrapsFromTenToSix() {
        QCOMPARE(nextHistCount(0), int16_t(1));
        QCOMPARE(nextHistCount(9), int16_t(10));
        QCOMPARE(nextHistCount(10), int16_t(6));
    }

    // Plays the strip's steps for many bets: the places always show the last five bets, oldest on the left.
    void stripShowsTheLastFiveBets() {
        // These two maps model the picture holders: the place each holder sits in and the bet it
        // last showed.
        std::map<int, int> placeOf;  // holder -> place
        std::map<int, int> betShown; // holder -> bet number
        int16_t histcount = 0;
        for (int bet = 1; bet <= 23; ++bet) {
            histcount = nextHistCount(histcount);
            const HistoryStep step = historyStep(histcount);
            // A holder used for the first time is the one the counter names, and it takes the
            // place of the same number. After that, each step gives a full arrangement from place
            // (1 to 5) to holder.
            if (step.firstUse) {
                QCOMPARE(step.holder, int(histcount));
                placeOf[step.holder] = step.holder;
            } else {
                for (int place = 1; place <= 5; ++place)
                    placeOf[step.atPlace[static_cast<size_t>(place)]] = place;
            }
            betShown[step.holder] = bet;
            std::map<int, int> strip; // place -> bet
            for (const auto& [holder, place] : placeOf)
                strip[place] = betShown[holder];
            // The strip grows by one place per bet up to five places. After that, place p shows
            // bet (bet - 5 + p), so at bet 23 places 1 to 5 show bets 19 to 23.
            const int shown = std::min(bet, 5);
            QCOMPARE(int(strip.size()), shown);
            for (int place = 1; place <= shown; ++place)
                QCOMPARE(strip[place], bet - shown + place);
        }
    }
};

// No QApplication is created, as these rule tests use no widgets.
QTEST_APPLESS_MAIN(CardBetsTest)
#include "card_bets_test.moc"
