#pragma once
// A short text, encrypted with QStringCipher, in a plain envelope that can sit
// inside a file at any offset: "1;" then the number of hexadecimal characters
// in exactly three digits, ";" and the cipher bytes in upper-case hexadecimal.
// The checking task sets the key from SecretSettings::signatureKey().

#include "support/QStringCipher.h"

#include <QString>
#include <QtGlobal>

class QFileSignature
{
public:
    QFileSignature();
    virtual ~QFileSignature();

    void setFileName(const QString &path);
    void setKey(quint64 key);

    // Writes at most maxLength bytes of the envelope at offset; the file is not
    // truncated, and is created when missing. True when something was written.
    bool writeSignature(const QString &text, qint64 offset, qint64 maxLength);
    // Reads at most maxLength bytes at offset, up to the first NUL.
    bool readSignature(QString &output, qint64 offset, qint64 maxLength);
    // False for a malformed envelope (wrong version, length field not three
    // digits or longer than the hexadecimal text, nothing to decode) and for
    // one that does not decrypt with the key (output then empty).
    bool decodeSignature(const QString &envelope, QString &output);

    // The most a read takes into memory, whatever maxLength says.
    static constexpr qint64 MaxReadSize = 64 * 1024 * 1024;

private:
    QString fileName;
    QStringCipher cipher;
};
