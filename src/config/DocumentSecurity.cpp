/*
 * Decides which preferences may pass between a configuration document and this computer, and in
 * what form. Property keys are classified by prefix or whole name without regard to letter case,
 * and the filters then edit the property set. For a document being read, dropLocalOnlySettings has
 * to come before keepLocalSettings: in the reverse order the drop would remove the local values
 * just put in. Passwords are ciphered and deciphered with the one key that SecretSettings stores.
 */
#include "config/DocumentSecurity.h"

#include "database/DatabaseController.h"
#include "model/Preferences.h"
#include "support/QStringCipher.h"
#include "support/SecretSettings.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/Properties.h"

#include <QStringList>

namespace
{

constexpr const char SecurityPinPrefix[] = "security/pin/";
constexpr const char BasicOverHttpPrefix[] = "security/basicOverHttp/";
constexpr const char ExportsDirectoryKey[] = "settings.exports.directory";
// "settings.database.tls" and its files: a document must not turn the log
// database's TLS off or name another authority.
constexpr const char DatabaseTlsPrefix[] = "settings.database.tls";

// Narrower than localOnlyKind: the exports folder and the database TLS keys do not count here, so
// removeTrustEntries leaves them in the set.
bool isTrustKey(const QString &key)
{
    for (const char *prefix : {SecurityPinPrefix, BasicOverHttpPrefix})
        if (key.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    return false;
}

enum class LocalOnly { No, Trust, ExportsDirectory, DatabaseTls };

// Sorts a key into its kind. For a trust key hostPort receives the rest after the prefix, so
// "security/pin/abc" gives "abc"; for the other kinds it is cleared.
LocalOnly localOnlyKind(const QString &key, QString *hostPort)
{
    for (const char *prefix : {SecurityPinPrefix, BasicOverHttpPrefix}) {
        // Whatever the letter case: a near-miss key is dropped rather than read elsewhere.
        if (key.startsWith(QLatin1String(prefix), Qt::CaseInsensitive)) {
            *hostPort = key.mid(qsizetype(qstrlen(prefix)));
            return LocalOnly::Trust;
        }
    }
    hostPort->clear();
    // A prefix match covers the switch and the file settings that start with the same name, while
    // the exports folder below must match as a whole key.
    if (key.startsWith(QLatin1String(DatabaseTlsPrefix), Qt::CaseInsensitive))
        return LocalOnly::DatabaseTls;
    if (key.compare(QLatin1String(ExportsDirectoryKey), Qt::CaseInsensitive) == 0)
        return LocalOnly::ExportsDirectory;
    return LocalOnly::No;
}

bool isLocalOnlyKey(const QString &key, QString *hostPort)
{
    return localOnlyKind(key, hostPort) != LocalOnly::No;
}

} // namespace

namespace DocumentSecurity
{

bool isPasswordKey(const QByteArray &key)
{
    return DatabaseController::isPasswordKey(QString::fromUtf8(key));
}

// Changes the values in place. It must run once per set: a value that is already ciphered is not
// recognised here and would be ciphered again.
void cipherPasswordValues(TkCore::Properties &properties)
{
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        if (it->second.isEmpty() || !DatabaseController::isPasswordKey(qStringFromTkString(it->first)))
            continue;
        // The same text the database stores for the key.
        it->second = tkStringFromUtf8(cipher.encryptToString(qStringFromTkString(it->second)));
    }
}

QByteArray readPasswordValue(const QByteArray &value)
{
    // Only a text that decodes strictly to a cipher text with an integrity
    // value is taken as one: a plain password of an older document stays as it is.
    const auto decoded = QByteArray::fromBase64Encoding(value, QByteArray::AbortOnBase64DecodingErrors);
    // The size test has to come first, because bytes 0 and 1, the version and the flags, are read
    // right after it. A text that fails any of these tests is returned unchanged as a plain
    // password.
    if (!decoded || decoded.decoded.size() < 3 || quint8(decoded.decoded.at(0)) != QStringCipher::Version ||
        !(quint8(decoded.decoded.at(1)) & (QStringCipher::FlagChecksum | QStringCipher::FlagHash)))
        return value;
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    const QByteArray plain = cipher.decryptToByteArray(decoded.decoded);
    // When deciphering reports an error the input comes back as it was, so the caller cannot tell
    // this case from a plain password.
    return cipher.errorCode == QStringCipher::NoError ? plain : value;
}

void removeTrustEntries(TkCore::Properties &properties)
{
    for (auto it = properties.begin(); it != properties.end();) {
        // remove() gives the position after the removed entry, so the iterator is advanced by hand
        // only when the entry stays.
        if (isTrustKey(qStringFromTkString(it->first)))
            it = properties.remove(it);
        else
            ++it;
    }
}

void dropLocalOnlySettings(Preferences &preferences)
{
    TkCore::Properties properties = preferences.getProperties();
    QStringList hosts;
    bool exportsDropped = false;
    bool tlsDropped = false;
    for (auto it = properties.begin(); it != properties.end();) {
        QString hostPort;
        const LocalOnly kind = localOnlyKind(qStringFromTkString(it->first), &hostPort);
        if (kind == LocalOnly::No) {
            ++it;
            continue;
        }
        exportsDropped = exportsDropped || kind == LocalOnly::ExportsDirectory;
        tlsDropped = tlsDropped || kind == LocalOnly::DatabaseTls;
        // One host can have both a key pin and a Basic allowance; the warning names it once.
        if (!hostPort.isEmpty() && !hosts.contains(hostPort))
            hosts.append(hostPort);
        it = properties.remove(it);
    }
    if (hosts.isEmpty() && !exportsDropped && !tlsDropped)
        return;
    preferences.setProperties(properties);
    if (!hosts.isEmpty())
        qWarning("[XML] Security settings of the document not installed (key pins, Basic over HTTP): %s",
                 qUtf8Printable(hosts.join(QLatin1String(", "))));
    else if (exportsDropped)
        qWarning("[XML] The exports folder of the document is not installed");
    if (tlsDropped)
        qWarning("[XML] The log database TLS settings of the document are not installed");
}

void keepLocalSettings(Preferences &document, const QSharedPointer<Preferences> &local)
{
    if (!local)
        return;
    // The local values are gathered under the read lock and written to the document after it is
    // released, so the lock is not held while the other object changes.
    TkCore::Properties kept;
    local->lockForRead();
    const TkCore::Properties &localProperties = local->getProperties();
    for (auto it = localProperties.begin(); it != localProperties.end(); ++it) {
        QString hostPort;
        if (isLocalOnlyKey(qStringFromTkString(it->first), &hostPort))
            kept[it->first] = it->second;
    }
    local->unlock();
    // Only keys that exist locally are written. One that the document has and this computer lacks
    // would survive this loop, which is why the drop has to run first.
    for (auto it = kept.begin(); it != kept.end(); ++it)
        document.setRawValue(it->first, it->second);
}

} // namespace DocumentSecurity
