#pragma once
// The controller of the stream control bar: it connects the bar's buttons,
// the time bar and the image control bar to the media item manager's play
// state, turns each command into a play request, keeps the time bar and the
// date edit in step with the image shown, and handles the bar's events,
// exports and bookmarks. One instance, made by the holder of the GUI
// controllers; GUI thread only. The manager is reached through
// IMediaControlServices, the search managers and panel through theirs.

#include "gui/stream/controllers/CapturedImage.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "toolkit/core/Timeval.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

#include <functional>

class IMediaControlServices;
class ISearchEventServices;
class ISearchModeServices;
class ISearchPanelServices;
class NamedStreamDevice;
class NamedStreamDeviceList;
class QAction;
class QActionGroup;
class QError;
class QFile;
class QPlayStreamsParams;
class QStreamCtrlImageCtrlBar;
class QStreamCtrlView;
class QStreamCtrlViewPresenter;
class QWindowMain;

namespace StreamCtrl
{
// Capability bits of the transformation menu.
constexpr int CropTransformations = 1;
constexpr int FisheyeTransformations = 2;
constexpr int FisheyePtzTransformations = 4;
constexpr int AllTransformations = 7;
// Highest speed factor of fast replay.
constexpr int MaxSpeedFactor = 64;
// How far ahead of now the time bar's end goes when it is reset while live.
constexpr int LiveTimeBarLeadSeconds = 3600;
// Item data of the quality combo box: 3 is the lowest quality, which the
// manager plays with the image quality below.
constexpr int LowestQualityProfile = 3;
constexpr int LowestImageQuality = 15;
// The stream profile mode's change bit of the preferences event.
constexpr int StreamProfileChangeMask = 8;
// View mode of the main window that shows the video.
constexpr int VideoViewMode = 1;
} // namespace StreamCtrl

class QStreamCtrlViewController : public QObject
{
    Q_OBJECT

public:
    // Seconds since 1970, the clock of the date jumps (tests replace it).
    using NowFunction = std::function<qint64()>;

    explicit QStreamCtrlViewController(QObject *parent = nullptr);
    ~QStreamCtrlViewController() override;

    void init(QStreamCtrlView *view, QWindowMain *mainWindow);

    // ---- what tests and the start-up replace
    void setPresenter(QStreamCtrlViewPresenter *presenter);
    QStreamCtrlViewPresenter *getPresenter() const { return presenter; }
    // Null: the services registered in the holders.
    void setMediaControl(IMediaControlServices *services) { mediaControlOverride = services; }
    void setNowFunction(const NowFunction &now);
    qint64 nowSeconds() const;
    // Null: the fast task thread stores the preference changes.
    void setPreferencesReceiver(QObject *receiver);

    // ---- playback commands and state
    void playRequest(const QPlayStreamsParams &request);
    bool isLiveMode() const;
    void setLiveMode(bool live);
    void setPlaying(bool playing);
    TkCore::Timeval getCurrentImageTime() const;
    void updatePlayStatus(bool stopped);
    void goLive();
    void setFilePlayMode(bool filePlay);
    void setSearchModeButton(const QIcon &icon, const QString &text);
    void setEventNavigationEnabled(bool enabled);
    void setExcludeButtonEnabled(bool enabled);
    void updateVideoTransformationMenu(int capabilities);
    void activateVideoTransformation(int mode);
    // Clones of the streams of the main grid, in grid order; empty without a grid.
    QSharedPointer<NamedStreamDeviceList> getDisplayedStreams() const;

    // ---- time bar, date jumps and event navigation
    void goToTime(const TkCore::Timeval &time, bool firstClosest);
    void resetTimeBar();
    void clearEventRanges();
    int findEventRangeIndex(bool forward) const;
    bool isCurrentTimeVisible() const;
    const QList<QTimeBarRange> &getEventRanges() const { return eventRanges; }
    void setEventRanges(const QList<QTimeBarRange> &ranges) { eventRanges = ranges; }

    QStreamCtrlView *getView() const;
    QStreamCtrlImageCtrlBar *getImageCtrlBar() const;
    QWindowMain *getMainWindow() const;
    QTimeBar *getTimeBar() const;
    QAction *getVideoTransformationAction(int mode) const;

    // =====================================================================
    // Events, exports and bookmarks (QStreamCtrlViewControllerEvents.cpp,
    // QStreamCtrlViewControllerExports.cpp, QStreamCtrlViewControllerBookmarks.cpp)
    // =====================================================================
    void showExportForm(bool show);
    bool isExportFormShown() const { return exportFormShown; }
    void updateBookMarkDialog(const QSharedPointer<NamedStreamDeviceList> &streams,
                              const QSharedPointer<NamedStreamDevice> &preselected);
    const TkCore::Timeval &getBookMarkTime() const { return bookMarkTime; }
    // A period longer than this asks before it is exported.
    static constexpr qint64 LongExportSeconds = 1800;
    // The export's progress dialog while it runs (null otherwise).
    QObject *getExportProgressDialog() const { return exportProgress; }

