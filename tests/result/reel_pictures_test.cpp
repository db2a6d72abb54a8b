// What the reel windows show at rest is what the valuation read: after each scripted spin every cell is
// grabbed from the real window and compared with the pictures of the twelve symbols.
#include "machine_fixture.h"
#include "shell/assets.h"
#include "spin/reel_strips.h"

#include <QtTest>

using namespace zrn;
using namespace zrn::test;

namespace {

struct Spin {
    bool free = false;
    Stops stops;       // a held reel draws no stop
    Stops redraw = {}; // paid spins: when given, the payout level voids the first draw and these stand
};
using Spins = std::vector<Spin>;

// Whether the reel is among those whose weights add up to a match record's sum (every set of reels has its
// own sum).
bool reelInSum(int16_t sum, int reel) {
    for (int set = 0; set < 1 << kReels; ++set) {
        int total = 0;
        for (int r = 1; r <= kReels; ++r)
            if (set & (1 << (r - 1))) total += reelWeight(r);
        if (total == sum) return set & (1 << (reel - 1));
    }
    return false;
}

// The symbol the valuation read for a cell: the scatter and wild cells, else the one paying symbol whose
// match record counts this reel on a line through the cell. 0 when the records name none.
int valuedSymbol(const MachineState& state, int reel, Row row) {
    const int cell = cellNumber(reel, row);
    if (state.scattercell[reel] == cell) return Elephant;
    if (state.wildcell[reel] == cell) return Lion;
    const int line = rowLines(reel, row).front();
    for (int symbol = J; symbol <= Tiger; ++symbol)
        if (reelInSum(state.matchArray(symbol)[line], reel)) return symbol;
    return 0;
}

// The symbol whose own picture a grabbed cell shows, pixel for pixel; 0 when it shows none of them.
int shownSymbol(const QImage& cell) {
    for (int symbol = J; symbol <= Elephant; ++symbol) {
        const QImage own = picture(QString("symbol_%1").arg(symbol, 2, 10, QChar('0')))
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
        if (own == cell) return symbol;
    }
    return 0;
}

// Cells whose picture differs from the symbol valued there, as "reel r row k: shows s, valued v".
QStringList cellsShowingOtherSymbols(Zarnel& z) {
    QStringList wrong;
    for (int reel = 1; reel <= kReels; ++reel) {
        const QImage window = z.Picture[reel]->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int side = window.width();
        for (int row = Top; row <= Bottom; ++row) {
            const int shown = shownSymbol(window.copy(0, row * side, side, side));
            const int valued = valuedSymbol(z, reel, static_cast<Row>(row));
            if (valued == 0 || shown != valued)
                wrong << QString("reel %1 row %2: shows %3, valued %4")
                             .arg(reel)
                             .arg(row)
                             .arg(shown)
                             .arg(valued);
        }
    }
    return wrong;
}

} // namespace

Q_DECLARE_METATYPE(Spins)

class ReelPicturesTest : public QObject {
    Q_OBJECT
private slots:
    void restingReelsShowTheValuedSymbols_data() {
        QTest::addColumn<Spins>("spins");
        QTest::newRow("plain win") << Spins{{false, kZebraThree}};
        // Reel 2 stops on the lion, then is held and draws nothing.
        QTest::newRow("held wild reel") << Spins{{false, kZebraThroughLion}, {false, {3, 18, 1, 1}}};
        QTest::newRow("free spin") << Spins{{false, kThreeScatters}, {true, kZebraThroughLion}};
        QTest::newRow("voided draw re-drawn") << Spins{{false, kZebraThree, kNoWin}};
    }
    void restingReelsShowTheValuedSymbols() {
        QFETCH(Spins, spins);
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.bank = 1000;
        for (const Spin& spin : spins) {
            // Each draw takes its stops, the multiplier's number in a free spin and the payout level's.
            const size_t numbers =
                spin.stops.size() + spin.free + 1 + (spin.redraw.empty() ? 0 : spin.redraw.size() + 1);
            const int drawsBefore = m.fake.random.draws;
            if (spin.free) {
                m.runHold();
                m.pressFreeSpin(spin.stops);
            } else {
                m.queueStops(spin.stops);
                if (!spin.redraw.empty()) {
                    m.queuePayout(2);
                    m.queueStops(spin.redraw);
                }
                m.queuePayout(1);
                z.pplay_MouseDown(1);
                z.pplay_MouseUp(1);
            }
            QCOMPARE(size_t(m.fake.random.draws - drawsBefore), numbers);
            const QStringList wrong = cellsShowingOtherSymbols(z);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
        }
    }
};

QTEST_MAIN(ReelPicturesTest)
#include "reel_pictures_test.moc"
