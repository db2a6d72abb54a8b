#include "paylines/payline_paths.h"
#include "shell/window_layout.h"
#include "spin/machine_state.h"
#include "spin/reel_strips.h"

#include <QRegularExpression>
#include <QtTest>
#include <map>
#include <optional>

using namespace zrn;

namespace {

// The height of a path at x, or nothing when no segment spans x.
std::optional<double> heightAt(const PaylinePath& path, double x) {
    // The first segment that spans x gives the height. Vertical segments (left == right) are
    // skipped, so the division never divides by zero, and interpolating from s.x1 works whichever
    // end is on the left.
    for (int i = 0; i < path.count; ++i) {
        const PathSegment& s = path.segments[static_cast<size_t>(i)];
        const double left = std::min(s.x1, s.x2), right = std::max(s.x1, s.x2);
        if (x < left || x > right || left == right) continue;
        return s.y1 + (x - s.x1) * (s.y2 - s.y1) / (s.x2 - s.x1);
    }
    return std::nullopt;
}

Row rowAt(double y) {
    // The row is the number of whole kRowTwips bands below the reel top, truncated toward zero.
    return static_cast<Row>(static_cast<int>((y - layout::kReelTop) / kRowTwips));
}

// The 25 paths written out: colour &HBBGGRR, then each segment "X1,Y1 -> X2,Y2" in order.
struct WrittenPath {
    // Payline number, 1 to 25.
    int line;
    uint32_t colour;
    // Segments separated by "; ", in the order the path stores them.
    const char* segments;
};
const WrittenPath kWrittenPaths[] = {
    {1, 0xFFFF00, "870,3825 -> 11160,3825"},
    {2, 0x00FF00, "870,1920 -> 11160,1920"},
    {3, 0xC0C0FF, "870,5750 -> 11160,5750"},
    {4, 0xC000C0, "6000,5750 -> 870,870; 6000,5750 -> 11160,870"},
    {5, 0xFF0000, "6000,1920 -> 870,6690; 6000,1920 -> 11160,6690"},
    {6, 0x0040C0,
     "720,1450 -> 4000,1450; 4000,1450 -> 6000,3850; 6000,3850 -> 8000,1450; 8000,1450 -> 11160,1450"},
    {7, 0x0000FF,
     "870,6200 -> 4000,6200; 4000,6200 -> 6000,3850; 6000,3850 -> 8000,6200; 8000,6200 -> 11160,6200"},
    {8, 0xFFC0C0,
     "870,3000 -> 2000,3000; 2000,3000 -> 4000,1920; 4000,1920 -> 8000,1920; 8000,1920 -> 9600,3000; "
     "9600,3000 -> 11160,3000"},
    {9, 0xC00000,
     "870,4600 -> 2000,4600; 2000,4600 -> 4000,5750; 4000,5750 -> 8000,5750; 8000,5750 -> 9600,4600; "
     "9600,4600 -> 11160,4600"},
    {10, 0xC0E0FF,
     "870,3350 -> 4000,3350; 4000,3350 -> 6000,1920; 6000,1920 -> 8000,3350; 8000,3350 -> 11160,3350"},
    {11, 0xFF00FF,
     "870,4300 -> 4000,4300; 4000,4300 -> 6000,5750; 6000,5750 -> 8000,4300; 8000,4300 -> 11160,4300"},
    {12, 0x808000,
     "870,2200 -> 2000,2200; 2000,2200 -> 4000,3350; 4000,3350 -> 8000,3350; 8000,3350 -> 9600,2200; "
     "9600,2200 -> 11160,2200"},
    {13, 0x00C0C0,
     "870,5450 -> 2000,5450; 2000,5450 -> 4000,4300; 4000,4300 -> 8000,4300; 8000,4300 -> 9600,5450; "
     "9600,5450 -> 11160,5450"},
    {14, 0xFFC0FF,
     "870,1420 -> 2000,1420; 2000,1420 -> 4000,3825; 4000,3825 -> 6000,1860; 6000,1860 -> 8000,3825; "
     "8000,3825 -> 10100,1420; 11160,1420 -> 10100,1420"},
    {15, 0x404080,
     "870,3825 -> 2000,3825; 2000,3825 -> 4000,1860; 4000,1860 -> 6000,3825; 6000,3825 -> 8000,1860; "
     "8000,1860 -> 10100,3825; 10100,3825 -> 11160,2520"},
    {16, 0x000080,
     "870,5750 -> 2000,5750; 4000,3825 -> 2000,5750; 4000,3825 -> 6000,5750; 6000,5750 -> 8000,3825; "
     "8000,3825 -> 10100,5750; 10100,5750 -> 11160,5750"},
    {17, 0xC0C000,
     "870,3825 -> 2000,3825; 2000,3825 -> 4000,5750; 4000,5750 -> 6000,3825; 6000,3825 -> 8000,5750; "
     "8000,5750 -> 10100,3825; 10100,3825 -> 11160,5070"},
    {18, 0x0080FF,
     "870,1920 -> 2000,1920; 2000,1920 -> 4000,5750; 4000,5750 -> 6000,1860; 6000,1860 -> 8000,5750; "
     "8000,5750 -> 10100,1920; 10100,1920 -> 11160,1920"},
    {19, 0x00FFFF,
     "870,6200 -> 2000,6200; 2000,6200 -> 4000,1860; 4000,1860 -> 6000,5750; 6000,5750 -> 8000,1860; "
     "8000,1860 -> 10100,6200; 10100,6200 -> 11160,6200"},
    {20, 0xC000C0,
     "870,4300 -> 2000,4300; 2000,4300 -> 4000,1860; 4000,1860 -> 6000,5750; 6000,5750 -> 8000,1860; "
     "8000,1860 -> 10100,4300; 10100,4300 -> 11160,4300"},
    {21, 0xC000C0,
     "870,3350 -> 2000,3350; 2000,3350 -> 4000,5750; 4000,5750 -> 6000,1890; 6000,1890 -> 8000,5750; "
     "8000,5750 -> 10100,3350; 10100,3350 -> 11160,3350"},
    {22, 0xC000C0,
     "870,3000 -> 2000,3000; 2000,3000 -> 4000,1890; 4000,1890 -> 8000,5750; 8000,5750 -> 10100,3000; "
     "10100,3000 -> 11160,3000"},
    {23, 0xC000C0,
     "870,4600 -> 2000,4600; 2000,4600 -> 4000,5750; 4000,5750 -> 8000,1890; 8000,1890 -> 10100,4600; "
     "10100,4600 -> 11160,4600"},
    {24, 0xC000C0, "870,1920 -> 6000,1920; 6000,1920 -> 11160,6500"},
    {25, 0xC000C0, "870,5750 -> 6000,5750; 6000,5750 -> 11160,1100"},
};

// Parts that do not match the pattern are dropped. A mistyped segment therefore shows up as a
// segment count mismatch in pathsAreTheWrittenOnes.
QList<PathSegment> segmentsOf(const char* written) {
    QList<PathSegment> segments;
    static const QRegularExpression pattern(R"((\d+),(\d+) -> (\d+),(\d+))");
    for (const QString& part : QString::fromLatin1(written).split("; ")) {
        const QRegularExpressionMatch m = pattern.match(part);
        if (m.hasMatch())
            segments.push_back(
                {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt()});
    }
    return segments;
}

} // namespace

