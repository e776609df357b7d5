/*
 * Turns the stored method and key mode of an export into parameters, and those into the 64-bit
 * cipher key. makeDecryptionParams fills the public fields; key() reads them at each call, so a
 * field changed later changes the key.
 */
#include "support/EncryptionParams.h"

#include "support/SecretSettings.h"

#include <QCryptographicHash>

EncryptionParams::EncryptionParams(int mode, int keyMode) : encryptionMode(mode), encryptionKeyMode(keyMode) {}

EncryptionParams::~EncryptionParams() = default;

std::unique_ptr<EncryptionParams> EncryptionParams::makeDecryptionParams(int method, int keyMode, const QString &salt,
                                                                         bool *exportKeyMissing)
{
    if (exportKeyMissing)
        *exportKeyMissing = false;
    if (method == NotEncrypted)
        return nullptr;
    auto params = std::make_unique<EncryptionParams>(method, keyMode);
    // The trimmed text decides, so a blank setting counts as missing. The number could not tell: 0
    // is also the fallback passed below.
    const bool keySet = !SecretSettings::text(SecretSettings::ExportKeyName, QString()).trimmed().isEmpty();
    if (keySet) {
        params->fixedKey = SecretSettings::key(SecretSettings::ExportKeyName, 0);
    } else if (keyMode != KeyFromPassword) {
        if (exportKeyMissing)
            *exportKeyMissing = true;
        return nullptr;
    }
    // The built-in export text keeps its value unless the installation replaced it.
    params->password = SecretSettings::exportSalt();
    params->salt = salt;
    return params;
}

quint64 EncryptionParams::key() const
{
    if (encryptionMode != Encrypted)
        return 0;
    if (encryptionKeyMode != KeyFromPassword)
        return fixedKey;
    // The password and the salt are joined without a separator.
    const QByteArray digest = QCryptographicHash::hash((password + salt).toUtf8(), QCryptographicHash::Sha1);
    quint64 value = 0;
    // Digest bytes 01 02 03 to 08 give 0x0102030405060708. The cast to quint8 keeps a byte above
    // 0x7F from being sign-extended over those already shifted in.
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | quint8(digest[i]);
    return value;
}
