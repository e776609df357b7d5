/*
 * Looks up secrets by name in an INI file and falls back to compiled-in values. The getters reach
 * the file through readValue(), the setters and remove() through writeValue(), and each call opens
 * its own QSettings. The path and the mutex are function-local statics shared by all callers, and
 * the mutex covers the file access as well as the path. Until setFileName() has given a path,
 * reads yield the defaults and the setters return false.
 */
#include "support/SecretSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QVariant>

// The part before the slash is the INI section, so these values sit together under [secrets].
const QString SecretSettings::StoredPasswordKeyName = QStringLiteral("secrets/storedPasswordKey");
const QString SecretSettings::ExportKeyName = QStringLiteral("secrets/exportKey");
const QString SecretSettings::ExportSaltName = QStringLiteral("secrets/exportSalt");
const QString SecretSettings::SignatureKeyName = QStringLiteral("secrets/signatureKey");
const QString SecretSettings::ExportCheckNumberName = QStringLiteral("secrets/exportCheckNumber");

namespace
{

// Each 64-bit key is put together from two 32-bit halves at run time.
constexpr quint32 StoredPasswordKeyHigh = 0x6B1D93A7u;
constexpr quint32 StoredPasswordKeyLow = 0x2E58C4F1u;
constexpr quint32 ExportKeyHigh = 0x3F7A0C52u;
constexpr quint32 ExportKeyLow = 0x91D6E84Bu;
constexpr quint32 SignatureKeyHigh = 0x58E2B1C9u;
constexpr quint32 SignatureKeyLow = 0x0D74AF36u;
constexpr quint32 ExportCheckNumberHigh = 0x1C4B7E20u;
constexpr quint32 ExportCheckNumberLow = 0xA9F3D615u;
const char ExportSalt[] = "Tq8rPZmeXbHk3uJ";

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
// With high 0x1 and low 0x2 the result is 0x0000000100000002.
quint64 assemble(quint32 high, quint32 low)
{
    return (quint64(high) << 32) | quint64(low);
}

// Built on first use, so it is ready whatever the order of static initialization. It is not
// recursive: code that holds it must not call readValue() or writeValue().
QMutex &fileMutex()
{
    static QMutex mutex;
    return mutex;
}

// Read or change the path through this reference only while holding fileMutex().
QString &filePath()
{
    static QString path;
    return path;
}

// "0x1F" reads in base 16 and "31" in base 10, both giving 31. Empty text, trailing characters and
// numbers beyond 64 bits fail, and *value then stays as it was.
bool parseKey(const QString &text, quint64 *value)
{
    bool ok = false;
    const QString t = text.trimmed();
    quint64 v = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toULongLong(&ok, 16);
    else
        v = t.toULongLong(&ok, 10);
    if (ok)
        *value = v;
    return ok;
}

// An invalid QVariant means that nothing is stored: no path, no file or no such name.
QVariant readValue(const QString &name)
{
    QMutexLocker locker(&fileMutex());
    if (filePath().isEmpty() || !QFileInfo::exists(filePath()))
        return QVariant();
    QSettings settings(filePath(), QSettings::IniFormat);
    return settings.value(name);
}

// An invalid value removes the name instead of storing it, which is how remove() uses this.
bool writeValue(const QString &name, const QVariant &value)
{
    QMutexLocker locker(&fileMutex());
    if (filePath().isEmpty())
        return false;
    // Created owner-only before the first value goes in.
    if (!QFileInfo::exists(filePath())) {
        QFile file(filePath());
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    {
        // The inner block ends the life of the QSettings object before the permissions are set
        // again below.
        QSettings settings(filePath(), QSettings::IniFormat);
        if (value.isValid())
            settings.setValue(name, value);
        else
            settings.remove(name);
        // Writes to disk now, so that status() can report a failed write while the caller can
        // still be told.
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    // Keys in this file are as good as passwords.
    QFile::setPermissions(filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace

quint64 SecretSettings::defaultStoredPasswordKey()
{
    return assemble(StoredPasswordKeyHigh, StoredPasswordKeyLow);
}

quint64 SecretSettings::defaultExportKey()
{
    return assemble(ExportKeyHigh, ExportKeyLow);
}

QString SecretSettings::defaultExportSalt()
{
    return QString::fromLatin1(ExportSalt);
}

quint64 SecretSettings::defaultSignatureKey()
{
    return assemble(SignatureKeyHigh, SignatureKeyLow);
}

quint64 SecretSettings::defaultExportCheckNumber()
{
    return assemble(ExportCheckNumberHigh, ExportCheckNumberLow);
}

quint64 SecretSettings::exportCheckNumber()
{
    return key(ExportCheckNumberName, defaultExportCheckNumber());
}

quint64 SecretSettings::storedPasswordKey()
{
    return key(StoredPasswordKeyName, defaultStoredPasswordKey());
}

quint64 SecretSettings::exportKey()
{
    return key(ExportKeyName, defaultExportKey());
}

QString SecretSettings::exportSalt()
{
    return text(ExportSaltName, defaultExportSalt());
}

quint64 SecretSettings::signatureKey()
{
    return key(SignatureKeyName, defaultSignatureKey());
}

quint64 SecretSettings::key(const QString &name, quint64 defaultValue)
{
    const QVariant stored = readValue(name);
    quint64 value = defaultValue;
    // The warning names the key but leaves out the text that was stored.
    if (stored.isValid() && !parseKey(stored.toString(), &value)) {
        qWarning("[SecretSettings] Stored key %s does not read, default used", qPrintable(name));
        return defaultValue;
    }
    return value;
}

QString SecretSettings::text(const QString &name, const QString &defaultValue)
{
    const QVariant stored = readValue(name);
    // An empty text that was stored counts as stored and wins over the default.
    return stored.isValid() ? stored.toString() : defaultValue;
}

bool SecretSettings::setKey(const QString &name, quint64 value)
{
    // Padded to 16 digits: 255 is stored as 0x00000000000000ff. The prefix makes parseKey() read
    // it back in base 16.
    return writeValue(name, QStringLiteral("0x%1").arg(value, 16, 16, QLatin1Char('0')));
}

bool SecretSettings::setText(const QString &name, const QString &value)
{
    return writeValue(name, value);
}

bool SecretSettings::remove(const QString &name)
{
    {
        // The lock is released at the end of this block because writeValue() takes it again and
        // would otherwise deadlock. Returning here also keeps writeValue() from creating a file
        // just to remove a name from it.
        QMutexLocker locker(&fileMutex());
        if (filePath().isEmpty() || !QFileInfo::exists(filePath()))
            return true;
    }
    return writeValue(name, QVariant());
}

void SecretSettings::setFileName(const QString &path)
{
    // Only the path changes here; the file is first created when a setter writes to it.
    QMutexLocker locker(&fileMutex());
    filePath() = path;
}

QString SecretSettings::fileName()
{
    QMutexLocker locker(&fileMutex());
    return filePath();
}
