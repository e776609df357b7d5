#pragma once
// Reversible cipher of stored passwords, user-session files, signatures and
// encrypted exports. Cipher text: the version byte 3, a flag byte (1 payload
// compressed, 2 CRC-16 present, 4 SHA-1 present) and the body (one random
// byte, the integrity value, the payload) chained by XOR with the 64-bit key.
// The text form is Base64. The format must stay byte-compatible: texts stored
// by every earlier installation read back.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

class QRandomGenerator;

class QStringCipher
{
public:
    enum Compression { CompressWhenSmaller = 0, CompressAlways = 1, CompressNever = 2 };
    enum Integrity { IntegrityNone = 0, IntegrityChecksum = 1, IntegrityHash = 2 };
    enum Error {
        NoError = 0,
        NoKey = 1,
        InvalidVersion = 2,
        IntegrityFailed = 3,
        // The payload is flagged compressed but does not decompress (wrong key
        // without an integrity value, damaged text) or exceeds MaxPlainSize.
        DecompressionFailed = 4
    };

    static constexpr quint8 Version = 3;
    static constexpr quint8 FlagCompressed = 1;
    static constexpr quint8 FlagChecksum = 2;
    static constexpr quint8 FlagHash = 4;
    // Largest plain text a compressed payload may announce.
    static constexpr qint64 MaxPlainSize = 64 * 1024 * 1024;

    QStringCipher();
    explicit QStringCipher(quint64 key);

    void setKey(quint64 key);

    QByteArray encryptToByteArray(const QByteArray &plain);
    QByteArray encryptToByteArray(const QString &text);
    QString encryptToString(const QString &text);
    QString encryptToString(const QByteArray &plain);

    QByteArray decryptToByteArray(const QByteArray &cipher);
    QByteArray decryptToByteArray(const QString &base64);
    QString decryptToString(const QByteArray &cipher);
    QString decryptToString(const QString &base64);

    static QString hashToString(const QString &text);
    static QString hashToString(const QByteArray &bytes);
    static QByteArray hash(const QByteArray &bytes);

    // qUncompress with its length prefix checked first and the output bounded
    // by that prefix and by limit; false for anything that does not decompress.
    static bool uncompress(const QByteArray &compressed, qint64 limit, QByteArray *out);

    // Source of the random first byte; null restores the system generator.
    // Returns the previous source. Meant for tests.
    static QRandomGenerator *setRandomGenerator(QRandomGenerator *generator);

    // Settings, changed by assignment before encrypting.
    int compression = CompressWhenSmaller;
    int integrity = IntegrityChecksum;
    // Result of the last encryption or decryption.
    int errorCode = NoError;

private:
    void splitKey();
    quint8 randomByte() const;

    quint64 key = 0;
    std::vector<quint8> keyBytes;
};
