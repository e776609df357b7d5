// Every fixed text TsHelper shows is one that lupdate finds in the sources
// under the context "TsHelper": a text it cannot see never reaches the
// catalogues, and a refresh drops the translation it had (the error dialog's
// title did, written through a helper named like Qt's own tr()).

#include "app/texts/TsHelper.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>

namespace
{

#ifdef TV_LUPDATE
// Runs lupdate over the source tree into a throwaway catalogue, then checks that the fixed texts
// the helper class returns are among the source texts found there for its context. The test calls
// the getters over ranges of values that overshoot their tables, gathers the results in one list
// and looks each non-empty one up in the set. A failed run gives an empty set and leaves the
// tool's output for the assertion to print. Without TV_LUPDATE the collecting function is not
// compiled and the test skips itself.
std::set<QString> lupdateSources(const QString &context, QString *why)
{
    std::set<QString> sources;
    QTemporaryDir folder;
    const QString ts = folder.filePath(QStringLiteral("sources.ts"));
    QProcess lupdate;
    // Error output is merged into standard output so that the single readAll() on failure returns
    // both.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(TV_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-recursive"), QStringLiteral(TV_SOURCE_TREE), QStringLiteral("-ts"), ts});
    // False covers a tool that could not be started as well as one still running after 60 seconds;
    // the exit code is looked at only once the process has ended.
    if (!lupdate.waitForFinished(60000) || lupdate.exitCode() != 0) {
        *why = QString::fromUtf8(lupdate.readAll());
        return sources;
    }
    QFile file(ts);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("lupdate wrote no catalogue");
        return sources;
    }
    QXmlStreamReader xml(&file);
    QString current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // In a ts file the name of a context comes before its messages, so the last name read
        // tells which context a source text belongs to.
        if (xml.name() == QLatin1String("name"))
            current = xml.readElementText();
        else if (xml.name() == QLatin1String("source") && current == context)
            sources.insert(xml.readElementText());
    }
    return sources;
}
#endif

TEST(TsHelperCatalogue, EveryFixedTextIsFoundByLupdateInTheTsHelperContext)
{
#ifndef TV_LUPDATE
    GTEST_SKIP() << "this build has no lupdate (qt6-l10n-tools)";
#else
    QString why;
    const std::set<QString> sources = lupdateSources(QStringLiteral("TsHelper"), &why);
    // An assertion rather than an expectation: with no sources, every text below would be reported
    // as missing and hide the real cause.
    ASSERT_FALSE(sources.empty()) << why.toStdString();

    QStringList shown = {TsHelper::getErrorDialogTitle(), TsHelper::getPermissionDeniedText(),
                         TsHelper::getNoOverviewText(), TsHelper::getDateTimeFormat()};
    // Starts below zero and runs to 12 so that the default texts are gathered too. The media
    // categories are bits, hence the shift, with -1 mapped to bit 0 because a negative shift is
    // undefined.
    for (int n = -1; n <= 12; ++n) {
        shown << TsHelper::getDeviceCategoryName(n) << TsHelper::getSiteTypeName(n) << TsHelper::getSearchModeName(n)
              << TsHelper::getCashEventTypeName(n) << TsHelper::getCashEventTypeShortName(n)
              << TsHelper::getRecordingEventFieldName(n) << TsHelper::getRotationName(n) << TsHelper::getLensTypeName(n)
              << TsHelper::getMountLocationName(n) << TsHelper::getTimeUnitName(n) << TsHelper::getTimeUnitLowerName(n)
              << TsHelper::getStreamErrorText(n) << TsHelper::getMediaCategoryTitle(1 << (n < 0 ? 0 : n))
              << TsHelper::getDeviceActionTypeName(n);
        // The fisheye modes carry the degree sign in a placeholder: their pattern is checked below.
        if (n != 4 && n != 5 && n != 6)
            shown << TsHelper::getImageModeName(n);
    }
    // Stops at bit 30, the highest that a positive 32-bit int can hold.
    for (int bit = 0; bit < 31; ++bit)
        shown << TsHelper::getEventTypeName(1 << bit);
    for (int type : {0, 1, 2, 3, 50, 51, 60, 61, 100, 101, 200, 300, 301, 302, 303, 304, 305, 306, 307, 308, 400})
        shown << TsHelper::getEventLogTypeName(type);
    for (const char *key : {"car", "utilityvehicle", "bicycle", "bus", "truck", "motorbike", "person", "other"})
        shown << TsHelper::getObjectTypeName(QString::fromLatin1(key));
    for (const char *key : {"black", "white", "grey", "red", "orange", "yellow", "green", "blue", "purple", "pink"})
        shown << TsHelper::getColorName(QString::fromLatin1(key));
    // The HTTP texts end with the code in parentheses.
    static const QRegularExpression code(QStringLiteral(" \\(\\d+\\)$"));
    for (int status = 100; status < 520; ++status)
        shown << TsHelper::getHttpStatusText(status).remove(code);
    // Values outside some tables give an empty text, which has no catalogue entry to look for.
    for (const QString &text : shown)
        if (!text.isEmpty())
            EXPECT_TRUE(sources.count(text)) << "not seen by lupdate: \"" << text.toStdString() << '"';
    // Texts with values filled in never equal their source, so these are looked up as patterns,
    // placeholders included.
    for (const char *pattern : {"Fisheye (180%0 Pano)", "Fisheye (360%0 Pano)", "%0 from %1", "Stream #%1",
                                "Requested period from %0 to %1", "%0 second ago, %1", "%n hours ago, %1"})
        EXPECT_TRUE(sources.count(QString::fromLatin1(pattern))) << "not seen by lupdate: \"" << pattern << '"';
#endif
}

} // namespace
