// The detached media window: its title and grid number, the two floating
// full-screen controls, and every event handed to its handler once.
#include "WindowMainSupport.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/stream/QMediaGridView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLayout>
#include <QTest>
#include <QToolButton>

using namespace WindowMainTest;

// Puts a real QMediaItemWindow on top of a main window and checks what it shows and which events
// it passes on. The fixture builds the environment, the models and the main window anew for each
// test, and the test then creates its own item window, with a recording handler or with none.
// Events go in through sendEvent, which returns only after delivery, so the handler's list of
// calls can be read straight after. The last test takes the grid out of the window to see that it
// no longer points back at the destroyed one.
class MediaItemWindow : public ::testing::Test
{
protected:
    WindowEnvironment environment;
    QApplicationGUIModels models;
    // Members are initialised in the order they are declared and destroyed in reverse, so the main
    // window comes after the models it is given by pointer and goes before them.
    std::unique_ptr<QWindowMain> main = makeWindow(&models);
};

TEST_F(MediaItemWindow, TitleGridAndHiddenControlsWithTheirActions)
{
    RecordingItemWindowHandler handler;
    // The handler is declared before the window and so outlives it; the raw pointer stays valid
    // for the window's whole life.
    QMediaItemWindow window(main.get(), 10, &handler);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Window #10 - Talvenor - Talvenor Viewer - v4.4.1"));
    EXPECT_EQ(window.getGridIndex(), 10);
    EXPECT_EQ(window.getMediaGridView()->getGridIndex(), 10);
    EXPECT_EQ(window.getMediaGridView()->parentWidget(), &window);
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.layout()->contentsMargins(), QMargins());
    QApplicationActions *actions = main->getApplicationActions();
    const struct {
        QFullscreenModeCtrl *control;
        QAction *action;
    } controls[] = {{window.getFullscreenControl(), actions->getActionVideoFullscreen()},
                    {window.getGroupFullscreenControl(), actions->getActionWindowGroupVideoFullscreen()}};
    for (const auto &c : controls) {
        ASSERT_NE(c.control, nullptr);
        EXPECT_EQ(c.control->parentWidget(), window.getMediaGridView());
        EXPECT_TRUE(c.control->isHidden());
        EXPECT_TRUE(c.control->autoFillBackground());
        EXPECT_EQ(c.control->minimumWidth(), 50);
        EXPECT_EQ(c.control->maximumWidth(), 50);
        auto *button = c.control->findChild<QToolButton *>();
        ASSERT_NE(button, nullptr);
        // Pointers are compared: the button must carry the main window's own QAction, so both
        // share one enabled and checked state.
        EXPECT_EQ(button->defaultAction(), c.action);
        EXPECT_TRUE(ViewsTest::isIcon(button->icon(), "view-fullscreen"));
    }
    window.resize(400, 300);
    window.show();
    QApplication::processEvents();
    // The pointer enters at (5, 5), the top left of a 400 by 300 window and far from the lower
    // right corner where the controls sit, so both must stay hidden.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(window.getFullscreenControl()->isHidden());
    EXPECT_TRUE(window.getGroupFullscreenControl()->isHidden());
}

TEST_F(MediaItemWindow, AfterAResizeBothControlsSitFivePixelsInsideTheGridsCorner)
{
    QMediaItemWindow window(main.get(), 11, nullptr);
    // A fixed height makes the expected place computable: x is 800 - 50 - 5 = 745 and y is 600 -
    // 30 - 5 = 565. Both controls get the same height because they share one spot.
    window.getFullscreenControl()->setFixedHeight(30);
    window.getGroupFullscreenControl()->setFixedHeight(30);
    window.resize(800, 600);
    window.show();
    QApplication::processEvents();
    // Fatal, because the positions below are worked out from a grid that fills the whole window.
    ASSERT_EQ(window.getMediaGridView()->size(), QSize(800, 600));
    EXPECT_EQ(window.getFullscreenControl()->pos(), QPoint(745, 565));
    EXPECT_EQ(window.getGroupFullscreenControl()->pos(), QPoint(745, 565));
}

TEST_F(MediaItemWindow, EveryEventReachesTheHandlerOnce)
{
    RecordingItemWindowHandler handler;
    QMediaItemWindow window(main.get(), 10, &handler);
    // The list is emptied before each event and compared whole afterwards, so a missing call, a
    // second call and a call under another name all fail.
    const auto once = [&](QEvent *event, QObject *to, const char *call) {
        handler.calls.clear();
        QCoreApplication::sendEvent(to, event);
        EXPECT_EQ(handler.calls, QStringList{QString::fromLatin1(call)}) << call;
    };
    QResizeEvent resize(QSize(300, 200), QSize(100, 100));
    once(&resize, &window, "resized");
    QMoveEvent move(QPoint(5, 5), QPoint(0, 0));
    once(&move, &window, "moved");
    QEvent change(QEvent::WindowStateChange);
    once(&change, &window, "changeEvent");
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    once(&enter, &window, "entered");
    QEvent leave(QEvent::Leave);
    once(&leave, &window, "left");
    QFocusEvent focus(QEvent::FocusIn);
    // This one is sent to the grid, not the window: the handler hears of focus through the grid.
    once(&focus, window.getMediaGridView(), "focused");
    QCloseEvent close;
    once(&close, &window, "closed");
    // The grid's own resizes do not reach it.
    handler.calls.clear();
    QResizeEvent gridResize(QSize(50, 50), QSize(10, 10));
    QCoreApplication::sendEvent(window.getMediaGridView(), &gridResize);
    EXPECT_TRUE(handler.calls.isEmpty());
}

TEST_F(MediaItemWindow, WithoutAHandlerACloseJustCloses)
{
    QMediaItemWindow window(main.get(), 12, nullptr);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    QFocusEvent focus(QEvent::FocusIn);
    // Nothing is expected after this line; the check is that a focus event in the grid gets
    // through with a null handler.
    QCoreApplication::sendEvent(window.getMediaGridView(), &focus);
}

TEST_F(MediaItemWindow, AfterDestructionTheGridReportsToNoOne)
{
    RecordingItemWindowHandler handler;
    // Held by pointer so that the window can be destroyed halfway through the test.
    auto window = std::make_unique<QMediaItemWindow>(main.get(), 10, &handler);
    QMediaGridView *grid = window->getMediaGridView();
    // Without a handler at the start, the null check after the destruction would prove nothing.
    ASSERT_NE(grid->getHandler(), nullptr);
    // The grid outlives the window here, as a child taken away before deletion.
    grid->setParent(nullptr);
    window.reset();
    EXPECT_EQ(grid->getHandler(), nullptr);
    handler.calls.clear();
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(grid, &focus);
    EXPECT_TRUE(handler.calls.isEmpty());
    // With its parent taken away nobody owns the grid any more, so the test deletes it.
    delete grid;
}
