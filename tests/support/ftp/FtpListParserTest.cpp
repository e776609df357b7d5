/*
 * Tests the listing parser at two levels: single lines fed to parseLine from a parameter table,
 * and whole listings fed to parse. The table mixes the "fact=value;" form, the Unix "ls -l" form
 * and the DOS form with lines that must be refused. For whole listings two outcomes are told
 * apart: a line that is no entry is skipped and parse still returns true, while something dropped
 * for a limit makes it return false with the other entries kept.
 */
#include "support/ftp/FtpListParser.h"

#include <gtest/gtest.h>

namespace
{

// The fields after parsed count only when it is true; refused rows carry fillers there.
struct LineCase {
    const char *line;
    bool parsed;
    const char *name;
    qint64 size;
    bool isDir;
    bool isFile;
    bool isSymLink;
};

class FtpListLine : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(FtpListLine, ReadsNameSizeAndKind)
{
    const LineCase &c = GetParam();
    QFtpEntry entry;
    // The view runs to the literal's terminating null, so a "\r" written in a row is part of the
    // input.
    ASSERT_EQ(FtpListParser::parseLine(QByteArrayView(c.line), &entry), c.parsed) << c.line;
    if (!c.parsed)
        return;
    EXPECT_EQ(entry.name, QString::fromUtf8(c.name));
    EXPECT_EQ(entry.size, c.size);
    EXPECT_EQ(entry.isDir, c.isDir);
    EXPECT_EQ(entry.isFile, c.isFile);
    EXPECT_EQ(entry.isSymLink, c.isSymLink);
}

// Fact names and values match in either case ("Type=DIR"), and a trailing "\r" is not part of the
// name. A symlink's " -> target" is cut off. A size that is absent or beyond qint64 (about 9.2e18)
// gives 0 and keeps the entry, but a negative size or a day 32 in the "ls -l" form refuses the
// line.
INSTANTIATE_TEST_SUITE_P(
    Forms, FtpListLine,
    ::testing::Values(
        LineCase{"type=file;size=4;modify=20240101120000; a.dat", true, "a.dat", 4, false, true, false},
        LineCase{"Type=DIR;Modify=20240101120000; sub folder\r", true, "sub folder", 0, true, false, false},
        LineCase{"modify=20261215021258;perm=el;size=4096;type=dir;unique=fe00; sub", true, "sub", 4096, true, false,
                 false},
        LineCase{"type=OS.unix=slink:/etc;size=4; link", true, "link", 4, false, false, true},
        LineCase{"type=cdir;size=4096; .", false, "", 0, false, false, false},
        LineCase{"type=pdir;size=4096; ..", false, "", 0, false, false, false},
        LineCase{"size=4; untyped", false, "", 0, false, false, false},
        LineCase{"-rw-r--r--   1 root     root            4 Dec 15 02:12 x.dat", true, "x.dat", 4, false, true, false},
        LineCase{"drwxr-xr-x   2 root     root         4096 Jan 01  2024 my dir", true, "my dir", 4096, true, false,
                 false},
        LineCase{"lrwxrwxrwx 1 owner group 7 Mar 3 10:00 cur -> target", true, "cur", 7, false, false, true},
        LineCase{"-rw-r--r-- 1 ftp 123 Feb 28 23:59 nogroup.txt", true, "nogroup.txt", 123, false, true, false},
        LineCase{"-rw-r--r-- 1 ftp ftp -5 Feb 28 23:59 negative", false, "", 0, false, false, false},
        LineCase{"-rw-r--r-- 1 ftp ftp 5 Feb 32 23:59 badday", false, "", 0, false, false, false},
        LineCase{"drwxr-xr-x 2 a b 4096 Jan 01 12:00 ..", false, "", 0, false, false, false},
        LineCase{"01-31-24  12:00PM       <DIR>          Pictures", true, "Pictures", 0, true, false, false},
        LineCase{"01-31-24  12:00PM              1234 notes.txt", true, "notes.txt", 1234, false, true, false},
        LineCase{"total 12", false, "", 0, false, false, false}, LineCase{"", false, "", 0, false, false, false},
        LineCase{"garbage line without form", false, "", 0, false, false, false},
        LineCase{"type=file;size=99999999999999999999999; huge", true, "huge", 0, false, true, false}));

TEST(FtpListParser, WholeListingSkipsWhatIsNotAnEntry)
{
    // The last line has no line break, so the end of the data must close an entry too.
    const QByteArray listing = "type=cdir; .\r\n"
                               "type=file;size=4; a.dat\r\n"
                               "type=dir; sub\r\n"
                               "nonsense\r\n"
                               "type=file;size=1; last";
    QList<QFtpEntry> entries;
    EXPECT_TRUE(FtpListParser::parse(listing, &entries));
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].name, QStringLiteral("a.dat"));
    EXPECT_EQ(entries[1].name, QStringLiteral("sub"));
    EXPECT_EQ(entries[2].name, QStringLiteral("last"));
}

TEST(FtpListParser, OverlongLineIsDroppedAndReported)
{
    // The facts before the name take 18 characters, so the line is over the limit by at least that
    // much.
    const QByteArray listing =
        "type=file;size=4; " + QByteArray(FtpListParser::MaxLineLength, 'n') + "\r\ntype=file;size=4; kept\r\n";
    QList<QFtpEntry> entries;
    EXPECT_FALSE(FtpListParser::parse(listing, &entries));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].name, QStringLiteral("kept"));
}

TEST(FtpListParser, EntriesPastTheCapAreDropped)
{
    QByteArray listing;
    // The "<=" makes one line more than the cap.
    for (int i = 0; i <= FtpListParser::MaxEntries; ++i)
        listing += "type=file;size=1; f\n";
    QList<QFtpEntry> entries;
    EXPECT_FALSE(FtpListParser::parse(listing, &entries));
    EXPECT_EQ(entries.size(), FtpListParser::MaxEntries);
}

TEST(FtpListParser, NameWithControlCharacterIsRefused)
{
    QFtpEntry entry;
    // The literal is split because "\x01b" would be read as one escape, 0x1b.
    EXPECT_FALSE(FtpListParser::parseLine("type=file;size=1; a\x01"
                                          "b",
                                          &entry));
}

} // namespace
