// The stream control bar controller: set-up and playback commands.
#include "gui/stream/controllers/QStreamCtrlViewController.h"

#include "acquisition/audio/AudioOutputThread.h"
#include "app/events/DatabaseEvents.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QBookMarkDialog.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/stream/QStreamCtrlActionsView.h"
#include "gui/stream/QStreamCtrlImageCtrlBar.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/IFisheyeViewServices.h"
#include "gui/stream/controllers/IMediaControlServices.h"
#include "gui/stream/controllers/IMediaListServices.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "gui/stream/controllers/ISearchPanelServices.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "gui/stream/controllers/QStreamCtrlViewPresenter.h"
#include "gui/widgets/QSplitDateTimeEdit.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "gui/widgets/timebar/QVolumeWidget.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"
#include "toolkit/core/VideoTransformation.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace
{
struct TransformationEntry {
    int mode;
    const char *icon;
};
// The modes that have an action on the bar, in menu order.
constexpr TransformationEntry TransformationEntries[] = {
    {0, "video_transfo_none"},        {2, "video_transfo_crop_left"},      {3, "video_transfo_crop_right"},
    {4, "video_transfo_fish_pano"},   {7, "video_transfo_fish_quad_view"}, {8, "video_transfo_fish_view_1"},
    {9, "video_transfo_fish_view_2"}, {10, "video_transfo_fish_view_3"},   {11, "video_transfo_fish_view_4"},
    {12, "video_transfo_fish_ptz"},
};
constexpr int ModeCount = 13;

const char *iconOfMode(int mode)
{
    for (const TransformationEntry &entry : TransformationEntries)
        if (entry.mode == mode)
            return entry.icon;
    return nullptr;
}

// Adding one microsecond: 999999 becomes 0 of the next second.
TkCore::Timeval plusOneMicrosecond(qint64 seconds, int microseconds)
{
    if (microseconds + 1 > 999999)
        return TkCore::Timeval(seconds + 1, microseconds - 999999);
    return TkCore::Timeval(seconds, microseconds + 1);
}

// Taking one off: 0 becomes 999999 of the previous second.
TkCore::Timeval minusOneMicrosecond(qint64 seconds, int microseconds)
{
    if (microseconds - 1 < 0)
        return TkCore::Timeval(seconds - 1, microseconds + 999999);
    return TkCore::Timeval(seconds, microseconds - 1);
}

bool preferenceFlag(const QSharedPointer<Preferences> &preferences, const char *key)
{
    return preferences && preferences->getBoolValue(QString::fromLatin1(key));
}
} // namespace

QStreamCtrlViewController::QStreamCtrlViewController(QObject *parent)
    : QObject(parent), videoTransformationGroup(new QActionGroup(this))
{
    videoTransformationGroup->setExclusive(true);
    buildVideoTransformationActions();
    defaultPresenter = new QStreamCtrlViewPresenter();
    presenter = defaultPresenter;
    now = [] { return QDateTime::currentSecsSinceEpoch(); };
}

QStreamCtrlViewController::~QStreamCtrlViewController()
{
    if (getStreamCtrlViewControllerReceiver() == this)
        setStreamCtrlViewControllerReceiver(nullptr);
    delete defaultPresenter;
}

void QStreamCtrlViewController::buildVideoTransformationActions()
{
    videoTransformationActions = QList<QAction *>(ModeCount, nullptr);
    for (const TransformationEntry &entry : TransformationEntries) {
        auto *action = new QAction(QIconFallbackLoader::icon(QString::fromLatin1(entry.icon)),
                                   TsHelper::getImageModeName(entry.mode), this);
        action->setCheckable(true);
        if (const char *name = TkCore::VideoTransformation::modeName(entry.mode))
            action->setData(QString::fromLatin1(name));
        if (entry.mode == 0)
            action->setChecked(true);
        videoTransformationGroup->addAction(action);
        videoTransformationActions[entry.mode] = action;
    }
}

void QStreamCtrlViewController::setPresenter(QStreamCtrlViewPresenter *value)
{
    presenter = value ? value : defaultPresenter;
}

void QStreamCtrlViewController::setNowFunction(const NowFunction &function)
{
    if (function)
        now = function;
    else
        now = [] { return QDateTime::currentSecsSinceEpoch(); };
}

