#pragma once
// Whole-file reads and replaces for the settings file: a replace either finishes or leaves the old file as it
// was, whatever the library or the disk says on the way.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace zrn {

// The file's bytes, empty when it is missing; none when it cannot be read or is not a regular file (a FIFO is
// never waited on).
std::optional<QByteArray> readWholeFile(const QString& path);

// Replaces the file by one that holds exactly these bytes: a new file beside it is written, synced and
// closed, each step checked, then renamed over it, and the folder synced. On any failure before the rename
// the old file is untouched and the new one removed. Keeps the old file's permissions.
bool replaceFile(const QString& path, QByteArrayView bytes);

// Writes all the bytes, however many calls it takes; false on the first error.
bool writeAll(int fd, QByteArrayView bytes);

} // namespace zrn
