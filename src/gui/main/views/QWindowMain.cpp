/*
 * Builds the main window and moves it between its views and window modes. The central area holds
 * the stream grid with its search panel, the media list and the servers, and updateDisplayState()
 * shows one of them and enables the actions that fit. Full screen and mini mode save the window's
 * state on entry, restore it on exit and report each change through updateDisplayState(), where 0
 * keeps the current value. An event filter on the application feeds the full-screen mouse tracking
 * and lays the search panel out again when its content or room changes. Input and close requests
 * are passed on to a handler, which may be null.
 */
#include "gui/main/views/QWindowMain.h"

#include "app/paths/ProgramObjects.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QBookMarkDialog.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/main/views/QWindowMainHandler.h"
#include "gui/search/views/QSearchEventListView.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/search/views/QServersView.h"
#include "gui/search/views/SearchViewsConstants.h"
#include "gui/stream/QImageCanvasInterface.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QMediaGridViewDescription.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/widgets/QDialogFitting.h"
#include "gui/widgets/QGradientLines.h"
#include "gui/widgets/QLineEditDialogs.h"
#include "gui/widgets/icons/QBarIcon.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "model/Preferences.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

using namespace WindowMainConstants;

namespace
{

// QSize() is -1 x -1 and invalid, which stands for a size not remembered yet. 0 x 0 is valid to Qt
// but null, so both tests are needed.
bool isUsable(const QSize &size)
{
    return size.isValid() && !size.isNull();
}

// Outside [1, 2.2] a tiny window suits no single cell.
bool ratioOutOfRange(const QSize &size)
{
    if (size.height() <= 0)
        return true;
    // 640 x 360 gives 1.78 and is in range; 900 x 300 gives 3 and 300 x 400 gives 0.75, both out
    // of range.
    const double ratio = double(size.width()) / double(size.height());
    return ratio < double(MiniModeRatioMin) || ratio > double(MiniModeRatioMax);
}

} // namespace

// Asks the window for its handler at each event, so a handler set or removed later is followed
// without telling this object.
void QWindowMainMediaGridViewHandler::gridViewFocused(QFocusEvent *event)
{
    if (QWindowMainHandler *handler = m_window->getHandler())
        handler->mediaGridViewFocused(event);
}

void QWindowMainMediaGridViewHandler::gridViewResized(QResizeEvent *event)
{
    if (QWindowMainHandler *handler = m_window->getHandler())
        handler->mediaGridViewResized(event);
}

// The order of creation matters. The actions come first, because the tool bar, the mini mode
// buttons and the tray menu are built from them. The control dock must exist before
// createMenuBar(), which uses its toggle action, and the grid before createMiniModeCtrl(), which
// makes its buttons children of it. The first updateDisplayState() touches all the views, the dock
// and the play button, so it comes after them.
QWindowMain::QWindowMain(QApplicationGUIModels *models, const QString &iconName, bool userSessionMode, QWidget *parent)
    : QMainWindow(parent), m_guiModels(models), m_userSessionMode(userSessionMode)
{
    setWindowTitle(windowTitleText());
    setTabPosition(Qt::BottomDockWidgetArea, QTabWidget::West);
    m_actions = new QApplicationActions(this);

    auto *central = new QWidget(this);
    central->setMouseTracking(true);
    auto *centralLayout = new QHBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    setCentralWidget(central);

    m_gridViewHandler = new QWindowMainMediaGridViewHandler(this);
    m_streamGridSplitter = new QSplitter(Qt::Horizontal, this);
    m_streamGridSplitter->setObjectName(QStringLiteral("StreamGridSplitter"));
    // Keeps the operator from dragging the grid or the panel down to nothing; the panel's minimum
    // width then holds during drags.
    m_streamGridSplitter->setChildrenCollapsible(false);
    centralLayout->addWidget(m_streamGridSplitter);
    m_mediaGridView = new QMediaGridView(0, this);
    m_mediaGridView->setHandler(m_gridViewHandler);
    m_streamGridSplitter->insertWidget(0, m_mediaGridView);
    m_searchEventWidget = createSearchEventWidget();
    m_streamGridSplitter->insertWidget(1, m_searchEventWidget);
    // The grid takes what the splitter gains or loses; the panel keeps its width.
    m_streamGridSplitter->setStretchFactor(0, 1);
    layoutStreamGridSplitter();
    m_mediaGridView->update();

    m_mediaSelectorView = new QMediaSelectorView(this);
    centralLayout->addWidget(m_mediaSelectorView);
    m_serversView = new QServersView(this);
    centralLayout->addWidget(m_serversView);
    m_streamGridSplitter->hide();
    m_mediaSelectorView->show();
    m_serversView->hide();

    m_streamCtrlView = new QStreamCtrlView(this);
    m_streamCtrlView->setAllowedAreas(Qt::BottomDockWidgetArea);
    m_streamCtrlView->setFeatures(QDockWidget::DockWidgetClosable);
    m_streamCtrlView->setControlsEnabled(false);
    m_streamCtrlView->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    m_streamCtrlView->toggleViewAction()->setIcon(
        QIconFallbackLoader::icon(QStringLiteral("styled-show-control-bar"), QIcon()));
    addDockWidget(Qt::BottomDockWidgetArea, m_streamCtrlView, Qt::Horizontal);
    m_streamCtrlView->close();

    m_identifierCallDialog = new QLineEditDialog(tr("Identifier call"), this);
    m_bookMarkDialog = new QBookMarkDialog(this);

    m_toolBar = createMenuBar();
    m_toolBar->setFloatable(false);
    m_toolBar->setAllowedAreas(Qt::LeftToolBarArea | Qt::RightToolBarArea);
    addToolBar(Qt::LeftToolBarArea, m_toolBar);

    createMiniModeCtrl();
    m_miniModeCtrl->hide();

    m_actions->getActionViewMediaList()->setChecked(true);
    updateDisplayState(ViewMode::MediaList, PlayState::Stopped, WindowMode::Normal);
    m_savedWindowState = windowState();

    connect(&m_idleTimer, &QTimer::timeout, this, &QWindowMain::onTimer);
    // Installed on the application rather than the window, so that mouse moves over child widgets
    // and layout requests of the panel are seen as well.
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::instance()->installEventFilter(new QFileDialogFitter(this));

    // Shown whenever there is a tray: its messages are only seen while it is visible.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_trayIcon = new QSystemTrayIcon(QIcon(QStringLiteral(":/") + iconName + QStringLiteral(".png")), this);
        auto *menu = new QMenu(this);
        menu->addAction(m_actions->getActionPreferences());
        menu->addAction(m_actions->getActionQuit());
        m_trayIcon->setContextMenu(menu);
        m_trayIcon->setVisible(true);
    }

    // Made after the views, so the overlay is stacked above them in the central widget.
    createScreenInfo(central);
    setMouseTracking(true);
}

