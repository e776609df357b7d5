/*
 * Builds small protected AVI exports for tests. The signature is made first and handed to the
 * writer as text, so a test can also pass a wrong one or none.
 */
#include "support/media/EncryptedExport.h"

#include "support/EncryptionParams.h"
#include "support/QCryptoHelper.h"
#include "support/SecretSettings.h"
#include "support/media/AviBuilder.h"
#include "support/media/MediaClips.h"

#include <QByteArray>

namespace FhTest
{

std::string encryptedExportSignature(int method, int keyMode, const QString &password)
{
    const std::unique_ptr<EncryptionParams> params = EncryptionParams::makeDecryptionParams(method, keyMode, password);
    if (!params)
        return {};
    // The number is encrypted as decimal text, not as binary, and each cipher byte becomes two hex
    // digits.
    QByteArray cipher;
    if (!QCryptoHelper::encrypt(QByteArray::number(SecretSettings::exportCheckNumber()), *params, cipher))
        return {};
    return cipher.toHex().toStdString();
}

bool writeEncryptedExport(const std::string &path, int method, int keyMode, const std::string &signature)
{
    const std::vector<Bytes> pictures = splitJpegs(makeMjpeg("160x120", 5));
    // Without pictures, as when ffmpeg fails, no file is written.
    if (pictures.empty())
        return false;
    AviBuilder avi;
    const int video = avi.addVideo("MJPG", 160, 120, 25);
    // Items are joined by semicolons, which a hexadecimal signature cannot contain.
    std::string properties = "security-encryption-method=" + std::to_string(method) +
                             ";security-encryption-key-mode=" + std::to_string(keyMode) +
                             ";security-encryption-key-version=1";
    if (!signature.empty())
        properties += ";security-encryption-signature=" + signature;
    avi.addInfo("JPRO", properties);
    for (const Bytes &picture : pictures)
        avi.addChunk(video, picture);
    return avi.write(path);
}

} // namespace FhTest