qint64 QStreamCtrlViewController::nowSeconds() const
{
    return now();
}

void QStreamCtrlViewController::setPreferencesReceiver(QObject *receiver)
{
    preferencesReceiver = receiver;
}

IMediaControlServices *QStreamCtrlViewController::mediaControl() const
{
    return mediaControlOverride ? mediaControlOverride : QApplicationGUIManagers::getMediaControlServices();
}

ISearchEventServices *QStreamCtrlViewController::searchEvents() const
{
    return QApplicationGUIManagers::getSearchEventServices();
}

ISearchModeServices *QStreamCtrlViewController::searchMode() const
{
    return QApplicationGUIManagers::getSearchModeServices();
}

ISearchPanelServices *QStreamCtrlViewController::searchPanel() const
{
    return QApplicationGUIControllers::getSearchPanelServices();
}

QStreamCtrlView *QStreamCtrlViewController::getView() const
{
    return view;
}

QStreamCtrlImageCtrlBar *QStreamCtrlViewController::getImageCtrlBar() const
{
    return imageCtrlBar;
}

QWindowMain *QStreamCtrlViewController::getMainWindow() const
{
    return mainWindow;
}

QTimeBar *QStreamCtrlViewController::getTimeBar() const
{
    return view ? view->getTimeBar() : nullptr;
}

QAction *QStreamCtrlViewController::getVideoTransformationAction(int mode) const
{
    return mode >= 0 && mode < videoTransformationActions.size() ? videoTransformationActions.at(mode) : nullptr;
}

