#pragma once
// The controller of the media list panel: it owns the three proxies that feed
// the panel's lists, filters them by category and by a search text, keeps the
// panel's display settings in the preferences, rotates the tips, and turns
// the operator's choice (double click, Play action, the control bar's replay)
// into a play request handed to the media item manager.

#include "acquisition/audio/AudioTransmitController.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/models/QMediaListProxies.h"
#include "gui/stream/controllers/IMediaListServices.h"

#include <QItemSelection>
#include <QModelIndex>
#include <QObject>
#include <QPalette>
#include <QPoint>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include <memory>

class CycleStreamDevice;
class IMediaDeviceServices;
class MapImage;
class MediaItemAtomicList;
class MosaicMedia;
class NamedDevice;
class NamedProgramDevice;
class NamedStreamDevice;
class QAction;
class QApplicationGUIModels;
class QMenu;
class QMediaStreamItem;
class QPlayStreamsParams;
class QWidget;
class QWindowMain;
class WindowGroup;

// Tells the operator why nothing was played. Tests replace it so that no
// modal loop blocks them.
class QMediaListMessagePresenter
{
public:
    virtual ~QMediaListMessagePresenter();
    // The default is an information box with one Ok button.
    virtual void showProblem(QWidget *parent, const QString &title, const QString &text);
    // A modal critical box with one Ok button.
    virtual void showCritical(QWidget *parent, const QString &title, const QString &text);
    // Opens the menu at a global position without waiting for the choice.
    virtual void popupMenu(QMenu *menu, const QPoint &globalPos);
};

// Where the media list's plays go: the media item manager by default. Tests
// replace it to read back exactly what a selection plays.
class QMediaListPlayTarget
{
public:
    virtual ~QMediaListPlayTarget();
    virtual void playMediaItems(const QSharedPointer<MediaItemAtomicList> &items, const QPlayStreamsParams &request);
    virtual void startCycle(const QSharedPointer<CycleStreamDevice> &cycle);
    virtual void playWindowGroup(const QSharedPointer<WindowGroup> &group);
    // The arrow keys step through the cells of a grid while one is shown alone.
    virtual bool areAllCellsVisible(int grid);
    virtual void maximizeNextCell(int grid);
    virtual void maximizePreviousCell(int grid);
};

class QMediaSelectorViewController : public QObject, public IAudioOutputHandler, public IMediaListServices
{
    Q_OBJECT

public:
    // The tips take turns at this interval.
    static constexpr int TipIntervalMs = 20000;
    // Modes of the actions bar.
    static constexpr int ActionsModeTip = 0;
    static constexpr int ActionsModeSpeaker = 1;
    static constexpr int ActionsModeOutputPort = 2;
    static constexpr int ActionsModeDoor = 3;
    static constexpr int ActionsModeProgram = 4;
    // Values of the stored list display mode and item size.
    static constexpr int StoredIconMode = 0;
    static constexpr int StoredListMode = 1;

    // The main grid, whose cells the arrow keys step through while one is maximised.
    static constexpr int MainGrid = 0;
    // The media list's ports keep the port's own activation time.
    static constexpr int PortDefaultDuration = -1;

    QMediaSelectorViewController();
    // Ends a running talk-back: the microphone must not stay open for a list that is gone.
    ~QMediaSelectorViewController() override;

    // Once, right after construction.
    void init(QMediaSelectorView *view, QWindowMain *window, QApplicationGUIModels *models);

    QMediaSelectorView *getView() const { return view; }
    QCategoryProxyModel *getCategoryProxyModel() const { return categoryProxyModel; }
    QMediaCategoryProxyModel *getMediaCategoryProxyModel() const { return mediaCategoryProxyModel; }
    QStreamFilterProxyModel *getStreamFilterProxyModel() const { return streamFilterProxyModel; }
    QAction *getPlayAction() const { return playAction; }
    QTimer *getTipTimer() { return &tipTimer; }
    int getTipIndex() const { return tipIndex; }
    bool isAudioOutputStarted() const { return audioOutputStarted; }

    // Test seams; null restores the default. Not owned.
    void setMessagePresenter(QMediaListMessagePresenter *presenter) { messagePresenter = presenter; }
    void setPlayTarget(QMediaListPlayTarget *target) { playTarget = target; }
    // The receiver of the preference events (1300); null is the fast task thread.
    void setPreferencesReceiver(QObject *receiver) { preferencesReceiver = receiver; }
    // Restarts the tip timer when it runs.
    void setTipInterval(int milliseconds);

    void stopAudioOutput();
    void selectFirstEntries();

    // One entry as a double click plays it; a valid index's entry.
    void playItem(QMediaStreamItem *item);
    // The selection with the caller's request.
    void playItems(QPlayStreamsParams &params) override;

