#pragma once
// The program's built-in keys, salts and passwords, kept in one place. Each
// has a fixed default, the value the program has always used, so that stored
// passwords, signatures and exports written before still read back; an
// installation may replace any of them in the secrets file. Values are never
// logged.
//
// Without a file (setFileName never called, or given an empty path) every
// value is its default and the setters fail. The file is an INI file readable
// by its owner only.

#include <QString>
#include <QtGlobal>

class SecretSettings
{
public:
    // Names under which the values are stored in the file.
    static const QString StoredPasswordKeyName; // "secrets/storedPasswordKey"
    static const QString ExportKeyName;         // "secrets/exportKey"
    static const QString ExportSaltName;        // "secrets/exportSalt"
    static const QString SignatureKeyName;      // "secrets/signatureKey"
    static const QString ExportCheckNumberName; // "secrets/exportCheckNumber"

    // Built-in defaults.
    static quint64 defaultStoredPasswordKey();
    static quint64 defaultExportKey();
    static QString defaultExportSalt();
    static quint64 defaultSignatureKey();
    static quint64 defaultExportCheckNumber();

    // Key of the string cipher behind stored passwords and the files kept for a user session.
    static quint64 storedPasswordKey();
    // Fixed key of encrypted exports (EncryptionParams::fixedKey).
    static quint64 exportKey();
    // Salt of the password-derived export key (EncryptionParams::salt).
    static QString exportSalt();
    // Key of file signatures.
    static quint64 signatureKey();
    // The number that a password-protected export's signature decrypts to
    // (in decimal digits) with the right password; the recording server's
    // exports must carry the same.
    static quint64 exportCheckNumber();

    // Any other secret: the stored value, or defaultValue when none is stored or
    // it does not read. Keys are stored as "0x" and 16 hexadecimal digits.
    static quint64 key(const QString &name, quint64 defaultValue);
    static QString text(const QString &name, const QString &defaultValue);
    static bool setKey(const QString &name, quint64 value);
    static bool setText(const QString &name, const QString &value);
    // Back to the default; true when nothing is stored under the name afterwards.
    static bool remove(const QString &name);

    static void setFileName(const QString &path);
    static QString fileName();

    virtual ~SecretSettings() = default;
};
