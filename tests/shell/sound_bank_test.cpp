/*
 * Checks the sound images a loaded SoundBank hands out. Each numbered image is split into
 * RIFF/WAVE chunks by chunksOf, and its fmt chunk, data length and loudness are compared with a
 * table of expected sizes, rates, sample widths and durations. Other slots check that one sound
 * has a chunk before its format, that two numbers give equal images, that numbers outside the set
 * give empty images, and that the free-spin music's first and last samples are close. The bank is
 * loaded once in initTestCase and read by every slot.
 */
#include "shell/sound_bank.h"

#include <QtEndian>
#include <QtTest>

using namespace zrn;

namespace {

// One chunk of the container: its four-byte tag and its payload, without the eight-byte chunk
// header or any pad byte.
struct Chunk {
    QByteArray tag;
    QByteArray payload;
};

// The chunks of a RIFF/WAVE image in file order; empty when the outer header or a chunk size is wrong.
QList<Chunk> chunksOf(const QByteArray& image) {
    // Reads a little-endian 32-bit value at a byte offset; each call site has already checked that
    // four bytes are there.
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(image.constData() + at); };
    // The outer header is 12 bytes: the RIFF tag, a size, then the WAVE tag.
    if (image.size() < 12 || !image.startsWith("RIFF") || image.mid(8, 4) != "WAVE") return {};
    // The outer size counts every byte after its own eight, so a 2696-byte image must store 2688
    // here.
    if (u32(4) != static_cast<quint32>(image.size() - 8)) return {};
    QList<Chunk> chunks;
    qsizetype at = 12;
    // Each chunk has an 8-byte header (tag, then size); an odd payload is followed by one pad
    // byte, so a 5-byte payload at offset 12 puts the next chunk at 12 + 8 + 5 + 1 = 26.
    while (at + 8 <= image.size()) {
        const qsizetype size = u32(at + 4);
        if (at + 8 + size > image.size()) return {};
        chunks.append({image.mid(at, 4), image.mid(at + 8, size)});
        at += 8 + size + (size % 2);
    }
    // Leftover bytes too few for a header, or a final pad byte that runs past the end, make the
    // whole image count as malformed.
    return at == image.size() ? chunks : QList<Chunk>{};
}

// Position of the first chunk with this tag, or -1; the tests use positions to check chunk order.
qsizetype indexOf(const QList<Chunk>& chunks, const char* tag) {
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        if (chunks[i].tag == tag) return i;
    }
    return -1;
}

int u16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}
int u32(const QByteArray& bytes, qsizetype at) {
    return static_cast<int>(qFromLittleEndian<quint32>(bytes.constData() + at));
}

// The largest distance of a sample from silence, as a fraction of full scale.
double peak(const QByteArray& data, int bits) {
    // 8-bit samples are unsigned with silence at 128, 16-bit ones signed with silence at 0; a byte
    // of 0 or 255 gives about 1.0.
    double top = 0;
    if (bits == 8) {
        for (char c : data)
            top = std::max(top, std::abs(static_cast<unsigned char>(c) - 128) / 128.0);
    } else {
        // A last odd byte in 16-bit data is not a whole sample and is skipped.
        for (qsizetype i = 0; i + 1 < data.size(); i += 2)
            top = std::max(top, std::abs(qFromLittleEndian<qint16>(data.constData() + i)) / 32768.0);
    }
    return top;
}

} // namespace

class SoundBankTest : public QObject {
    Q_OBJECT
    SoundBank bank;

private slots:
    // One load for the whole class; every slot reads this same bank.
    void initTestCase() { bank.load(); }

