/*
 * Runs a fresh QStringCipher for each call, keyed from the parameters, and turns its error code
 * into the returned bool.
 */
#include "support/QCryptoHelper.h"

#include "support/QStringCipher.h"

QCryptoHelper::~QCryptoHelper() = default;

bool QCryptoHelper::encrypt(const QByteArray &input, const EncryptionParams &params, QByteArray &output)
{
    if (params.mode() == EncryptionParams::NotEncrypted)
        return false;
    QStringCipher cipher;
    cipher.setKey(params.key());
    // Set for encryption only; decrypt leaves this field as the cipher initialises it.
    cipher.integrity = QStringCipher::IntegrityNone;
    output = cipher.encryptToByteArray(input);
    return cipher.errorCode == QStringCipher::NoError;
}

bool QCryptoHelper::decrypt(const QByteArray &input, const EncryptionParams &params, QByteArray &output)
{
    if (params.mode() == EncryptionParams::NotEncrypted)
        return false;
    QStringCipher cipher;
    cipher.setKey(params.key());
    // Assigned before the checks below, so a failed call has still replaced the caller's earlier
    // content.
    output = cipher.decryptToByteArray(input);
    // Too short a text leaves the error code alone; it is a failure all the same.
    return input.size() >= 3 && cipher.errorCode == QStringCipher::NoError;
}
