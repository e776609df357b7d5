// "Export configuration" on the general page: the file holds the writer's
// text, owner-only, and a file that cannot be written says so and leaves an
// existing file of that name as it was.

#include "GeneralExchangeFixture.h"

#include <QFileDialog>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ConfigTest
{
namespace
{

class GeneralExport : public GeneralExchangeTest
{
protected:
    void SetUp() override
    {
        GeneralExchangeTest::SetUp();
        if (HasFatalFailure())
            return;
        fixture = std::make_unique<CfgTest::RoundTripFixture>();
        fixture->addRecordingExports();
        install(fixture->set);
        ASSERT_TRUE(CfgTest::makeFixturePictures(QString::fromStdString(temp.path())));
    }

    // Clicks the page's button and answers the file dialog with that path (reject when empty).
    void exportTo(TvTest::ModalBoxFixture &boxes, const QString &path)
    {
        if (path.isEmpty())
            boxes.answerNextWithReject();
        else
            boxes.answerNextWithFile(path);
        generalPage()->exportConfigurationButton()->setEnabled(true);
        general().exportConfig();
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    // The export's text, with the same cipher bytes as the export wrote.
    QByteArray expectedText()
    {
        cipher.reseed();
        const ConfigWriter writer(true, false, false);
        return writer.toText();
    }

    // In the child process: exports under a file-size limit smaller than the
    // text, and exits 0 when the operator was told and the file kept.
    [[noreturn]] void exportCutShort(const QString &path, const QByteArray &former)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        TvTest::ModalBoxFixture boxes;
        exportTo(boxes, path);
        const bool told = boxes.count() == 2 &&
                          boxes.records().at(1).text.startsWith(QStringLiteral("Cannot write the export file: ")) &&
                          boxes.records().at(1).icon == int(QMessageBox::Critical);
        const bool kept = contents(path) == former;
        const QStringList left =
            QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("kept.xml*")}, QDir::Files);
        std::fprintf(stderr, "told=%d kept=%d files=%d\n", int(told), int(kept), int(left.size()));
        std::fflush(stderr);
        _exit(told && kept && left.size() == 1 ? 0 : 1);
    }

    std::unique_ptr<CfgTest::RoundTripFixture> fixture;
};

TEST_F(GeneralExport, CancellingTheFileDialogWritesNothingAndShowsNothing)
{
    TvTest::ModalBoxFixture boxes;
    const QStringList before = QDir(folder()).entryList(QDir::Files);
    exportTo(boxes, QString());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.records().at(0).kind, TvTest::ModalBoxRecord::Kind::FileDialog);
    EXPECT_EQ(boxes.records().at(0).title, QStringLiteral("File for exporting configuration"));
    // The dialog starts in the configuration folder.
    EXPECT_EQ(boxes.records().at(0).text, QDir(folder()).absolutePath());
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), before);
}

// Fault: the dialog offered no name, so a name typed bare made a file without
// its extension.
TEST_F(GeneralExport, TheDialogOffersANameWithItsExtensionInTheConfigurationFolder)
{
    const QString expected = QDir(folder()).absoluteFilePath(QStringLiteral("configuration.xml"));
    TvTest::ModalBoxFixture boxes;
    QStringList offered;
    boxes.answerNextWith([&](QWidget *box) {
        auto *files = qobject_cast<QFileDialog *>(box);
        ASSERT_NE(files, nullptr);
        offered = files->selectedFiles();
        // Saved as offered; without an offered name nothing could be saved.
        QMetaObject::invokeMethod(files, offered == QStringList{expected} ? "accept" : "reject");
    });
    cipher.reseed();
    generalPage()->exportConfigurationButton()->setEnabled(true);
    general().exportConfig();
    EXPECT_EQ(offered, QStringList{expected});
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.records().at(1).title, QStringLiteral("File saved"));
    EXPECT_EQ(contents(expected), expectedText());
}

