/*
 * Pins down the ciphertext format byte by byte and checks how the cipher, its file helper and the
 * stored secrets behave when input or settings are bad. Cipher tests run in a fixture that swaps
 * the cipher's shared random generator for a seeded one, so whole outputs can be compared with
 * fixed hex. Parameter tests follow the path from mode, password and salt to a 64-bit key, and the
 * helper tests then encrypt with such parameters. Tests of stored secrets redirect a global file
 * name to a temporary folder and restore it afterwards, since both the generator and the file name
 * outlive a single test.
 */
#include "support/EncryptionParams.h"
#include "support/QCryptoHelper.h"
#include "support/QStringCipher.h"
#include "support/SecretSettings.h"

#include "support/QtMessageCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>

#include <memory>
#include <set>

namespace
{

// Eight different bytes, so a wrong key byte order shows at once. The body takes them from the
// lowest up: random byte A5 ^ EF gives 4A, the third byte of the expected texts made with this
// key. After eight bytes the key starts again.
constexpr quint64 TestKey = 0x0123456789ABCDEFull;

// The first byte of QRandomGenerator(42) is 0xA5: every expected text below begins its body with it.
class StringCipherTest : public ::testing::Test
{
protected:
    // The cipher is handed the address of a fixture member, so the earlier generator must be kept
    // here and put back in TearDown, before that member is destroyed.
    void SetUp() override { previous = QStringCipher::setRandomGenerator(&generator); }
    void TearDown() override { QStringCipher::setRandomGenerator(previous); }
    // Encrypting draws from the generator, so a test that compares exact bytes calls this first;
    // otherwise its body would begin with a later random byte than A5.
    void reseed() { generator.seed(42); }

