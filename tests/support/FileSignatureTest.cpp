/*
 * Tests signing a text into a file and getting it back. The fixture gives each test a 2000-byte
 * file of zeros and a signature object that already has its key and path. Some tests go through
 * the file with writeSignature and readSignature; others pass altered envelopes straight to
 * decodeSignature, all built from one good envelope. An envelope reads 1;count;hex, where the
 * count has three digits and gives the number of hexadecimal characters after it.
 */
#include "support/QFileSignature.h"
#include "support/SecretSettings.h"

#include "support/QtMessageCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>

namespace
{

// 69 plain bytes that do not compress: a 74-byte cipher text, 148 hexadecimal characters.
const QString SignedText = QStringLiteral("serial=A7Q2;size=18446744;time=1400000000;md5=9e107d9d372bb6826bd81d3");

class FileSignatureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        signature.setKey(SecretSettings::signatureKey());
        path = QString::fromStdString(folder.write("movie.bin", std::string(2000, '\0')));
        signature.setFileName(path);
    }

    // Makes a good envelope through a second object and a scratch file, so the fixture's zeros
    // stay untouched. The checks are EXPECTs because a fatal ASSERT needs a function that returns
    // void; callers check the text's start themselves.
    QString envelope()
    {
        QFileSignature writer;
        writer.setKey(SecretSettings::signatureKey());
        const QString file = QString::fromStdString(folder.file("envelope.bin"));
        writer.setFileName(file);
        EXPECT_TRUE(writer.writeSignature(SignedText, 0, 10000));
        QString text;
        EXPECT_TRUE(writer.readSignature(text, 0, 10000));
        QFile::remove(file);
        return text;
    }

    TvTest::TempDir folder;
    QString path;
    QFileSignature signature;
};

TEST_F(FileSignatureTest, WrittenAtOffsetReadsAndDecodesBack)
{
    ASSERT_TRUE(signature.writeSignature(SignedText, 100, 10000));
    // The write works in place: the file keeps its 2000 bytes, and the zeros before offset 100
    // stay.
    const std::string bytes = TvTest::readFile(path.toStdString());
    ASSERT_EQ(2000u, bytes.size());
    EXPECT_EQ(std::string(100, '\0'), bytes.substr(0, 100));

    QString text;
    ASSERT_TRUE(signature.readSignature(text, 100, 10000));
    // Six characters of "1;148;" and the 148 digits make 154. Up to 10000 bytes may be read, yet
    // the text ends at the zeros that follow it.
    EXPECT_EQ(6 + 148, text.size());
    EXPECT_TRUE(text.startsWith(QStringLiteral("1;148;0302")));
    EXPECT_EQ(text.toUpper(), text);
    QString decoded;
    EXPECT_TRUE(signature.decodeSignature(text, decoded));
    EXPECT_EQ(SignedText, decoded);
}

TEST_F(FileSignatureTest, FileAccessLimits)
{
    // Only the first bytes when the room is short; still a success.
    ASSERT_TRUE(signature.writeSignature(SignedText, 10, 6));
    QString text;
    // Six bytes of room kept only the two leading fields, and the zeros after them end the text
    // long before the limit of 1000.
    ASSERT_TRUE(signature.readSignature(text, 10, 1000));
    EXPECT_EQ(QStringLiteral("1;148;"), text);
    ASSERT_TRUE(signature.readSignature(text, 10, 3));
    EXPECT_EQ(QStringLiteral("1;1"), text);

    // An offset at the very end (2000) fails just as one past it or a negative one does.
    EXPECT_FALSE(signature.readSignature(text, 2000, 100));
    EXPECT_FALSE(signature.readSignature(text, 5000, 100));
    EXPECT_FALSE(signature.readSignature(text, -1, 100));
    EXPECT_FALSE(signature.writeSignature(SignedText, 0, 0));

    QFileSignature missing;
    missing.setKey(1);
    missing.setFileName(QString::fromStdString(folder.file("absent.bin")));
    // The order matters: the first read fails because there is no file, the write then creates it,
    // and the same read succeeds.
    EXPECT_FALSE(missing.readSignature(text, 0, 100));
    EXPECT_TRUE(missing.writeSignature(QStringLiteral("x"), 0, 1000));
    EXPECT_TRUE(missing.readSignature(text, 0, 1000));

    QFileSignature keyless;
    keyless.setFileName(path);
    EXPECT_FALSE(keyless.writeSignature(SignedText, 0, 1000));
}