void QStreamCtrlViewController::init(QStreamCtrlView *ctrlView, QWindowMain *window)
{
    view = ctrlView;
    mainWindow = window;
    imageCtrlBar = ctrlView ? ctrlView->getImageCtrlBar() : nullptr;
    setStreamCtrlViewControllerReceiver(this);

    QSharedPointer<Preferences> preferences;
    if (const QSharedPointer<Preferences> shared = getPreferences()) {
        shared->lockForRead();
        preferences = shared->clone();
        shared->unlock();
    }

    QApplicationActions *actions = window ? window->getApplicationActions() : nullptr;
    if (imageCtrlBar && actions) {
        QMenu *menu = imageCtrlBar->getSearchModeMenu();
        if (menu) {
            menu->clear();
            menu->addAction(actions->getActionSearchModeNone());
            menu->addAction(actions->getActionSearchModeArea());
            if (preferenceFlag(preferences, "settings.gui.searchmode.motiondetection.visible"))
                menu->addAction(actions->getActionSearchModeDoubtRemoval());
            menu->addAction(actions->getActionSearchModeExternalEvents());
            if (preferenceFlag(preferences, "settings.gui.searchmode.heatmap.visible"))
                menu->addAction(actions->getActionSearchModeHeatMap());
            menu->addAction(actions->getActionSearchModeLicensePlate());
            menu->addAction(actions->getActionSearchModeBookMarks());
            menu->addSeparator();
            menu->addAction(actions->getActionAnalyzeDisplayBlocks());
            menu->addAction(actions->getActionAnalyzeDisplayDoubtRemoval());
            menu->addAction(actions->getActionAnalyzeGenerateReports());
        }
    }

    updateVideoTransformationMenu(StreamCtrl::CropTransformations);

    connect(videoTransformationGroup, &QActionGroup::triggered, this,
            qOverload<QAction *>(&QStreamCtrlViewController::askVideoTransformation));
    if (imageCtrlBar) {
        QStreamCtrlImageCtrlBar *bar = imageCtrlBar;
        connect(bar->getNextEventButton(), &QToolButton::clicked, this, &QStreamCtrlViewController::nextEvent);
        connect(bar->getPreviousEventButton(), &QToolButton::clicked, this, &QStreamCtrlViewController::previousEvent);
        connect(bar->getBookMarkButton(), &QToolButton::clicked, this, &QStreamCtrlViewController::showBookMarkDialog);
        connect(bar->getExcludeFromTimeBarButton(), &QToolButton::clicked, this,
                &QStreamCtrlViewController::toggleExcludeCurrentFromTimeBar);
        if (QSplitDateTimeEdit *begin = bar->getExportBeginEdit()) {
            connect(begin, &QSplitDateTimeEdit::dateChanged, this, &QStreamCtrlViewController::updateDateRangeBegin);
            connect(begin, &QSplitDateTimeEdit::timeChanged, this, &QStreamCtrlViewController::updateTimeRangeBegin);
        }
        if (QSplitDateTimeEdit *end = bar->getExportEndEdit()) {
            connect(end, &QSplitDateTimeEdit::dateChanged, this, &QStreamCtrlViewController::updateDateRangeEnd);
            connect(end, &QSplitDateTimeEdit::timeChanged, this, &QStreamCtrlViewController::updateTimeRangeEnd);
        }
        connect(bar->getExportVideoButton(), &QToolButton::clicked, this, &QStreamCtrlViewController::switchExportForm);
        connect(bar->getCancelExportButton(), &QToolButton::clicked, this,
                &QStreamCtrlViewController::switchExportForm);
        connect(bar->getSaveExportButton(), &QToolButton::clicked, this,
                &QStreamCtrlViewController::saveExportSelection);
        connect(bar->getExtractImageButton(), &QToolButton::clicked, this,
                &QStreamCtrlViewController::captureCurrentImage);
        connect(bar->getImageQualityComboBox(), &QComboBox::currentIndexChanged, this,
                &QStreamCtrlViewController::playWithNewStreamProfileMode);
        connect(bar->getBackwardButton(), &QToolButton::clicked, this, &QStreamCtrlViewController::smartSearchBefore);
        connect(bar->getForwardButton(), &QToolButton::clicked, this, &QStreamCtrlViewController::smartSearchAfter);
        connect(bar->getResetButton(), &QToolButton::clicked, this, &QStreamCtrlViewController::smartSearchReset);
    }
    if (QTimeBar *timeBar = getTimeBar()) {
        connect(timeBar, &QTimeBar::dtRangeChanged, this, &QStreamCtrlViewController::updateDtExport);
        connect(timeBar, &QTimeBar::dateSelected, this,
                qOverload<const QDateTime &, int, bool, bool>(&QStreamCtrlViewController::showDate));
    }
    if (view) {
        QStreamCtrlView *v = view;
        connect(v->getPlayButton(), &QToolButton::clicked, this, &QStreamCtrlViewController::playPauseStreams);
        connect(v->getStopButton(), &QToolButton::clicked, this, &QStreamCtrlViewController::stopStreams);
        connect(v->getPreviousImageButton(), &QToolButton::clicked, this, &QStreamCtrlViewController::previousImage);
        connect(v->getNextImageButton(), &QToolButton::clicked, this, &QStreamCtrlViewController::nextImage);
        connect(v->getPlayBackwardButton(), &QToolButton::clicked, this, &QStreamCtrlViewController::playBackward);
        connect(v->getPlayForwardButton(), &QToolButton::clicked, this, &QStreamCtrlViewController::playForward);
        connect(v->getVolumeButton(), &QToolButton::clicked, this, &QStreamCtrlViewController::toogleVolume);
        connect(v->getGoButton(), &QPushButton::clicked, this, &QStreamCtrlViewController::searchRecording);
        connect(v->getLiveButton(), &QPushButton::clicked, this, &QStreamCtrlViewController::playLiveStreams);

        if (QVolumeWidget *slider = v->getVolumeWidget()) {
            if (const QSharedPointer<AudioOutputThread> audio = getAudioOutputThread()) {
                audio->lockParams();
                const uint16_t volume = audio->params().volume();
                audio->unlockParams();
                slider->setVolume(short(volume));
            }
            connect(slider, &QVolumeWidget::volumeMoved, this, &QStreamCtrlViewController::changeVolume);
        }
        v->hideStopButton();

        if (QStreamCtrlActionsView *actionsView = v->getActionsView()) {
            actionsView->setDigitalZoomVisible(preferenceFlag(preferences, "settings.gui.actions.digitalzoom.visible"));
            actionsView->setLabelsVisible(preferenceFlag(preferences, "settings.gui.actions.title.visible"));
        }
    }

    if (QBookMarkDialog *dialog = window ? window->getBookMarkDialog() : nullptr) {
        connect(dialog->getAddButton(), &QPushButton::clicked, this,
                &QStreamCtrlViewController::bookMarkNewTypeButtonClicked);
        connect(dialog->getDeleteButton(), &QPushButton::clicked, this,
                &QStreamCtrlViewController::bookMarkDeleteTypeButtonClicked);
        connect(dialog, &QDialog::accepted, this, &QStreamCtrlViewController::bookMarkDialogAccepted);
    }
}

