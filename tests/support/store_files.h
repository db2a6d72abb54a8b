#pragma once
// Files of the store's tests: written and read whole, aged, and read back as Qt's INI reader reads them.
#include <QByteArray>
#include <QMap>
#include <QString>

namespace zrn::test {

bool writeFile(const QString& path, const QByteArray& bytes);
// Empty when the file cannot be read.
QByteArray readFile(const QString& path);
// Sets the file's times (not a link's target's) this many seconds back.
bool makeOlder(const QString& path, int seconds);
// Every "group/key" of the file with the text Qt's INI reader gives it.
QMap<QString, QString> qtReading(const QString& path);

} // namespace zrn::test
