// Settings store benchmark: the store work of start-up (open the store, load account 1, ask whether saves
// can reach the file) and of an exit (the record saved twice, as shutdown does) on a store file of a given
// size. Run in Release:
//   build/release/tools/store_save_bench [megabytes] [runs]   (0 megabytes: the six records alone)
#include "shell/player_record.h"
#include "store/settings_store.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Six player records and, after them, other entries up to the given size.
QByteArray storeOfSize(qsizetype bytes) {
    QByteArray text;
    for (int n = 1; n <= 6; ++n)
        text += "[player" + QByteArray::number(n) + "]\nbank=" + QByteArray::number(n * 100) +
                "\ngames=3\nwager=300\ntotal=100\ncurrentplayer=Player " + QByteArray::number(n) + "\n";
    text += "[padding]\n";
    const QByteArray value(100, 'v');
    for (int key = 0; text.size() < bytes; ++key)
        text += "key" + QByteArray::number(key) + "=" + value + "\n";
    return text;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int megabytes = argc > 1 ? std::max(0, atoi(argv[1])) : 10;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QTemporaryDir dir;
    const QString path = dir.filePath("zrn.conf");
    QFile file(path);
    if (!file.open(QFile::WriteOnly) || file.write(storeOfSize(megabytes * 1024 * 1024)) < 0) return 1;
    file.close();

    std::vector<double> loads;
    std::vector<double> exits;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        zrn::IniSettingsStore store(path);
        zrn::PlayerRecord record;
        zrn::loadplayer(store, 1, record);
        if (!store.writable()) return 1;
        loads.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);

        record.bank += 25; // a changed record, as after play
        clock.restart();
        for (int save = 0; save < 2; ++save) {
            zrn::saveplayer(store, QStringLiteral("1"), record);
            store.flush();
        }
        exits.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("store of %d MB, %d runs: start-up %.0f ms, exit saves %.0f ms (medians)\n", megabytes, runs,
                median(loads), median(exits));
    return 0;
}