class PaylinePathsTest : public QObject {
    Q_OBJECT
private slots:
    // Every colour, every segment and which end each segment is set from, exactly.
    void pathsAreTheWrittenOnes() {
        for (const WrittenPath& written : kWrittenPaths) {
            const PaylinePath& path = *linepath(written.line);
            const QList<PathSegment> want = segmentsOf(written.segments);
            const QString line = QString("line %1").arg(written.line);
            QVERIFY2(path.colour == written.colour, qPrintable(line));
            QVERIFY2(path.count == want.size(), qPrintable(line));
            for (int i = 0; i < path.count; ++i) {
                const PathSegment& got = path.segments[static_cast<size_t>(i)];
                const PathSegment& w = want[i];
                QVERIFY2(got.x1 == w.x1 && got.y1 == w.y1 && got.x2 == w.x2 && got.y2 == w.y2,
                         qPrintable(line + QString(" segment %1").arg(i + 1)));
            }
        }
        // The table must hold exactly one entry for each of the kPaylines lines.
        QCOMPARE(std::size(kWrittenPaths), size_t(kPaylines));
    }

    // Each path is sampled at every reel's horizontal centre. It must span that x, lie within the
    // reel window's height and fall in the row that lineRow gives for that line and reel.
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
            // leftmost starts at 2^30 so that any real x is smaller.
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

    // 25 lines share 19 colours: seven share 0xC000C0 and the other 18 each have a colour of their
    // own.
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
        // Each expected pixel value is the written coordinate divided by 15 with the fraction
        // dropped: 870 gives 58, 3825 gives 255, 1450 gives 96 and 4000 gives 266.
        QCOMPARE(segmentPixels(linepath(1)->segments[0]), QLine(58, 255, 744, 255));
        QCOMPARE(segmentPixels(linepath(6)->segments[0]), QLine(48, 96, 266, 96));
    }
};

QTEST_APPLESS_MAIN(PaylinePathsTest)
#include "payline_paths_test.moc"
