#pragma once
// How an encrypted export is protected, and the 64-bit key that follows from it.
// Export readers fill fixedKey and salt from SecretSettings (exportKey,
// exportSalt) and password from what the operator typed.

#include <QString>
#include <QtGlobal>

class EncryptionParams
{
public:
    enum Mode { NotEncrypted = 0, Encrypted = 1 };
    // Any key mode other than KeyFromPassword uses fixedKey.
    enum KeyMode { KeyFromPassword = 2 };

    EncryptionParams(int mode, int keyMode);
    virtual ~EncryptionParams();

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
