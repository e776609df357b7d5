#pragma once
// Runs the event searches: decides when one starts (on request, after a
// delay, every 10 s, or again after the running one), builds the worker of
// the search mode with the scope and the filters, runs it with execWorker
// while the GUI thread keeps working, and merges the results its handler
// posts into the shared result model. It also keeps the search scope and
// moves between the results and the video. GUI thread only: the nested event
// loop of execWorker means every slot here may run while a search is on the
// stack; the searching flag keeps a second search from starting inside it.

#include "app/events/SearchEvents.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "support/QStoppable.h"
#include "toolkit/core/Block8.h"

#include <QDateTime>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class IAlarmSound;
class MediaItemAtomicList;
class NamedStreamDevice;
class NamedStreamDeviceList;
class QError;
class QSearchEventHandler;
class QSearchPanelViewController;
class QWorkerObjectWithStatusError;
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/QStreamCtrlView.h"
#include <QStandardItemModel>
class QTimeBar;
#include "gui/main/views/QWindowMain.h"
class SearchEvent;

class QSearchEventManager : public QObject, public ISearchEventServices
{
    Q_OBJECT

public:
    static constexpr int AutoUpdateIntervalMs = 10000;
    // A search asked within this time of new streams waits that long.
    static constexpr qint64 PlayStartDelayMs = 3000;
    // Event types of the recording searches.
    static constexpr int MotionEventType = 2;
    static constexpr int LicensePlateEventType = 128;
    static constexpr int BookmarkEventType = 0x40000;
    static constexpr int FaceDetectionEventType = 0x400000;
    static constexpr int FaceRecognitionEventType = 0x40000000;
    // The longest remaining time the progress text shows (99:59:59).
    static constexpr qint64 MaxRemainingSeconds = 99 * 3600 + 59 * 60 + 59;

    QSearchEventManager();
    ~QSearchEventManager() override;

    void init(QWindowMain *window, QStandardItemModel *model);
    bool isSearching() const { return m_searching; }

    // ---- what the media item manager and the cells call (ISearchEventServices)
    void startPlayTimer() override;
    void resetSearch() override;
    void refreshSearchStreams() override;
    void scheduleStartEventSearch(int delayMs) override;
    void restartEventSearch(bool immediately) override;
    void updateSearchEventAutoUpdate(bool forceStop) override;
    void selectStream(const QSharedPointer<NamedStreamDevice> &stream, bool *changed) override;
    void deselectStream(bool *changed) override;
    void setArea(const TkCore::Block8 &area, bool *changed) override;
    void setExcludedStreams(const QSharedPointer<MediaItemAtomicList> &streams, bool *changed) override;
    void selectEventAt(const QDateTime &date, bool *found) override;
    void clearSelectedEvent() override;
    QObject *searchEventLiveReceiver() override { return this; }

    // ---- scope
    void deselectStreamAndArea(bool *changed);
    void setCashEventType(int type, bool *changed);
    void setCashEventQuery(const QString &query, bool *changed);
    void setPersonMode(int mode, bool *changed);
    void setPersonName(const QString &name, bool *changed);
    const QSharedPointer<NamedStreamDevice> &getSelectedStream() const { return m_selectedStream; }
    const QSharedPointer<MediaItemAtomicList> &getExcludedStreams() const { return m_excludedStreams; }
    const TkCore::Block8 &getArea() const { return m_area; }
    int getCashEventType() const { return m_cashEventType; }
    const QString &getCashEventQuery() const { return m_cashEventQuery; }
    int getPersonMode() const { return m_personMode; }
    const QString &getPersonName() const { return m_personName; }
    QSharedPointer<NamedStreamDeviceList> getPlayedStreams() const;
    QSharedPointer<NamedStreamDeviceList> getSearchStreams() const;
    void updateSearchStreams();

    // ---- results
    void clearResults();
    void onResultClicked(const QModelIndex &index);
    void onCurrentResultChanged(const QModelIndex &index);
    void playSearchEvent(const QSharedPointer<SearchEvent> &result);
    void updateResultList(SearchEventSharedList &list, bool final);
    void updateProgress(uint32_t min, uint32_t max, uint32_t value);
    // The progress of a search: the bar's value (0..100) and its text.
    struct Progress {
        int percent = 0;
        double fraction = 0;
        qint64 remaining = 0;
    };
    static Progress computeProgress(uint32_t min, uint32_t max, uint32_t value, qint64 elapsedSeconds);
    // "%0 events from %1 to %2" or "%0 events".
    static QString summaryText(int count, int64_t firstBegin, int64_t lastEnd);
    // The count line of results cut at the answer's cap.
    static QString incompleteText(const QString &summary);
    // Local time by the translated strftime pattern; empty when nothing fits.
    static QString localTimeText(int64_t seconds);
    // Results in the order of the lists and the model: begin time, then id text.
    static bool resultBefore(const QSharedPointer<SearchEvent> &a, const QSharedPointer<SearchEvent> &b);
    const SearchEventSharedList &getResultList() const { return m_resultList; }
    QStandardItemModel *getResultModel() const { return m_resultModel; }