    // =====================================================================
    // Captured images and snapshots (QStreamCtrlViewControllerSnapshots.cpp)
    // =====================================================================
    // The exports folder, created when missing; absolute.
    QString getCaptureDirectory() const;
    QString makeCaptureFileName(const TkCore::Timeval &time) const;
    // Asks before overwriting; Skipped leaves the error untouched. quality -1
    // is the JPEG writer's default.
    CapturedImage::SaveResult saveCapturedImage(const CaptureSource &source, QFile &file, bool stamp,
                                                const TkCore::Timeval &time, int quality, QError &error);
    // Stops the cycle; the visible cells of the main grid in position order.
    // time becomes the frame time of the first stream capture.
    QList<QSharedPointer<CaptureSource>> collectCaptureSources(TkCore::Timeval &time);

public Q_SLOTS:
    void playStreams();
    void pauseStreams();
    void playPauseStreams();
    void stopStreams();
    void previousImage();
    void nextImage();
    void playBackward();
    void playForward();
    void toogleVolume();
    void changeVolume(short level);
    void nextEvent();
    void previousEvent();
    void toggleExcludeCurrentFromTimeBar();
    void searchRecording();
    void playLiveStreams();
    // One JPEG file per visible cell of the main grid: into the exports
    // folder at once, or where the capture dialog says.
    void getStreamshot();
    void captureCurrentImage();
    void showDate(const QDateTime &dateTime, int microseconds, bool onEvent = false, bool unused = false);
    void showDate(const TkCore::Timeval &time, bool backward = false, bool firstClosest = false, bool unused = false);
    void playWithNewStreamProfileMode(int index);
    void playWithNewImageQuality(int quality);
    // Seconds in 64 bits, so that times after 2038 keep their value.
    void updateCurrentTime(qint64 seconds, quint32 microseconds);
    void saveExportSelection();
    void switchExportForm();
    void updateDtExport(const QTimeBarRange &range);
    void updateDateRangeBegin(const QDate &date);
    void updateDateRangeEnd(const QDate &date);
    void updateTimeRangeBegin(const QTime &time);
    void updateTimeRangeEnd(const QTime &time);
    void askVideoTransformation(QAction *action);
    void askVideoTransformation(int mode);
    void moveFisheyeJoystick(int x, int y, int z);
    void smartSearchBefore();
    void smartSearchAfter();
    void smartSearchReset();
    void showBookMarkDialog();
    void bookMarkNewTypeButtonClicked();
    void bookMarkDeleteTypeButtonClicked();
    void bookMarkDialogAccepted();

protected:
    // Recorded periods (1120), synchronisation progress (1122), played file
    // (1209), signature state (1211) and search result ranges (1902).
    void customEvent(QEvent *event) override;

private:
    IMediaControlServices *mediaControl() const;
    ISearchEventServices *searchEvents() const;
    ISearchModeServices *searchMode() const;
    ISearchPanelServices *searchPanel() const;
    void stopCycle();
    // Where "Go forward" and "Go backward" start: the edited date (else now)
    // while live, else one microsecond after the image shown.
    TkCore::Timeval replayStart(IMediaControlServices *manager) const;
    // The step and replay commands' request to the grid's streams, then the cycle stop.
    void playFrom(IMediaControlServices *manager, const TkCore::Timeval &start, bool oneImage, bool backward);
    // "Go backward" and "Go forward": a faster replay from the replay start.
    void replay(bool backward);
    void smartSearch(int direction);
    void buildVideoTransformationActions();

    // Fields in order of construction.
    QActionGroup *videoTransformationGroup = nullptr;
    // Indexed by mode; null for the modes without an action.
    QList<QAction *> videoTransformationActions;
    bool exportFormShown = false;
    QList<QTimeBarRange> eventRanges;
    QPointer<QStreamCtrlView> view;
    QPointer<QStreamCtrlImageCtrlBar> imageCtrlBar;
    QPointer<QWindowMain> mainWindow;
    TkCore::Timeval bookMarkTime;

    QStreamCtrlViewPresenter *defaultPresenter = nullptr;
    QStreamCtrlViewPresenter *presenter = nullptr;
    IMediaControlServices *mediaControlOverride = nullptr;
    QPointer<QObject> preferencesReceiver;
    NowFunction now;

    // ---- exports (QStreamCtrlViewControllerExports.cpp)
    // The edits and the selection follow each other: set while one of them
    // updates the other, so that the update does not come back.
    bool syncingExportRange = false;
    QPointer<QObject> exportProgress;
    bool runExports(QString *error);

    // ---- bookmarks (QStreamCtrlViewControllerBookmarks.cpp)
    // Runs a category job, reloads the stream's server properties and
    // refills the lists.
    void runCategoryOperation(class VirtualEventWorker *worker, class QError *error,
                              const QSharedPointer<NamedStreamDevice> &stream, const QString &successText);
};
