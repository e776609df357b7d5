#pragma once
// Which language the program shows: the first one of the operator's list of
// languages (LANGUAGE, then the locale) that the program has a catalogue for,
// each entry tried with its country, then as the language alone. English, the
// language the texts are written in, is one whether or not a catalogue of it
// (its plural forms alone) is there.

#include <QLocale>
#include <QString>
#include <QStringList>

namespace LanguageChoice
{
inline constexpr const char SourceLanguage[] = "en";

struct Choice {
    // The catalogue's language ("fr"), "en" for the texts as written.
    QString language;
    // The locale the shown dates and numbers follow: C's for English.
    QLocale locale = QLocale::c();
};

// uiLanguages as QLocale::uiLanguages() gives them ("fr-BE", "nl", "nl-Latn-NL"); catalogues: the names of
// the program's catalogues ("fr", "sv").
Choice choose(const QStringList &uiLanguages, const QStringList &catalogues);

// The program's catalogues in a folder of compiled ones (":/ts/"): their names without ".qm".
QStringList cataloguesIn(const QString &folder);
} // namespace LanguageChoice