void QStreamCtrlViewController::stopCycle()
{
    if (IMediaControlServices *manager = mediaControl())
        manager->stopCycle();
}

void QStreamCtrlViewController::playRequest(const QPlayStreamsParams &request)
{
    QApplicationActions *actions = mainWindow ? mainWindow->getApplicationActions() : nullptr;
    QAction *mediaListView = actions ? actions->getActionViewMediaList() : nullptr;
    IMediaListServices *mediaList = QApplicationGUIControllers::getMediaListServices();
    if (mediaListView && mediaListView->isChecked() && mediaList) {
        QPlayStreamsParams copy(request);
        mediaList->playItems(copy);
    } else if (IMediaControlServices *manager = mediaControl()) {
        QPlayStreamsParams copy(request);
        copy.setNewStreams(false);
        manager->playStreams(copy);
    }
    stopCycle();
}

bool QStreamCtrlViewController::isLiveMode() const
{
    IMediaControlServices *manager = mediaControl();
    return manager && manager->isLiveMode();
}

void QStreamCtrlViewController::setLiveMode(bool live)
{
    if (IMediaControlServices *manager = mediaControl())
        manager->setLiveMode(live);
}

void QStreamCtrlViewController::setPlaying(bool playing)
{
    if (IMediaControlServices *manager = mediaControl())
        manager->setPlaying(playing);
}

TkCore::Timeval QStreamCtrlViewController::getCurrentImageTime() const
{
    qint64 seconds = 0;
    int microseconds = 0;
    if (view)
        view->getCurrentImageTime(seconds, microseconds);
    return TkCore::Timeval(seconds, microseconds);
}

void QStreamCtrlViewController::updatePlayStatus(bool stopped)
{
    if (!view)
        return;
    IMediaControlServices *manager = mediaControl();
    QString text;
    if (stopped || !manager || !manager->isPlaying())
        text = tr("Pause");
    else if (manager->isFilePlayback())
        text = tr("File play");
    else if (manager->isLiveMode())
        text = tr("Live play");
    else if (view->isPlayForward())
        text = tr("Replay");
    else
        text = tr("Backward replay");
    if (manager && manager->getSpeedFactor() > 1)
        text += tr(" (%0x)").arg(manager->getSpeedFactor());
    view->setPlayStatusText(text);
}

void QStreamCtrlViewController::goLive()
{
    IMediaControlServices *manager = mediaControl();
    if (manager) {
        manager->setLiveMode(true);
        manager->setPlaying(true);
    }
    if (QTimeBar *timeBar = getTimeBar())
        timeBar->setAutoFollowCursor(true);
    if (manager)
        manager->setDirection(false);
}

void QStreamCtrlViewController::setFilePlayMode(bool filePlay)
{
    if (!view)
        return;
    view->setFilePlayback(filePlay);
    if (QAction *live = view->getLiveAction())
        live->setVisible(!filePlay);
}

void QStreamCtrlViewController::setSearchModeButton(const QIcon &icon, const QString &text)
{
    if (imageCtrlBar)
        imageCtrlBar->setSearchMode(icon, text);
}

void QStreamCtrlViewController::setEventNavigationEnabled(bool enabled)
{
    if (!imageCtrlBar)
        return;
    imageCtrlBar->getNextEventButton()->setEnabled(enabled);
    imageCtrlBar->getPreviousEventButton()->setEnabled(enabled);
}

void QStreamCtrlViewController::setExcludeButtonEnabled(bool enabled)
{
    if (imageCtrlBar)
        imageCtrlBar->getExcludeFromTimeBarButton()->setEnabled(enabled);
}

// ---- playback commands

void QStreamCtrlViewController::playStreams()
{
    IMediaControlServices *manager = mediaControl();
    QPlayStreamsParams request(false, false);
    if (manager && (!manager->isLiveMode() || (view && view->isFilePlayback())))
        request.setStartTime(getCurrentImageTime());
    if (manager) {
        manager->setPlaying(true);
        manager->setDirection(false);
    }
    playRequest(request);
}

void QStreamCtrlViewController::pauseStreams()
{
    if (IMediaControlServices *manager = mediaControl())
        manager->togglePause();
    stopCycle();
}

