// The real main window under Xvfb with the openbox window manager (without a
// window manager Xvfb keeps the window size on full screen and maximise):
// the three view modes, full screen with its idle tool bar, tiny mode with its
// strip, and a detached window's full-screen control. Pixel checks of what the
// screen shows, then the screenshots kept as artefacts.
#include "WindowMainSupport.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/models/QMediaListProxies.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/stream/QMediaGridView.h"
#include "support/CaseReport.h"
#include "support/Peer.h"
#include "support/gui/XServerEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QStandardItem>
#include <QTest>
#include <QToolBar>

#include <cstdlib>
#include <memory>

using namespace WindowMainTest;

namespace
{

// Flat fill colours that the pixel checks look for. They lie much further apart than the tolerance
// of near(), red 200 against 30, so the main window's cell behind a detached window cannot pass
// for the detached one's.
const QColor kCellColour(200, 30, 40);
const QColor kDetachedColour(30, 160, 60);

// Xvfb, then openbox once the display serves, then the application: started in
// this order, stopped in the reverse one, each by its pid.
class XServerWithWindowManager : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The server's display name comes back as the result and an empty one means failure, with
        // the reason written through the pointer. REQUIRE_DISPLAY in the tests reads that same
        // reason, so this environment and the tests share it without a member of their own.
        const std::string display = TvTest::startXvfb(
            m_server, {"-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"}, &TvTest::whyNoDisplay());
        // Not a fatal failure: GoogleTest would then report every test as skipped. Each fails on whyNoDisplay().
        if (display.empty()) {
            ADD_FAILURE() << TvTest::whyNoDisplay();
            return;
        }
        // Both variables must be set before QApplication is constructed, because Qt picks its
        // platform plugin and connects to the display there. The xdotool processes run by
        // pointerTo() inherit DISPLAY as well.
        qputenv("DISPLAY", display.c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
        if (!TvTest::startOpenbox(m_windowManager, display, &TvTest::whyNoDisplay())) {
            ADD_FAILURE() << TvTest::whyNoDisplay();
            return;
        }
        // QApplication keeps references to argc and argv for its whole life, so they are members
        // declared before m_app and not locals of SetUp. The second entry of m_argv stays null as
        // the usual end of the argument list.
        m_argv[0] = m_name;
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override
    {
        // The application goes first, while the server still answers, so that it can close its
        // windows and its connection in order. If SetUp gave up early the pointer is null and the
        // reset does nothing.
        m_app.reset();
        m_windowManager.stop();
        m_server.stop();
    }

private:
    char m_name[32] = "test_gui_main_window_x11";
    int m_argc = 1;
    char *m_argv[2] = {nullptr, nullptr};
    TvTest::PeerProcess m_server;
    TvTest::PeerProcess m_windowManager;
    std::unique_ptr<QApplication> m_app;
};

using ViewsTest::ColourCell;

// Grabs the root window, that is the whole screen with everything on it, so a pixel's position in
// the image is its global position. syncX() comes first so that the picture is taken after pending
// drawing. RGB32 gives each shot the same opaque format.
QImage screen()
{
    TvTest::syncX();
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

void keep(const QImage &image, const char *name)
{
    TvTest::keepScreenshot(QStringLiteral(TV_WINDOW_ARTEFACTS), image, QString::fromLatin1(name));
}

// Compares channel by channel and ignores alpha; a difference equal to the tolerance still passes.
// Against kCellColour, 206, 30, 40 is near and 207, 30, 40 is not.
bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Moves the pointer of the X server itself instead of sending a Qt event, so entering, leaving and
// moving reach the windows the way they do for a user. The coordinates are those of the screen,
// and execute() blocks until xdotool has ended.
void pointerTo(int x, int y)
{
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
    TvTest::syncX();
}

// Waits for a condition while the event loop runs.
template <typename Condition> bool eventually(Condition condition, int msecs = 5000)
{
    // The condition is tested before each wait, so one that already holds costs no time. The
    // default of 5000 gives 100 rounds of 50 ms, and the test after the loop catches a change
    // during the last wait. Time spent in the condition itself is not counted.
    for (int waited = 0; waited < msecs; waited += 50) {
        if (condition())
            return true;
        QTest::qWait(50);
    }
    return condition();
}

// A macro and not a function, because ASSERT_TRUE returns from the function it stands in: it has
// to end the test body itself. It belongs at the top of each test, before window is touched.
#define REQUIRE_DISPLAY() ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay()

} // namespace

// Each test gets a fresh maximised window over its own models. The window is declared after the
// models and proxies it shows, so it is also destroyed before them.
class MainWindowOnX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Leaves window null. The test body still runs, and REQUIRE_DISPLAY ends it there with the
        // reason.
        if (!TvTest::whyNoDisplay().empty())
            return;
        // A seeded configuration: the categories and a few sources, through the panel's proxies.
        for (const auto &[name, mask] : {std::pair{"All", 254}, {"Devices", 4}, {"Mosaics", 2}}) {
            // The mask is stored one past Qt::UserRole. 254 is the sum of the bits 2 to 128, so it
            // includes the 4 and the 2 of the other two rows. The model owns the item once it is
            // appended.
            auto *item = new QStandardItem(QString::fromLatin1(name));
            item->setData(mask, Qt::UserRole + 1);
            models.getCategoryModel()->appendRow(item);
        }
        models.getMediaModel()->appendRow(new QMediaStreamItem(QStringLiteral("My Computer")));
        categories.setSourceModel(models.getCategoryModel());
        media.setSourceModel(models.getMediaModel());
        streams.setSourceModel(models.getMediaModel());
        window = makeWindow(&models);
        window->getMediaSelectorView()->setCategoryModel(&categories);
        window->getMediaSelectorView()->setServerModel(&media);
        window->getMediaSelectorView()->setDataModel(&streams);
        window->setSearchPanelVisible(false);
        QMediaGridView *grid = window->getMediaGridView();
        // A single cell fills the grid, so wherever the grid shows, a pixel has the cell's colour
        // unless something is drawn over it.
        grid->addMediaView(new ColourCell(kCellColour, grid));
        grid->setDescription(QMediaGridViewDescription(0));
        grid->relayout(false, false);
        window->resize(1024, 800);
        window->showMaximized();
        // The window manager maximises and activates in its own time, hence the wait. A fatal
        // failure here keeps the test body from running on a window of the wrong size.
        ASSERT_TRUE(eventually([&] { return window->isMaximized() && window->isActiveWindow(); }));
    }
    void TearDown() override { window.reset(); }

    // The colour on screen at a point of a widget.
    QColor colourAt(const QImage &shot, QWidget *widget, QPoint point) const
    {
        // Holds for shots made by screen() only: they start at the screen's origin, so the global
        // point is the pixel's position.
        return shot.pixelColor(widget->mapToGlobal(point));
    }

    WindowEnvironment environment;
    QApplicationGUIModels models;
    QCategoryProxyModel categories;
    QMediaCategoryProxyModel media;
    QStreamFilterProxyModel streams;
    std::unique_ptr<QWindowMain> window;
};