// The filter goes first, so no event reaches a window being taken apart. The grid is a child and
// is deleted only after this body, so it must let go of its handler before the handler is deleted.
QWindowMain::~QWindowMain()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
    m_mediaGridView->setHandler(nullptr);
    delete m_gridViewHandler;
}

// The three strings are put in by a single arg() call, so a name that itself holds "%1" is not
// expanded again.
QString QWindowMain::windowTitleText()
{
    return QStringLiteral("%1 - %2 - v%3")
        .arg(QCoreApplication::organizationName(), QCoreApplication::applicationName(),
             QCoreApplication::applicationVersion());
}

// Only stores the values: a timer already running keeps its old interval until it is next started.
void QWindowMain::setTimerIntervals(int idleMsecs, int screenInfoMsecs)
{
    m_idleMsecs = idleMsecs;
    m_screenInfoMsecs = screenInfoMsecs;
}

namespace
{

TvIcons::BarColours toolBarColours()
{
    // Checked is the lightest of the bar's backgrounds.
    return {QColor(QRgb(ToolBarCheckedBackground)), QColor(QRgb(ToolBarGlyph)), QColor(QRgb(ToolBarDisabledGlyph))};
}

// The buttons' own backgrounds and texts on the bar; the style's panels are
// drawn for a light window, on which light glyphs would vanish.
QString toolBarButtonStyle()
{
    // QColor built from a QRgb ignores the alpha part, and name() gives the form style sheets
    // take: 0x203040 becomes "#203040".
    const auto name = [](unsigned rgb) { return QColor(QRgb(rgb)).name(); };
    return QStringLiteral("QLabel { color: %1; }"
                          "QToolButton { color: %1; border: 1px solid transparent; border-radius: 3px; }"
                          "QToolButton:disabled { color: %2; }"
                          "QToolButton:hover { background: %3; }"
                          "QToolButton:checked, QToolButton:pressed { background: %4; border-color: %5; }")
        .arg(name(ToolBarGlyph), name(ToolBarDisabledGlyph), name(ToolBarHoverBackground),
             name(ToolBarCheckedBackground), name(ToolBarCheckedBorder));
}

QToolButton *barButton(QWidget *parent)
{
    return new QBarToolButton(toolBarColours(), parent);
}

} // namespace

// The button takes its text, icon, enabled and checked state from the action and follows it, so
// other code changes the action and not the button. The bar owns the button.
QToolButton *QWindowMain::addStyledButton(QToolBar *bar, QAction *action)
{
    auto *button = barButton(bar);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(ToolBarIconExtent, ToolBarIconExtent));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(button);
    return button;
}