void QStreamCtrlViewController::playPauseStreams()
{
    IMediaControlServices *manager = mediaControl();
    if (manager && manager->isPlaying())
        pauseStreams();
    else
        playStreams();
}

void QStreamCtrlViewController::stopStreams()
{
    QApplicationActions *actions = mainWindow ? mainWindow->getApplicationActions() : nullptr;
    if (actions && actions->getActionVideoStop())
        actions->getActionVideoStop()->trigger();
    stopCycle();
}

void QStreamCtrlViewController::playLiveStreams()
{
    QPlayStreamsParams request(false, false);
    goLive();
    if (ISearchEventServices *events = searchEvents())
        events->clearSelectedEvent();
    playRequest(request);
}

TkCore::Timeval QStreamCtrlViewController::replayStart(IMediaControlServices *manager) const
{
    if (manager->isLiveMode()) {
        const QDateTime edited = view ? view->getSelectedDateTime() : QDateTime();
        return TkCore::Timeval(edited.isValid() ? edited.toSecsSinceEpoch() : nowSeconds(), 0);
    }
    const TkCore::Timeval current = getCurrentImageTime();
    return plusOneMicrosecond(current.seconds(), int(current.microseconds()));
}

void QStreamCtrlViewController::playFrom(IMediaControlServices *manager, const TkCore::Timeval &start, bool oneImage,
                                         bool backward)
{
    QPlayStreamsParams request(false, false);
    request.setNewStreams(false);
    if (oneImage)
        request.setPlayMode(QPlayStreamsParams::PlayModeOneImage);
    request.setStartTime(start);
    request.setFirstClosest(false);
    if (backward)
        request.setBackward(true);
    manager->playStreams(request);
    stopCycle();
}

void QStreamCtrlViewController::previousImage()
{
    IMediaControlServices *manager = mediaControl();
    if (!manager)
        return;
    TkCore::Timeval start;
    if (manager->isLiveMode()) {
        start = TkCore::Timeval(nowSeconds(), 0);
        manager->setLiveMode(false);
    } else {
        const TkCore::Timeval current = getCurrentImageTime();
        start = minusOneMicrosecond(current.seconds(), int(current.microseconds()));
    }
    manager->setPlaying(false);
    manager->setDirection(true);
    playFrom(manager, start, true, true);
}

void QStreamCtrlViewController::nextImage()
{
    IMediaControlServices *manager = mediaControl();
    if (!manager || manager->isLiveMode()) {
        stopCycle();
        return;
    }
    const TkCore::Timeval current = getCurrentImageTime();
    manager->setPlaying(false);
    manager->setDirection(false);
    playFrom(manager, plusOneMicrosecond(current.seconds(), int(current.microseconds())), true, false);
}

void QStreamCtrlViewController::playBackward()
{
    replay(true);
}

void QStreamCtrlViewController::playForward()
{
    replay(false);
}

void QStreamCtrlViewController::replay(bool backward)
{
    IMediaControlServices *manager = mediaControl();
    if (!manager)
        return;
    const TkCore::Timeval start = replayStart(manager);
    if (view)
        view->setPlayForward(!backward);
    // Forward leaves the live flag to the manager, whose play of a request
    // with a start clears it.
    if (backward)
        manager->setLiveMode(false);
    manager->setPlaying(true);
    manager->speedUp(backward);
    playFrom(manager, start, false, backward);
}

// ---- volume

void QStreamCtrlViewController::toogleVolume()
{
    if (IMediaControlServices *manager = mediaControl())
        manager->toggleVolume();
}

void QStreamCtrlViewController::changeVolume(short level)
{
    if (IMediaControlServices *manager = mediaControl()) {
        if (level == 0 || (level > 0 && !manager->isSoundEnabled()))
            manager->toggleVolume();
    }
    if (level < 0)
        return;
    if (const QSharedPointer<AudioOutputThread> audio = getAudioOutputThread()) {
        audio->lockParams();
        audio->params().setVolume(uint16_t(level));
        audio->unlockParams();
    }
}

// ---- stream profile and image quality

