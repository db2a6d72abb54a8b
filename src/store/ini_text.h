#pragma once
// The text of the settings file, in the INI dialect that Qt's INI reader reads: read as that reader reads it
// and changed one section at a time, with every other byte of the file left as it is.
#include "store/store.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

namespace zrn::ini {

// Key to text, as the INI reader would read the section; a value it would read as something other than
// text (a list, a typed value) reads as the nearest text.
using Section = QHash<QString, QString>;

Section sectionOf(QByteArrayView file, const QString& section);

// A section as the reader reads it: its keys in the order the file first gives them, each with the text it
// reads as (a key given twice reads as its last value).
struct NamedSection {
    QString name; // empty for the file's top level
    QList<StoreEntry> entries;
};
// Every section that holds a key, in the order the file first names them.
QList<NamedSection> contentsOf(QByteArrayView file);
// Section name to its keys, as the reader reads the whole file.
using Reading = QHash<QString, Section>;
Reading readingOf(QByteArrayView file);

// A file that the reader reads as these sections, written as the INI writer writes them (a section named
// "general" in any case as "[%<name>]", keeping its case), except where the writer's own spelling would read
// as something else: a key ending in '/' ends in "%2F", and a text's lone halves of surrogate pairs and its
// byte order marks are numeric escapes.
QByteArray wholeText(const QList<NamedSection>& sections);

// The file with the given keys of one section set to the given texts. Those keys' lines stand together where
// the first of them stood, or at the end of the section's first block, or in a new section at the end.
QByteArray withEntries(QByteArrayView file, const QString& section, const QList<StoreEntry>& entries);

// The same, and where the text differs from the file: the file's bytes before `from` begin the text and its
// bytes from `fileEnd` on end it, from `textEnd` on. `from` is where the line before the first change begins
// (a line that runs on over its line break would take in the new lines), in `section`.
struct Splice {
    QByteArray text;
    qsizetype from = 0;
    qsizetype fileEnd = 0;
    qsizetype textEnd = 0;
    QString section;
};
Splice spliced(QByteArrayView file, const QString& section, const QList<StoreEntry>& entries);

// Whether the splice reads as the file with the entries set, told from the part that changed: its lines end
// where the unchanged bytes begin, every other key line in it stands as it stood, in the same section, and
// the entries read as their texts.
bool readsBack(QByteArrayView file, const Splice& splice, const QString& section,
               const QList<StoreEntry>& entries);

// Whether a save of new entries into a new section of the file can read back: its tail takes new lines, or
// the file written whole reads as the file.
bool takesSaves(QByteArrayView file);

// A key or section name, and a text, as the INI writer spells them, except as wholeText says.
QByteArray escapedKey(const QString& key);
QByteArray escapedText(const QString& text);

} // namespace zrn::ini