// The order of the entries is relied on elsewhere: setBackButtonEnabled() takes the second entry
// of the bar, so Back has to stay second.
QToolBar *QWindowMain::createMenuBar()
{
    auto *bar = new QToolBar(QCoreApplication::applicationName(), this);
    bar->setObjectName(QStringLiteral("mainMenuBar"));
    // Without this a right click would offer the main window's own menu, from which the bar itself
    // can be switched off.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setIconSize(QSize(ToolBarIconExtent, ToolBarIconExtent));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setFloatable(false);
    bar->setMovable(false);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setStyleSheet(toolBarButtonStyle());

    addStyledButton(bar, m_actions->getActionViewMediaList());
    m_backButton = addStyledButton(bar, m_actions->getActionViewBack());
    addStyledButton(bar, m_actions->getActionViewServers());
    addStyledButton(bar, m_actions->getActionOpenFile());
    bar->addWidget(new QLineSeparator(bar));
    m_actions->getActionVideoStop()->setEnabled(false);
    m_playButton = addStyledButton(bar, m_actions->getActionVideoPlay());
    // The dock's own action serves as the button, so its checked mark follows the dock whether it
    // is closed by the button, by its title bar or by the code.
    QAction *control = m_streamCtrlView->toggleViewAction();
    control->setText(tr("Control"));
    addStyledButton(bar, control);
    m_actions->getActionVideoFullscreen()->setEnabled(false);
    addStyledButton(bar, m_actions->getActionVideoFullscreen());
    m_actions->getActionVideoMiniMode()->setEnabled(false);
    addStyledButton(bar, m_actions->getActionVideoMiniMode());

    auto *fitGroup = new QWidget(this);
    auto *fitLayout = new QHBoxLayout(fitGroup);
    m_fitWindowButton = barButton(fitGroup);
    m_fitWindowButton->setDefaultAction(m_actions->getActionVideoFitWindow());
    fitLayout->addWidget(m_fitWindowButton);
    m_keepAspectRatioButton = barButton(fitGroup);
    m_keepAspectRatioButton->setDefaultAction(m_actions->getActionVideoKeepAspectRatio());
    fitLayout->addWidget(m_keepAspectRatioButton);
    // A widget placed in a tool bar is shown and hidden through the action that addWidget()
    // returns, not through the widget, so that action is kept for
    // updateFitWindowGroupVisibility().
    m_fitWindowGroupAction = bar->addWidget(fitGroup);

    auto *multiGroup = new QWidget(this);
    auto *multiLayout = new QVBoxLayout(multiGroup);
    multiLayout->addWidget(new QLineSeparator(multiGroup));
    auto *row = new QHBoxLayout();
    auto *groupFullscreen = barButton(multiGroup);
    groupFullscreen->setDefaultAction(m_actions->getActionWindowGroupVideoFullscreen());
    row->addWidget(groupFullscreen);
    auto *groupStop = barButton(multiGroup);
    groupStop->setDefaultAction(m_actions->getActionWindowGroupVideoStop());
    row->addWidget(groupStop);
    multiLayout->addLayout(row);
    multiLayout->addWidget(new QLabel(tr("Multi screen"), multiGroup));
    // Kept for the same reason as the action of the fit group; setMultiScreenGroupVisible() works
    // on it.
    m_multiScreenGroupAction = bar->addWidget(multiGroup);

    bar->addWidget(new QLineSeparator(bar));
    addStyledButton(bar, m_actions->getActionPreferences());
    addStyledButton(bar, m_actions->getActionQuit());

    // Read once, here: without the user session mode the bar has no status button, and later
    // status updates change an action that the bar does not show.
    if (m_userSessionMode) {
        auto *session = new QWidget(bar);
        auto *sessionLayout = new QVBoxLayout(session);
        sessionLayout->setContentsMargins(0, 0, 0, 0);
        sessionLayout->addStretch();
        auto *button = barButton(session);
        button->setDefaultAction(m_actions->getActionUserSessionStatus());
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(ToolBarIconExtent, ToolBarIconExtent));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        sessionLayout->addWidget(button);
        bar->addWidget(session);
    }
    return bar;
}

// The control is a child of the grid but in none of its layouts, so it floats over the pictures
// and placeMiniModeCtrl() has to position it by hand.
void QWindowMain::createMiniModeCtrl()
{
    m_miniModeCtrl = new QMiniModeCtrl(m_mediaGridView);
    m_miniModeCtrl->setAutoFillBackground(false);
    m_miniModeCtrl->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QHBoxLayout(m_miniModeCtrl);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *back = new QToolButton(m_miniModeCtrl);
    back->setDefaultAction(m_actions->getActionViewBack());
    // Set after the default action, which brings its own icon along and would replace one set
    // earlier.
    back->setIcon(QIconFallbackLoader::icon(QStringLiteral("go-previous"), QIcon()));
    back->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    back->hide();
    layout->addWidget(back);
    m_miniModeCtrl->backButton = back;
    auto *exit = new QToolButton(m_miniModeCtrl);
    exit->setDefaultAction(m_actions->getActionVideoExitMiniMode());
    exit->setIcon(QIconFallbackLoader::icon(QStringLiteral("view-fullscreen"), QIcon()));
    exit->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    layout->addWidget(exit);
    m_miniModeCtrl->setFixedWidth(MiniModeCtrlWidth);
}

// The width is measured on a sample line, translated and in the label font, so it suits the
// language in use. It serves both as the first minimum width and, through
// m_searchPanelSampleWidth, as the floor of searchPanelWidth(). The members set here must exist
// before layoutStreamGridSplitter() is called.
QWidget *QWindowMain::createSearchEventWidget()
{
    QFont font = QApplication::font("QLabel");
    font.setPointSize(SearchSampleTextPoints);
    const int width =
        QFontMetrics(font).horizontalAdvance(tr("00000 events from 00/00/0000 00:00:00 to 00/00/0000 00:00:00"));
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("SearchEventWidget"));
    widget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    widget->setContentsMargins(0, 0, 0, 0);
    widget->setMinimumWidth(width);
    m_searchPanelSampleWidth = width;
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    // Scrolled rather than grown: the panel's full height in some modes would
    // make the window taller than a small screen.
    auto *scroll = new QScrollArea(widget);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the panel fill the area's width; scrolling starts only where the panel's minimum size
    // no longer fits.
    scroll->setWidgetResizable(true);
    m_searchPanelView = new QSearchPanelView(scroll);
    scroll->setWidget(m_searchPanelView);
    layout->addWidget(scroll);
    m_searchPanelScroll = scroll;
    return widget;
}

void QWindowMain::createScreenInfo(QWidget *central)
{
    m_screenInfo = new QOverlayInfo(central);
    QFont font;
    font.setPointSize(ScreenInfoPoints);
    m_screenInfo->setFont(font);
    m_screenInfo->hide();
    connect(&m_screenInfoTimer, &QTimer::timeout, this, &QWindowMain::hideScreenInfo);
}

QExportsListView *QWindowMain::getServersExportsListView() const
{
    return m_serversView->getLocalExportsListView();
}

