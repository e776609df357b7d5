#include "support/QStringCipher.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <atomic>
#include <zlib.h>

namespace
{

std::atomic<QRandomGenerator *> randomSource{nullptr};

constexpr int Sha1Size = 20;

quint16 crc16(const QByteArray &bytes)
{
    return qChecksum(QByteArrayView(bytes), Qt::ChecksumIso3309);
}

} // namespace

QStringCipher::QStringCipher() = default;

QStringCipher::QStringCipher(quint64 key)
{
    setKey(key);
}

void QStringCipher::setKey(quint64 value)
{
    key = value;
    splitKey();
}

void QStringCipher::splitKey()
{
    keyBytes.assign(8, 0);
    for (int i = 0; i < 8; ++i)
        keyBytes[i] = quint8((key >> (8 * i)) & 0xFF);
}

QRandomGenerator *QStringCipher::setRandomGenerator(QRandomGenerator *generator)
{
    return randomSource.exchange(generator);
}

quint8 QStringCipher::randomByte() const
{
    QRandomGenerator *source = randomSource.load();
    if (!source)
        source = QRandomGenerator::global();
    return quint8(source->generate() & 0xFF);
}

QByteArray QStringCipher::encryptToByteArray(const QByteArray &plain)
{
    if (keyBytes.empty()) {
        qWarning("No key set.");
        errorCode = NoKey;
        return QByteArray();
    }

    quint8 flags = 0;
    QByteArray payload;
    if (compression == CompressAlways) {
        payload = qCompress(plain, 9);
        flags |= FlagCompressed;
    } else if (compression == CompressWhenSmaller) {
        QByteArray compressed = qCompress(plain, 9);
        if (compressed.size() < plain.size()) {
            payload = compressed;
            flags |= FlagCompressed;
        } else {
            payload = plain;
        }
    } else {
        payload = plain;
    }

    QByteArray body;
    body.reserve(1 + Sha1Size + payload.size());
    body.append(char(randomByte()));
    if (integrity == IntegrityChecksum) {
        const quint16 crc = crc16(payload);
        body.append(char(crc >> 8));
        body.append(char(crc & 0xFF));
        flags |= FlagChecksum;
    } else if (integrity == IntegrityHash) {
        body.append(QCryptographicHash::hash(payload, QCryptographicHash::Sha1));
        flags |= FlagHash;
    }
    body.append(payload);

    quint8 previous = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const quint8 c = quint8(body[i]) ^ keyBytes[i % 8] ^ previous;
        body[i] = char(c);
        previous = c;
    }

    QByteArray result;
    result.reserve(2 + body.size());
    result.append(char(Version));
    result.append(char(flags));
    result.append(body);
    errorCode = NoError;
    return result;
}

QByteArray QStringCipher::encryptToByteArray(const QString &text)
{
    return encryptToByteArray(text.toUtf8());
}

QString QStringCipher::encryptToString(const QString &text)
{
    return encryptToString(text.toUtf8());
}

QString QStringCipher::encryptToString(const QByteArray &plain)
{
    const QByteArray cipher = encryptToByteArray(plain);
    if (cipher.isEmpty())
        return QString();
    return QString::fromLatin1(cipher.toBase64());
}

QByteArray QStringCipher::decryptToByteArray(const QByteArray &cipher)
{
    if (keyBytes.empty()) {
        qWarning("No key set.");
        errorCode = NoKey;
        return QByteArray();
    }
    if (cipher.size() < 3)
        return QByteArray();
    if (quint8(cipher[0]) != Version) {
        errorCode = InvalidVersion;
        qWarning("Invalid version or not a cyphertext.");
        return QByteArray();
    }

    const quint8 flags = quint8(cipher[1]);
    QByteArray body = cipher.mid(2);
    quint8 previous = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const quint8 c = quint8(body[i]);
        body[i] = char(c ^ keyBytes[i % 8] ^ previous);
        previous = c;
    }
    body.remove(0, 1);

    QByteArray payload;
    if (flags & FlagChecksum) {
        if (body.size() < 2) {
            errorCode = IntegrityFailed;
            return QByteArray();
        }
        const quint16 expected = quint16((quint8(body[0]) << 8) | quint8(body[1]));
        payload = body.mid(2);
        if (crc16(payload) != expected) {
            errorCode = IntegrityFailed;
            return QByteArray();
        }
    } else if (flags & FlagHash) {
        if (body.size() < Sha1Size) {
            errorCode = IntegrityFailed;
            return QByteArray();
        }
        payload = body.mid(Sha1Size);
        if (QCryptographicHash::hash(payload, QCryptographicHash::Sha1) != body.left(Sha1Size)) {
            errorCode = IntegrityFailed;
            return QByteArray();
        }
    } else {
        payload = body;
    }

    if (flags & FlagCompressed) {
        QByteArray plain;
        if (!uncompress(payload, MaxPlainSize, &plain)) {
            errorCode = DecompressionFailed;
            return QByteArray();
        }
        payload = plain;
    }
    errorCode = NoError;
    return payload;
}

QByteArray QStringCipher::decryptToByteArray(const QString &base64)
{
    return decryptToByteArray(QByteArray::fromBase64(base64.toLatin1()));
}

QString QStringCipher::decryptToString(const QByteArray &cipher)
{
    return QString::fromUtf8(decryptToByteArray(cipher));
}

QString QStringCipher::decryptToString(const QString &base64)
{
    return QString::fromUtf8(decryptToByteArray(base64));
}

QString QStringCipher::hashToString(const QString &text)
{
    return hashToString(text.toUtf8());
}

QString QStringCipher::hashToString(const QByteArray &bytes)
{
    return QString::fromLatin1(hash(bytes).toBase64());
}

QByteArray QStringCipher::hash(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

bool QStringCipher::uncompress(const QByteArray &compressed, qint64 limit, QByteArray *out)
{
    out->clear();
    if (compressed.size() < 4)
        return false;
    const quint32 expected = (quint32(quint8(compressed[0])) << 24) | (quint32(quint8(compressed[1])) << 16) |
                             (quint32(quint8(compressed[2])) << 8) | quint32(quint8(compressed[3]));
    if (compressed.size() == 4)
        return expected == 0; // qCompress of nothing: the prefix alone
    if (qint64(expected) > limit) {
        qWarning("[QStringCipher] Compressed data announces %u bytes, more than the limit of %lld", expected,
                 static_cast<long long>(limit));
        return false;
    }
    // The prefix bounds the output: data that inflates to more than announced is refused.
    QByteArray result(qsizetype(expected), Qt::Uninitialized);
    Bytef dummy = 0;
    Bytef *dest = expected > 0 ? reinterpret_cast<Bytef *>(result.data()) : &dummy;
    uLongf destLength = expected;
    uLong sourceLength = uLong(compressed.size() - 4);
    const int rc =
        ::uncompress2(dest, &destLength, reinterpret_cast<const Bytef *>(compressed.constData() + 4), &sourceLength);
    if (rc != Z_OK)
        return false;
    result.resize(qsizetype(destLength));
    *out = result;
    return true;
}
