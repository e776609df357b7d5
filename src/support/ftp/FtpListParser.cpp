/*
 * Turns the bytes of an FTP directory listing into entries. parse() cuts the listing at line feeds
 * and gives each line to parseLine(), which tries the MLSD, Unix and DOS forms in that order. Each
 * form ends in acceptName(), which has the last word on whether the line is an entry. The views
 * point into the caller's buffer, which must stay alive during the call, while an entry holds its
 * own copy of the name.
 */
#include "support/ftp/FtpListParser.h"

#include <charconv>

namespace
{

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

// Used only to recognise the "total" line; names are cut from the untrimmed line.
QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isSpace(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && (isSpace(text.back()) || text.back() == '\r'))
        text.chop(1);
    return text;
}

// The whole text must be digits: from_chars() stops at the 'a' of "12a", and the end test then
// refuses it. Numbers beyond 64 bits, negative ones and empty text fail too, leaving *size as it
// was.
bool parseSize(QByteArrayView text, qint64 *size)
{
    qint64 value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0)
        return false;
    *size = value;
    return true;
}

// Takes the next run of non-blank characters; false when none is left.
bool nextField(QByteArrayView *rest, QByteArrayView *field)
{
    // Afterwards *rest begins with the blank behind the field, which parseUnix() relies on to find
    // the name. Neither output changes when no field is left.
    QByteArrayView text = *rest;
    while (!text.isEmpty() && isSpace(text.front()))
        text = text.sliced(1);
    if (text.isEmpty())
        return false;
    qsizetype n = 0;
    while (n < text.size() && !isSpace(text[n]))
        ++n;
    *field = text.first(n);
    *rest = text.sliced(n);
    return true;
}

bool acceptName(QByteArrayView name, QFtpEntry *entry)
{
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and be
    // taken for a control character.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    entry->name = QString::fromUtf8(name);
    return true;
}

// "fact=value;fact=value; name": the name follows the first blank.
bool parseMlsd(QByteArrayView line, QFtpEntry *entry)
{
    // In "type=file;size=4; name" the first blank is at 17 and a ';' stands at 16. This test tells
    // fact lines from the other forms, and a line starting with a blank is refused before index -1
    // could be read.
    const qsizetype blank = line.indexOf(' ');
    if (blank <= 0 || line[blank - 1] != ';')
        return false;
    QByteArrayView facts = line.first(blank);
    bool typed = false;
    while (!facts.isEmpty()) {
        qsizetype end = facts.indexOf(';');
        if (end < 0)
            end = facts.size();
        const QByteArrayView fact = facts.first(end);
        facts = end < facts.size() ? facts.sliced(end + 1) : QByteArrayView();
        const qsizetype eq = fact.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = fact.first(eq).toByteArray().toLower();
        const QByteArray value = fact.sliced(eq + 1).toByteArray().toLower();
        if (key == "type") {
            typed = true;
            // These two types stand for the listed folder itself and its parent, not for something
            // in it.
            if (value == "cdir" || value == "pdir")
                return false;
            // With any other type all three flags stay false, but the line still counts as an
            // entry.
            entry->isDir = value == "dir";
            entry->isFile = value == "file";
            entry->isSymLink = value.startsWith("os.unix=slink") || value.startsWith("os.unix=symlink");
        } else if (key == "size" || key == "sizd") {
            qint64 size = 0;
            if (parseSize(fact.sliced(eq + 1), &size))
                entry->size = size;
        }
    }
    // Without a type fact the line is refused and parseLine() goes on to the next form. The name
    // is everything after the first blank, so "my file" keeps its blank.
    return typed && acceptName(line.sliced(blank + 1), entry);
}

// "drwxr-xr-x 2 owner group 4096 Jan 01 12:00 name" (the link count, owner
// or group may be missing on some servers: the size is the field before the
// month).
bool isMonth(QByteArrayView field)
{
    static const char *const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    if (field.size() != 3)
        return false;
    const QByteArray lower = field.toByteArray().toLower();
    for (const char *month : months)
        if (lower == month)
            return true;
    return false;
}

