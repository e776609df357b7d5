// The servers view under a real X server: "Open containing folder" hands the
// local file URL of the folder to the system (a recording xdg-open first on
// PATH writes what it was given), and the view of a main window with one
// server of the fake, checked by its pixels, then kept as PNG files.

#include "ServersTestSupport.h"

#include "gui/widgets/QExtendedTreeView.h"
#include "support/CaseReport.h"
#include "support/XcbSanitizerOptions.h"
#include "support/gui/XServerEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <cstdlib>
#include <string>

#include <unistd.h>

using namespace ServersTest;
using namespace ServersViewConstants;

namespace
{

// The folder of the recording xdg-open and the file it appends its arguments to.
std::string &recorderFolder()
{
    static std::string folder;
    return folder;
}

QString recordFile()
{
    return QString::fromStdString(recorderFolder()) + QStringLiteral("/opened.txt");
}

// The URL xdg-open was given, as the encoded text it received.
std::string encoded(const QString &localPath)
{
    return QUrl::fromLocalFile(localPath).toEncoded().toStdString();
}

QStringList opened()
{
    QFile file(recordFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class ServersViewX11 : public ServersFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay();
        withWindow = true;
        ServersFixture::SetUp();
        if (HasFatalFailure())
            return;
        QFile::remove(recordFile());
        boxes = std::make_unique<TvTest::ModalBoxFixture>();
    }
    void TearDown() override
    {
        boxes.reset();
        ServersFixture::TearDown();
    }
    QStringList messageTexts() const { return ServersTest::messageTexts(*boxes); }
    static bool waitForOpened(int count)
    {
        return QTest::qWaitFor([&] { return opened().size() >= count; }, 10000);
    }
    void keep(const QImage &image, const char *name)
    {
        TvTest::keepScreenshot(QStringLiteral(TV_SEARCH_ARTEFACTS), image, QString::fromLatin1(name));
    }

    std::unique_ptr<TvTest::ModalBoxFixture> boxes;
};

TEST_F(ServersViewX11, OpenFolderHandsTheLocalFileUrlOfTheExportsFolderToTheSystem)
{
    const QString file = exportsFolder() + QStringLiteral("/with space/DL0_export.avi");
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile(file).open(QIODevice::WriteOnly);
    addLocalExport(31, RecordingExport::DownloadDone, file, false);
    selectRows(localList(), {0}, 0);
    QMetaObject::invokeMethod(controller.get(), "openFolderRecordingExport");
    ASSERT_TRUE(waitForOpened(1)) << messageTexts().join('|').toStdString();
    EXPECT_EQ(opened().last().toStdString(), encoded(QFileInfo(file).absolutePath()));
    EXPECT_TRUE(messageTexts().isEmpty());

    // Nothing current: the exports folder, made first.
    QDir(exportsFolder()).removeRecursively();
    localList()->getTreeView()->selectionModel()->clearCurrentIndex();
    QMetaObject::invokeMethod(controller.get(), "openFolderRecordingExport");
    ASSERT_TRUE(waitForOpened(2));
    EXPECT_TRUE(QFileInfo(exportsFolder()).isDir());
    EXPECT_EQ(opened().last().toStdString(), encoded(exportsFolder()));

    // Opening the file itself with the system takes its local file URL too.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile(file).open(QIODevice::WriteOnly);
    selectRows(localList(), {0}, 0);
    QMetaObject::invokeMethod(controller.get(), "openExternalRecordingExport");
    ASSERT_TRUE(waitForOpened(3));
    EXPECT_EQ(opened().last().toStdString(), encoded(file));
}

TEST_F(ServersViewX11, TheViewOfAMainWindowWithOneServer)
{
    ASSERT_TRUE(
        peer->answer("/service/list_recordings", 200,
                     recordingsXml(recordingXml(11, 1600000000, 1600003600) + recordingXml(12, 1600000100, 1600000200),
                                   1500000, 3000000)));
    addLocalExport(31, RecordingExport::DownloadDone, exportsFolder() + QStringLiteral("/a.avi"), false);
    window->resize(1280, 800);
    window->show();
    window->setViewMode(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->getRetrievedFlags() & RetrievedExports; }, 10000));
    controller->getRefreshTimer()->stop();
    ASSERT_EQ(controller->getRemoteExportsModel()->rowCount(), 2);
    TvTest::syncX();

    // The exports tab: both lists with their buttons.
    QImage shot = TvTest::screenOf(window.get());
    auto at = [&](QWidget *widget) { return shot.pixelColor(widget->mapTo(window.get(), widget->rect().center())); };
    QExportsListView *server = serverList();
    EXPECT_TRUE(server->getDownloadButton()->isVisible());
    EXPECT_TRUE(localList()->getPlayButton()->isVisible());
    EXPECT_NE(at(server->getTreeView()->viewport()), QColor(Qt::black)) << "the list is drawn";
    keep(shot, "servers-exports");

    // The create-export page: the streams and the used-space bar half full.
    view->getExportsTabWidget()->setCurrentWidget(view->getCreateExportView());
    TvTest::syncX();
    shot = TvTest::screenOf(window.get());
    QProgressBar *bar = view->getCreateExportView()->getUsedSpaceBar();
    ASSERT_TRUE(bar->isVisible());
    const QColor chunk = bar->palette().color(QPalette::Highlight);
    auto highlighted = [&](double from, double to) {
        int count = 0;
        const QPoint origin = bar->mapTo(window.get(), QPoint(0, 0));
        const int y = origin.y() + bar->height() / 2;
        for (int x = origin.x() + int(bar->width() * from); x < origin.x() + int(bar->width() * to); ++x) {
            const QColor c = shot.pixelColor(x, y);
            count += std::abs(c.red() - chunk.red()) + std::abs(c.green() - chunk.green()) +
                         std::abs(c.blue() - chunk.blue()) <
                     60;
        }
        return count;
    };
    EXPECT_GT(highlighted(0.05, 0.40), int(bar->width() * 0.2)) << "the used half is filled";
    EXPECT_LT(highlighted(0.60, 0.95), int(bar->width() * 0.05)) << "the free half is not";
    EXPECT_EQ(view->getCreateExportView()->getStreamsTreeView()->model()->rowCount(), 2);
    keep(shot, "servers-create-export");

    // The events-log page with one page of events.
    view->setCurrentTab(TabEventsLog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->getRetrievedFlags() & RetrievedEventsLog; }, 10000));
    TvTest::syncX();
    shot = TvTest::screenOf(window.get());
    QTreeView *events = view->getEventsLogView()->getTreeView();
    EXPECT_EQ(events->model()->rowCount(), 3);
    const QRect firstRow = events->visualRect(events->model()->index(0, 0));
    EXPECT_FALSE(firstRow.isEmpty());
    keep(shot, "servers-events-log");
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    // A recording xdg-open first on PATH, before the application looks for it.
    char folder[] = "/tmp/tv-xdg-open-XXXXXX";
    if (::mkdtemp(folder)) {
        recorderFolder() = folder;
        const std::string script = recorderFolder() + "/xdg-open";
        QFile file(QString::fromStdString(script));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + recorderFolder() + "/opened.txt'\n").c_str());
            file.close();
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        const char *path = std::getenv("PATH");
        ::setenv("PATH", (recorderFolder() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    }
    // No desktop of its own: xdg-open is what the platform calls.
    ::unsetenv("XDG_CURRENT_DESKTOP");
    ::unsetenv("KDE_FULL_SESSION");
    ::unsetenv("DESKTOP_SESSION");
    ::testing::AddGlobalTestEnvironment(new TvTest::XServerEnvironment("test_gui_search_x11", "1280x800x24"));
    const int result = RUN_ALL_TESTS();
    QDir(QString::fromStdString(recorderFolder())).removeRecursively();
    return result;
}
