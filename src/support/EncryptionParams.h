#pragma once
// How an encrypted export is protected, and the 64-bit key that follows from it.
// Readers of exports get theirs from makeDecryptionParams, so that every one
// derives the same key: password is the built-in export text
// (SecretSettings::exportSalt), salt the text given for the export (what the
// operator typed), fixedKey the configured export key.

#include <QString>
#include <QtGlobal>

#include <memory>

class EncryptionParams
{
public:
    enum Mode { NotEncrypted = 0, Encrypted = 1 };
    // Any key mode other than KeyFromPassword uses fixedKey.
    enum KeyMode { KeyFromPassword = 2 };

    EncryptionParams(int mode, int keyMode);
    virtual ~EncryptionParams();

    // The parameters that decrypt content stored with this method and key
    // mode, salt being the text given for the export. The fixed key is the
    // secret "secrets/exportKey" (the recording server's; it has no built-in
    // value). Null for method 0, and for content under the fixed key while no
    // export key is set: *exportKeyMissing is then true.
    static std::unique_ptr<EncryptionParams> makeDecryptionParams(int method, int keyMode, const QString &salt,
                                                                  bool *exportKeyMissing = nullptr);

    int mode() const { return encryptionMode; }
    int keyMode() const { return encryptionKeyMode; }
    // 0 when not encrypted; fixedKey unless the key mode is 2; otherwise the
    // first eight bytes, big-endian, of SHA-1 over the UTF-8 of password then salt.
    quint64 key() const;

    quint64 fixedKey = 0;
    QString salt;
    QString password;

private:
    int encryptionMode;
    int encryptionKeyMode;
};
