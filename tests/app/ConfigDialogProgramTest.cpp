// The configuration dialog in the real program on a virtual X server with the
// openbox window manager and an empty configuration: the tool bar's
// Preferences entry opens it modal over the main window with its six page
// icons, the first click on Devices shows the add-device wizard, Close gives
// the focus back to the main window and Quit ends the program in order. The
// places to click come from an in-process run of the same window and dialog.

#include "ProgramSupport.h"
#include "StartupFixture.h"

#include "ConfigTestFixtures.h"

#include "gui/config/views/QConfigDevices.h"
#include "gui/config/views/QConfigDialog.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QWindowMain.h"
#include "model/Preferences.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <QToolButton>

#include <csignal>
#include <functional>

namespace
{

constexpr const char *MainTitle = "Talvenor - Talvenor Viewer - v4.4.1";
constexpr const char *DialogTitle = "Configuration dialog";
// The screen against the in-process grab: per channel, and the share of
// pixels that must match (a caret or a hover may differ).
constexpr int GrabTolerance = 24;
constexpr double GrabMatchShare = 0.9;

using AppTest::toolBarEntry;
using AppTest::waitUntil;

// Where to click, from the in-process run: window places relative to the
// main window, dialog places relative to the dialog.
struct Spots {
    QSize window;
    QPoint preferences;
    QPoint quit;
    bool dialogShown = false;
    QString dialogClass;
    QSize dialog;
    QRect pageList;
    QImage pageListImage;
    QList<QRect> pageItems;
    // The Close button's centre from the dialog's bottom-right corner.
    QPoint closeFromCorner;
    QRect pageStack;
    QImage devicesImage;
    int devicesFormPage = -1;
};

QRect inWidget(QWidget *widget, QWidget *top)
{
    return QRect(widget->mapTo(top, QPoint(0, 0)), widget->size());
}

// Enough of the area's pixels alike the grab.
::testing::AssertionResult matchesGrab(const QImage &shot, const QRect &area, const QImage &grab)
{
    if (grab.size() != area.size())
        return ::testing::AssertionFailure()
               << "grab of " << grab.width() << "x" << grab.height() << " for " << area.width() << "x" << area.height();
    if (!shot.rect().contains(area))
        return ::testing::AssertionFailure() << "area off the screenshot";
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= GrabTolerance && std::abs(qGreen(a) - qGreen(b)) <= GrabTolerance &&
               std::abs(qBlue(a) - qBlue(b)) <= GrabTolerance;
    };
    qint64 alike = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            alike += near(shot.pixel(area.x() + x, area.y() + y), grab.pixel(x, y)) ? 1 : 0;
    const double share = double(alike) / (double(area.width()) * area.height());
    if (share >= GrabMatchShare)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "only " << share * 100 << " % alike";
}

// How many colours an area holds: a drawn icon holds many, an empty place one or two.
int colourCount(const QImage &image, const QRect &area)
{
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// The first visible window whose name is the title, as xdotool numbers it; 0 when none.
qulonglong windowId(const AppTest::VirtualDisplay &x, const char *title)
{
    const QString found = x.run(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                 QStringLiteral("^%1$").arg(QString::fromLatin1(title))});
    return found.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0).trimmed().toULongLong();
}

// The window's client area on the screen (xwininfo: the frame the window
// manager adds is left out, where xdotool's geometry counts it).
QRect clientArea(const AppTest::VirtualDisplay &x, qulonglong id)
{
    const QString info = x.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)});
    QHash<QString, int> values;
    for (const QString &line : info.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            values.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed().toInt());
    }
    return QRect(values.value(QStringLiteral("Absolute upper-left X")),
                 values.value(QStringLiteral("Absolute upper-left Y")), values.value(QStringLiteral("Width")),
                 values.value(QStringLiteral("Height")));
}

qulonglong activeWindow(const AppTest::VirtualDisplay &x)
{
    return x.run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed().toULongLong();
}