// In "-rw-r--r-- 1 bob staff 4096 Jan 01 12:00 a b.txt" the month is field 5, the size field 4,
// and reading stops after eight fields with " a b.txt" left. The caller must pass a line that is
// not empty.
bool parseUnix(QByteArrayView line, QFtpEntry *entry)
{
    const char kind = line.front();
    if (kind != '-' && kind != 'd' && kind != 'l')
        return false;
    constexpr int MaxFields = 9;
    QByteArrayView rest = line;
    QByteArrayView fields[MaxFields];
    int count = 0;
    int month = -1;
    while (count < MaxFields && nextField(&rest, &fields[count])) {
        ++count;
        // The month needs a size before it and a day and a time or year after it.
        if (month < 0 && count >= 3 && isMonth(fields[count - 1]))
            month = count - 1;
        // Stopping right after the time or year leaves the name unsplit, so blanks inside it
        // survive.
        if (month >= 0 && count == month + 3)
            break;
    }
    // Catches both a line without a month and one that ends before the time or year.
    if (month < 2 || count != month + 3)
        return false;
    qint64 size = 0, day = 0;
    if (!parseSize(fields[month - 1], &size) || !parseSize(fields[month + 1], &day) || day < 1 || day > 31)
        return false;
    // Either a time such as "12:00" or a four-character year.
    const QByteArrayView timeOrYear = fields[month + 2];
    if (!timeOrYear.contains(':') && timeOrYear.size() != 4)
        return false;
    if (rest.isEmpty() || !isSpace(rest.front()))
        return false;
    QByteArrayView name = rest.sliced(1);
    while (!name.isEmpty() && isSpace(name.front()))
        name = name.sliced(1);
    entry->isDir = kind == 'd';
    entry->isSymLink = kind == 'l';
    entry->isFile = kind == '-';
    // A link "cur -> rec/1" is listed as "cur". Only links are cut, so a plain file may have an
    // arrow in its name.
    if (entry->isSymLink) {
        const qsizetype arrow = name.indexOf(" -> ");
        if (arrow >= 0)
            name = name.first(arrow);
    }
    entry->size = size;
    return acceptName(name, entry);
}

// "01-31-24  12:00PM       <DIR>          name" or the size in place of <DIR>.
bool parseDos(QByteArrayView line, QFtpEntry *entry)
{
    QByteArrayView rest = line;
    QByteArrayView date, time, sizeOrDir;
    if (!nextField(&rest, &date) || !nextField(&rest, &time) || !nextField(&rest, &sizeOrDir))
        return false;
    // The length is tested first so that date[2] is in range.
    if (date.size() < 8 || date[2] != '-' || !time.contains(':'))
        return false;
    if (sizeOrDir == "<DIR>") {
        entry->isDir = true;
    } else {
        qint64 size = 0;
        if (!parseSize(sizeOrDir, &size))
            return false;
        entry->isFile = true;
        entry->size = size;
    }
    while (!rest.isEmpty() && isSpace(rest.front()))
        rest = rest.sliced(1);
    return acceptName(rest, entry);
}

} // namespace

namespace FtpListParser
{

bool parseLine(QByteArrayView line, QFtpEntry *entry)
{
    *entry = QFtpEntry();
    while (!line.isEmpty() && (line.back() == '\r' || line.back() == '\n'))
        line.chop(1);
    if (line.isEmpty() || line.size() > MaxLineLength)
        return false;
    if (trimmed(line).startsWith("total "))
        return false;
    // A form can fill in fields before it fails, as parseDos() sets isDir before the name is
    // checked. Each attempt therefore starts from a new candidate, and *entry receives only a
    // complete match.
    QFtpEntry candidate;
    if (parseMlsd(line, &candidate) || (candidate = QFtpEntry(), parseUnix(line, &candidate)) ||
        (candidate = QFtpEntry(), parseDos(line, &candidate))) {
        *entry = candidate;
        return true;
    }
    return false;
}

// Appends to *entries without clearing it, so entries already there count towards MaxEntries.
bool parse(QByteArrayView listing, QList<QFtpEntry> *entries)
{
    bool complete = true;
    while (!listing.isEmpty()) {
        qsizetype end = listing.indexOf('\n');
        const QByteArrayView line = end < 0 ? listing : listing.first(end);
        listing = end < 0 ? QByteArrayView() : listing.sliced(end + 1);
        // The extra one leaves room for the '\r' still at the end of the line: 4096 characters and
        // a '\r' pass.
        if (line.size() > MaxLineLength + 1) {
            complete = false;
            continue;
        }
        QFtpEntry entry;
        if (!parseLine(line, &entry))
            continue;
        // Tested only once another valid entry turns up, so a listing of exactly MaxEntries
        // entries is not reported as cut.
        if (entries->size() >= MaxEntries)
            return false;
        entries->append(entry);
    }
    return complete;
}

} // namespace FtpListParser