    QRandomGenerator generator{42};
    QRandomGenerator *previous = nullptr;
};

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Layout of the expected texts: version byte 03, flag byte, then the chained body made of the
// random byte, an optional checksum (2 bytes) or digest (20 bytes), and the text. Each body byte
// is the plain byte XORed with a key byte and the previous output byte. With key 0 and "Hello": A5
// ^ 48 = ED, ED ^ 65 = 88, 88 ^ 6C = E4. With TestKey and an empty text the checksum is 0000, so
// 4A ^ CD = 87 and 87 ^ AB = 2C.
TEST_F(StringCipherTest, EncryptsByteExactlyAndDecryptsBack)
{
    struct Case {
        const char *name;
        quint64 key;
        int compression;
        int integrity;
        QByteArray plain;
        const char *cipherHex;
    };
    // The flag byte adds up 01 for compressed, 02 for checksum and 04 for digest, so the
    // compressed rows start 0303. Their 100 letters shrink to 16 bytes, a 4-byte length and the
    // zlib data, and the whole text is 21 bytes long. "password" would not get smaller, which is
    // why its flag byte stays 02.
    const Case cases[] = {
        // Key 0, nothing added: the body is only chained, the first byte is the random byte.
        {"key 0, plain chain", 0, QStringCipher::CompressNever, QStringCipher::IntegrityNone, "Hello",
         "0300A5ED88E488E7"},
        {"empty text, defaults", TestKey, QStringCipher::CompressWhenSmaller, QStringCipher::IntegrityChecksum, "",
         "03024A872C"},
        {"short text stays plain", TestKey, QStringCipher::CompressWhenSmaller, QStringCipher::IntegrityChecksum,
         "password", "03E323F4109E0A291B57ACFA0C"},
        {"SHA-1 digest", TestKey, QStringCipher::CompressWhenSmaller, QStringCipher::IntegrityHash, "abc",
         "03044A2E1CABFAF8DD5DD8AF3A9680BDCE0D8EDFA4F50F2B6A08"},
        {"always compressed", TestKey, QStringCipher::CompressAlways, QStringCipher::IntegrityChecksum,
         QByteArray(100, 'a'), "03034A2A54DDBAFFB8C1F47295B8E2A784FF57BFF1"},
        {"compressed when smaller", TestKey, QStringCipher::CompressWhenSmaller, QStringCipher::IntegrityChecksum,
         QByteArray(100, 'a'), "03034A2A54DDBAFFB8C1F47295B8E2A784FF57BFF1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reseed();
        QStringCipher cipher(c.key);
        cipher.compression = c.compression;
        cipher.integrity = c.integrity;
        const QByteArray encrypted = cipher.encryptToByteArray(c.plain);
        // Both sides are compared as hex strings, so a failure prints readable bytes.
        EXPECT_EQ(hex(c.cipherHex).toHex().toStdString(), encrypted.toHex().toStdString());
        EXPECT_EQ(QStringCipher::NoError, cipher.errorCode);

        // The reader is given the key and nothing else: how the text was compressed and protected
        // must come from its flag byte, not from settings that match the writer's.
        QStringCipher reader(c.key);
        EXPECT_EQ(c.plain, reader.decryptToByteArray(encrypted));
        EXPECT_EQ(QStringCipher::NoError, reader.errorCode);
    }
}

TEST_F(StringCipherTest, TextFormIsBase64OfUtf8)
{
    reseed();
    QStringCipher cipher(TestKey);
    // The same bytes as the "password" row above in Base64: "AwJK" is 03 02 4A. This holds just
    // for the first encryption after reseeding.
    EXPECT_EQ(QStringLiteral("AwTH9fatUnJKR9hIky=="), cipher.encryptToString(QStringLiteral("password")));
    // Characters of two and three UTF-8 bytes show that the text survives the conversion in both
    // the Base64 and the raw byte form.
    const QString text = QStringLiteral("p\u00e4ssw\u00f6rd \u20ac");
    EXPECT_EQ(text, cipher.decryptToString(cipher.encryptToString(text)));
    EXPECT_EQ(text, cipher.decryptToString(cipher.encryptToByteArray(text)));
    EXPECT_TRUE(cipher.decryptToString(QString()).isEmpty());
}

TEST_F(StringCipherTest, WithoutKeyBothDirectionsFail)
{
    QtMessageCapture capture;
    QStringCipher cipher;
    EXPECT_TRUE(cipher.encryptToByteArray(QByteArray("x")).isEmpty());
    EXPECT_EQ(QStringCipher::NoKey, cipher.errorCode);
    EXPECT_TRUE(cipher.encryptToString(QStringLiteral("x")).isEmpty());
    EXPECT_TRUE(cipher.decryptToByteArray(hex("03024A872C")).isEmpty());
    EXPECT_EQ(QStringCipher::NoKey, cipher.errorCode);
    // One warning for each of the three refused calls above, so encryptToString must not report
    // the same failure twice.
    EXPECT_EQ(3, capture.count(QtWarningMsg, QStringLiteral("No key set.")));

    // Zero is a usable key, distinct from having none: the cipher has to remember whether a key
    // was set rather than compare it with 0.
    cipher.setKey(0);
    EXPECT_FALSE(cipher.encryptToByteArray(QByteArray("x")).isEmpty());
    EXPECT_EQ(QStringCipher::NoError, cipher.errorCode);
}

TEST_F(StringCipherTest, DamagedTextsAreRefused)
{
    // The valid text for "password" under TestKey, with a checksum. The loop starts at index 2,
    // past the version and flag bytes.
    const QByteArray good = hex("03E323F4109E0A291B57ACFA0C");
    // Any changed body byte, the random one included, spoils the checksum.
    for (int i = 2; i < good.size(); ++i) {
        SCOPED_TRACE(i);
        QByteArray damaged = good;
        // Decoding XORs neighbouring cipher bytes, so one flipped bit changes the plain byte at
        // this place and the one after it. Flipping the random byte therefore reaches the first
        // checksum byte, although the random byte itself is thrown away.
        damaged[i] = char(damaged[i] ^ 0x10);
        QStringCipher cipher(TestKey);
        EXPECT_TRUE(cipher.decryptToByteArray(damaged).isEmpty());
        EXPECT_EQ(QStringCipher::IntegrityFailed, cipher.errorCode);
    }

    QtMessageCapture capture;
    QStringCipher cipher(TestKey);
    QByteArray wrongVersion = good;
    wrongVersion[0] = 2;
    EXPECT_TRUE(cipher.decryptToByteArray(wrongVersion).isEmpty());
    EXPECT_EQ(QStringCipher::InvalidVersion, cipher.errorCode);
    EXPECT_EQ(1, capture.count(QtWarningMsg, QStringLiteral("Invalid version or not a cyphertext.")));
    // Too short for the version check: the last error stays.
    EXPECT_TRUE(cipher.decryptToByteArray(hex("0302")).isEmpty());
    EXPECT_EQ(QStringCipher::InvalidVersion, cipher.errorCode);
    // Checksum or digest announced but cut off.
    EXPECT_TRUE(cipher.decryptToByteArray(hex("03024A")).isEmpty());
    // Flag 02 promises two checksum bytes, but the body holds just the random byte. The next text
    // promises a 20-byte digest and carries five bytes of it.
    EXPECT_EQ(QStringCipher::IntegrityFailed, cipher.errorCode);
    EXPECT_TRUE(cipher.decryptToByteArray(hex("03044A2E1CABFAF8")).isEmpty());
    EXPECT_EQ(QStringCipher::IntegrityFailed, cipher.errorCode);
}

// Key 0 and no integrity value: the flag byte can be set by hand on a chained body.
QByteArray withCompressedFlag(const QByteArray &payload)
{
    QStringCipher writer(0);
    writer.compression = QStringCipher::CompressNever;
    writer.integrity = QStringCipher::IntegrityNone;
    QByteArray text = writer.encryptToByteArray(payload);
    // Overwrites the whole flag byte instead of adding a bit. That is correct because no integrity
    // value was written; with one in the body, its bytes would be read as part of the payload.
    text[1] = char(QStringCipher::FlagCompressed);
    return text;
}

// qCompress puts the uncompressed size in front as four big-endian bytes. The cases change that
// prefix or the data behind it and expect an empty result with DecompressionFailed, while an
// honest prefix of 0 is a success that is empty too. The error code is what tells the two apart.
TEST_F(StringCipherTest, CompressedPayloadsAreBoundedByTheirPrefix)
{
    const QByteArray plain(5000, 'z');
    // 5000 is 0x1388, so the prefix reads 00 00 13 88. Clearing the third byte leaves 0x0088,
    // which is 136, while the zlib data still holds 5000 letters.
    QByteArray lyingSmall = qCompress(plain, 9);
    lyingSmall[2] = 0; // announces 136 bytes: inflating past them is refused
    lyingSmall[3] = char(136);
    QByteArray huge = qCompress(plain, 9);
    // Turns the prefix into 0xFF001388, close to 4 GiB, so the size must be refused from the
    // prefix and not after trying to allocate it.
    huge[0] = char(0xFF);

    struct Case {
        const char *name;
        QByteArray payload;
        int errorCode;
        QByteArray plain;
    };
    const Case cases[] = {
        {"well formed", qCompress(plain, 9), QStringCipher::NoError, plain},
        {"nothing compressed", qCompress(QByteArray(), 9), QStringCipher::NoError, QByteArray()},
        {"prefix smaller than the data", lyingSmall, QStringCipher::DecompressionFailed, QByteArray()},
        {"prefix above the cap", huge, QStringCipher::DecompressionFailed, QByteArray()},
        {"not zlib", QByteArray("\x00\x00\x00\x05garbage", 11), QStringCipher::DecompressionFailed, QByteArray()},
        {"shorter than a prefix", QByteArray("ab"), QStringCipher::DecompressionFailed, QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringCipher reader(0);
        EXPECT_EQ(c.plain, reader.decryptToByteArray(withCompressedFlag(c.payload)));
        EXPECT_EQ(c.errorCode, reader.errorCode);
    }
}

TEST_F(StringCipherTest, SameTextTwiceGivesDifferentTextsWithTheSystemGenerator)
{
    // A null generator selects the system one. TearDown still restores what was set before the
    // fixture, so this does not leak into other tests.
    QStringCipher::setRandomGenerator(nullptr);
    QStringCipher cipher(TestKey);
    std::set<QByteArray> seen;
    for (int i = 0; i < 16; ++i) {
        const QByteArray text = cipher.encryptToByteArray(QByteArray("same"));
        EXPECT_EQ(QByteArray("same"), QStringCipher(TestKey).decryptToByteArray(text));
        seen.insert(text);
    }
    // The texts differ through their random first byte, which the chain carries into the bytes
    // after it. Two runs can draw the same byte, about once in 256, so the test asks for more than
    // one distinct text among 16 instead of 16 distinct ones.
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(StringCipherTest, HashesAreSha1)
{
    // The first call gives the 20 raw digest bytes, the second the same bytes in Base64: "qZk+" is
    // A9 99 3E.
    EXPECT_EQ(hex("a9993e364706816aba3e25717850c26c9cd0d89d"), QStringCipher::hash("abc"));
    EXPECT_EQ(QStringLiteral("qZk+NkcGgWq6PiVxeFDCbJzQ2J0="), QStringCipher::hashToString(QStringLiteral("abc")));
}

// Of the modes tried, 1 yields a key and 0 and 3 give 0 whatever else is set. Key modes 0 and 1
// return fixedKey unchanged and ignore the password; key mode 2 derives the key from password
// followed by salt. Both splits of "sebocsZp7dTDmzNxJq4mM" therefore give one key, and an empty
// password still gives a nonzero one.
TEST(EncryptionParamsTest, KeyFollowsModeAndKeyMode)
{
    struct Case {
        int mode;
        int keyMode;
        const char *password;
        const char *salt;
        quint64 key;
    };
    const Case cases[] = {
        {0, 2, "secret", "Tq8rPZmeXbHk3uJ", 0},
        {3, 1, "secret", "Tq8rPZmeXbHk3uJ", 0},
        {1, 0, "secret", "Tq8rPZmeXbHk3uJ", 0x1122334455667788ull},
        {1, 1, "secret", "Tq8rPZmeXbHk3uJ", 0x1122334455667788ull},
        {1, 2, "secret", "Tq8rPZmeXbHk3uJ", 0x1ae2a0a31a6ed39dull},
        // Joined without a separator: moving characters across the join changes nothing.
        {1, 2, "secretTq8", "rPZmeXbHk3uJ", 0x1ae2a0a31a6ed39dull},
        {1, 2, "", "Tq8rPZmeXbHk3uJ", 0x4c8372240e91de80ull},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.keyMode) + " " + c.password);
        EncryptionParams params(c.mode, c.keyMode);
        params.fixedKey = 0x1122334455667788ull;
        params.password = QString::fromLatin1(c.password);
        params.salt = QString::fromLatin1(c.salt);
        EXPECT_EQ(c.key, params.key());
    }
}

TEST(CryptoHelperTest, EncryptsWithoutIntegrityAndReportsFailures)
{
    EncryptionParams off(0, 2);
    // A marker value: with encryption off, both calls must return false and leave the caller's
    // output as it was.
    QByteArray output("untouched");
    EXPECT_FALSE(QCryptoHelper::encrypt("data", off, output));
    EXPECT_FALSE(QCryptoHelper::decrypt("data", off, output));
    EXPECT_EQ(QByteArray("untouched"), output);

    EncryptionParams params(1, 2);
    params.password = QStringLiteral("right");
    params.salt = SecretSettings::defaultExportSalt();
    // 440 repetitive bytes, enough for compression to pay off. The compressed flag matters below,
    // because without a checksum the decompression step is what notices a wrong password.
    const QByteArray plain = QByteArray("frame data ").repeated(40);
    QByteArray encrypted;
    ASSERT_TRUE(QCryptoHelper::encrypt(plain, params, encrypted));
    EXPECT_EQ(0, encrypted[1] & (QStringCipher::FlagChecksum | QStringCipher::FlagHash));
    EXPECT_NE(0, encrypted[1] & QStringCipher::FlagCompressed);
    QByteArray decrypted;
    EXPECT_TRUE(QCryptoHelper::decrypt(encrypted, params, decrypted));
    EXPECT_EQ(plain, decrypted);

    // A wrong password garbles the compressed payload: a failure, no longer a success with nothing.
    EncryptionParams wrong(1, 2);
    wrong.password = QStringLiteral("wrong");
    wrong.salt = params.salt;
    EXPECT_FALSE(QCryptoHelper::decrypt(encrypted, wrong, decrypted));
    // The output still held the plain data from the successful call, so this also proves that a
    // failed decryption clears it, unlike the switched-off mode above.
    EXPECT_TRUE(decrypted.isEmpty());
    // Uncompressed data has nothing to tell a wrong key by: it decrypts to other bytes.
    QByteArray shortText;
    ASSERT_TRUE(QCryptoHelper::encrypt("ab", params, shortText));
    // True here means that the text was well formed, not that the password was right. Callers
    // cannot use the result to verify a password for short data.
    EXPECT_TRUE(QCryptoHelper::decrypt(shortText, wrong, decrypted));
    EXPECT_NE(QByteArray("ab"), decrypted);

    // Two texts refused before any decoding matters: one with version 2, one too short to have a
    // flag byte.
    EXPECT_FALSE(QCryptoHelper::decrypt(QByteArray("\x02\x00\x00", 3), params, decrypted));
    EXPECT_FALSE(QCryptoHelper::decrypt(QByteArray("\x03"), params, decrypted));
}

// The secrets file name is global state. It is saved before a test changes it and restored
// afterwards, also when an assertion ends the test early.
class SecretSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { saved = SecretSettings::fileName(); }
    void TearDown() override { SecretSettings::setFileName(saved); }
    QString saved;
    TvTest::TempDir folder;
};

// Walks the cases in which parameters are made or refused. A fixed key that is absent or blank
// gives no parameters and sets keyMissing; with encryption off there are none either, but nothing
// is reported missing. Key mode 2 needs no stored key, since its key comes from the export text
// and the given text.
TEST_F(SecretSettingsTest, DecryptionParamsOfEveryExportReader)
{
    // exportKey: null leaves the secret unset; exportText: null keeps the built-in text.
    struct Case {
        const char *name;
        int method;
        int keyMode;
        const char *exportKey;
        const char *exportText;
        bool made;
        bool keyMissing;
        quint64 key;
    };
    const Case cases[] = {
        {"not encrypted", 0, 2, "0x0123456789ABCDEF", nullptr, false, false, 0},
        {"fixed key set", 1, 1, "0x0123456789ABCDEF", nullptr, true, false, 0x0123456789ABCDEFull},
        {"fixed key not set", 1, 1, nullptr, nullptr, false, true, 0},
        {"blank fixed key counts as not set", 1, 0, "  ", nullptr, false, true, 0},
        // Built-in text then the given text: SHA-1 of "Tq8rPZmeXbHk3uJoperator".
        {"from password, no fixed key needed", 1, 2, nullptr, nullptr, true, false, 0xe23b13738a05a3e7ull},
        {"from password, fixed key kept", 1, 2, "0x0123456789ABCDEF", nullptr, true, false, 0xe23b13738a05a3e7ull},
        {"from password, replaced export text", 1, 2, nullptr, "pepper", true, false, 0xecb4c5c88e20aac6ull},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so a key or text stored by one row cannot satisfy the next.
        TvTest::TempDir caseFolder;
        SecretSettings::setFileName(QString::fromStdString(caseFolder.file("secrets.ini")));
        if (c.exportKey) {
            ASSERT_TRUE(SecretSettings::setText(SecretSettings::ExportKeyName, QString::fromLatin1(c.exportKey)));
        }
        if (c.exportText) {
            ASSERT_TRUE(SecretSettings::setText(SecretSettings::ExportSaltName, QString::fromLatin1(c.exportText)));
        }
        // Starts as the opposite of what is expected, so the check fails if the function leaves
        // the flag unwritten.
        bool keyMissing = !c.keyMissing;
        const std::unique_ptr<EncryptionParams> params =
            EncryptionParams::makeDecryptionParams(c.method, c.keyMode, QStringLiteral("operator"), &keyMissing);
        EXPECT_EQ(c.keyMissing, keyMissing);
        // Compared before the pointer is used; rows that expect no parameters stop at the test
        // below.
        ASSERT_EQ(c.made, params != nullptr);
        if (!params)
            continue;
        EXPECT_EQ(c.method, params->mode());
        EXPECT_EQ(c.keyMode, params->keyMode());
        // The stored key is filled in even in key mode 2, where key() does not use it, and is 0
        // when none was stored.
        EXPECT_EQ(c.exportKey ? 0x0123456789ABCDEFull : 0, params->fixedKey);
        EXPECT_EQ(c.key, params->key());
    }
    // Without a place to report it, a missing key is still no parameters.
    SecretSettings::setFileName(QString());
    EXPECT_EQ(nullptr, EncryptionParams::makeDecryptionParams(1, 1, QStringLiteral("operator")));
}

TEST_F(SecretSettingsTest, DefaultsUntilReplaced)
{
    // With no file name, the getters fall back to the built-in values and storing fails, because
    // there is nowhere to write.
    SecretSettings::setFileName(QString());
    EXPECT_EQ(QStringLiteral("Tq8rPZmeXbHk3uJ"), SecretSettings::exportSalt());
    EXPECT_EQ(SecretSettings::defaultStoredPasswordKey(), SecretSettings::storedPasswordKey());
    EXPECT_EQ(SecretSettings::defaultExportKey(), SecretSettings::exportKey());
    EXPECT_EQ(SecretSettings::defaultSignatureKey(), SecretSettings::signatureKey());
    EXPECT_FALSE(SecretSettings::setKey(SecretSettings::ExportKeyName, 1));
    // A password stored by an earlier installation still reads with the built-in key.
    EXPECT_EQ(QStringLiteral("s3cr\u00e9t"),
              QStringCipher(SecretSettings::storedPasswordKey()).decryptToString(QStringLiteral("AwRf8QVblGztVuap")));

    const QString path = QString::fromStdString(folder.file("secrets.ini"));
    SecretSettings::setFileName(path);
    // The file does not exist yet, and that must read like an empty one. The first setKey below
    // creates it.
    EXPECT_EQ(SecretSettings::defaultExportKey(), SecretSettings::exportKey());
    ASSERT_TRUE(SecretSettings::setKey(SecretSettings::ExportKeyName, 0xFEDCBA9876543210ull));
    ASSERT_TRUE(SecretSettings::setText(SecretSettings::ExportSaltName, QStringLiteral("pepper")));
    EXPECT_EQ(0xFEDCBA9876543210ull, SecretSettings::exportKey());
    EXPECT_EQ(QStringLiteral("pepper"), SecretSettings::exportSalt());
    // Replacing two entries must not disturb a third, which still reads as its built-in value.
    EXPECT_EQ(SecretSettings::defaultSignatureKey(), SecretSettings::signatureKey());
    // The file holds secrets, so its owner may read and write it, and reading must be off for
    // group and others. The mask limits the comparison to those four bits.
    EXPECT_EQ(QFileDevice::ReadOwner | QFileDevice::WriteOwner,
              QFile::permissions(path) &
                  (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));

    ASSERT_TRUE(SecretSettings::remove(SecretSettings::ExportKeyName));
    EXPECT_EQ(SecretSettings::defaultExportKey(), SecretSettings::exportKey());
    // setText stores any text, so an entry can hold something that is no key. Reading it then
    // gives the built-in key.
    ASSERT_TRUE(SecretSettings::setText(SecretSettings::SignatureKeyName, QStringLiteral("not a number")));
    QtMessageCapture capture;
    EXPECT_EQ(SecretSettings::defaultSignatureKey(), SecretSettings::signatureKey());
    // A complaint about the unusable entry may be logged, but it must not quote the stored value,
    // which could be a mistyped secret.
    for (const auto &message : capture.messages())
        EXPECT_FALSE(message.second.contains(QStringLiteral("not a number")));
}

} // namespace
