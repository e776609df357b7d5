#pragma once
// The application's one main window: builds every panel of the operator's
// desk in code, hands them out, switches them with the display state (view,
// play and window mode), runs full screen and tiny mode, and passes the
// operator's raw input to its handler. It decides nothing about media.

#include "gui/main/views/WindowMainConstants.h"
#include "gui/stream/QMediaGridViewHandler.h"

#include <QFrame>
#include <QMainWindow>
#include <QPoint>
#include <QSharedPointer>
#include <QSize>
#include <QTimer>

class QAction;
class QApplicationActions;
class QApplicationGUIModels;
class QBookMarkDialog;
class QExportsListView;
class QIcon;
class QImage;
class QLabel;
class QLineEditDialog;
class QMediaGridView;
class QMediaGridViewDescription;
class QMediaSelectorView;
class QOverlayInfo;
class QScrollArea;
class QSearchPanelView;
class QServersView;
class QSplitter;
class QStreamCtrlView;
class QSystemTrayIcon;
class QToolBar;
class QToolButton;
class QWindowMain;
class QWindowMainHandler;

// Grid 0's focus and resize go to the window's handler.
class QWindowMainMediaGridViewHandler : public QMediaGridViewHandler
{
public:
    explicit QWindowMainMediaGridViewHandler(QWindowMain *window) : m_window(window) {}
    void gridViewFocused(QFocusEvent *event) override;
    void gridViewResized(QResizeEvent *event) override;

private:
    QWindowMain *m_window;
};

// The tiny-mode strip floating over grid 0: Back and Exit tiny mode.
class QMiniModeCtrl : public QFrame
{
public:
    explicit QMiniModeCtrl(QWidget *parent = nullptr) : QFrame(parent) {}
    QToolButton *backButton = nullptr;
};

class QWindowMain : public QMainWindow
{
    Q_OBJECT
public:
    QWindowMain(QApplicationGUIModels *models, const QString &iconName, bool userSessionMode,
                QWidget *parent = nullptr);
    ~QWindowMain() override;

    static QString windowTitleText();

    void setHandler(QWindowMainHandler *handler) { m_handler = handler; }
    QWindowMainHandler *getHandler() const { return m_handler; }

    QMediaGridView *getMediaGridView() const { return m_mediaGridView; }
    QSearchPanelView *getSearchPanelView() const { return m_searchPanelView; }
    QMediaSelectorView *getMediaSelectorView() const { return m_mediaSelectorView; }
    QServersView *getServersView() const { return m_serversView; }
    QStreamCtrlView *getStreamCtrlView() const { return m_streamCtrlView; }
    QLineEditDialog *getIdentifierCallDialog() const { return m_identifierCallDialog; }
    QBookMarkDialog *getBookMarkDialog() const { return m_bookMarkDialog; }
    QSplitter *getStreamGridSplitter() const { return m_streamGridSplitter; }
    QApplicationActions *getApplicationActions() const { return m_actions; }
    QApplicationGUIModels *getGUIModels() const { return m_guiModels; }
    QExportsListView *getServersExportsListView() const;
    QWidget *getSearchEventWidget() const { return m_searchEventWidget; }
    QToolBar *getToolBar() const { return m_toolBar; }
    QToolButton *getBackButton() const { return m_backButton; }
    QToolButton *getPlayButton() const { return m_playButton; }
    QAction *getFitWindowGroupAction() const { return m_fitWindowGroupAction; }
    QAction *getMultiScreenGroupAction() const { return m_multiScreenGroupAction; }
    QMiniModeCtrl *getMiniModeCtrl() const { return m_miniModeCtrl; }
    QOverlayInfo *getScreenInfo() const { return m_screenInfo; }
    QSystemTrayIcon *getTrayIcon() const { return m_trayIcon; }
    bool isUserSessionMode() const { return m_userSessionMode; }
    const QTimer &getIdleTimer() const { return m_idleTimer; }
    const QTimer &getScreenInfoTimer() const { return m_screenInfoTimer; }
    // Tests shorten the full-screen idle and screen-information times.
    void setTimerIntervals(int idleMsecs, int screenInfoMsecs);

    void setPlayButtonEnabled(bool enabled);
    void updateConnectionStatus(bool connected, const QString &userName);
    void setUserSessionStatusVisible(bool visible);
    void setUserSessionStatusIcon(const QIcon &icon);
    void setUserSessionStatusText(const QString &text);
    void setUserSessionStatusToolTip(const QString &text);
    void setMultiScreenGroupVisible(bool visible);
    void setFitWindowGroupVisible(bool visible);
    void setKeepAspectRatioGroupVisible(bool visible);
    void setMiniModeBackButtonVisible(bool visible);
    // Shown by the tray; without a tray a critical one goes to the status area,
    // once, and one that ends a warning's condition takes the warning's place.
    void showTrayMessage(const QString &text, bool critical, bool endsWarning = false);
    // What the status area shows for want of a tray; empty when none.
    QString trayNoticeText() const;
    void setTrayIconVisible(bool visible);
    void hideToolBar();
    void setBackButtonEnabled(bool enabled);
    void setSearchPanelThumbnail(const QSharedPointer<QImage> &picture);
    static bool closeApplication();
    void layoutStreamGridSplitter();