// Another byte in the same two hex digits: a fixed replacement could equal the random original.
QString flipped(const QString &hexByte)
{
    // XOR with 0xFF turns over all eight bits, so the result differs from any original: F5 becomes
    // 0a, padded to two digits to keep the length.
    return QStringLiteral("%1").arg(hexByte.toUInt(nullptr, 16) ^ 0xFFu, 2, 16, QLatin1Char('0'));
}

TEST_F(FileSignatureTest, EnvelopeChecks)
{
    const QString good = envelope();
    ASSERT_TRUE(good.startsWith(QStringLiteral("1;148;")));
    const QString hex = good.mid(6);
    struct Case {
        const char *name;
        QString envelope;
        bool result;
    };
    // Every count must have exactly three digits, so 96 is refused even with 96 characters behind
    // it. In the NUL case one character is replaced (20 + 1 + 127 = 148), so the length still fits
    // and only the NUL can cause the refusal. The damaged case likewise changes one byte and no
    // length.
    const Case cases[] = {
        {"as written", good, true},
        {"lower case", good.toLower(), true},
        {"fourth field ignored", good + QStringLiteral(";extra;fields"), true},
        {"odd count: the last character is ignored", QStringLiteral("1;149;") + hex + QStringLiteral("F"), true},
        {"empty", QString(), false},
        {"version 2", QStringLiteral("2;148;") + hex, false},
        {"two-digit count", QStringLiteral("1;96;") + hex.left(96), false},
        {"four-digit count", QStringLiteral("1;1000;") + hex, false},
        {"count not a number", QStringLiteral("1;abc;") + hex, false},
        {"count past the text", QStringLiteral("1;200;") + hex, false},
        {"count past a NUL", QStringLiteral("1;148;") + hex.left(20) + QChar(0) + hex.mid(21), false},
        {"two fields", QStringLiteral("1;148"), false},
        {"count below two", QStringLiteral("1;001;") + hex, false},
        {"damaged cipher text", QStringLiteral("1;148;") + hex.left(40) + flipped(hex.mid(40, 2)) + hex.mid(42), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with a wrong text, so a success that never sets the output is noticed. After a
        // refusal the output is not checked here.
        QString decoded = QStringLiteral("stale");
        EXPECT_EQ(c.result, signature.decodeSignature(c.envelope, decoded));
        if (c.result) {
            EXPECT_EQ(SignedText, decoded);
        }
    }
}

TEST_F(FileSignatureTest, OtherKeyOrNoKeyDoesNotDecode)
{
    const QString good = envelope();
    QFileSignature other;
    // One differing bit in the key has to be enough for a refusal with an empty output.
    other.setKey(SecretSettings::signatureKey() ^ 1);
    QString decoded;
    EXPECT_FALSE(other.decodeSignature(good, decoded));
    EXPECT_TRUE(decoded.isEmpty());

    // The capture has to exist before the call whose warning it counts.
    QtMessageCapture capture;
    QFileSignature keyless;
    EXPECT_FALSE(keyless.decodeSignature(good, decoded));
    EXPECT_TRUE(decoded.isEmpty());
    EXPECT_EQ(1, capture.count(QtWarningMsg, QStringLiteral("No key set.")));
}

} // namespace

namespace
{

// A text that compresses well gives a cipher text under 100 hexadecimal
// characters: its length field was written with two digits, which the reader refuses.
TEST_F(FileSignatureTest, ShortCipherTextGetsAThreeDigitLengthAndDecodes)
{
    const QString shortText = QStringLiteral("1;4096;%1;x").arg(QString(40, QLatin1Char('0')));
    ASSERT_TRUE(signature.writeSignature(shortText, 100, 256));
    QString text;
    ASSERT_TRUE(signature.readSignature(text, 100, 256));
    const QStringList fields = text.split(QLatin1Char(';'));
    // Fatal, because the lines below index fields[1].
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[1].size(), 3);
    // Proves that the text really compressed to fewer than 100 characters; otherwise the padding
    // to three digits, such as 096, would not be tested.
    EXPECT_LT(fields[1].toInt(), 100);
    QString decoded;
    ASSERT_TRUE(signature.decodeSignature(text, decoded));
    EXPECT_EQ(decoded, shortText);
}

} // namespace