// Adds up what lies beside the panel in its container: frame, margins and, on request, the
// vertical scroll bar. As the container is built without frame or margins, the result is normally
// just the scroll bar, say 16, or 0 without it.
int QWindowMain::searchPanelSideWidth(bool withScrollBar) const
{
    int width = 2 * m_searchPanelScroll->frameWidth();
    if (withScrollBar)
        width += m_searchPanelScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_searchPanelScroll);
    const QMargins margins = m_searchEventWidget->contentsMargins();
    width += margins.left() + margins.right();
    if (const QLayout *layout = m_searchEventWidget->layout())
        width += layout->contentsMargins().left() + layout->contentsMargins().right();
    return width;
}

// With hint the width the panel would like, otherwise the least it can do with.
int QWindowMain::searchPanelWidth(bool hint) const
{
    // The panel scrolls inside its container: the container's own hints
    // are cached by the scroll area, so the panel's are asked directly, with
    // room for the vertical scroll bar it may show.
    const QSize panel = hint ? m_searchPanelView->sizeHint() : m_searchPanelView->minimumSizeHint();
    // A panel of 400 with 16 beside it needs 416; if the sample line measured 430, the answer is
    // 430.
    return std::max(panel.width() + searchPanelSideWidth(true), m_searchPanelSampleWidth);
}

// The greatest container width at which the event player, whose height grows with it, still leaves
// room for the rest of the panel. The largest int means no limit, when no player is shown in this
// mode; 0 means no room at all, and the caller's minimum width then decides.
int QWindowMain::searchPanelWidthForHeight() const
{
    // The event player keeps its aspect ratio: its height follows the
    // panel's width, and a wide panel pushes Play out of sight.
    QAspectRatioWidget *frame = m_searchPanelView->getAspectRatioFrame();
    // isVisibleTo() answers whether the frame would show if the panel did, so the result also
    // holds while the panel or the window is still hidden.
    if (!frame || !frame->isVisibleTo(m_searchPanelView))
        return std::numeric_limits<int>::max();
    const int frameHeight = std::max(frame->minimumHeight(), frame->minimumSizeHint().height());
    const int others = m_searchPanelView->minimumSizeHint().height() - frameHeight;
    const int room = m_streamGridSplitter->height() - 2 * m_searchPanelScroll->frameWidth() - others;
    if (room <= 0)
        return 0;
    // The frame lets its ratio drift by the tolerance before it fixes its height again.
    const double ratio = double(frame->ratio()) - double(SearchViews::AspectRatioTolerance);
    int besideFrame = 0;
    if (const QLayout *layout = m_searchPanelView->layout())
        besideFrame = layout->contentsMargins().left() + layout->contentsMargins().right();
    // With 300 pixels of room and a ratio of 1.73 once the tolerance is taken off, the frame may
    // be about 519 wide. The scroll bar is left out, because at this width the panel's height is
    // meant to fit.
    return int(double(room) * ratio) + besideFrame + searchPanelSideWidth(false);
}

// Gives the panel its width first and the grid what is left. It runs again whenever the window or
// the splitter changes size, so the width is worked out afresh from the preferences and the
// current height each time.
void QWindowMain::layoutStreamGridSplitter()
{
    int panelWidth = 0;
    if (const QSharedPointer<Preferences> preferences = getPreferences()) {
        // The lock covers just this read and is released before the layout work below.
        preferences->lockForRead();
        panelWidth = preferences->getSearchPanelWidth();
        preferences->unlock();
    }
    // Nothing stored: the panel's size hint. Never narrower than what keeps
    // its buttons (close, Play) in sight, even when the grid must give way.
    if (panelWidth <= 0)
        panelWidth = searchPanelWidth(true);
    // A stored 500 with a height limit of 450 and a minimum of 380 gives 450; with a minimum of
    // 480 it gives 480. In a splitter of 1200 with a handle of 5, the 450 leave the grid 745.
    panelWidth = std::max(std::min(panelWidth, searchPanelWidthForHeight()), searchPanelWidth(false));
    const int gridWidth = std::max(0, m_streamGridSplitter->width() - m_streamGridSplitter->handleWidth() - panelWidth);
    m_streamGridSplitter->setSizes({gridWidth, panelWidth});
}

void QWindowMain::keepSearchPanelControlsInSight()
{
    // Cleared first, so that a layout request raised from here on can queue another pass.
    m_searchPanelRelayoutQueued = false;
    // The splitter keeps the shown panel at least that wide, through the
    // operator's drags too; the hidden one keeps its width from the start.
    if (!m_searchEventWidget->isHidden())
        m_searchEventWidget->setMinimumWidth(searchPanelWidth(false));
}

// The container and the panel are switched together, as in toggleMiniMode(); showing only one of
// them would leave the panel unseen or its place empty.
void QWindowMain::setSearchPanelVisible(bool visible)
{
    m_searchEventWidget->setVisible(visible);
    m_searchPanelView->setVisible(visible);
    // Shown in another mode than when it was last laid out.
    if (visible) {
        // Needs the container shown, as it skips a hidden one, and comes before the splitter is
        // laid out so that the new minimum width already counts.
        keepSearchPanelControlsInSight();
        layoutStreamGridSplitter();
    }
}

void QWindowMain::hideScreenInfo()
{
    m_screenInfo->hide();
}

void QWindowMain::setPlayButtonEnabled(bool enabled)
{
    m_actions->getActionVideoPlay()->setEnabled(enabled);
}

