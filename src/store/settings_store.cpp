#include "store/settings_store.h"

#include "store/store_file.h"
#include "store/store_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace zrn {

namespace {

enum class Kind { missing, regular, other };

// Asked without opening: an open of a FIFO waits for a writer, for good. Links are followed unless told
// otherwise; whatever cannot be looked at counts as something other than a file.
Kind kindOf(const QString& path, bool followLinks = true) {
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if ((followLinks ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) != 0)
        return errno == ENOENT ? Kind::missing : Kind::other;
    return S_ISREG(info.st_mode) ? Kind::regular : Kind::other;
}

// Asked for the ids the process acts with, which are the ones a write is checked against.
bool accessible(const QString& path, int mode) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
}

QString lockPathOf(const QString& path) {
    return QFileInfo(path).absoluteFilePath() + QStringLiteral(".lock");
}

// No save waits longer than this for another copy of the machine to finish its own.
constexpr std::chrono::milliseconds kLockWait(1000);

// A folder that a file can be made in: it exists and takes new entries, or it is missing and the nearest
// folder that exists does (the first save makes the missing ones).
bool folderTakesFiles(QString folder, bool mayMake) {
    while (mayMake && !QFileInfo::exists(folder) && !QDir(folder).isRoot())
        folder = QFileInfo(folder).absolutePath();
    return QFileInfo(folder).isDir() && accessible(folder, W_OK | X_OK);
}

// The file a save replaces: the store's path, or the end of the chain of links it names (the new file
// replaces the target and the link stays).
QString saveTarget(const QString& path) {
    QFileInfo file(path);
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.absoluteFilePath();
}

// Asked up front, so that the start-up can say the session will not reach the file. A save makes its lock
// file beside the path and its new file beside the target, then renames the new file over the target. Folders
// are made only for our own path, never for a link's target.
std::optional<SaveStop> whatStopsWrites(const QString& path) {
    const QString lock = lockPathOf(path);
    const QString clearing = StoreLock::clearingPathOf(lock);
    if (kindOf(lock, false) == Kind::other) return SaveStop{SaveStop::lockNotAFile, lock};
    if (kindOf(clearing, false) == Kind::other) return SaveStop{SaveStop::lockNotAFile, clearing};
    const QString target = saveTarget(path);
    const QString ownFolder = QFileInfo(path).absolutePath();
    const QString targetFolder = QFileInfo(target).absolutePath();
    const SaveStop unwritable{SaveStop::fileUnwritable, path};
    if (!folderTakesFiles(ownFolder, true) || !folderTakesFiles(targetFolder, targetFolder == ownFolder))
        return unwritable;
    switch (kindOf(target)) {
    case Kind::missing:
        return std::nullopt;
    case Kind::regular:
        return accessible(target, R_OK | W_OK) ? std::nullopt : std::optional(unwritable);
    case Kind::other:
        return unwritable;
    }
    return unwritable;
}

bool canWrite(const QString& path) {
    return !whatStopsWrites(path);
}

// What a save would meet at the lock and at the replace, asked by doing what a save does up to its writing:
// a lock is taken and freed (a lock left over is cleared on the way, a held one says nothing), and a new
// file is made beside the record and removed.
std::optional<SaveStop> whatStopsTheSave(const QString& path) {
    const QString lock = lockPathOf(path);
    if (!QFileInfo(lock).dir().exists()) return std::nullopt; // the first save makes the folders
    const LockTrouble trouble = StoreLock::probe(lock);
    const QString where = QFile::decodeName(trouble.path);
    switch (trouble.what) {
    case LockTrouble::none:
    case LockTrouble::held:
        break;
    case LockTrouble::notAFile:
        return SaveStop{SaveStop::lockNotAFile, where};
    case LockTrouble::cannotBeMade:
        return SaveStop{SaveStop::lockCannotBeMade, where};
    case LockTrouble::folderFull:
        return SaveStop{SaveStop::folderFull, QFileInfo(where).absolutePath()};
    case LockTrouble::cannotBeCleared:
        return SaveStop{SaveStop::lockCannotBeCleared, where};
    }
    if (!canReplace(saveTarget(path))) return SaveStop{SaveStop::fileUnwritable, path};
    return std::nullopt;
}

