#pragma once
// Encrypts and decrypts export data with the key of its EncryptionParams,
// without an integrity value (the data format has none).

#include "support/EncryptionParams.h"

#include <QByteArray>

class QCryptoHelper
{
public:
    virtual ~QCryptoHelper();

    // False, output untouched, when the parameters say "not encrypted".
    // Otherwise the output is replaced and the result tells whether the cipher
    // succeeded: a decryption that fails (not a cipher text, too short, payload
    // that does not decompress) gives false and an empty output.
    static bool encrypt(const QByteArray &input, const EncryptionParams &params, QByteArray &output);
    static bool decrypt(const QByteArray &input, const EncryptionParams &params, QByteArray &output);
};
