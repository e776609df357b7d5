#include "support/QFileSignature.h"

#include "support/TkQtConversions.h"
#include "toolkit/core/BytesTool.h"
#include "toolkit/core/String.h"

#include <QFile>
#include <QStringList>

#include <cstdlib>

QFileSignature::QFileSignature() = default;

QFileSignature::~QFileSignature() = default;

void QFileSignature::setFileName(const QString &path)
{
    fileName = path;
}

void QFileSignature::setKey(quint64 key)
{
    cipher.setKey(key);
}

bool QFileSignature::writeSignature(const QString &text, qint64 offset, qint64 maxLength)
{
    const QByteArray bytes = cipher.encryptToByteArray(text.toUtf8());
    if (bytes.isEmpty())
        return false;
    const TkCore::String hex = TkCore::BytesTool::toHexString(
        reinterpret_cast<const unsigned char *>(bytes.constData()), uint32_t(bytes.size()));
    TkCore::String envelope;
    // The length field is always three digits, as the reader requires.
    envelope.sprintf("1;%03d;%s", hex.length(), hex.c_str() ? hex.c_str() : "");

    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    bool ok = false;
    if (file.seek(offset)) {
        const qint64 length = qBound<qint64>(0, maxLength, qint64(envelope.length()));
        ok = file.write(envelope.c_str(), length) > 0;
    }
    file.close();
    return ok;
}

bool QFileSignature::readSignature(QString &output, qint64 offset, qint64 maxLength)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (offset < 0 || !file.seek(offset)) {
        file.close();
        return false;
    }
    const qint64 available = file.size() - offset;
    const qint64 wanted = qMin(qMin(maxLength, available), MaxReadSize);
    const QByteArray bytes = wanted > 0 ? file.read(wanted) : QByteArray();
    file.close();
    if (bytes.isEmpty())
        return false;
    const qsizetype nul = bytes.indexOf('\0');
    output = QString::fromUtf8(nul >= 0 ? bytes.left(nul) : bytes);
    return true;
}

bool QFileSignature::decodeSignature(const QString &envelope, QString &output)
{
    if (envelope.isEmpty())
        return false;
    const QStringList fields = envelope.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (fields.size() < 3 || fields[0] != QLatin1String("1") || fields[1].size() != 3)
        return false;
    bool isNumber = false;
    int count = fields[1].toInt(&isNumber, 10);
    if (!isNumber || count < 0)
        count = 0;

    const TkCore::String hex = tkStringFromAscii(fields[2]);
    // The declared length must not reach past the characters that are there.
    if (count > hex.length())
        return false;
    unsigned char *bytes = nullptr;
    const uint32_t n = TkCore::BytesTool::fromHex(hex.c_str(), uint32_t(count), &bytes);
    if (n == 0)
        return false;
    const QByteArray cipherBytes(reinterpret_cast<const char *>(bytes), qsizetype(n));
    std::free(bytes);

    output = cipher.decryptToString(cipherBytes);
    return cipher.errorCode == QStringCipher::NoError && cipherBytes.size() >= 3;
}
