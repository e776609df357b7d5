#pragma once
// What a configuration document may and may not carry about security.
// Password preferences travel in the ciphered form the database keeps them in;
// older documents carry them plain and still read. Key pins, plain-HTTP Basic
// allowances, the exports folder and the log database's TLS settings are never
// taken from a document: they stay those of this computer.

#include <QByteArray>
#include <QSharedPointer>
#include <QString>

class Preferences;
namespace TkCore
{
class Properties;
}

namespace DocumentSecurity
{

// Replaces every non-empty password preference value by its ciphered text.
void cipherPasswordValues(TkCore::Properties &properties);
// The plain value of a password preference read from a document: the
// ciphered form deciphered, any other text as it stands.
QByteArray readPasswordValue(const QByteArray &value);
bool isPasswordKey(const QByteArray &key);

// Removes the key pins and Basic allowances: this computer's trust stays out
// of a file written for another one.
void removeTrustEntries(TkCore::Properties &properties);
// Removes the key pins, Basic allowances, exports folder and log database TLS
// settings of a document's preferences; one warning names the hosts of the
// removed entries, another the TLS settings.
void dropLocalOnlySettings(Preferences &preferences);
// Puts this computer's key pins, Basic allowances, exports folder and log
// database TLS settings (from local, which may be null) into a document's preferences.
void keepLocalSettings(Preferences &document, const QSharedPointer<Preferences> &local);

} // namespace DocumentSecurity