    // ---- state read by the panel and by tests
    int getSearchCount() const { return m_searchCount; }
    int getEventCount() const { return m_eventCount; }
    const QDateTime &getBegin() const { return m_begin; }
    const QDateTime &getEnd() const { return m_end; }
    bool isStartPending() const { return m_startPending; }
    bool isRestartRequested() const { return m_restartRequested; }
    QSearchEventHandler *getHandler() const { return m_handler.get(); }
    QStoppable &getStopControl() { return m_stop; }
    QTimer &getAutoUpdateTimer() { return m_autoUpdateTimer; }
    // The single-shot timer of a scheduled start.
    QTimer &getDelayTimer() { return m_delayTimer; }
    IAlarmSound *getAlarmSound() const { return m_alarmSound.get(); }

    // Milliseconds on a monotonic clock for the play timer and the search
    // timer; an empty function restores the real one.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Makes the alarm sound objects; an empty function restores QAlarmSound.
    using AlarmSoundFactory = std::function<IAlarmSound *(const QString &fileName)>;
    void setAlarmSoundFactory(AlarmSoundFactory factory) { m_alarmFactory = std::move(factory); }

    // Writes the current search: format 0 the search history XML, 1 the CSV
    // event list, any other an empty file. The file is replaced whole or left
    // as it was; false (logged) when nothing could be written.
    bool saveCurrentSearch(const QString &fileName, int format);

Q_SIGNALS:
    void triggerStartEventSearch();

public Q_SLOTS:
    void startEventSearch(QError *error);
    void startEventSearch() { startEventSearch(nullptr); }
    void restartEventSearch() { restartEventSearch(true); }
    void restartEventSearchAuto();
    void cancelEventSearch();
    void scheduleStartEventSearch() { scheduleStartEventSearch(0); }
    void updateSearchEventAutoUpdate() { updateSearchEventAutoUpdate(false); }

protected:
    void customEvent(QEvent *event) override;

private Q_SLOTS:
    void onTimeoutSearchEventUpdate();
    void onScheduledDelayTimeout();

private:
    qint64 now() const;
    QTimeBar *timeBar() const;
    void runSearch(QError *error);
    // The steps of runSearch: the worker of the current mode (none when the mode
    // has nothing to run or its settings fail, with the reason in local), and its run.
    QWorkerObjectWithStatusError *createSearchWorker(int mode, QSearchPanelViewController *panel,
                                                     const QDateTime &begin, const QDateTime &end, int secondsPerPixel,
                                                     const QSharedPointer<NamedStreamDeviceList> &streams,
                                                     unsigned minDuration, QError &local);
    void execSearchWorker(QWorkerObjectWithStatusError *worker, QError &local);
    void runGuarded(QError *error);
    void queueStart();
    // playSearchEvent, with the panel's activation of the result only when asked.
    void replaySearchEvent(const QSharedPointer<SearchEvent> &result, bool activate);
    void handleLiveEvent(const SearchEventSharedList &list);
    void postToStreamCtrl(const SearchEventSharedList &list);
    void playAlarm();
    bool isExcluded(const QSharedPointer<NamedStreamDevice> &stream) const;

    QPointer<QWindowMain> m_window;
    QPointer<QSearchPanelView> m_panel;
    QPointer<QStreamCtrlView> m_streamCtrlView;
    int m_searchCount = 0;
    // -1: never started, which forces no delay.
    qint64 m_playTimerStart = -1;
    SearchEventSharedList m_resultList;
    QPointer<QStandardItemModel> m_resultModel;
    QSharedPointer<NamedStreamDevice> m_selectedStream;
    QSharedPointer<MediaItemAtomicList> m_excludedStreams;
    TkCore::Block8 m_area;
    int m_cashEventType = 0;
    QString m_cashEventQuery;
    int m_personMode = -1;
    QString m_personName;
    std::unique_ptr<QSearchEventHandler> m_handler;
    bool m_searching = false;
    bool m_startPending = false;
    QTimer m_autoUpdateTimer;
    QTimer m_delayTimer;
    qint64 m_searchStart = 0;
    QDateTime m_begin;
    QDateTime m_end;
    int m_eventCount = 0;
    QStoppable m_stop;
    bool m_restartRequested = false;
    QSharedPointer<SearchEvent> m_lastSelected;
    std::unique_ptr<IAlarmSound> m_alarmSound;
    AlarmSoundFactory m_alarmFactory;
    Clock m_clock;
    // The results of the running search were cleared: its lists and progress
    // are dropped until the next search starts.
    bool m_discardRun = false;
    // The listed results come from an answer stopped at its cap: every
    // count line written for them says so, until new results replace them.
    bool m_resultsIncomplete = false;
    // Inside clearResults: restarts asked by the cleared edits are queued.
    int m_resetting = 0;
    // A start through the queued signal is on its way.
    bool m_startQueued = false;
};
