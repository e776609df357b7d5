#pragma once
// Text utilities: accent folding, identifiers, file names, paired separators.
// The tables are built before main and only read afterwards, so every
// operation may run on any thread.

#include <QChar>
#include <QString>
#include <QStringList>

class QStringHelper
{
public:
    QStringHelper() = default;
    virtual ~QStringHelper();

    // Every character of accentedCharacters becomes its entry of accentReplacements.
    static QString removeAccents(const QString &text);
    // Accents folded, ' ' and '/' turned into '-', upper case.
    static QString toIdentifier(const QString &text);
    // Without < > : " / \ | ? (nothing else is touched).
    static QString validFileName(const QString &text);
    // "001122" with ':' gives "00:11:22"; an empty or odd-length text gives "".
    static QString insertSeparator(const QString &text, QChar separator);

    static const QString accentedCharacters;
    static const QStringList accentReplacements;
};
