/*
 * Drives SdlSoundOutput on SDL's dummy audio driver and checks, through SDL_mixer's channel
 * queries, which chunk is on channel 0 after each call. Every case shares one SoundBank, loaded
 * once in initTestCase, whose sounds and images feed play() and prepare(). The cases cover
 * replacing and reusing chunks, images prepared in two batches, destruction during preparation,
 * looping until stop(), images that can't be played, and a driver that cannot open.
 */
#include "shell/sdl_sound_output.h"

#include "shell/sound_bank.h"

#include <QtTest>
#include <SDL_mixer.h>
#include <set>

using namespace zrn;

class SdlSoundOutputTest : public QObject {
    Q_OBJECT
    SoundBank bank;

private slots:
    void initTestCase() {
        // The dummy driver must be chosen before any SdlSoundOutput opens the device, so every
        // later case plays without sound hardware.
        qputenv("SDL_AUDIODRIVER", "dummy");
        bank.load();
    }

    void newPlayReplacesTheSoundOnChannelZero() {
        SdlSoundOutput out;
        out.play(bank.sound(117), false);
        QCOMPARE(Mix_Playing(0), 1);
        Mix_Chunk* music = Mix_GetChunk(0);
        QVERIFY(music);
        out.play(bank.sound(116), false);
        // Mix_Playing(-1) counts busy channels across all of them, so 1 here shows that the second
        // sound replaced the first on channel 0 instead of taking another channel.
        QCOMPARE(Mix_Playing(-1), 1);
        QVERIFY(Mix_GetChunk(0) != music);
        // The same buffer plays its cached chunk again.
        out.play(bank.sound(117), false);
        QCOMPARE(Mix_GetChunk(0), music);
    }

    // Prepared images, in two batches, play as their own chunks; a play does not decode them again.
    void preparedSoundsPlayTheirOwnChunks() {
        SdlSoundOutput out;
        const QList<QByteArray> images = bank.images();
        // The first batch is part of the second, so the same images reach prepare() twice.
        out.prepare(images.mid(0, 10));
        out.prepare(images);
        std::set<Mix_Chunk*> chunks;
        for (const QByteArray& image : images) {
            out.play(image, false);
            Mix_Chunk* played = Mix_GetChunk(0);
            QVERIFY(played);
            chunks.insert(played);
            out.play(image, false);
            QCOMPARE(Mix_GetChunk(0), played);
        }
        // One distinct chunk per image; a smaller set would mean two images played the same chunk.
        QCOMPARE(chunks.size(), size_t(images.size()));
    }

    // The output may go while it is still opening or decoding, or before it ever started.
    void destroyedWhilePreparing() {
        for (int i = 0; i < 3; ++i) {
            SdlSoundOutput out;
            out.prepare(bank.images());
            // With i = 0 the output is never started, with 1 and 2 it is, and each one is
            // destroyed at the end of its own loop pass.
            if (i > 0) out.start();
        }
    }

    void loopedPlayLastsUntilStopped() {
        SdlSoundOutput out;
        out.play(bank.sound(124), true); // 0.06 s
        // The wait is several times the sound's length, so a channel that is still busy here can
        // only be the loop.
        QTest::qWait(300);
        QCOMPARE(Mix_Playing(0), 1);
        out.stop();
        QCOMPARE(Mix_Playing(0), 0);
        out.play(bank.sound(124), false);
        // Without looping, the same sound ends by itself within the timeout.
        QTRY_COMPARE_WITH_TIMEOUT(Mix_Playing(0), 0, 3000);
    }

    void unplayableImageLeavesTheSoundPlaying_data() {
        QTest::addColumn<QByteArray>("wave");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a wave") << QByteArray("RIFF....WAVEjunk");
    }

    void unplayableImageLeavesTheSoundPlaying() {
        QFETCH(QByteArray, wave);
        SdlSoundOutput out;
        out.play(bank.sound(117), true);
        Mix_Chunk* music = Mix_GetChunk(0);
        // The bad image goes through both prepare() and play(); neither may stop or swap the
        // looping chunk.
        out.prepare({wave});
        out.play(wave, false);
        QCOMPARE(Mix_Playing(0), 1);
        QCOMPARE(Mix_GetChunk(0), music);
    }

    void withoutDeviceEveryCallDoesNothing() {
        qputenv("SDL_AUDIODRIVER", "no-such-driver");
        {
            SdlSoundOutput out;
            // Mix_QuerySpec returns 0 when no audio device is open, which confirms that the driver
            // failed.
            QCOMPARE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
            out.prepare(bank.images());
            out.play(bank.sound(116), true);
            out.stop();
        }
        // Set back to dummy so that cases run after this one can open the device again.
        qputenv("SDL_AUDIODRIVER", "dummy");
    }
};

QTEST_GUILESS_MAIN(SdlSoundOutputTest)
#include "sdl_sound_output_test.moc"