// A new file and a file replaced over wider permissions: both hold the
// writer's own text under the name chosen, readable by the owner only.
TEST_F(GeneralExport, TheFileHoldsTheWritersTextOwnerOnlyUnderTheChosenName)
{
    struct Case {
        const char *name;
        bool existing;
    } cases[] = {{"first.configuration", false}, {"second", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = scratch(QString::fromLatin1(c.name));
        if (c.existing) {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old contents");
            old.close();
            ASSERT_TRUE(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ReadOther));
        }
        TvTest::ModalBoxFixture boxes;
        cipher.reseed();
        exportTo(boxes, path);
        ASSERT_EQ(boxes.count(), 2);
        const TvTest::ModalBoxRecord saved = boxes.records().at(1);
        EXPECT_EQ(saved.title, QStringLiteral("File saved"));
        EXPECT_EQ(saved.text, QStringLiteral("The export file has been created with success."));
        EXPECT_EQ(saved.icon, int(QMessageBox::Information));

        const QByteArray text = contents(path);
        EXPECT_EQ(text, expectedText());
        // Not DOM text: the declaration, one space per level, UTF-8 names, no recording exports.
        EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config version=\"5\""));
        EXPECT_TRUE(text.contains("\n <preferences")) << text.left(300).toStdString();
        EXPECT_FALSE(text.contains("\n  <preferences"));
        EXPECT_TRUE(text.contains(QString::fromUtf8("Caméra entrée").toUtf8()));
        EXPECT_FALSE(text.contains("recording_export"));
        EXPECT_FALSE(text.contains("Export é"));
        // No extension added, no other file left beside it.
        EXPECT_TRUE(QFileInfo::exists(path));
        struct stat status {
        };
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        const QStringList beside = QDir(QFileInfo(path).absolutePath())
                                       .entryList({QFileInfo(path).fileName() + QStringLiteral("*")}, QDir::Files);
        EXPECT_EQ(beside, QStringList{QFileInfo(path).fileName()});
    }
}

// The file is for another computer: this one's key pins and plain-HTTP Basic
// allowances stay out of it (whatever the letter case of their keys), the
// other preferences go, and the program keeps its own entries.
TEST_F(GeneralExport, TheFileLeavesOutThisComputersKeyPinsAndBasicAllowances)
{
    const QSharedPointer<Preferences> preferences = getPreferences();
    ASSERT_TRUE(preferences);
    const QString pin = QStringLiteral("sha256//") + QString(43, QLatin1Char('A')) + QLatin1Char('=');
    ASSERT_TRUE(preferences->setSecurityPin(QStringLiteral("cam.local"), 443, pin));
    ASSERT_TRUE(preferences->setBasicOverHttpAllowed(QStringLiteral("10.0.0.9"), 80, true));
    preferences->setRawValue(TkCore::String("Security/BasicOverHTTP/upper.example:80"), TkCore::String("true"));
    preferences->setRawValue(TkCore::String("settings.kept"), TkCore::String("yes"));
    const QString path = scratch(QStringLiteral("trust.xml"));
    TvTest::ModalBoxFixture boxes;
    exportTo(boxes, path);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.records().at(1).title, QStringLiteral("File saved"));

    const QByteArray written = contents(path);
    const QByteArray lines = CfgTest::preferencesText(written);
    EXPECT_TRUE(lines.contains("settings.kept=yes\n")) << lines.toStdString();
    for (const char *left : {"security/pin/", "security/basicoverhttp/", "cam.local", "10.0.0.9", "upper.example"})
        EXPECT_FALSE(lines.toLower().contains(left)) << left;
    EXPECT_FALSE(written.contains("cam.local"));
    EXPECT_EQ(preferences->getSecurityPin(QStringLiteral("cam.local"), 443), pin);
    EXPECT_TRUE(preferences->isBasicOverHttpAllowed(QStringLiteral("10.0.0.9"), 80));
}

// A folder that is a regular file: the file cannot be created. The operator
// is told with the file's error; nothing says it was saved.
TEST_F(GeneralExport, AFileThatCannotBeCreatedShowsTheFileErrorAndNoSavedBox)
{
    const QString notAFolder = scratch(QStringLiteral("plain"));
    {
        QFile file(notAFolder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a file, not a folder");
    }
    TvTest::ModalBoxFixture boxes;
    exportTo(boxes, notAFolder + QStringLiteral("/export.xml"));
    ASSERT_EQ(boxes.count(), 2);
    const TvTest::ModalBoxRecord box = boxes.records().at(1);
    EXPECT_EQ(box.icon, int(QMessageBox::Critical));
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Cannot write the export file: "))) << box.text.toStdString();
    EXPECT_GT(box.text.size(), QStringLiteral("Cannot write the export file: ").size());
    EXPECT_NE(box.title, QStringLiteral("File saved"));
    EXPECT_EQ(contents(notAFolder), QByteArray("a file, not a folder"));
}

// The file-size limit of the process cuts the write short: the export says
// so, and the file of that name keeps its former contents. Run in a child
// process of its own (the limit stays with the process).
TEST_F(GeneralExport, AWriteCutShortShowsTheErrorAndKeepsTheExistingFile)
{
    const QString path = scratch(QStringLiteral("kept.xml"));
    const QByteArray former = QByteArray("former export\n").repeated(64);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(former);
    }
    ASSERT_GT(expectedText().size(), 8 * 1024);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exportCutShort(path, former), ::testing::ExitedWithCode(0), "told=1 kept=1 files=1");
    EXPECT_EQ(contents(path), former);
}

} // namespace
} // namespace ConfigTest