void QWindowMain::updateConnectionStatus(bool connected, const QString &userName)
{
    QAction *status = m_actions->getActionUserSessionStatus();
    if (connected) {
        status->setIcon(QIconFallbackLoader::icon(QStringLiteral("emblem-personal-ok"), QIcon()));
        status->setText(tr("Connected"));
        status->setToolTip(tr("Connected as %0").arg(userName));
    } else {
        status->setIcon(QIconFallbackLoader::icon(QStringLiteral("emblem-personal-nok"), QIcon()));
        status->setText(tr("Disconnected"));
        status->setToolTip(tr("Currently disconnected"));
    }
}

void QWindowMain::setUserSessionStatusVisible(bool visible)
{
    m_actions->getActionUserSessionStatus()->setVisible(visible);
}

void QWindowMain::setUserSessionStatusIcon(const QIcon &icon)
{
    m_actions->getActionUserSessionStatus()->setIcon(icon);
}

void QWindowMain::setUserSessionStatusText(const QString &text)
{
    m_actions->getActionUserSessionStatus()->setText(text);
}

void QWindowMain::setUserSessionStatusToolTip(const QString &text)
{
    m_actions->getActionUserSessionStatus()->setToolTip(text);
}

void QWindowMain::setMultiScreenGroupVisible(bool visible)
{
    m_multiScreenGroupAction->setVisible(visible);
}

// Each button follows its own preference; the group goes only when both are gone.
void QWindowMain::setFitWindowGroupVisible(bool visible)
{
    m_fitWindowVisible = visible;
    updateFitWindowGroupVisibility();
}

void QWindowMain::setKeepAspectRatioGroupVisible(bool visible)
{
    m_keepAspectRatioVisible = visible;
    updateFitWindowGroupVisibility();
}

// Hiding both buttons would still leave an empty group on the bar, so the group's own action is
// switched too. With only the aspect ratio wanted, the group stays and shows one button.
void QWindowMain::updateFitWindowGroupVisibility()
{
    m_fitWindowButton->setVisible(m_fitWindowVisible);
    m_keepAspectRatioButton->setVisible(m_keepAspectRatioVisible);
    m_fitWindowGroupAction->setVisible(m_fitWindowVisible || m_keepAspectRatioVisible);
}

void QWindowMain::setMiniModeBackButtonVisible(bool visible)
{
    m_miniModeCtrl->backButton->setVisible(visible);
    // When its action changes, the button takes over the action's own icon again, so the arrow is
    // put back here.
    m_miniModeCtrl->backButton->setIcon(QIconFallbackLoader::icon(QStringLiteral("go-previous"), QIcon()));
}

// With a tray icon the text goes there and the work is done. Without one, a critical text opens or
// replaces the notice in the status bar, a text that ends a warning replaces a notice already
// there, and other texts are only logged.
void QWindowMain::showTrayMessage(const QString &text, bool critical, bool endsWarning)
{
    // Logged whether or not a tray shows it.
    qInfo("[GUI] Tray message: %s", qPrintable(text));
    if (m_trayIcon) {
        m_trayIcon->showMessage(tr("Information"), text,
                                critical ? QSystemTrayIcon::Critical : QSystemTrayIcon::Information, TrayMessageMsecs);
        return;
    }
    // Without a tray (a desktop or kiosk without one) a warning would go unseen: the window's status area keeps it
    // until another replaces it; the same one again changes nothing. A warning whose condition ended would mislead:
    // the message that says so takes its place, and so does a later one of its kind (the state it told changed).
    if (!critical && !(endsWarning && m_trayNotice))
        return;
    // Created at the first warning. Until then the null pointer also means that there is no
    // warning to end, and trayNoticeText() answers with an empty string.
    if (!m_trayNotice) {
        m_trayNotice = new QLabel(this);
        m_trayNotice->setObjectName(QStringLiteral("trayNotice"));
        m_trayNotice->setTextFormat(Qt::PlainText);
        m_trayNotice->setWordWrap(true);
        statusBar()->addWidget(m_trayNotice, 1);
    }
    if (m_trayNotice->text() == text)
        return;
    m_trayNotice->setText(text);
    statusBar()->show();
}

QString QWindowMain::trayNoticeText() const
{
    return m_trayNotice ? m_trayNotice->text() : QString();
}

void QWindowMain::setTrayIconVisible(bool visible)
{
    if (m_trayIcon)
        m_trayIcon->setVisible(visible);
}

void QWindowMain::hideToolBar()
{
    if (m_toolBar)
        m_toolBar->hide();
}

// Entry 1 is Back, as createMenuBar() adds it second. The entry is the bar's own wrapper around
// the button, so the view-back action itself, shared with the mini mode button, stays as it is.
void QWindowMain::setBackButtonEnabled(bool enabled)
{
    const QList<QAction *> entries = m_toolBar->actions();
    if (entries.size() > 1)
        entries.at(1)->setEnabled(enabled);
}

void QWindowMain::setSearchPanelThumbnail(const QSharedPointer<QImage> &picture)
{
    if (QImageCanvasInterface *canvas = m_searchPanelView->getThumbnailCanvas())
        canvas->setPicture(picture);
}

// Tells the event loop to return with code 0. The window is not closed on the way, so closeEvent()
// and its handler are not asked.
bool QWindowMain::closeApplication()
{
    qDebug("[GUI] Closing application");
    QCoreApplication::exit(0);
    return true;
}