bool unchanged(QByteArrayView file, const Pending& pending) {
    for (auto section = pending.cbegin(); section != pending.cend(); ++section) {
        const ini::Section stored = ini::sectionOf(file, section.key());
        for (const StoreEntry& entry : *section) {
            const auto found = stored.constFind(entry.key);
            if (found == stored.constEnd() || *found != entry.value) return false;
        }
    }
    return true;
}

// Later entries replace earlier ones of the same key, which keep their place.
void merge(QList<StoreEntry>& into, const QList<StoreEntry>& entries) {
    for (const StoreEntry& entry : entries) {
        auto same =
            std::find_if(into.begin(), into.end(), [&](const StoreEntry& e) { return e.key == entry.key; });
        if (same != into.end())
            same->value = entry.value;
        else
            into.append(entry);
    }
}

// The file, written anew from what the reader reads in it, with the entries in place.
QByteArray rewritten(QByteArrayView file, const Pending& pending) {
    QList<ini::NamedSection> contents = ini::contentsOf(file);
    for (auto section = pending.cbegin(); section != pending.cend(); ++section) {
        auto same = std::find_if(contents.begin(), contents.end(),
                                 [&](const ini::NamedSection& s) { return s.name == section.key(); });
        if (same == contents.end()) same = contents.insert(contents.end(), {section.key(), {}});
        merge(same->entries, *section);
    }
    return ini::wholeText(contents);
}

// The file written whole, or none when even that does not read as the file with the entries set.
std::optional<QByteArray> checkedRewrite(const QByteArray& file, const Pending& pending) {
    ini::Reading expected = ini::readingOf(file);
    for (auto section = pending.cbegin(); section != pending.cend(); ++section)
        for (const StoreEntry& entry : *section)
            expected[section.key()].insert(entry.key, entry.value);
    QByteArray whole = rewritten(file, pending);
    if (ini::readingOf(whole) == expected) return whole;
    return std::nullopt;
}

// The text that replaces the file must read as the file with the entries set, or the save would report
// entries that no reader finds. The entries are spliced into the file's bytes, and only the part that
// changed is read back; where the file's tail would swallow the spliced lines (an open quote, a continued
// line), the file is written whole from what it reads as. None when even that does not read back.
std::optional<QByteArray> updatedText(const QByteArray& file, const Pending& pending) {
    QByteArray text = file;
    for (auto section = pending.cbegin(); section != pending.cend(); ++section) {
        ini::Splice splice = ini::spliced(text, section.key(), *section);
        if (!ini::readsBack(text, splice, section.key(), *section)) return checkedRewrite(file, pending);
        text = std::move(splice.text);
    }
    return text;
}

// Which file is there now; the default stamp when there is none.
FileStamp stampOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
    return {info.st_dev,          info.st_ino,         info.st_size,        info.st_mtim.tv_sec,
            info.st_mtim.tv_nsec, info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
}

// A new file older than this was left by a process that ended before its rename: no save takes so long.
constexpr std::chrono::seconds kLeftoverAge(60);

// Under the lock: the new files of saves and the files that locks were made from, and a clearing lock left by
// a process that died while it cleared (a live one is removed within a save's time).
void removeLeftoversOf(const QString& target, const QString& lock) {
    const QString clearing = StoreLock::clearingPathOf(lock);
    removeLeftovers(target, kLeftoverAge);
    removeLeftovers(lock, kLeftoverAge);
    removeLeftovers(clearing, kLeftoverAge);
    StoreLock::removeIfLeftOver(clearing, kLeftoverAge);
}

} // namespace

IniSettingsStore::IniSettingsStore() : IniSettingsStore(defaultPath()) {}

