#include "store_files.h"

#include <QFile>
#include <QSettings>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace zrn::test {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QFile::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

bool makeOlder(const QString& path, int seconds) {
    struct timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

QMap<QString, QString> qtReading(const QString& path) {
    const QSettings file(path, QSettings::IniFormat);
    QMap<QString, QString> reading;
    for (const QString& key : file.allKeys())
        reading.insert(key, file.value(key).toString());
    return reading;
}

} // namespace zrn::test