// Brings the views, the dock and the actions in line with a view mode, a play state and a window
// mode. A 0 keeps the member's current value, so a caller such as enterFullscreen() passes just
// the one that changes.
void QWindowMain::updateDisplayState(int viewMode, int playState, int windowMode)
{
    if (viewMode == 0)
        viewMode = m_viewMode;
    if (playState == 0)
        playState = m_playState;
    if (windowMode == 0)
        windowMode = m_windowMode;

    QAction *play = m_actions->getActionVideoPlay();
    QAction *stop = m_actions->getActionVideoStop();
    bool playing = false;
    // A paused stream counts as playing: the button offers Stop, and full screen stays possible.
    if (playState == PlayState::Playing || playState == PlayState::Paused) {
        // setDefaultAction() adds the new action without taking the former one away, so the former
        // is removed first; otherwise the button would hold both.
        m_playButton->removeAction(play);
        m_playButton->setDefaultAction(stop);
        playing = true;
    } else if (playState == PlayState::Stopped) {
        m_playButton->removeAction(stop);
        m_playButton->setDefaultAction(play);
    } else {
        return;
    }

    // Full screen can be kept while it lasts, but entering it or mini mode needs a playing stream.
    // The two list views below take mini mode away again: playing in a normal window on the media
    // list allows full screen and not mini mode.
    bool fullscreenAllowed = false;
    bool tinyAllowed = false;
    if (windowMode == WindowMode::Fullscreen) {
        fullscreenAllowed = true;
    } else if (windowMode == WindowMode::Normal || windowMode == WindowMode::Tiny) {
        fullscreenAllowed = playing;
        tinyAllowed = playing;
    } else {
        return;
    }

    // Must read the old view mode, so it stands before the members are overwritten. Leaving the
    // video view remembers whether the dock was open, and coming back restores it.
    // enterFullscreen() hides the dock before it calls, so here the dock is recorded as hidden and
    // stays so.
    if (m_viewMode == ViewMode::Video)
        m_streamCtrlVisibleInVideoView = m_streamCtrlView->isVisible();
    m_viewMode = viewMode;
    m_playState = playState;
    m_windowMode = windowMode;

    bool controlToggleAllowed = false;
    switch (viewMode) {
    case ViewMode::Video:
        m_streamGridSplitter->show();
        m_mediaGridView->show();
        m_mediaSelectorView->hide();
        m_serversView->hide();
        m_streamCtrlView->setVisible(m_streamCtrlVisibleInVideoView);
        controlToggleAllowed = true;
        break;
    case ViewMode::MediaList:
        m_streamGridSplitter->hide();
        m_mediaGridView->hide();
        m_serversView->hide();
        m_streamCtrlView->hide();
        m_mediaSelectorView->show();
        m_searchPanelView->resetFilters();
        tinyAllowed = false;
        break;
    case ViewMode::Servers:
        m_streamGridSplitter->hide();
        m_mediaGridView->hide();
        m_mediaSelectorView->hide();
        m_streamCtrlView->hide();
        m_serversView->show();
        m_searchPanelView->resetFilters();
        tinyAllowed = false;
        break;
    default:
        return;
    }

    m_actions->getActionViewVideo()->setEnabled(playing);
    m_actions->getActionViewMediaList()->setEnabled(true);
    m_actions->getActionViewBack()->setEnabled(true);
    m_actions->getActionViewServers()->setEnabled(true);
    m_actions->getActionOpenFile()->setEnabled(true);
    // The dock belongs to the video view, so its button is dead in the two lists, where the dock
    // is hidden.
    m_streamCtrlView->toggleViewAction()->setEnabled(controlToggleAllowed);
    m_actions->getActionVideoFullscreen()->setEnabled(fullscreenAllowed);
    m_actions->getActionVideoMiniMode()->setEnabled(tinyAllowed);
    stop->setEnabled(playing);
}

// Acts as a toggle: called while already in full screen, it leaves it.
void QWindowMain::enterFullscreen()
{
    if (windowState() & Qt::WindowFullScreen) {
        exitFullscreen();
        return;
    }
    // Taken before the window changes, so that exitFullscreen() can tell whether to maximize it
    // again.
    m_savedWindowState = windowState();
    m_streamCtrlWasVisible = m_streamCtrlView->isVisible();
    if (m_streamCtrlWasVisible)
        m_streamCtrlView->hide();
    updateDisplayState(0, 0, WindowMode::Fullscreen);
    showFullScreen();
    // A hidden child from here on; shown by a move, it floats over the picture.
    removeToolBar(m_toolBar);
    QScreen *current = screen();
    // Outside the main window's layout the bar no longer gets a height. The height of the whole
    // virtual desktop is at least that of each screen in it, so the bar reaches the bottom
    // wherever the window is.
    m_toolBar->setFixedHeight(current ? current->virtualGeometry().height() : height());
    m_idleTimer.start(m_idleMsecs);
    m_fullscreenMouseTracking = true;
    m_screenInfo->setText(tr("Monitor %0").arg(current ? QGuiApplication::screens().indexOf(current) : 0));
}

void QWindowMain::exitFullscreen()
{
    if (!(windowState() & Qt::WindowFullScreen))
        return;
    m_screenInfo->hide();
    // Left running, the timer would hide the bar and blank the cursor in the normal window.
    m_idleTimer.stop();
    addToolBar(Qt::LeftToolBarArea, m_toolBar);
    // The idle time-out may have hidden it.
    m_toolBar->show();
    showNormal();
    if (m_savedWindowState & Qt::WindowMaximized)
        showMaximized();
    // Undoes setFixedHeight(), which had set both the minimum and the maximum, so the layout can
    // size the bar again.
    m_toolBar->setMinimumHeight(0);
    m_toolBar->setMaximumHeight(QWidgetSizeMax);
    updateDisplayState(0, 0, WindowMode::Normal);
    // Comes after updateDisplayState(), which in the video view would hide the dock again, having
    // found it hidden.
    if (m_streamCtrlWasVisible)
        m_streamCtrlView->show();
    m_fullscreenMouseTracking = false;
    // Full screen can be left without a click on its action, so the mark is cleared here to keep
    // the button in step.
    m_actions->getActionVideoFullscreen()->setChecked(false);
    // The idle time-out may have blanked it, and no move sets it again outside full screen.
    unsetCursor();
}

