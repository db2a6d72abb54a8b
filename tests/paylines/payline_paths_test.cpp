#include "paylines/payline_paths.h"
#include "shell/window_layout.h"
#include "spin/machine_state.h"
#include "spin/reel_strips.h"

#include <QtTest>
#include <map>
#include <optional>

using namespace zrn;

namespace {

// The height of a path at x, or nothing when no segment spans x.
std::optional<double> heightAt(const PaylinePath& path, double x) {
    for (int i = 0; i < path.count; ++i) {
        const PathSegment& s = path.segments[static_cast<size_t>(i)];
        const double left = std::min(s.x1, s.x2), right = std::max(s.x1, s.x2);
        if (x < left || x > right || left == right) continue;
        return s.y1 + (x - s.x1) * (s.y2 - s.y1) / (s.x2 - s.x1);
    }
    return std::nullopt;
}

Row rowAt(double y) {
    return static_cast<Row>(static_cast<int>((y - layout::kReelTop) / kRowTwips));
}

} // namespace

class PaylinePathsTest : public QObject {
    Q_OBJECT
private slots:
    void eachPathCrossesEveryReelInItsOwnRow() {
        for (int line = 1; line <= kPaylines; ++line) {
            const PaylinePath& path = *linepath(line);
            for (int reel = 1; reel <= kReels; ++reel) {
                const double centre = layout::kReelLeft[reel] + layout::kReelWidth / 2.0;
                const std::optional<double> y = heightAt(path, centre);
                QVERIFY2(y, qPrintable(QString("line %1 reel %2").arg(line).arg(reel)));
                QVERIFY2(*y > layout::kReelTop && *y < layout::kReelTop + layout::kReelHeight,
                         qPrintable(QString("line %1 reel %2").arg(line).arg(reel)));
                QCOMPARE(rowAt(*y), lineRow(line, reel));
            }
        }
    }

    // One unbroken stroke from the left tag column to the right one, whichever end a segment is set from.
    void eachPathIsOneLineBetweenTheTagColumns() {
        for (int line = 1; line <= kPaylines; ++line) {
            const PaylinePath& path = *linepath(line);
            QVERIFY(path.count >= 1 && path.count <= kPathSegments);
            std::map<std::pair<int, int>, int> ends;
            int leftmost = 1 << 30, rightmost = 0;
            for (int i = 0; i < path.count; ++i) {
                const PathSegment& s = path.segments[static_cast<size_t>(i)];
                ++ends[{s.x1, s.y1}];
                ++ends[{s.x2, s.y2}];
                leftmost = std::min({leftmost, s.x1, s.x2});
                rightmost = std::max({rightmost, s.x1, s.x2});
            }
            int loose = 0;
            for (const auto& [point, n] : ends)
                loose += n == 1;
            QCOMPARE(loose, 2);
            QCOMPARE(leftmost, line == 6 ? 720 : 870);
            QCOMPARE(rightmost, 11160);
        }
    }

    void coloursAreRedGreenBlue_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("1") << 1 << QColor(0, 255, 255);
        QTest::newRow("3") << 3 << QColor(255, 192, 192);
        QTest::newRow("5") << 5 << QColor(0, 0, 255);
        QTest::newRow("6") << 6 << QColor(192, 64, 0);
        QTest::newRow("10") << 10 << QColor(255, 224, 192);
        QTest::newRow("15") << 15 << QColor(128, 64, 64);
        QTest::newRow("18") << 18 << QColor(255, 128, 0);
        QTest::newRow("25") << 25 << QColor(192, 0, 192);
    }
    void coloursAreRedGreenBlue() {
        QFETCH(int, line);
        QFETCH(QColor, colour);
        QCOMPARE(pathColour(*linepath(line)), colour);
    }

    void sevenLinesShareOneColourAndTheRestHaveTheirOwn() {
        std::map<uint32_t, std::vector<int>> byColour;
        for (int line = 1; line <= kPaylines; ++line)
            byColour[linepath(line)->colour].push_back(line);
        QCOMPARE(byColour.size(), size_t(19));
        QCOMPARE(byColour[0xC000C0], (std::vector<int>{4, 20, 21, 22, 23, 24, 25}));
    }

    void secondTagOfLineOneHasItsPathAndOtherNumbersNone() {
        QCOMPARE(linepath(26), linepath(1));
        QVERIFY(!linepath(0));
        QVERIFY(!linepath(27));
        QVERIFY(!linepath(-1));
    }

    void segmentsArePixels() {
        QCOMPARE(segmentPixels(linepath(1)->segments[0]), QLine(58, 255, 744, 255));
        QCOMPARE(segmentPixels(linepath(6)->segments[0]), QLine(48, 96, 266, 96));
    }
};

QTEST_APPLESS_MAIN(PaylinePathsTest)
#include "payline_paths_test.moc"