    // Display state: 0 in an argument keeps the current value.
    void updateDisplayState(int viewMode, int playState, int windowMode);
    void setViewMode(int viewMode) { updateDisplayState(viewMode, 0, 0); }
    void setPlayState(int playState) { updateDisplayState(0, playState, 0); }
    void setWindowMode(int windowMode) { updateDisplayState(0, 0, windowMode); }
    void setViewModeAndPlayState(int viewMode, int playState) { updateDisplayState(viewMode, playState, 0); }
    bool isVideoViewMode() const { return m_viewMode == ViewMode::Video; }
    int getViewMode() const { return m_viewMode; }
    int getPlayState() const { return m_playState; }
    int getWindowMode() const { return m_windowMode; }
    bool isStreamCtrlVisibleInVideoView() const { return m_streamCtrlVisibleInVideoView; }

    void enterFullscreen();
    void exitFullscreen();
    bool isFullscreenMouseTracking() const { return m_fullscreenMouseTracking; }
    void toggleMiniMode();
    bool isMiniMode() const { return m_miniModeActive; }
    int getMiniModeKind() const { return m_miniModeKind; }
    QSize getMiniModeSingleSize() const { return m_miniModeSingleSize; }
    QPoint getMiniModeSinglePos() const { return m_miniModeSinglePos; }
    QSize getMiniModeMultiSize() const { return m_miniModeMultiSize; }
    QPoint getMiniModeMultiPos() const { return m_miniModeMultiPos; }
    void updateMiniModeSize(int cellCount, const QMediaGridViewDescription &description, bool force);
    void updateMiniModeGeometry(int cellCount, const QMediaGridViewDescription &description);

    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    void onTimer();
    void setSearchPanelVisible(bool visible);
    void hideScreenInfo();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    QToolBar *createMenuBar();
    QToolButton *addStyledButton(QToolBar *bar, QAction *action);
    void createMiniModeCtrl();
    QWidget *createSearchEventWidget();
    void createScreenInfo(QWidget *central);
    void placeMiniModeCtrl();
    void updateFitWindowGroupVisibility();
    void fullscreenMouseMoved();
    // The search panel's width: its size hint, or the least that keeps its
    // controls in sight; both with room for its vertical scroll bar.
    int searchPanelWidth(bool hint) const;
    // The widest panel whose content fits the splitter's height.
    int searchPanelWidthForHeight() const;
    // What the container adds beside the panel.
    int searchPanelSideWidth(bool withScrollBar) const;
    void keepSearchPanelControlsInSight();

    QWindowMainHandler *m_handler = nullptr;
    QWindowMainMediaGridViewHandler *m_gridViewHandler = nullptr;
    QSplitter *m_streamGridSplitter = nullptr;
    QMediaSelectorView *m_mediaSelectorView = nullptr;
    QMediaGridView *m_mediaGridView = nullptr;
    QWidget *m_searchEventWidget = nullptr;
    QSearchPanelView *m_searchPanelView = nullptr;
    QScrollArea *m_searchPanelScroll = nullptr;
    bool m_searchPanelRelayoutQueued = false;
    // The sample text's width, the least the panel ever takes.
    int m_searchPanelSampleWidth = 0;
    QServersView *m_serversView = nullptr;
    QStreamCtrlView *m_streamCtrlView = nullptr;
    QLineEditDialog *m_identifierCallDialog = nullptr;
    QBookMarkDialog *m_bookMarkDialog = nullptr;
    QApplicationGUIModels *m_guiModels = nullptr;
    QApplicationActions *m_actions = nullptr;
    QSystemTrayIcon *m_trayIcon = nullptr;
    QLabel *m_trayNotice = nullptr;
    QToolBar *m_toolBar = nullptr;
    QToolButton *m_backButton = nullptr;
    QToolButton *m_playButton = nullptr;
    QAction *m_fitWindowGroupAction = nullptr;
    QToolButton *m_fitWindowButton = nullptr;
    QToolButton *m_keepAspectRatioButton = nullptr;
    bool m_fitWindowVisible = true;
    bool m_keepAspectRatioVisible = true;
    QMiniModeCtrl *m_miniModeCtrl = nullptr;
    QAction *m_multiScreenGroupAction = nullptr;
    int m_viewMode = WindowMainConstants::InitialViewMode;
    int m_playState = WindowMainConstants::InitialPlayState;
    int m_windowMode = WindowMainConstants::InitialWindowMode;
    bool m_streamCtrlVisibleInVideoView = true;
    bool m_fullscreenMouseTracking = false;
    QPoint m_lastMouseGlobalPos{0, 0};
    QTimer m_idleTimer;
    Qt::WindowStates m_savedWindowState;
    bool m_streamCtrlWasVisible = false;
    bool m_miniModeActive = false;
    QSize m_normalSize;
    QPoint m_normalPos{0, 0};
    int m_miniModeKind = 0;
    QSize m_miniModeSingleSize;
    QPoint m_miniModeSinglePos{0, 0};
    QSize m_miniModeMultiSize;
    QPoint m_miniModeMultiPos{0, 0};
    QOverlayInfo *m_screenInfo = nullptr;
    QTimer m_screenInfoTimer;
    bool m_userSessionMode = false;
    int m_idleMsecs = WindowMainConstants::FullscreenIdleMsecs;
    int m_screenInfoMsecs = WindowMainConstants::ScreenInfoMsecs;
};
