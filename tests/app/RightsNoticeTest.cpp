// The about box's rights notice names the licence, in English and in both catalogues.

#include "app/paths/AppIdentity.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTranslator>

namespace
{

TEST(RightsNotice, SaysFreeSoftwareUnderTheGplInEveryCatalogue)
{
    const QString english = QString::fromUtf8(AppIdentity::RightsNotice);
    EXPECT_TRUE(english.contains(QStringLiteral("free software"))) << english.toStdString();
    EXPECT_TRUE(english.contains(QStringLiteral("GNU General Public License, version 3 or later")))
        << english.toStdString();
    const struct {
        const char *catalogue;
        const char *words;
    } cases[] = {{"fr", "logiciel libre"}, {"sv", "fri programvara"}};
    for (const auto &c : cases) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QString::fromLatin1(c.catalogue), QStringLiteral(":/ts/"))) << c.catalogue;
        // The about box translates it in its own context.
        const QString text = translator.translate("QAboutDialog", AppIdentity::RightsNotice);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.words))) << c.catalogue << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("GNU"))) << c.catalogue;
        EXPECT_TRUE(text.contains(QStringLiteral("3"))) << c.catalogue;
    }
}

} // namespace