// Only watches: each path returns false, so the event still reaches its target.
bool QWindowMain::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of the GUI thread passes here: the type is all that is looked at first.
    if (event->type() == QEvent::LayoutRequest) {
        // The panel's content changed (a mode, a filled list): once laid
        // out, it must still show its buttons.
        if (watched == m_searchPanelView && !m_searchPanelRelayoutQueued) {
            // One change of content can raise many requests; the flag folds them into one call.
            // That call is queued, so it measures the panel after the present layout work is done.
            m_searchPanelRelayoutQueued = true;
            QMetaObject::invokeMethod(this, &QWindowMain::keepSearchPanelControlsInSight, Qt::QueuedConnection);
        }
        return false;
    }
    if (event->type() == QEvent::Resize) {
        // Shown after the media list, or given height by the dock: the panel
        // laid out meanwhile is laid out again for the splitter's new size.
        if (watched == m_streamGridSplitter)
            layoutStreamGridSplitter();
        return false;
    }
    if (event->type() != QEvent::MouseMove)
        return false;
    auto *move = static_cast<QMouseEvent *>(event);
    if (m_fullscreenMouseTracking) {
        const QPoint global = move->globalPosition().toPoint();
        // One physical move can pass here several times, once for each widget it is offered to.
        // Comparing the global position keeps those repeats from restarting the timers, while the
        // handler below is still told of each event.
        if (global != m_lastMouseGlobalPos) {
            m_lastMouseGlobalPos = global;
            if (windowState() & Qt::WindowFullScreen)
                fullscreenMouseMoved();
        }
    }
    if (m_handler)
        m_handler->windowMainMouseMoved(move);
    return false;
}

// Each real move puts the idle time-out off by a full interval and brings back what onTimer() took
// away.
void QWindowMain::fullscreenMouseMoved()
{
    m_idleTimer.start(m_idleMsecs);
    if (m_toolBar->isHidden())
        m_toolBar->show();
    setCursor(Qt::ArrowCursor);
    bool identify = false;
    if (const QSharedPointer<Preferences> preferences = getPreferences()) {
        preferences->lockForRead();
        identify = preferences->isFullscreenScreenIdentifierDisplayed();
        preferences->unlock();
    }
    if (identify) {
        m_screenInfoTimer.start(m_screenInfoMsecs);
        // Centres the label: in a window 1920 wide, a label of 200 starts at 960 - 100 = 860.
        m_screenInfo->move(width() / 2 - m_screenInfo->width() / 2, height() / 2 - m_screenInfo->height() / 2);
        m_screenInfo->show();
    }
}

// The operator has not moved the mouse for the idle time. The next move in full screen, or leaving
// it, brings back the bar and the cursor.
void QWindowMain::onTimer()
{
    m_toolBar->hide();
    setCursor(Qt::BlankCursor);
}

// Serves both directions, chosen by m_miniModeActive. Entry saves the normal geometry, the window
// state and the dock's visibility; the second half puts them back and keeps the mini window's
// geometry for the next time.
void QWindowMain::toggleMiniMode()
{
    QAction *searchPanel = m_actions->getActionSearchPanelVisible();
    if (!m_miniModeActive) {
        m_normalPos = pos();
        m_normalSize = size();
        m_savedWindowState = windowState();
        if (isMaximized())
            showNormal();
        m_toolBar->hide();
        m_streamCtrlWasVisible = m_streamCtrlView->isVisible();
        if (m_streamCtrlWasVisible)
            m_streamCtrlView->hide();
        // The action stays checked while the panel is hidden, and that mark tells the way back
        // whether to show it again.
        if (searchPanel->isChecked()) {
            m_searchEventWidget->hide();
            m_searchPanelView->hide();
        }
        // Changing the flags of a shown window hides it, hence the show() that follows; the new
        // geometry is applied after that.
        setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint) &
                       ~Qt::WindowMaximizeButtonHint);
        show();
        m_mediaGridView->setFillerVisible(false);
        updateDisplayState(0, 0, WindowMode::Tiny);
        // Kind 1 is the geometry remembered for a single cell, kind 2 the one for several; with
        // neither chosen yet, the window starts as small as it can.
        if (m_miniModeKind == 1) {
            resize(m_miniModeSingleSize);
            move(m_miniModeSinglePos);
        } else if (m_miniModeKind == 2) {
            resize(m_miniModeMultiSize);
            move(m_miniModeMultiPos);
        } else {
            // Bounded by Qt to the smallest size the layout allows.
            resize(QSize());
            move(0, 0);
        }
        // resizeEvent() places the control only while this flag is set, so the resize above has
        // not done it and it is placed here once by hand.
        m_miniModeActive = true;
        placeMiniModeCtrl();
        m_miniModeCtrl->raise();
        m_miniModeCtrl->show();
        return;
    }

    // Stored before the flags and the size change below, so the next entry opens the mini window
    // as it was left.
    if (m_miniModeKind == 1) {
        m_miniModeSingleSize = size();
        m_miniModeSinglePos = pos();
    } else if (m_miniModeKind == 2) {
        m_miniModeMultiSize = size();
        m_miniModeMultiPos = pos();
    }
    setWindowFlags((windowFlags() & ~(Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint)) |
                   Qt::WindowMaximizeButtonHint);
    show();
    resize(m_normalSize);
    if (pos() != m_normalPos)
        move(m_normalPos);
    m_mediaGridView->setFillerVisible(true);
    if (m_savedWindowState & Qt::WindowMaximized)
        showMaximized();
    // Stands before the dock is shown again, because in the video view it applies the dock's
    // present, hidden state.
    updateDisplayState(0, 0, WindowMode::Normal);
    m_toolBar->show();
    if (m_streamCtrlWasVisible)
        m_streamCtrlView->show();
    if (searchPanel->isChecked()) {
        m_searchEventWidget->show();
        m_searchPanelView->show();
    }
    m_fullscreenMouseTracking = false;
    m_miniModeActive = false;
    m_miniModeCtrl->hide();
    unsetCursor();
}

