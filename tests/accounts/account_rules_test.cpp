// The options window's rules: statistics captions, the returned percentage, names and option tables.
#include "accounts/account_rules.h"

#include <QtTest>

using namespace zrn;

// Registers StatsMoment with Qt's meta-type system so that addColumn and QFETCH can carry it as a
// data column.
Q_DECLARE_METATYPE(zrn::StatsMoment)

namespace {

// The figures are chosen so that each caption has a known value. Winning/Losing is bank minus
// invested, 300 - 5000 = -4700. The returned percentage for 29 won of 100 wagered comes out as 28,
// not 29, which the returnedPercent row "29 of 100 rounds down to 28" also fixes.
PlayerRecord played() {
    PlayerRecord r;
    r.games = 12;
    r.wager = 100;
    r.total = 29;
    r.bank = 300;
    r.amountinvested = 5000;
    r.howmanyspins = 3;
    r.currentplayer = "Ann";
    return r;
}

} // namespace

class AccountRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The three moments differ only in padding. Opening puts four blanks after "Current Player"
    // and pads "Freespins Won" wide, while Switch and Delete use three blanks and a narrow
    // freespins gap. Delete leaves the percentage empty even though the wager is not zero.
    void captionsOfAPlayedAccount_data() {
        QTest::addColumn<StatsMoment>("moment");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("opening") << StatsMoment::Opening
                                 << QStringList{
                                        "Current Player    ANN",           "Games Played            12",
                                        "Total Wagered           100",     "Total Won                   29",
                                        "Winning/Losing           -4700",  "Returned To Player     % 28",
                                        "Total Invested             5000", "Freespins Won            3"};
        QTest::newRow("switch") << StatsMoment::Switch
                                << QStringList{"Current Player   ANN",
                                               "Games Played            12",
                                               "Total Wagered           100",
                                               "Total Won                   29",
                                               "Winning/Losing           -4700",
                                               "Returned To Player     % 28",
                                               "Total Invested             5000",
                                               "Freespins Won     3"};
        QTest::newRow("delete shows no percentage") << StatsMoment::Delete
                                                    << QStringList{"Current Player   ANN",
                                                                   "Games Played            12",
                                                                   "Total Wagered           100",
                                                                   "Total Won                   29",
                                                                   "Winning/Losing           -4700",
                                                                   "Returned To Player     % ",
                                                                   "Total Invested             5000",
                                                                   "Freespins Won     3"};
    }
    // Collects the eight captions in window order. An empty optional would read "?", so a row that
    // lists real text proves the caption was formed.
    void captionsOfAPlayedAccount() {
        QFETCH(StatsMoment, moment);
        QFETCH(QStringList, expected);
        const StatisticsCaptions c = statisticsCaptions(played(), moment);
        QCOMPARE((QStringList{c.currentplayer, c.games, c.wager, c.totalwon, c.winlose.value_or("?"),
                              c.returned.value_or("?"), c.invested, c.freespins}),
                 expected);
    }

    // With no games played, each caption is its label and padding alone, with no figure. The
    // padding differs between Opening and Switch, and "Returned To Player" loses its "%" sign.
    void noGamesCarryNoNumbers_data() {
        QTest::addColumn<StatsMoment>("moment");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("opening") << StatsMoment::Opening
                                 << QStringList{"Current Player    ",   "Games Played      ",
                                                "Total Wagered     ",   "Total Won      ",
                                                "Winning/Losing     ",  "Returned To Player     ",
                                                "Total Invested      ", "Freespins Won     "};
        QTest::newRow("switch") << StatsMoment::Switch
                                << QStringList{"Current Player    ",     "Games Played          ",
                                               "Total Wagered         ", "Total Won          ",
                                               "Winning/Losing      ",   "Returned To Player ",
                                               "Total Invested     ",    "Freespins Won     "};
    }
    void noGamesCarryNoNumbers() {
        QFETCH(StatsMoment, moment);
        QFETCH(QStringList, expected);
        // A default record has zero games, so the name and every figure are left out even though
        // bank and invested are set.
        PlayerRecord r; // nameless, money but no games
        r.bank = 5000;
        r.amountinvested = 5000;
        const StatisticsCaptions c = statisticsCaptions(r, moment);
        QCOMPARE((QStringList{c.currentplayer, c.games, c.wager, c.totalwon, c.winlose.value_or("?"),
                              c.returned.value_or("?"), c.invested, c.freespins}),
                 expected);
    }

    // Both optionals must be empty. A zero wager leaves no percentage, and INT32_MIN + 10 - 5000
    // falls outside int32, so no Winning/Losing can be formed. The other captions, such as games,
    // are still written.
    void valuesThatCannotBeFormedKeepTheirCaption() {
        PlayerRecord r = played();
        r.wager = 0; // games played but nothing wagered: no division
        r.bank = INT32_MIN + 10;
        r.amountinvested = 5000; // the difference leaves 32 bits
        const StatisticsCaptions c = statisticsCaptions(r, StatsMoment::Opening);
        QVERIFY(!c.returned);
        QVERIFY(!c.winlose);
        QCOMPARE(c.games, QString("Games Played            12"));
    }

    // The largest int32 values come out whole and not wrapped. Winning/Losing is INT32_MAX - 0 =
    // 2147483647. The percentage is 2147483647 * 100 / 1 = 214748364700, which only fits if the
    // product is formed wider than 32 bits.
    void largeNumbersAreWrittenWhole() {
        PlayerRecord r = played();
        r.games = INT32_MAX;
        r.bank = INT32_MAX;
        r.amountinvested = 0;
        r.total = INT32_MAX;
        r.wager = 1;
        const StatisticsCaptions c = statisticsCaptions(r, StatsMoment::Switch);
        QCOMPARE(c.games, QString("Games Played            2147483647"));
        QCOMPARE(*c.winlose, QString("Winning/Losing           2147483647"));
        QCOMPARE(*c.returned, QString("Returned To Player     % 214748364700"));
    }

    // Results are whole percentages with the fraction dropped: 1 of 3 gives 33, and 150 of 100
    // gives 150. A zero wager gives no value at all rather than zero.
    void returnedPercent_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("wager");
        QTest::addColumn<QString>("expected");
        QTest::newRow("29 of 100 rounds down to 28") << 29 << 100 << "28";
        QTest::newRow("150 of 100") << 150 << 100 << "150";
        QTest::newRow("nothing won") << 0 << 100 << "0";
        QTest::newRow("a third") << 1 << 3 << "33";
        QTest::newRow("nothing wagered") << 5 << 0 << "none";
    }
    void returnedPercent() {
        QFETCH(int, total);
        QFETCH(int, wager);
        QFETCH(QString, expected);
        // value_or("none") turns the empty optional into a string the row can match.
        QCOMPARE(zrn::returnedPercent(total, wager).value_or("none"), expected);
    }

    // The limit is 12 characters counted as code points, not UTF-16 units. Twelve copies of
    // U+1F993 take 24 units and are still accepted, while 13 are too long. Blanks alone are an
    // accepted name; only the empty string is Empty.
    void names_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("check");
        QTest::newRow("empty") << "" << int(NameCheck::Empty);
        QTest::newRow("one letter") << "a" << int(NameCheck::Accepted);
        QTest::newRow("12 letters") << "abcdefghijkl" << int(NameCheck::Accepted);
        QTest::newRow("13 letters") << "abcdefghijklm" << int(NameCheck::TooLong);
        QTest::newRow("blanks only") << "   " << int(NameCheck::Accepted);
        QTest::newRow("12 accented letters") << QString(12, QChar(0xE9)) << int(NameCheck::Accepted);
        QTest::newRow("12 glyphs beyond 16 bits")
            << QString::fromUcs4(std::u32string(12, U'\U0001F993').c_str()) << int(NameCheck::Accepted);
        QTest::newRow("13 glyphs beyond 16 bits")
            << QString::fromUcs4(std::u32string(13, U'\U0001F993').c_str()) << int(NameCheck::TooLong);
    }
    void names() {
        QFETCH(QString, typed);
        QFETCH(int, check);
        QCOMPARE(int(checkName(typed)), check);
    }

    // An empty name shows as "Vacant". Any other name is upper-cased, non-ASCII letters included,
    // and a lone blank stays a blank.
    void accountCaptions() {
        QCOMPARE(accountCaption(""), QString("Vacant"));
        QCOMPARE(accountCaption("Ann"), QString("ANN"));
        QCOMPARE(accountCaption(" "), QString(" "));
        QCOMPARE(accountCaption(QString::fromUtf8("zoë")), QString::fromUtf8("ZOË"));
    }

    // payoutOption maps the stored payouts 5, 2 and 1 to option indices 0, 1 and 2, and any other
    // value to none. speedOption is the inverse of kReelSpeeds: each of its five entries maps back
    // to its own index, and values not in the table, such as 0 and 3, map to none.
    void optionsOfTheSettings() {
        QCOMPARE(payoutOption(5), std::optional<int>(0));
        QCOMPARE(payoutOption(2), std::optional<int>(1));
        QCOMPARE(payoutOption(1), std::optional<int>(2));
        QVERIFY(!payoutOption(0));
        QVERIFY(!payoutOption(3));
        for (int k = 0; k < 5; ++k)
            QCOMPARE(speedOption(kReelSpeeds[static_cast<std::size_t>(k)]), std::optional<int>(k));
        QVERIFY(!speedOption(0));
        QVERIFY(!speedOption(3));
    }
};

// Runs without a QApplication, since these rules build no widgets.
QTEST_APPLESS_MAIN(AccountRulesTest)
#include "account_rules_test.moc"
