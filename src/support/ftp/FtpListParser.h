#pragma once
// Reads a directory listing sent by an FTP server: MLSD fact lines
// ("type=file;size=4; name") or the Unix and DOS forms of LIST. The listing is
// outside input: lines and entries are capped, and a line that does not parse
// is skipped.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMetaType>
#include <QString>

struct QFtpEntry {
    QString name;
    qint64 size = 0;
    bool isDir = false;
    bool isFile = false;
    bool isSymLink = false;
};
Q_DECLARE_METATYPE(QFtpEntry)

namespace FtpListParser
{

// Longer lines are dropped whole.
constexpr qsizetype MaxLineLength = 4096;
// Entries past this count are dropped and the listing reported as truncated.
constexpr int MaxEntries = 100000;

// One line without its line end; false when it names no entry (a "total"
// line, the "." and ".." entries, a line of another form).
bool parseLine(QByteArrayView line, QFtpEntry *entry);
// A whole listing; false when lines or entries were dropped for their size or count.
bool parse(QByteArrayView listing, QList<QFtpEntry> *entries);

} // namespace FtpListParser