    // Select the list entry showing that object (the same object, by address).
    void selectDeviceEntry(const QSharedPointer<NamedDevice> &device);
    void selectStreamEntry(const QSharedPointer<NamedStreamDevice> &stream);
    void selectMosaicEntry(const QSharedPointer<MosaicMedia> &mosaic);
    void selectCycleEntry(const QSharedPointer<CycleStreamDevice> &cycle);
    void selectWindowGroupEntry(const QSharedPointer<WindowGroup> &group);
    void selectMapImageEntry(const QSharedPointer<MapImage> &map);
    void selectProgramEntry(const QSharedPointer<NamedProgramDevice> &program);

    void fillAudioPresets(const QSharedPointer<NamedStreamDevice> &stream);

    QMenu *getContextMenu() const { return contextMenu.get(); }

    // The arrow keys: the next or previous entry of the view list (or source
    // list) is selected and played, or the next or previous cell of the main
    // grid is maximised while one is shown alone.
    void playNextItem();
    void playPreviousItem();

public Q_SLOTS:
    void playSelectedItems();
    void playSelectedItem(const QModelIndex &index);
    void selectCategory(int iRowIdx);
    void selectCategory(const QItemSelection &selected, const QItemSelection &deselected);
    void selectCategory(const QModelIndex &index);
    void selectMedia(const QItemSelection &selected, const QItemSelection &deselected);
    void selectMedia(const QModelIndex &index);
    void selectMedia(const QModelIndexList &modelIndexList);
    void switchDisplayViewMode();
    void switchDataItemSize();
    void onDataItemAreaResized(int pos, int index);
    void playMedia(const QModelIndex &index);
    void selectStream();
    void showContextMenu(const QPoint &p);
    void updateFilterText(const QString &szText);
    void deselectFilter();
    void updatePalette(const QPalette &palette);
    void startStopAudioOutput(bool force = false);
    void playAudioPreset(int index);
    void activateIOPort();
    void deactivateIOPort();
    void openDoor();
    void lockDoor();
    void unlockDoor();
    void triggerDeviceProgram();
    void activateDeviceProgram();
    void deactivateDeviceProgram();
    void audioOutputTransmissionOk() override;
    void audioOutputTransmissionWithError() override;
    void refreshTip();

private:
    QMediaStreamItem *mediaItemOf(const QModelIndex &sourceIndex) const;
    QMediaStreamItem *sourceEntry(const QModelIndex &proxyIndex) const;
    QMediaStreamItem *viewEntry(const QModelIndex &proxyIndex) const;
    void showProblem(const QString &text);
    void postPreferences(QEvent *event);
    void showVideo();
    QMediaListPlayTarget *target();
    QMediaListMessagePresenter *presenter();
    // Walks the top-level rows of the media model; 'inView' selects in the
    // view list, otherwise in the source list.
    template <typename Match> void selectEntries(Match match, bool children, bool inView);
    // The entry showing that object, found through the item's getter for its kind.
    template <typename Object>
    void selectEntryOf(QSharedPointer<Object> (QMediaStreamItem::*getter)() const, const QSharedPointer<Object> &object,
                       bool children, bool inView);
    // The last selected entry of the view list, whose text the view title
    // then shows; null without a selection.
    QMediaStreamItem *actionEntry();
    // The stream of the action entry when it has that type.
    QSharedPointer<NamedStreamDevice> selectedStream(int type);
    QSharedPointer<NamedStreamDevice> selectedDoor();
    QSharedPointer<NamedStreamDevice> selectedOutputPort();
    QSharedPointer<NamedStreamDevice> selectedSpeaker();
    QSharedPointer<NamedProgramDevice> selectedProgram();
    void doorAction(bool (IMediaDeviceServices::*operation)(int));
    void portAction(bool activate);
    void connectActions();
    void stepItem(bool forward);
    bool stepViewList(bool forward);
    void stepSourceList(bool forward);

    // Guarded: a panel deleted first must not be reached by the destructor.
    QPointer<QMediaSelectorView> view;
    QWindowMain *windowMain = nullptr;
    QApplicationGUIModels *guiModels = nullptr;
    QCategoryProxyModel *categoryProxyModel = nullptr;
    QMediaCategoryProxyModel *mediaCategoryProxyModel = nullptr;
    QStreamFilterProxyModel *streamFilterProxyModel = nullptr;
    QAction *playAction = nullptr;
    bool audioOutputStarted = false;
    QTimer tipTimer;
    int tipIndex = 0;

    // The view list's context menu, kept while it is open.
    std::unique_ptr<QMenu> contextMenu;
    QMediaListMessagePresenter *messagePresenter = nullptr;
    QMediaListPlayTarget *playTarget = nullptr;
    QObject *preferencesReceiver = nullptr;
    int tipInterval = TipIntervalMs;
};
