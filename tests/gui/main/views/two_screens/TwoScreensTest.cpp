// Full screen on either of two screens: the screen the window is on, the
// "Monitor %0" number it shows, and the tool bar as tall as the whole desktop.
#include "WindowMainSupport.h"
#include "gui/stream/QOverlayInfo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QToolBar>

using namespace WindowMainTest;

TEST(MainWindowOnTwoScreens, FullScreenOnEachScreenNamesItsMonitorAndCoversIt)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2) << "the offscreen configuration gives two screens";
    WindowEnvironment environment;
    environment.preferences->setFullscreenScreenIdentifierDisplayed(true);
    QApplicationGUIModels models;
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        auto window = makeWindow(&models);
        window->setScreen(screens[index]);
        window->move(screens[index]->geometry().topLeft() + QPoint(20, 20));
        window->resize(600, 500);
        window->setSearchPanelVisible(false);
        window->show();
        QApplication::processEvents();
        ASSERT_EQ(window->screen(), screens[index]);
        window->updateDisplayState(1, 1, 1);
        window->enterFullscreen();
        QApplication::processEvents();
        EXPECT_EQ(window->geometry(), screens[index]->geometry());
        EXPECT_EQ(window->getToolBar()->minimumHeight(), 768); // the desktop's height, both screens together
        QTest::mouseMove(window->windowHandle(), QPoint(30, 40));
        QApplication::processEvents();
        QOverlayInfo *info = window->getScreenInfo();
        EXPECT_EQ(info->text(), QStringLiteral("Monitor %1").arg(index));
        EXPECT_FALSE(info->isHidden());
        EXPECT_EQ(info->pos(),
                  QPoint(window->width() / 2 - info->width() / 2, window->height() / 2 - info->height() / 2));
        window->exitFullscreen();
    }
}
