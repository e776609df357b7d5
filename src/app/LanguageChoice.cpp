#include "app/LanguageChoice.h"

#include <QDir>

namespace
{

// The entry's country when it names one (fr_BE), else the language's own (fr: fr_FR).
LanguageChoice::Choice chosen(const QString &language, const QString &entry)
{
    LanguageChoice::Choice choice;
    choice.language = language;
    if (language != QLatin1String(LanguageChoice::SourceLanguage))
        choice.locale = QLocale(entry);
    return choice;
}

} // namespace

LanguageChoice::Choice LanguageChoice::choose(const QStringList &uiLanguages, const QStringList &catalogues)
{
    const QString source = QString::fromLatin1(SourceLanguage);
    for (const QString &given : uiLanguages) {
        // "fr-BE" in the list, "fr_BE" in catalogue and locale names; a script ("sr-Latn-RS") is not kept.
        QStringList parts = given.split(QLatin1Char('-'), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        const QString language = parts.first().toLower();
        QString entry = language;
        if (parts.size() > 1 && parts.last().size() == 2)
            entry += QLatin1Char('_') + parts.last().toUpper();
        if (catalogues.contains(entry))
            return chosen(entry, entry);
        if (language == source || catalogues.contains(language))
            return chosen(language, entry);
    }
    return chosen(source, source);
}

QStringList LanguageChoice::cataloguesIn(const QString &folder)
{
    QStringList names;
    for (const QString &file : QDir(folder).entryList({QStringLiteral("*.qm")}, QDir::Files))
        names << file.chopped(3);
    return names;
}