TEST_F(MainWindowOnX11, TheThreeViewModes)
{
    REQUIRE_DISPLAY();
    const struct {
        int view;
        const char *name;
    } views[] = {{2, "view-media-list"}, {1, "view-video"}, {3, "view-servers"}};
    // The same window goes through the views in turn, from 2 to 1 to 3, so the video has to appear
    // and then to go away again.
    for (const auto &v : views) {
        SCOPED_TRACE(v.name);
        window->updateDisplayState(v.view, 1, 1);
        TvTest::syncX();
        const QImage shot = screen();
        QWidget *grid = window->getMediaGridView();
        const QRect central = window->centralWidget()->geometry();
        const QPoint middle = window->mapToGlobal(central.center());
        // Checks both directions at once: the cell's colour must be in the middle for view 1 and
        // must not be there for the other two.
        EXPECT_EQ(near(shot.pixelColor(middle), kCellColour), v.view == 1);
        if (v.view == 1) {
            EXPECT_TRUE(near(colourAt(shot, grid, grid->rect().center()), kCellColour));
        }
        // The tool bar on the left in every view.
        QToolBar *bar = window->getToolBar();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_LT(window->mapToGlobal(bar->geometry().topLeft()).x(), middle.x());
        keep(shot, v.name);
    }
}