// Puts the control in the grid's lower right corner. In a grid of 640 x 360, a control of 60 x 30
// with a margin of 10 lands at 570, 320.
void QWindowMain::placeMiniModeCtrl()
{
    m_miniModeCtrl->move(m_mediaGridView->width() - m_miniModeCtrl->width() - FloatingCtrlMargin,
                         m_mediaGridView->height() - m_miniModeCtrl->height() - FloatingCtrlMargin);
}

// A size already remembered, such as the one left at the last exit from mini mode, is kept. The
// preferred size replaces it only when nothing usable is stored or when forced, and the kind
// becomes 2 only then.
void QWindowMain::updateMiniModeSize(int cellCount, const QMediaGridViewDescription &description, bool force)
{
    const QSize preferred = description.getPreferredSize(cellCount);
    if (!isUsable(m_miniModeMultiSize) || force) {
        m_miniModeMultiSize = preferred;
        m_miniModeKind = 2;
    }
}

// Follows a change in the number of cells. Outside mini mode it only adjusts the remembered kind
// and geometry, which toggleMiniMode() applies at the next entry; in mini mode it may also resize
// the window at once.
void QWindowMain::updateMiniModeGeometry(int cellCount, const QMediaGridViewDescription &description)
{
    if (cellCount != 1) {
        const int oldKind = m_miniModeKind;
        m_miniModeKind = 2;
        if (!m_miniModeActive)
            return;
        m_miniModeSingleSize = size();
        m_miniModeSinglePos = pos();
        if (isUsable(m_miniModeMultiSize)) {
            // Only a change from one cell brings back the remembered geometry. Going from several
            // cells to another number of several, the window stays where the operator put it.
            if (oldKind == 1) {
                resize(m_miniModeMultiSize);
                move(m_miniModeMultiPos);
            }
        } else {
            resize(description.getPreferredSize(cellCount));
        }
        return;
    }
    if (m_miniModeActive) {
        m_miniModeMultiSize = size();
        m_miniModeMultiPos = pos();
        // A window of 900 x 300 does not suit one cell and takes the fixed single size; one of 640
        // x 360 is left as it is.
        if (ratioOutOfRange(size())) {
            m_miniModeKind = 1;
            resize(MiniModeSingleWidth, MiniModeSingleHeight);
        }
        return;
    }
    // The same test for a window not in mini mode, made on the remembered size. The single window
    // will open where the larger one stood; with a ratio in range the kind is left unchanged.
    if (isUsable(m_miniModeMultiSize) && ratioOutOfRange(m_miniModeMultiSize)) {
        m_miniModeKind = 1;
        m_miniModeSingleSize = QSize(MiniModeSingleWidth, MiniModeSingleHeight);
        m_miniModeSinglePos = m_miniModeMultiPos;
    }
}

void QWindowMain::closeEvent(QCloseEvent *event)
{
    // Without the base implementation: the close goes ahead unless the handler ignores it.
    if (m_handler)
        m_handler->windowMainCloseRequested(event);
}

void QWindowMain::keyPressEvent(QKeyEvent *event)
{
    // The handler sees the key first, and the base class gets it afterwards in any case.
    if (m_handler)
        m_handler->windowMainKeyPressed(event);
    QWidget::keyPressEvent(event);
}

void QWindowMain::keyReleaseEvent(QKeyEvent *event)
{
    if (m_handler)
        m_handler->windowMainKeyReleased(event);
    QWidget::keyReleaseEvent(event);
}

void QWindowMain::enterEvent(QEnterEvent *event)
{
    // In mini mode the control shows only while the pointer is over the window; leaveEvent() hides
    // it again. It is raised in case another child of the grid has come above it.
    if (m_miniModeActive) {
        m_miniModeCtrl->raise();
        m_miniModeCtrl->show();
    }
    QMainWindow::enterEvent(event);
}

void QWindowMain::leaveEvent(QEvent *event)
{
    if (m_miniModeActive)
        m_miniModeCtrl->hide();
    QMainWindow::leaveEvent(event);
}

void QWindowMain::resizeEvent(QResizeEvent *event)
{
    if (m_miniModeActive) {
        // No layout holds the control, so it is moved back into the corner after each change of
        // size.
        placeMiniModeCtrl();
        m_miniModeCtrl->update();
    }
    QMainWindow::resizeEvent(event);
    layoutStreamGridSplitter();
}

void QWindowMain::moveEvent(QMoveEvent *event)
{
    // A move can arrive before the constructor has created the grid, hence the test.
    if (m_mediaGridView)
        m_mediaGridView->notifyWindowMoved();
    QMainWindow::moveEvent(event);
}
