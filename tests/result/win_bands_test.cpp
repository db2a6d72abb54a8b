/*
 * Checks winBandFor, which maps a spin's win to a band holding an autopause and a sound number.
 * Most bands are sampled at both their lowest and highest win, so moving a boundary by one fails a
 * row. Zero and negative wins, down to the int minimum, all fall in one band with autopause 5 and
 * sound 0.
 */
#include "result/win_bands.h"

#include <QtTest>

#include <limits>

using namespace zrn;

class WinBandsTest : public QObject {
    Q_OBJECT
private slots:
    void bands_data() {
        QTest::addColumn<int>("spinwin");
        QTest::addColumn<int>("autopause");
        QTest::addColumn<int>("sound");
        const int rows[][3] = {
            {1, 20, 101},
            {5, 20, 101},
            {6, 20, 102},
            {21, 20, 103},
            {22, 25, 104},
            {30, 25, 104},
            {31, 25, 103},
            {40, 25, 103},
            {41, 30, 106},
            {50, 30, 106},
            {51, 35, 106},
            {100, 35, 106},
            {101, 35, 107},
            {120, 35, 107},
            {121, 40, 108},
            {150, 40, 108},
            {151, 45, 109},
            {200, 45, 109},
            {201, 45, 111},
            {300, 45, 111},
            {301, 50, 112},
            {450, 50, 112},
            {451, 50, 113},
            {600, 50, 113},
            {601, 50, 114},
            {750, 50, 114},
            {751, 90, 115},
            {1001, 90, 115},
            {std::numeric_limits<int>::max(), 90, 115},
            {0, 5, 0},
            {-1, 5, 0},
            {std::numeric_limits<int>::min(), 5, 0},
        };
        for (const auto& row : rows)
            QTest::addRow("%d", row[0]) << row[0] << row[1] << row[2];
    }
    void bands() {
        QFETCH(int, spinwin);
        QFETCH(int, autopause);
        QFETCH(int, sound);
        const WinBand& band = winBandFor(spinwin);
        // autopause is an int16_t field, so the int column is cast, because QCOMPARE needs both
        // sides to have one type.
        QCOMPARE(band.autopause, int16_t(autopause));
        QCOMPARE(band.sound, sound);
    }
};

QTEST_APPLESS_MAIN(WinBandsTest)
#include "win_bands_test.moc"