class ConfigDialogProgram : public AppTest::StartupTest
{
protected:
    Spots spotsOf(const QSize &size)
    {
        Spots spots;
        EXPECT_TRUE(run([&](ApplicationRunView &view) {
            QWindowMain *window = view.window;
            window->setWindowState(Qt::WindowNoState);
            window->resize(size);
            QTest::qWait(200);
            spots.window = window->size();
            QApplicationActions *actions = window->getApplicationActions();
            QToolButton *preferences = toolBarEntry(window, actions->getActionPreferences());
            QToolButton *quit = toolBarEntry(window, actions->getActionQuit());
            if (!preferences || !quit)
                return;
            spots.preferences = preferences->mapTo(window, preferences->rect().center());
            spots.quit = quit->mapTo(window, quit->rect().center());
            boxes->answerNextWith([&](QWidget *box) {
                spots.dialogClass = QString::fromLatin1(box->metaObject()->className());
                auto *dialog = qobject_cast<QConfigDialog *>(box);
                if (!dialog)
                    return;
                spots.dialogShown = true;
                QTest::qWait(300);
                spots.dialog = dialog->size();
                QListWidget *list = dialog->findChild<QListWidget *>();
                spots.pageList = inWidget(list, dialog);
                spots.pageListImage = list->grab().toImage().convertToFormat(QImage::Format_RGB32);
                for (int row = 0; row < list->count(); ++row)
                    spots.pageItems << list->visualItemRect(list->item(row))
                                           .translated(list->viewport()->mapTo(dialog, QPoint(0, 0)));
                QPushButton *close = nullptr;
                for (QPushButton *button : dialog->findChildren<QPushButton *>())
                    if (button->text() == QStringLiteral("Close") && button->window() == dialog &&
                        !dialog->pageStack()->isAncestorOf(button))
                        close = button;
                if (close)
                    spots.closeFromCorner =
                        QPoint(dialog->width(), dialog->height()) - close->mapTo(dialog, close->rect().center());
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
                QTest::qWait(300);
                spots.pageStack = inWidget(dialog->pageStack(), dialog);
                spots.devicesImage = dialog->pageStack()->grab().toImage().convertToFormat(QImage::Format_RGB32);
                spots.devicesFormPage = dialog->devicesPage()->currentPage();
                dialog->reject();
            });
            QTest::mouseClick(preferences, Qt::LeftButton);
        }));
        return spots;
    }
};

