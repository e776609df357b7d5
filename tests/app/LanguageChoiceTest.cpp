// The language shown: the first language of the operator's list that has a
// catalogue, each entry with its country, then alone; English, the texts'
// own language, otherwise. The lists are as Qt gives them for LANG and
// LANGUAGE.
#include "app/LanguageChoice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/TempDir.h"

namespace
{

const QStringList Catalogues{QStringLiteral("fr"), QStringLiteral("sv"), QStringLiteral("de"), QStringLiteral("es")};

TEST(LanguageChoice, TheFirstLanguageWithACatalogueIsShownInItsLocale)
{
    const struct {
        const char *environment;
        QStringList uiLanguages;
        const char *language;
        const char *locale;
    } cases[] = {
        {"LANG=fr_BE.UTF-8 LANGUAGE=nl:fr", {"nl", "nl-Latn-NL", "nl-NL", "fr", "fr-Latn-FR", "fr-FR"}, "fr", "fr_FR"},
        {"LANG=en_US.UTF-8 LANGUAGE=pt:de", {"pt", "pt-Latn-BR", "pt-BR", "de", "de-Latn-DE", "de-DE"}, "de", "de_DE"},
        {"LANG=pt_BR.UTF-8", {"pt-BR", "pt-Latn-BR", "pt"}, "en", "C"},
        {"LANG=fr_BE.UTF-8", {"fr-BE", "fr-Latn-BE", "fr"}, "fr", "fr_BE"},
        {"LANG=de_AT.UTF-8 LANGUAGE=fr_CA:de", {"fr-CA", "fr-Latn-CA", "de", "de-Latn-DE", "de-DE"}, "fr", "fr_CA"},
        {"LANG=sv_SE.UTF-8", {"sv-SE", "sv-Latn-SE", "sv"}, "sv", "sv_SE"},
        // English first is English, with or without its catalogue of plural forms.
        {"LANG=fr_FR.UTF-8 LANGUAGE=en:fr", {"en", "en-Latn-US", "en-US", "fr", "fr-Latn-FR", "fr-FR"}, "en", "C"},
        {"LANG=en_GB.UTF-8", {"en-GB", "en-Latn-GB", "en"}, "en", "C"},
        {"LANG=C.UTF-8", {"C"}, "en", "C"},
        {"nothing", {}, "en", "C"},
    };
    // The same with English's catalogue of plural forms among the program's.
    for (const QStringList &catalogues : {Catalogues, Catalogues + QStringList{QStringLiteral("en")}}) {
        for (const auto &c : cases) {
            const LanguageChoice::Choice choice = LanguageChoice::choose(c.uiLanguages, catalogues);
            EXPECT_EQ(choice.language, QLatin1String(c.language)) << c.environment << ", " << catalogues.size();
            EXPECT_EQ(choice.locale.name(), QLatin1String(c.locale)) << c.environment << ", " << catalogues.size();
        }
    }
}

TEST(LanguageChoice, ACatalogueOfTheLanguageAndCountryComesBeforeTheLanguageAlone)
{
    const QStringList catalogues{QStringLiteral("fr"), QStringLiteral("pt_BR")};
    EXPECT_EQ(LanguageChoice::choose({"pt-BR", "pt-Latn-BR", "pt"}, catalogues).language, QStringLiteral("pt_BR"));
    EXPECT_EQ(LanguageChoice::choose({"pt-PT", "pt-Latn-PT", "pt", "fr"}, catalogues).language, QStringLiteral("fr"));
}

TEST(LanguageChoice, TheCataloguesAreTheCompiledFilesOfTheFolder)
{
    TvTest::TempDir temp;
    const QDir folder(QString::fromStdString(temp.path()));
    for (const char *name : {"fr.qm", "de.qm", "sv.ts", "notes.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList found = LanguageChoice::cataloguesIn(folder.path());
    found.sort();
    EXPECT_EQ(found, QStringList({QStringLiteral("de"), QStringLiteral("fr")}));
}

} // namespace
