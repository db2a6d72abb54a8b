#pragma once
// The machine's 25 sound effects, read once from the embedded resources and kept unchanged for the
// program's life, so a buffer's address can stand for its sound.
#include <QByteArray>
#include <QList>
#include <array>

namespace zrn {

class SoundBank {
public:
    // Reads sounds 101 ... 117 and 119 ... 126; a sound that fails to load stays empty.
    void load();
    // The WAVE image of sound `number`; empty for 118, an unknown number or a sound that failed to load.
    const QByteArray& sound(int number) const;
    // Every image that loaded, in the order of their numbers.
    QList<QByteArray> images() const;

private:
    static constexpr int kFirst = 101;
    static constexpr int kLast = 126;
    std::array<QByteArray, kLast - kFirst + 1> buffers_;
};

} // namespace zrn