TEST_F(MainWindowOnX11, FullScreenCoversTheScreenTheToolBarComesWithTheMouseAndGoesAfterThreeSeconds)
{
    REQUIRE_DISPLAY();
    window->updateDisplayState(1, 1, 1);
    window->enterFullscreen();
    const QRect screenRect = window->screen()->geometry();
    // The frame is compared, not just the content, so a title bar or border left by the window
    // manager would fail here.
    ASSERT_TRUE(eventually([&] { return window->frameGeometry() == screenRect; }));
    QToolBar *bar = window->getToolBar();
    QImage shot = screen();
    EXPECT_TRUE(near(shot.pixelColor(screenRect.center()), kCellColour));
    EXPECT_TRUE(near(shot.pixelColor(10, screenRect.height() / 2), kCellColour)); // no tool bar
    keep(shot, "fullscreen");

    // Two different places, so that at least one is a real move wherever the pointer was before;
    // the server reports no motion for a pointer that stays put.
    pointerTo(600, 500);
    pointerTo(640, 520);
    ASSERT_TRUE(eventually([&] { return bar->isVisible(); }));
    shot = screen();
    // Taken while the bar is visible and kept, so that the same pixel can be checked again once
    // the bar has gone and the cell must show there.
    const QPoint onBar = bar->mapToGlobal(bar->rect().center());
    EXPECT_LT(onBar.x(), 100);
    EXPECT_FALSE(near(shot.pixelColor(onBar), kCellColour));
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    keep(shot, "fullscreen-tool-bar");

    // Three seconds without a move: gone, the pointer blank.
    QTest::qWait(3300);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(window->cursor().shape(), Qt::BlankCursor);
    shot = screen();
    EXPECT_TRUE(near(shot.pixelColor(onBar), kCellColour));
    keep(shot, "fullscreen-idle");

    window->exitFullscreen();
    ASSERT_TRUE(eventually([&] { return window->isMaximized() && !window->isFullScreen(); }));
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(MainWindowOnX11, TinyModeIsASmallWindowWithItsStripOnPointerEntry)
{
    REQUIRE_DISPLAY();
    window->updateDisplayState(1, 1, 1);
    QMediaGridViewDescription description(0);
    window->updateMiniModeSize(1, description, true);
    pointerTo(1200, 1000);
    window->toggleMiniMode();
    // The width tells tiny mode from the window's other sizes here, 1024 wide when normal and
    // wider when maximised.
    ASSERT_TRUE(eventually([&] { return window->isVisible() && window->width() < 700; }));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window->isMaximized());
    QWidget *strip = window->getMiniModeCtrl();

    // Sent by hand so that the strip starts hidden wherever the tiny window was placed in relation
    // to the pointer. sendEvent() delivers at once, so the check below needs no wait, and the
    // event can live on the stack.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window.get(), &leave);
    ASSERT_TRUE(strip->isHidden());
    const QRect frame = window->geometry();
    pointerTo(frame.center().x(), frame.center().y());
    ASSERT_TRUE(eventually([&] { return strip->isVisible(); }));
    const QImage shot = screen();
    QWidget *grid = window->getMediaGridView();
    EXPECT_TRUE(near(colourAt(shot, grid, QPoint(10, 10)), kCellColour));
    EXPECT_FALSE(near(colourAt(shot, strip, strip->rect().center()), kCellColour));
    // bottomRight() of a QRect is the last pixel inside it, one less than left plus width. In a
    // grid 400 wide the strip ends at column 394, which leaves the five columns 395 to 399 free.
    EXPECT_EQ(strip->geometry().bottomRight(), QPoint(grid->width() - 6, grid->height() - 6));
    // The margin takes in the window manager's frame, with more room on top for the title bar: a
    // 400 by 300 window gives a picture of 440 by 360.
    keep(shot.copy(frame.adjusted(-20, -40, 20, 20)), "tiny-mode");

    window->toggleMiniMode();
    ASSERT_TRUE(eventually([&] { return window->isMaximized(); }));
    EXPECT_TRUE(strip->isHidden());
}

// The handler of detached windows shows the full-screen control on entry while full screen.
class ShowingItemWindowHandler : public RecordingItemWindowHandler
{
public:
    // Set after construction, because the window takes its handler in its own constructor. It must
    // be set before the first enter or leave event, as both methods use it unchecked.
    QMediaItemWindow *window = nullptr;
    void entered(QEvent *event) override
    {
        RecordingItemWindowHandler::entered(event);
        // The control lies over the grid, so it is raised as well as shown. Out of full screen an
        // entry is only recorded.
        if (window->isFullScreen()) {
            window->getFullscreenControl()->show();
            window->getFullscreenControl()->raise();
        }
    }
    void left(QEvent *event) override
    {
        RecordingItemWindowHandler::left(event);
        // Hidden whatever the window's state, so a control shown in full screen does not stay
        // behind after it.
        window->getFullscreenControl()->hide();
    }
};

TEST_F(MainWindowOnX11, ADetachedWindowShowsItsFullScreenControlWhileFullScreen)
{
    REQUIRE_DISPLAY();
    // Declared before the window that holds its address, so it is destroyed after it.
    ShowingItemWindowHandler handler;
    QMediaItemWindow detached(window.get(), 10, &handler);
    handler.window = &detached;
    QMediaGridView *grid = detached.getMediaGridView();
    grid->addMediaView(new ColourCell(kDetachedColour, grid));
    grid->setDescription(QMediaGridViewDescription(0));
    grid->relayout(false, false);
    pointerTo(5, 5);
    detached.showFullScreen();
    const QRect screenRect = detached.screen()->geometry();
    ASSERT_TRUE(eventually([&] { return detached.frameGeometry() == screenRect; }));
    pointerTo(700, 600);
    ASSERT_TRUE(eventually([&] { return detached.getFullscreenControl()->isVisible(); }));
    EXPECT_TRUE(detached.getGroupFullscreenControl()->isHidden());
    const QImage shot = screen();
    QWidget *control = detached.getFullscreenControl();
    EXPECT_EQ(control->geometry().bottomRight(), QPoint(grid->width() - 6, grid->height() - 6));
    // The main window is still maximised behind, so the detached colour here shows that this
    // window lies on top.
    EXPECT_TRUE(near(shot.pixelColor(screenRect.center()), kDetachedColour));
    EXPECT_FALSE(near(colourAt(shot, control, control->rect().center()), kDetachedColour));
    keep(shot, "detached-fullscreen");
}

#include "support/XcbSanitizerOptions.h"

// No QApplication is made here: the environment makes it from RUN_ALL_TESTS() once the server
// serves. GoogleTest owns the environment and deletes it.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    ::testing::AddGlobalTestEnvironment(new XServerWithWindowManager());
    return RUN_ALL_TESTS();
}
