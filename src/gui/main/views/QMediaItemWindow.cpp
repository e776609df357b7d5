/*
 * Connects a separate window and its media grid to one handler. The window's own events are
 * forwarded by the overrides below, while the grid's focus arrives through a small adapter object
 * that the window creates and deletes. Each forwarding call checks for a null handler, so a window
 * without one still works. The two full-screen controls are children of the grid and are placed
 * again after each resize.
 */
#include "gui/main/views/QMediaItemWindow.h"

#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QToolButton>

void QMediaItemWindowGridViewHandler::gridViewFocused(QFocusEvent *event)
{
    if (m_handler)
        m_handler->focused(event);
}

void QMediaItemWindowGridViewHandler::gridViewResized(QResizeEvent *event)
{
    // The grid fills the window without margins, and resizeEvent() of the window already reports
    // the size.
    Q_UNUSED(event);
}

QMediaItemWindow::QMediaItemWindow(QWindowMain *windowMain, int windowNumber, QMediaItemWindowHandler *handler,
                                   QWidget *parent)
    : QWidget(parent), m_windowMain(windowMain), m_handler(handler)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new QMediaGridView(windowNumber, this);
    layout->addWidget(m_grid);
    m_gridHandler = new QMediaItemWindowGridViewHandler(handler);
    m_grid->setHandler(m_gridHandler);
    // Without a main window there are no actions, and the controls get buttons that trigger
    // nothing.
    QApplicationActions *actions = windowMain ? windowMain->getApplicationActions() : nullptr;
    m_fullscreenCtrl = createControl(actions ? actions->getActionVideoFullscreen() : nullptr);
    m_groupFullscreenCtrl = createControl(actions ? actions->getActionWindowGroupVideoFullscreen() : nullptr);
    // For window 3 the title starts with "Window #3 - ".
    setWindowTitle(tr("Window #%0").arg(windowNumber) + QStringLiteral(" - ") + QWindowMain::windowTitleText());
}

QMediaItemWindow::~QMediaItemWindow()
{
    // The grid is a child and dies only after this body, in the QWidget destructor, so it must
    // drop the adapter before the adapter is deleted.
    m_grid->setHandler(nullptr);
    delete m_gridHandler;
}

QFullscreenModeCtrl *QMediaItemWindow::createControl(QAction *action)
{
    // A child of the grid but in no layout, so it floats above the content.
    auto *control = new QFullscreenModeCtrl(m_grid);
    control->setAutoFillBackground(true);
    control->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QHBoxLayout(control);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *button = new QToolButton(control);
    if (action)
        button->setDefaultAction(action);
    // Set after the default action, because setDefaultAction() also puts the action's icon on the
    // button.
    button->setIcon(QIconFallbackLoader::fromTheme(QStringLiteral("view-fullscreen"), QIcon()));
    button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    layout->addWidget(button);
    control->setFixedWidth(WindowMainConstants::FullscreenCtrlWidth);
    control->hide();
    return control;
}

int QMediaItemWindow::getGridIndex() const
{
    return m_grid->getGridIndex();
}

void QMediaItemWindow::placeFullscreenControls()
{
    const int margin = WindowMainConstants::FloatingCtrlMargin;
    // With a grid 800 wide, a control 40 wide and a margin of 10, x is 750. Both controls get the
    // same place, computed from the size of the first.
    const int x = m_grid->width() - m_fullscreenCtrl->width() - margin;
    const int y = m_grid->height() - m_fullscreenCtrl->height() - margin;
    m_fullscreenCtrl->move(x, y);
    m_groupFullscreenCtrl->move(x, y);
    m_fullscreenCtrl->update();
    m_groupFullscreenCtrl->update();
}

void QMediaItemWindow::enterEvent(QEnterEvent *event)
{
    if (m_handler)
        m_handler->entered(event);
}

void QMediaItemWindow::leaveEvent(QEvent *event)
{
    if (m_handler)
        m_handler->left(event);
}

void QMediaItemWindow::moveEvent(QMoveEvent *event)
{
    if (m_handler)
        m_handler->moved(event);
}

void QMediaItemWindow::resizeEvent(QResizeEvent *event)
{
    if (m_handler)
        m_handler->resized(event);
    // Runs after the handler, so the controls follow the grid's size as the handler leaves it.
    placeFullscreenControls();
}

void QMediaItemWindow::closeEvent(QCloseEvent *event)
{
    // A close event starts out accepted: without a handler, or if the handler does not ignore it,
    // the window closes.
    if (m_handler)
        m_handler->closed(event);
}

void QMediaItemWindow::changeEvent(QEvent *event)
{
    if (m_handler)
        m_handler->changeEvent(event);
}
