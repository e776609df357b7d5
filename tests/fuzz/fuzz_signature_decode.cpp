// Decodes arbitrary text as a file-signature envelope (with the signature key
// and with another one) and as a cipher text, Base64 and raw; what decrypts
// must come back the same after encrypting it again.
#include "support/QFileSignature.h"
#include "support/QStringCipher.h"
#include "support/SecretSettings.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

static void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool installed = (qInstallMessageHandler(quiet), true);
    (void)installed;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);

    QFileSignature signature;
    signature.setKey(SecretSettings::defaultSignatureKey());
    QString decoded;
    signature.decodeSignature(text, decoded);
    QFileSignature other;
    other.setKey(1);
    other.decodeSignature(text, decoded);

    QStringCipher cipher(SecretSettings::defaultSignatureKey());
    const QByteArray plain = cipher.decryptToByteArray(bytes);
    if (cipher.errorCode == QStringCipher::NoError && !plain.isEmpty()) {
        QStringCipher again(SecretSettings::defaultSignatureKey());
        if (again.decryptToByteArray(again.encryptToByteArray(plain)) != plain)
            std::abort();
    }
    cipher.decryptToString(text);
    return 0;
}
