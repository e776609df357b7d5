#pragma once
// Exports as the recording server writes them when they are protected: an
// AVI of MJPEG pictures whose "JPRO" item names the encryption method and key
// mode and carries the signature, the check number encrypted with the
// parameters every export reader builds (EncryptionParams::makeDecryptionParams).

#include <QString>

#include <string>

namespace FhTest
{

// Hexadecimal text of the check number (SecretSettings::exportCheckNumber)
// encrypted for the method, key mode and password; empty when the cipher fails.
std::string encryptedExportSignature(int method, int keyMode, const QString &password);

// Writes the export: a few pictures of testsrc made by ffmpeg; the signature
// item only when the text is not empty.
bool writeEncryptedExport(const std::string &path, int method, int keyMode, const std::string &signature);

} // namespace FhTest