    void imageHasTheTableFormat_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("bits");
        QTest::addColumn<double>("seconds");
        const struct {
            int number, bytes, rate, bits;
            double seconds;
        } table[] = {
            {101, 2696, 11025, 8, 0.24},  {102, 6132, 11025, 8, 0.55},    {103, 7844, 11025, 8, 0.71},
            {104, 7844, 11025, 8, 0.71},  {105, 17044, 11000, 8, 1.55},   {106, 19456, 11025, 8, 1.76},
            {107, 21496, 11025, 8, 1.95}, {108, 21508, 11025, 8, 1.95},   {109, 26068, 11025, 8, 2.36},
            {110, 26632, 11025, 8, 2.41}, {111, 32336, 11025, 8, 2.93},   {112, 35660, 11025, 16, 1.62},
            {113, 54296, 11025, 8, 4.92}, {114, 153796, 11025, 8, 13.95}, {115, 639284, 44100, 8, 14.50},
            {116, 12420, 44100, 8, 0.28}, {117, 727652, 44100, 8, 16.50}, {119, 23152, 44100, 8, 0.52},
            {120, 20600, 44100, 8, 0.47}, {121, 19292, 44100, 8, 0.44},   {122, 18088, 44100, 8, 0.41},
            {123, 16148, 44100, 8, 0.37}, {124, 4512, 22050, 16, 0.06},   {125, 5668, 11025, 8, 0.51},
            {126, 5180, 22050, 8, 0.23},
        };
        for (const auto& row : table) {
            QTest::addRow("snd%d", row.number)
                << row.number << row.bytes << row.rate << row.bits << row.seconds;
        }
    }

    void imageHasTheTableFormat() {
        QFETCH(int, number);
        QFETCH(int, bytes);
        QFETCH(int, rate);
        QFETCH(int, bits);
        QFETCH(double, seconds);
        const QByteArray& image = bank.sound(number);
        QCOMPARE(image.size(), bytes);
        const QList<Chunk> chunks = chunksOf(image);
        const qsizetype fmt = indexOf(chunks, "fmt ");
        const qsizetype data = indexOf(chunks, "data");
        QVERIFY(fmt >= 0);
        QVERIFY(data > fmt);
        const QByteArray& format = chunks[fmt].payload;
        QVERIFY(format.size() >= 16);
        QCOMPARE(u16(format, 0), 1); // PCM
        QCOMPARE(u16(format, 2), 1); // mono
        QCOMPARE(u32(format, 4), rate);
        // Mono byte rate is sample rate times bytes per sample: 11025 × 8 / 8 = 11025, or 22050 ×
        // 16 / 8 = 44100.
        QCOMPARE(u32(format, 8), rate * bits / 8);
        QCOMPARE(u16(format, 12), bits / 8);
        QCOMPARE(u16(format, 14), bits);
        const QByteArray& samples = chunks[data].payload;
        // Duration from the data size: for sound 101, 0.24 s at 11025 bytes a second is about 2646
        // data bytes, and 0.01 s of tolerance is about 110 bytes.
        const double length = static_cast<double>(samples.size()) / (rate * bits / 8);
        QVERIFY2(std::abs(length - seconds) <= 0.01, qPrintable(QString::number(length)));
        QVERIFY(peak(samples, bits) > 0.25); // clearly audible
    }

    void clickCarriesAChunkAheadOfItsFormat() {
        const QList<Chunk> chunks = chunksOf(bank.sound(124));
        // A position above zero means another chunk comes first, which chunksOf must step over.
        QVERIFY(indexOf(chunks, "fmt ") > 0);
    }

    // Compares contents, so two separately stored equal images also pass.
    void sameImageForBothMiddleWins() { QCOMPARE(bank.sound(104), bank.sound(103)); }

    void missingNumbersAreEmpty_data() {
        QTest::addColumn<int>("number");
        // 118 is the one gap inside 101 to 126; the other rows lie outside that range.
        QTest::newRow("118") << 118;
        QTest::newRow("below") << 100;
        QTest::newRow("above") << 127;
        QTest::newRow("zero") << 0;
    }

    void missingNumbersAreEmpty() {
        QFETCH(int, number);
        QVERIFY(bank.sound(number).isEmpty());
    }

    void freeSpinMusicLoopsWithoutAJump() {
        // The last chunk is taken as the sample data; 117 is an 8-bit sound, so each byte is one
        // unsigned sample and the seam is the jump as the loop wraps to its start.
        const QByteArray samples = chunksOf(bank.sound(117)).last().payload;
        const int seam = std::abs(static_cast<unsigned char>(samples.front()) -
                                  static_cast<unsigned char>(samples.back()));
        QVERIFY2(seam <= 8, qPrintable(QString::number(seam)));
    }
};

QTEST_APPLESS_MAIN(SoundBankTest)
#include "sound_bank_test.moc"