TEST_F(ConfigDialogProgram, PreferencesOpensTheDialogModalDevicesShowsTheWizardCloseGivesTheFocusBackQuitEnds)
{
    for (const char *tool : {"Xvfb", "xdotool", "xwininfo", "xprop", "import", "openbox"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << tool << " missing";
    AppTest::VirtualDisplay x;
    ASSERT_FALSE(x.display.isEmpty()) << x.why;
    AppTest::WindowManager windowManager(x);
    ASSERT_TRUE(windowManager.running) << windowManager.why.toStdString();

    TvTest::ConfigurationSet set = TvTest::ConfigurationSet::empty();
    set.preferences->setServicePort(servicePort);
    ASSERT_TRUE(TvTest::seedConfigurationFolder(configuration(), set));
    set.release();

    const QSize size(ApplicationConstants::DefaultWindowWidth, ApplicationConstants::DefaultWindowHeight);
    const Spots spots = spotsOf(size);
    ASSERT_EQ(spots.dialogClass, QStringLiteral("QConfigDialog"));
    ASSERT_TRUE(spots.dialogShown);
    ASSERT_EQ(spots.pageItems.size(), 6);
    ASSERT_FALSE(spots.preferences.isNull());
    EXPECT_EQ(spots.devicesFormPage, 0);

    AppTest::ProgramProcess viewer(QStringLiteral(TV_VIEWER_PROGRAM), programEnvironment(x.display));
    ASSERT_TRUE(AppTest::mainWindowShown(viewer, x, MainTitle));
    QThread::msleep(500);
    const qulonglong mainId = windowId(x, MainTitle);
    ASSERT_NE(mainId, 0u);
    x.run(QStringLiteral("xdotool"),
          {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(mainId)});
    QThread::msleep(300);
    const QRect window = clientArea(x, mainId);
    ASSERT_FALSE(window.isEmpty());
    const QString artefacts = AppTest::artefactFolder();
    QDir().mkpath(artefacts);

    // Preferences: the dialog, modal over the main window.
    x.click(window.topLeft() + spots.preferences);
    ASSERT_TRUE(AppTest::waitForWindow(x, QStringLiteral("\"%1\"").arg(QString::fromLatin1(DialogTitle))))
        << viewer.output.toStdString();
    qulonglong dialogId = 0;
    ASSERT_TRUE(waitUntil([&] { return (dialogId = windowId(x, DialogTitle)) != 0; }));
    QThread::msleep(500);
    const QString transient = x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(dialogId),
                                                              QStringLiteral("WM_TRANSIENT_FOR")});
    EXPECT_TRUE(transient.contains(QStringLiteral("0x%1").arg(mainId, 0, 16))) << transient.toStdString();
    const QString state = x.run(QStringLiteral("xprop"),
                                {QStringLiteral("-id"), QString::number(dialogId), QStringLiteral("_NET_WM_STATE")});
    EXPECT_TRUE(state.contains(QStringLiteral("_NET_WM_STATE_MODAL"))) << state.toStdString();
    const QRect dialog = clientArea(x, dialogId);
    ASSERT_FALSE(dialog.isEmpty());
    EXPECT_EQ(dialog.size(), spots.dialog);

    const QString openedFile = artefacts + QStringLiteral("/program-configuration-dialog.png");
    ASSERT_TRUE(x.grabRoot(openedFile));
    const QImage opened = QImage(openedFile).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(opened.isNull());
    // The six page icons, each drawn where the in-process run drew it.
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        const QRect item = spots.pageItems.at(row);
        const QRect icon(item.center().x() - 32, item.top() + 2, 64, 64);
        const QRect onScreen = icon.translated(dialog.topLeft());
        ASSERT_TRUE(opened.rect().contains(onScreen));
        EXPECT_GT(colourCount(opened, onScreen), 8) << "no icon drawn";
        const QRect inList = icon.translated(-spots.pageList.topLeft());
        EXPECT_TRUE(matchesGrab(opened, onScreen, spots.pageListImage.copy(inList)));
    }

    // The first click on Devices: the add-device wizard.
    x.click(dialog.topLeft() + spots.pageItems.at(1).center());
    const QString devicesFile = artefacts + QStringLiteral("/program-configuration-devices.png");
    const QRect stack = spots.pageStack.translated(dialog.topLeft());
    QImage devices;
    const bool wizardShown = waitUntil([&] {
        devices = x.grabRoot(devicesFile) ? QImage(devicesFile).convertToFormat(QImage::Format_RGB32) : QImage();
        return !devices.isNull() && matchesGrab(devices, stack, spots.devicesImage);
    });
    spots.devicesImage.save(artefacts + QStringLiteral("/program-configuration-devices-expected.png"));
    ASSERT_FALSE(devices.isNull());
    EXPECT_TRUE(wizardShown) << matchesGrab(devices, stack, spots.devicesImage).message();

    // Close: the dialog goes and the main window has the focus again.
    x.click(dialog.topLeft() + QPoint(dialog.width(), dialog.height()) - spots.closeFromCorner);
    EXPECT_TRUE(waitUntil([&] { return windowId(x, DialogTitle) == 0; })) << "the dialog is still shown";
    EXPECT_TRUE(waitUntil([&] { return activeWindow(x) == mainId; }))
        << "active window " << activeWindow(x) << ", main window " << mainId;

    // Quit: the program ends by itself, in order, with status 0.
    x.click(window.topLeft() + spots.quit);
    EXPECT_EQ(viewer.waitForEnd(), 0) << viewer.output.toStdString();
    QString missing;
    EXPECT_TRUE(inOrder(viewer.lines(),
                        QStringList{QStringLiteral("[GUI] Closing application")} + AppTest::ShutdownLines, &missing))
        << missing.toStdString();
}

} // namespace
