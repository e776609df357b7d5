#pragma once
// Stand-in for the search event manager until the search panel's controllers
// exist: it runs no search and records every call in order, so that the
// callers' sequences can be read back. The scope setters keep their value and
// report a change as the real manager does; the live events (1903) it
// receives are counted and dropped. Tests may give it a list of results
// (begin and end seconds): selectEventAtDate then selects the first that
// encloses the date and shows its first image through the control bar.

#include "gui/main/views/QWindowMain.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "toolkit/core/Block8.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSharedPointer>
#include <QStandardItemModel>
#include <QStringList>

class StandInSearchEventManager : public QObject, public ISearchEventServices
{
    Q_OBJECT

public:
    explicit StandInSearchEventManager(QObject *parent = nullptr);
    ~StandInSearchEventManager() override;

    // Keeps the result model; the window is not used yet.
    void init(QWindowMain *window, QStandardItemModel *results);
    QStandardItemModel *getResultModel() const { return m_resultModel; }

    // Settable, as no search runs here.
    bool isSearching() const { return m_searching; }
    void setSearching(bool searching) { m_searching = searching; }
    // Recorded; a running search ends.
    void cancelEventSearch();
    // Recorded; drops the selection and the area and empties the result model.
    void clearSearch();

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
    void selectEventAtDate(const QDateTime &date, bool *found) override;
    void clearSelectedSearchEvent() override;
    QObject *searchEventLiveReceiver() override { return this; }

    // Every call, in order: its name and its arguments, e.g.
    // "scheduleStartEventSearch(500)" or "selectStream(12)".
    const QStringList &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    QSharedPointer<NamedStreamDevice> selectedStream() const { return m_selectedStream; }
    QSharedPointer<MediaItemAtomicList> excludedStreams() const { return m_excluded; }
    int liveEventCount() const { return m_liveEvents; }
    // Results as begin and end seconds since 1970, in list order.
    void setResults(const QList<QPair<qint64, qint64>> &results) { m_results = results; }
    // The index of the selected result; -1 when none.
    int selectedResult() const { return m_selectedResult; }

protected:
    void customEvent(QEvent *event) override;

private:
    QPointer<QWindowMain> m_window;
    QPointer<QStandardItemModel> m_resultModel;
    bool m_searching = false;
    QStringList m_calls;
    QSharedPointer<NamedStreamDevice> m_selectedStream;
    QSharedPointer<MediaItemAtomicList> m_excluded;
    TkCore::Block8 m_area;
    int m_liveEvents = 0;
    QList<QPair<qint64, qint64>> m_results;
    int m_selectedResult = -1;
};