void QStreamCtrlViewController::playWithNewStreamProfileMode(int index)
{
    if (!imageCtrlBar)
        return;
    QComboBox *combo = imageCtrlBar->getImageQualityComboBox();
    if (!combo || index < 0 || index >= combo->count())
        return;
    const int value = int(combo->itemData(index).toUInt());

    auto *event = new QDatabasePreferencesEvent(StreamCtrl::StreamProfileChangeMask);
    event->streamProfileMode = value;
    QObject *receiver = preferencesReceiver;
    QSharedPointer<TaskThread> fastTask;
    if (!receiver) {
        fastTask = getFastTaskThread();
        receiver = fastTask.data();
    }
    if (receiver)
        postHandedOverEvent(receiver, event);
    else {
        qWarning("[QStreamCtrlViewController] No fast task thread: stream profile mode not stored");
        delete event;
    }

    IMediaControlServices *manager = mediaControl();
    if (!manager)
        return;
    QPlayStreamsParams request(false, false);
    request.setNewStreams(false);
    manager->applyPlayState(request);
    request.setFirstClosest(false);
    manager->setStreamProfileMode(value);
    if (value != StreamCtrl::LowestQualityProfile)
        manager->setImageQuality(0);
    manager->playStreams(request);
}

void QStreamCtrlViewController::playWithNewImageQuality(int quality)
{
    IMediaControlServices *manager = mediaControl();
    if (!manager)
        return;
    QPlayStreamsParams request(false, false);
    request.setNewStreams(false);
    manager->applyPlayState(request);
    request.setFirstClosest(false);
    manager->setImageQuality(quality);
    manager->playStreams(request);
}

// ---- video transformations

void QStreamCtrlViewController::updateVideoTransformationMenu(int capabilities)
{
    if (!imageCtrlBar || !imageCtrlBar->getTransformationMenu())
        return;
    QMenu *menu = imageCtrlBar->getTransformationMenu();
    menu->clear();
    int count = 0;
    int *modes = TkCore::VideoTransformation::availableModes(&count, capabilities);
    for (int i = 0; modes && i < count; ++i)
        if (QAction *action = getVideoTransformationAction(modes[i]))
            menu->addAction(action);
    delete[] modes;
}

void QStreamCtrlViewController::askVideoTransformation(QAction *action)
{
    if (!action)
        return;
    const QVariant data = action->data();
    int mode = TkCore::VideoTransformation::ModeNone;
    if (!data.isNull())
        mode = TkCore::VideoTransformation::modeFromName(data.toString().toLatin1().constData());
    askVideoTransformation(mode);
}

void QStreamCtrlViewController::askVideoTransformation(int mode)
{
    if (IMediaControlServices *manager = mediaControl())
        manager->forceVideoTransformation(mode);
    if (imageCtrlBar)
        imageCtrlBar->setTransformationIcon(mode);
}

void QStreamCtrlViewController::activateVideoTransformation(int mode)
{
    if (iconOfMode(mode) == nullptr)
        return;
    if (QAction *action = getVideoTransformationAction(mode))
        action->trigger();
}

void QStreamCtrlViewController::moveFisheyeJoystick(int x, int y, int z)
{
    stopCycle();
    if (IFisheyeViewServices *ptz = QApplicationGUIManagers::getFisheyeViewServices())
        ptz->updateFisheyeView(double(x), double(y), double(z), false, false);
}

// ---- bookmark dialog and displayed streams

void QStreamCtrlViewController::showBookMarkDialog()
{
    if (!mainWindow || mainWindow->getViewMode() != StreamCtrl::VideoViewMode)
        return;
    QBookMarkDialog *dialog = mainWindow->getBookMarkDialog();
    if (!dialog)
        return;
    bookMarkTime = getCurrentImageTime();
    const QDateTime time = QDateTime::fromSecsSinceEpoch(bookMarkTime.seconds()).toLocalTime();
    dialog->setDateText(time.toString(QStringLiteral("dd/MM/yyyy - HH:mm:ss")));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
}

QSharedPointer<NamedStreamDeviceList> QStreamCtrlViewController::getDisplayedStreams() const
{
    QSharedPointer<NamedStreamDeviceList> streams(new NamedStreamDeviceList());
    IMediaControlServices *manager = mediaControl();
    const QSharedPointer<MediaItemAtomicList> items = manager ? manager->copyMediaItems(0) : nullptr;
    if (!items)
        return streams;
    for (const QSharedPointer<MediaItemAtomic> &item : std::as_const(*items))
        if (item && item->stream)
            streams->append(item->stream->clone());
    return streams;
}