IniSettingsStore::IniSettingsStore(const QString& filePath)
    : path(filePath), opened(kindOf(path) != Kind::other) {}

QString IniSettingsStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zrn/zrn.conf");
}

QString IniSettingsStore::get(const QString& section, const QString& key) {
    for (const StoreEntry& entry : unsaved.value(section))
        if (entry.key == key) return entry.value;
    return opened ? fileSection(section).value(key) : QString();
}

// The file is read again only when it is another file than the one read last: every save replaces it.
const ini::Section& IniSettingsStore::fileSection(const QString& section) {
    const FileStamp stamp = stampOf(path);
    if (stamp != readStamp) readFile(stamp);
    auto found = sections.find(section);
    if (found == sections.end()) found = sections.insert(section, ini::sectionOf(fileBytes, section));
    return *found;
}

// A read that fails is not an empty file: what was read last stays. When nothing of the file could ever be
// read, the session may have loaded empty records, so it never writes over the file.
void IniSettingsStore::readFile(const FileStamp& stamp) {
    std::optional<QByteArray> bytes = readWholeFile(path);
    if (!bytes) {
        if (!readStamp) unreadable = true;
        return;
    }
    known(std::move(*bytes), stamp);
}

void IniSettingsStore::known(QByteArray bytes, const FileStamp& stamp) {
    fileBytes = std::move(bytes);
    sections.clear();
    readStamp = stamp;
}

// Under the lock, the entries go into the file as it is now, so that the sections another copy of the machine
// saves stay as it wrote them. A record that is already in the file writes nothing. The file that is there
// then is the one this store knows, without reading it again.
bool IniSettingsStore::writeThrough(const Pending& pending) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    const QString lockPath = lockPathOf(path);
    const std::unique_ptr<StoreLock> lock = StoreLock::take(lockPath, kLockWait);
    if (!lock) return false;
    const QString target = saveTarget(path);
    removeLeftoversOf(target, lockPath);
    std::optional<QByteArray> file = readWholeFile(target);
    if (!file) return false;
    if (!unchanged(*file, pending)) {
        file = updatedText(*file, pending);
        if (!file || !replaceFile(target, *file)) return false;
    }
    known(std::move(*file), stampOf(path));
    return true;
}

bool IniSettingsStore::save(const QString& section, const QString& key, const QString& value) {
    return saveSection(section, {{key, value}});
}

// What the file did not take is kept here, so the session goes on with it (an account switch or a reload
// must not bring back the credit of the last save that reached the file), and goes into the next save that
// reaches the file, whichever section that save is for.
bool IniSettingsStore::saveSection(const QString& section, const QList<StoreEntry>& entries) {
    Pending pending = unsaved;
    merge(pending[section], entries);
    const bool written = opened && !unreadable && canWrite(path) && writeThrough(pending);
    if (written)
        unsaved.clear();
    else
        unsaved = std::move(pending);
    return written;
}

// Every save is on the disk when it returns.
void IniSettingsStore::flush() {}

// A file that is there but cannot be read is never written over, so it is told at start-up too, as is
// whatever else would make every save fail.
std::optional<SaveStop> IniSettingsStore::saveStop() {
    if (!opened) return SaveStop{SaveStop::fileUnwritable, path};
    if (!readable()) {
        const bool tooLarge = QFileInfo(path).size() > kLargestFile;
        return SaveStop{tooLarge ? SaveStop::fileTooLarge : SaveStop::fileUnreadable, path};
    }
    if (std::optional<SaveStop> stop = whatStopsWrites(path)) return stop;
    if (!ini::takesSaves(fileBytes)) return SaveStop{SaveStop::fileUnwritable, path};
    return whatStopsTheSave(path);
}

// Asked before anything was read, the file is read now.
bool IniSettingsStore::readable() {
    if (opened && !readStamp) fileSection(QString());
    return !unreadable;
}

} // namespace zrn
