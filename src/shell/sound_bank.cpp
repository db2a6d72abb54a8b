/*
 * Holds sounds 101 to 126 in an array indexed by number minus 101; numbers outside that range get
 * a shared empty buffer.
 */
#include "shell/sound_bank.h"

#include "shell/assets.h"

namespace zrn {

void SoundBank::load() {
    for (int number = kFirst; number <= kLast; ++number) {
        // Sound 118 is never read and stays empty.
        if (number != 118) buffers_[number - kFirst] = soundImage(number);
    }
}

QList<QByteArray> SoundBank::images() const {
    QList<QByteArray> loaded;
    for (const QByteArray& buffer : buffers_) {
        if (!buffer.isEmpty()) loaded << buffer;
    }
    return loaded;
}

const QByteArray& SoundBank::sound(int number) const {
    static const QByteArray none;
    if (number < kFirst || number > kLast) return none;
    return buffers_[number - kFirst];
}

} // namespace zrn
