#include "support/EncryptionParams.h"

#include <QCryptographicHash>

EncryptionParams::EncryptionParams(int mode, int keyMode) : encryptionMode(mode), encryptionKeyMode(keyMode) {}

EncryptionParams::~EncryptionParams() = default;

quint64 EncryptionParams::key() const
{
    if (encryptionMode != Encrypted)
        return 0;
    if (encryptionKeyMode != KeyFromPassword)
        return fixedKey;
    // The password and the salt are joined without a separator.
    const QByteArray digest = QCryptographicHash::hash((password + salt).toUtf8(), QCryptographicHash::Sha1);
    quint64 value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | quint8(digest[i]);
    return value;
}
