// The results of a search in the GUI thread (progress, merging, summary,
// alarm, live cash results) and the search scope with the navigation between
// the results and the video.

#include "gui/search/QSearchEventManager.h"

#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "devices/server/ModelController.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QAlarmSound.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/search/QSearchPanelViewController.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "records/CashEvent.h"
#include "records/RecordingEvent.h"
#include "records/SearchEvent.h"
#include "support/QEventHandOver.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/DateTime.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QStandardItemModel>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace
{
constexpr int BookmarkType = QSearchEventManager::BookmarkEventType;
// strftime's output of the summary's dates.
constexpr int DateTextSize = 64;

// False when there is no mode manager yet, so a restart event that arrives that early is dropped
// instead of starting a search.
bool eventListMode()
{
    QSearchModeManager *modes = QApplicationGUIManagers::getSearchModeManager();
    return modes && modes->isEventListMode();
}

// Null for a missing model, for a row past the end and for an item of another type.
// ResultRowMerger takes the last case as a foreign row.
QSearchEventItem *resultItem(QStandardItemModel *model, int row)
{
    QStandardItem *item = model ? model->item(row) : nullptr;
    // Told by the item type, not a cast: a merge asks for every row.
    return item && item->type() == QSearchEventItem::ItemType ? static_cast<QSearchEventItem *>(item) : nullptr;
}
} // namespace

// Both results must be non-null. sortResults applies the same order by its own means and
// ResultRowMerger walks the rows by it, so a change here has to be made in sortResults too.
// Example: 10.5 s comes before 10.7 s by the microseconds, and two results at 10.5 s go by id
// text.
bool QSearchEventManager::resultBefore(const QSharedPointer<SearchEvent> &a, const QSharedPointer<SearchEvent> &b)
{
    const TkCore::Timeval ta = a->getBeginTime();
    const TkCore::Timeval tb = b->getBeginTime();
    if (ta.seconds() != tb.seconds())
        return ta.seconds() < tb.seconds();
    if (ta.microseconds() != tb.microseconds())
        return ta.microseconds() < tb.microseconds();
    // Equal instants keep one order from list to list.
    return a->getIdText() < b->getIdText();
}

// ---------------------------------------------------------------- events

void QSearchEventManager::customEvent(QEvent *event)
{
    switch (int(event->type())) {
    case QUserEvent::SearchEventProgress: {
        const auto *progress = static_cast<QSearchEventProgressEvent *>(event);
        QTimeBar *bar = timeBar();
        // A discarded run may not write its download or progress text, but the last branch still
        // clears the bar for it, so no text of a cleared search stays behind.
        if (progress->state == QSearchEventProgressEvent::Started) {
            if (!m_discardRun && bar)
                bar->setInfoText(tr("Downloading data..."));
        } else if (progress->state == QSearchEventProgressEvent::Progress) {
            if (!m_discardRun)
                updateProgress(uint32_t(progress->begin), uint32_t(progress->end), uint32_t(progress->current));
        } else if (bar) {
            bar->setInfoText(QString());
        }
        return;
    }
    case QUserEvent::SearchEventRestart:
        if (!eventListMode())
            return;
        // During a search the request is only remembered, because this event can be delivered by
        // the nested event loop of that search. When a start is already pending, nothing more is
        // needed.
        if (m_searching)
            m_restartRequested = true;
        else if (!m_startPending)
            runGuarded(nullptr);
        return;
    case QUserEvent::SearchEventList: {
        if (m_discardRun)
            return;
        auto *listEvent = static_cast<QSearchEventListEvent *>(event);
        // A newer list of the same search waits behind this one.
        if (listEvent->isSuperseded())
            return;
        SearchEventSharedList list = listEvent->getList();
        // A null list counts as a search without results: the empty list goes through the same
        // merge and, when final, removes every row.
        if (!list)
            list = SearchEvent::createList();
        m_resultList = list;
        m_eventCount = int(list->size());
        // Only a finished list may drop the rows past its end. updateResultList sorts this same
        // list object in place, so m_resultList and the event posted to the control bar afterwards
        // hold the sorted order.
        updateResultList(list, listEvent->isFinished());
        postToStreamCtrl(list);
        return;
    }
    case QUserEvent::SearchEventLive:
        takeHandedOverEvent(event);
        handleLiveEvent(static_cast<QSearchEventLiveEvent *>(event)->getList());
        return;
    default:
        QObject::customEvent(event);
    }
}

void QSearchEventManager::postToStreamCtrl(const SearchEventSharedList &list)
{
    // The event queue owns the posted event. The event is given the shared list, not a list built
    // for it, which is why clearResults replaces m_resultList and does not empty it.
    if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController())
        QCoreApplication::postEvent(bar, new QSearchEventListEvent(list, false));
}

void QSearchEventManager::handleLiveEvent(const SearchEventSharedList &list)
{
    QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager();
    // Live results count in live mode only; the ones that arrive after a change to another mode
    // are dropped.
    if (!items || !items->isLiveMode() || !list)
        return;
    if (!m_resultList)
        m_resultList = SearchEvent::createList();
    bool appended = false;
    for (const QSharedPointer<SearchEvent> &result : std::as_const(*list)) {
        // A null result would break the ordering of the merge.
        if (!result)
            continue;
        const QSharedPointer<CashEvent> &cash = result->getCashEvent();
        // A filter of 0 lets every type through, and a result without a cash event passes whatever
        // the filter is. With the filter at 3, a cash event of type 5 is left out of the list.
        if (!cash || m_cashEventType == 0 || cash->getType() == m_cashEventType) {
            m_resultList->append(result);
            appended = true;
        }
    }
    if (!appended)
        return;
    // Passed as final although more may follow: m_resultList holds the earlier results as well, so
    // their rows are matched and kept, and the alarm, which needs a final list, can sound.
    updateResultList(m_resultList, true);
    if (QSearchPanelViewController *panel = QApplicationGUIControllers::getSearchPanelViewController())
        if (m_resultModel && m_resultModel->rowCount() > 0)
            panel->selectSourceIndex(m_resultModel->index(0, 0), true, nullptr);
    postToStreamCtrl(list);
}

// ---------------------------------------------------------------- progress

QSearchEventManager::Progress QSearchEventManager::computeProgress(uint32_t min, uint32_t max, uint32_t value,
                                                                   qint64 elapsedSeconds)
{
    Progress p;
    // Nothing done yet, or an empty or reversed range, gives all zeros. It also keeps the division
    // below from a span of 0.
    if (value <= min || max <= min)
        return p;
    // In 64 bits and doubles: the span may exceed an int.
    const double span = double(uint64_t(max) - uint64_t(min));
    p.fraction = std::clamp(double(uint64_t(value) - uint64_t(min)) / span, 0.0, 1.0);
    if (p.fraction > 0) {
        // The total time is extrapolated from the part done. With min 1000, max 2000, value 1250
        // and 30 s elapsed the fraction is 0.25, the total 120 s, the remaining time 90 s and the
        // percentage 25.
        const double total = std::round(double(std::max<qint64>(elapsedSeconds, 0)) / p.fraction);
        // Early in a long range the estimate can be huge: a fraction of 0.000001 after 10 s gives
        // ten million seconds. It is cut while still a double, so the conversion to an integer
        // stays in range.
        const double remaining = std::clamp(total - double(elapsedSeconds), 0.0, double(MaxRemainingSeconds));
        p.remaining = qint64(remaining);
    }
    p.percent = int(std::lround(p.fraction * 100.0));
    return p;
}

void QSearchEventManager::updateProgress(uint32_t min, uint32_t max, uint32_t value)
{
    // The clock counts milliseconds. The clamp keeps the value from going negative and makes the
    // narrowing to 32 bits for the duration text lossless.
    const qint64 elapsed = std::clamp<qint64>((now() - m_searchStart) / 1000, 0, MaxRemainingSeconds);
    const Progress p = computeProgress(min, max, value, elapsed);
    // tr fills in %n from the event count first, then the three arg calls replace %1 to %3 in
    // turn. The percent sign after %1 is plain text. The text has two decimals, while the bar gets
    // the rounded whole percentage.
    const QString text = tr("%n events (%1% - %2 => %3)", nullptr, m_eventCount)
                             .arg(p.fraction * 100.0, 0, 'f', 2)
                             .arg(TsHelper::getDurationText(uint32_t(elapsed)))
                             .arg(TsHelper::getDurationText(uint32_t(p.remaining)));
    if (m_panel)
        m_panel->setSearchProgress(p.percent, text);
}

// ---------------------------------------------------------------- merge

QString QSearchEventManager::localTimeText(int64_t seconds)
{
    // The time formatter works on bytes, so the translated pattern goes in as local 8-bit text and
    // the result is decoded from the same encoding.
    const QByteArray pattern = tr("%m/%d/%Y %H:%M:%S").toLocal8Bit();
    char buffer[DateTextSize] = {};
    const int n = TkCore::formatTime(pattern.constData(), time_t(seconds), buffer, DateTextSize);
    if (n <= 0)
        return QString();
    return QString::fromLocal8Bit(buffer, std::min(n, DateTextSize - 1));
}

QString QSearchEventManager::incompleteText(const QString &summary)
{
    return tr("%0 - incomplete results: the answer was too large").arg(summary);
}

QString QSearchEventManager::summaryText(int count, int64_t firstBegin, int64_t lastEnd)
{
    // Without results the two times mean nothing, so the text has no dates.
    if (count <= 0)
        return tr("%n events", nullptr, 0);
    // Both dates go into one arg call, which replaces the two markers in a single pass; a percent
    // sequence inside the first date can't be taken for a marker.
    return tr("%n events from %1 to %2", nullptr, count).arg(localTimeText(firstBegin), localTimeText(lastEnd));
}

namespace
{
// Reads the results without a null check, so it may run only after updateResultList has removed
// the null entries. It stops at the first bookmark.
bool hasBookmarks(const SearchEventList &list)
{
    for (const QSharedPointer<SearchEvent> &result : list) {
        const QSharedPointer<RecordingEvent> &recording = result->getRecordingEvent();
        if (recording && recording->getType() == BookmarkType)
            return true;
    }
    return false;
}

// Subtype names of the bookmarks: the virtual events of the played streams.
QHash<int, QString> bookmarkSubtypeNames(const QSharedPointer<NamedStreamDeviceList> &played)
{
    QHash<int, QString> subtypeNames;
    for (int i = 0; played && i < played->size(); ++i) {
        const QSharedPointer<NamedStreamDevice> &stream = played->at(i);
        if (!stream)
            continue;
        // The vector returned by events belongs to the caller, and the unique_ptr frees it after
        // each stream. When two streams name the same subtype, the later stream's label replaces
        // the earlier one.
        std::unique_ptr<TkCore::Vector<TkDevice::DeviceEvent>> events(stream->events(false));
        for (int e = 0; events && e < int(events->size()); ++e)
            subtypeNames.insert((*events)[e].subtype(), qStringFromTkString((*events)[e].label()));
    }
    return subtypeNames;
}

// The earliest begin and the latest end of the results, for the summary.
struct ResultTimeSpan {
    int64_t firstBegin = 0;
    int64_t lastEnd = 0;
    bool haveTimes = false;

    void add(const QSharedPointer<SearchEvent> &result)
    {
        const int64_t begin = result->getBeginTime().seconds();
        const int64_t end = result->getEndTime().seconds();
        // The flag marks the first result; without it the initial 0 would win every minimum.
        // Results of 100 to 160 and 120 to 300 give the span 100 to 300.
        if (!haveTimes) {
            firstBegin = begin;
            lastEnd = end;
            haveTimes = true;
        } else {
            firstBegin = std::min(firstBegin, begin);
            lastEnd = std::max(lastEnd, end);
        }
    }
};

// Puts the results in the order of QSearchEventManager::resultBefore. The
// begin times are read once into a table sorted on its own, and the id texts
// built once for the results sharing an instant only: comparing through the
// results' objects and building two id texts for every tie costs far more on
// a list of 200,000.
void sortResults(SearchEventList &list)
{
    struct Key {
        int64_t seconds;
        int64_t microseconds;
        int index;
    };
    // Each key remembers its place in the unsorted list, so the list stays untouched until the new
    // order is complete.
    std::vector<Key> keys;
    keys.reserve(size_t(list.size()));
    for (int i = 0; i < int(list.size()); ++i) {
        const TkCore::Timeval begin = list.at(i)->getBeginTime();
        keys.push_back(Key{begin.seconds(), begin.microseconds(), i});
    }
    const auto earlier = [](const Key &a, const Key &b) {
        return a.seconds != b.seconds ? a.seconds < b.seconds : a.microseconds < b.microseconds;
    };
    std::sort(keys.begin(), keys.end(), earlier);
    SearchEventList sorted;
    sorted.reserve(list.size());
    QList<std::pair<QString, int>> ties;
    for (auto run = keys.begin(); run != keys.end();) {
        // The keys from run up to end share one instant. With begin times 5, 5 and 7 the first run
        // has two keys and needs the id texts, the second has one and is appended directly.
        const auto end = std::upper_bound(run, keys.end(), *run, earlier);
        if (end - run == 1) {
            sorted.append(list.at(run->index));
        } else {
            ties.clear();
            for (auto key = run; key != end; ++key)
                ties.append({list.at(key->index)->getIdText(), key->index});
            // Pairs compare by id text and then by the old index, so results with equal instants
            // and equal ids keep the order they came in, although std::sort itself is not stable.
            std::sort(ties.begin(), ties.end());
            for (const auto &tie : std::as_const(ties))
                sorted.append(list.at(tie.second));
        }
        run = end;
    }
    // The content of the caller's list object is exchanged, so everyone who shares that list sees
    // the new order.
    list.swap(sorted);
}

// Merges the sorted results into the rows of the model. The walk decides row
// by row which rows are kept (updated in place), which results are new and
// which rows vanished; the changes then reach the model as one block per run
// of new rows and of vanished rows, or, when the runs are many (results
// interleaved between the earlier ones), as one block of new rows, one
// reordering and one block of vanished rows: every block makes the proxies
// and the views go over all their rows, so thousands of them cost far more
// than one reordering.
class ResultRowMerger
{
public:
    // Above this many runs the changes go as one block and a reordering.
    static constexpr int MaxRuns = 32;

    // The model may be null, but place and finish then must not be called. One merger serves one
    // pass: place for each result in the order of resultBefore, then finish once, and only then
    // the selection getters.
    ResultRowMerger(QStandardItemModel *model, bool hasSelection, const QString &selectedId)
        : m_model(model), m_root(model ? model->invisibleRootItem() : nullptr), m_hasSelection(hasSelection),
          m_selectedId(selectedId)
    {
    }

    // Places one result; true when it has no row yet.
    bool place(const QSharedPointer<SearchEvent> &result)
    {
        // The id text is built when needed: a row holding the result's own
        // object (the lists of one search share them) is the same result.
        QString id;
        const auto idText = [&]() -> const QString & {
            if (id.isNull())
                id = result->getIdText();
            return id;
        };
        // The model isn't touched here; the steps are only recorded. Each turn either places the
        // result or uses up one old row, so the loop ends. With rows at 10 and 30 and results at
        // 20 and 30, the first call records Remove for row 0 and Insert, the second Keep for row
        // 1, and the selected row can only be 1.
        for (;;) {
            if (m_oldRow >= m_model->rowCount()) {
                add(Step::Insert, -1, result);
                return true;
            }
            QSearchEventItem *item = resultItem(m_model, m_oldRow);
            const QSharedPointer<SearchEvent> current = item ? item->getSearchEvent() : QSharedPointer<SearchEvent>();
            if (current && (current == result || current->getIdText() == idText())) {
                // m_placed is read before add raises it: it is the row this result will have after
                // all changes, not its present one.
                if (m_hasSelection && idText() == m_selectedId)
                    m_selectedRow = m_placed;
                add(Step::Keep, m_oldRow++, result);
                return false;
            }
            // The results come in ascending order, so a row that lies before this one can't match
            // a later result either and has vanished. A row without a result is dropped in the
            // same way.
            if (!current || QSearchEventManager::resultBefore(current, result)) {
                if (!item)
                    m_foreignRows = true;
                if (current && m_hasSelection && current->getIdText() == m_selectedId)
                    m_selectionRemoved = true;
                add(Step::Remove, m_oldRow++, {});
                continue;
            }
            // The old row lies behind this result. m_oldRow stays where it is, so the row is
            // compared again with the next result.
            add(Step::Insert, -1, result);
            return true;
        }
    }

    // Applies the changes; a final list also drops the rows past its end.
    void finish(bool final)
    {
        // Rows that the walk never reached lie behind the last result. A partial list says nothing
        // about them yet, so they stay; a final list drops them, which counts as one more run.
        const int rows = m_model->rowCount();
        if (final && m_oldRow < rows)
            ++m_runs;
        // The remaining rows are checked even for a partial list, because a reordering ranks every
        // row and can't rank a foreign one.
        for (int row = m_oldRow; row < rows; ++row) {
            QSearchEventItem *item = resultItem(m_model, row);
            if (!item)
                m_foreignRows = true;
            else if (final && m_hasSelection && item->getSearchEvent() &&
                     item->getSearchEvent()->getIdText() == m_selectedId)
                m_selectionRemoved = true;
        }
        // With 32 runs the changes still go block by block, with 33 by reordering. A foreign row
        // forces the blocks, since applyReordering uses each item without a null check.
        if (m_runs > MaxRuns && !m_foreignRows)
            applyReordering(final);
        else
            applyRuns(final);
    }

    // The row of the selected result when an old row was kept for it, otherwise -1. It is an index
    // into the model as finish leaves it.
    int selectedRow() const { return m_selectedRow; }
    bool selectionRemoved() const { return m_selectionRemoved; }

private:
    enum class Step { Keep, Remove, Insert };
    // oldRow is the row before any change and is -1 for Insert. The result is null for Remove.
    struct Change {
        Step step;
        int oldRow;
        QSharedPointer<SearchEvent> result;
    };

    void add(Step step, int oldRow, const QSharedPointer<SearchEvent> &result)
    {
        // A run starts where the kind of change differs from the step before. Keep ends a run but
        // isn't one itself: Insert, Insert, Keep, Insert, Remove makes three runs.
        if (step != Step::Keep && (m_changes.isEmpty() || m_changes.last().step != step))
            ++m_runs;
        if (step != Step::Remove)
            ++m_placed;
        m_changes.append(Change{step, oldRow, result});
    }

    static QSearchEventItem *newItem(const QSharedPointer<SearchEvent> &result)
    {
        auto *item = new QSearchEventItem(result);
        // Setting just these two flags takes away the editing and dragging that a standard item
        // allows by default. The item has no owner until it is inserted into the model.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        return item;
    }

    // One block per run, in the order of the rows.
    void applyRuns(bool final)
    {
        // row counts the rows already in their final place. Everything before it is done, and the
        // rows waiting for removal start right at it, so a removal doesn't move it while an
        // insertion moves it past the new block.
        int row = 0;
        int removeCount = 0;
        QList<QStandardItem *> inserts;
        const auto flushRemove = [&] {
            if (removeCount > 0) {
                m_model->removeRows(row, removeCount);
                removeCount = 0;
            }
        };
        const auto flushInsert = [&] {
            if (!inserts.isEmpty()) {
                // The root item accepts a list of items as one block of rows, and the model then
                // owns them.
                m_root->insertRows(row, inserts);
                row += int(inserts.size());
                inserts.clear();
            }
        };
        for (const Change &change : std::as_const(m_changes)) {
            switch (change.step) {
            case Step::Keep:
                // Waiting changes must be applied first; otherwise row would point at a vanished
                // item or miss the new rows in front of the kept one. Only one of the two can be
                // waiting, as each kind of change flushes the other when it begins.
                flushRemove();
                flushInsert();
                resultItem(m_model, row)->setSearchEvent(change.result);
                ++row;
                break;
            case Step::Remove:
                flushInsert();
                ++removeCount;
                break;
            case Step::Insert:
                flushRemove();
                inserts.append(newItem(change.result));
                break;
            }
        }
        flushRemove();
        flushInsert();
        // What is left behind the last step are the old rows past the end of the list, which a
        // partial list leaves alone.
        if (final && row < m_model->rowCount())
            m_model->removeRows(row, m_model->rowCount() - row);
    }

    // The new rows appended as one block, every row ranked by its place, the
    // model sorted once (the views keep their selection and current row
    // through the reordering), then the vanished rows, ranked last, removed
    // as one block.
    void applyReordering(bool final)
    {
        // The highest possible rank, so vanished rows sort behind every place number.
        const qint64 vanished = std::numeric_limits<qint64>::max();
        const int oldRows = m_model->rowCount();
        QList<QStandardItem *> inserts;
        int removed = 0;
        qint64 place = 0;
        for (const Change &change : std::as_const(m_changes)) {
            switch (change.step) {
            case Step::Keep: {
                // oldRow still fits, because no row is added, moved or removed until all the ranks
                // are set.
                QSearchEventItem *item = resultItem(m_model, change.oldRow);
                item->setSearchEvent(change.result);
                item->setSortRank(place++);
                break;
            }
            case Step::Remove:
                resultItem(m_model, change.oldRow)->setSortRank(vanished);
                ++removed;
                break;
            case Step::Insert: {
                QSearchEventItem *item = newItem(change.result);
                item->setSortRank(place++);
                inserts.append(item);
                break;
            }
            }
        }
        // For a partial list the unreached rows take the next places and so stay behind the placed
        // results in their present order. For a final list they rank as vanished.
        for (int row = m_oldRow; row < oldRows; ++row) {
            resultItem(m_model, row)->setSortRank(final ? vanished : place++);
            if (final)
                ++removed;
        }
        if (!inserts.isEmpty())
            m_root->appendRows(inserts);
        m_model->sort(0, Qt::AscendingOrder);
        // All vanished rows are now at the end. With 100 old rows, 40 new and 10 vanished ones,
        // the model has 140 rows after the append, and rows 130 to 139 go.
        if (removed > 0)
            m_model->removeRows(m_model->rowCount() - removed, removed);
    }

    QStandardItemModel *m_model;
    QStandardItem *m_root;
    const bool m_hasSelection;
    const QString m_selectedId;
    QList<Change> m_changes;
    // The first old row not yet compared with a result; after the walk, the start of the rows past
    // the end of the list.
    int m_oldRow = 0;
    int m_placed = 0;
    int m_runs = 0;
    bool m_foreignRows = false;
    int m_selectedRow = -1;
    bool m_selectionRemoved = false;
};

// The selection after an update: a final list selects the kept row again or
// clears the selection and the player; a partial one only drops a vanished one.
void restoreResultSelection(QSearchPanelViewController *panel, const QPointer<QSearchPanelView> &searchPanel,
                            QStandardItemModel *model, bool final, bool hasSelection, int selectedRow,
                            bool selectionRemoved)
{
    if (final) {
        // selectedRow is set for a kept row only, so a selected result that comes in as a new row
        // ends in the other branch and the selection is cleared.
        if (hasSelection && selectedRow >= 0 && model) {
            panel->selectSourceIndex(model->index(selectedRow, 0), true, nullptr);
        } else {
            panel->clearSelection();
            QMediaGridView *player = searchPanel ? searchPanel->getEventPlayerGridView() : nullptr;
            // The first view of the player may be missing or of another kind; then there is
            // nothing to reset.
            if (auto *view = player ? dynamic_cast<QStreamView *>(player->getFirstMediaView()) : nullptr)
                view->updateErrorState(true, 0);
        }
    } else if (selectionRemoved) {
        panel->clearSelection();
    }
}
} // namespace

// The order matters: the selection is read before the rows change, the list is cleared of nulls
// and sorted before the merge walks it, and the selection is restored once the rows are in place.
// The list comes by reference, so a null one is also replaced for the caller.
void QSearchEventManager::updateResultList(SearchEventSharedList &list, bool final)
{
    if (!list)
        list = SearchEvent::createList();
    QSearchPanelViewController *panel = QApplicationGUIControllers::getSearchPanelViewController();
    QSharedPointer<SearchEvent> selected;
    QModelIndex selectedIndex;
    // Without a selection in the panel the last known one is used, so a result can be selected
    // again by a later list. clearSelectedEvent ends that by forgetting it.
    if (panel && panel->getSelectedSearchEvent(selected, selectedIndex))
        m_lastSelected = selected;
    else
        selected = m_lastSelected;
    const bool hasSelection = !selected.isNull();
    const QString selectedId = hasSelection ? selected->getIdText() : QString();

    // The sort, the bookmark check and the time span all read the results without a null check.
    list->removeAll(QSharedPointer<SearchEvent>());
    sortResults(*list);

    if (panel)
        panel->setListUpdating(true);

    QHash<int, QString> subtypeNames;
    // Collecting the names clones every played stream, so it is done once per list and only when a
    // bookmark needs them.
    if (hasBookmarks(*list))
        subtypeNames = bookmarkSubtypeNames(getPlayedStreams());

    QStandardItemModel *model = m_resultModel;
    ResultRowMerger merger(model, hasSelection, selectedId);
    ResultTimeSpan span;
    bool lastIsNew = false;
    for (const QSharedPointer<SearchEvent> &result : std::as_const(*list)) {
        // After the loop this tells whether the last result in time order is new. Without a model
        // there are no rows to compare with, and every result counts as new.
        lastIsNew = model ? merger.place(result) : true;
        span.add(result);
        const QSharedPointer<RecordingEvent> &recording = result->getRecordingEvent();
        // A subtype that no played stream names gets an empty text, which also replaces a name set
        // by an earlier update.
        if (recording && recording->getType() == BookmarkType)
            recording->setSubtypeName(subtypeNames.value(recording->getSubtype()));
    }
    if (model)
        merger.finish(final);

    if (panel)
        panel->setListUpdating(false);

    if (panel)
        restoreResultSelection(panel, m_panel, model, final, hasSelection, merger.selectedRow(),
                               merger.selectionRemoved());

    if (m_panel) {
        const QString summary = summaryText(int(list->size()), span.firstBegin, span.lastEnd);
        m_panel->setEventCountText(m_resultsIncomplete ? incompleteText(summary) : summary);
    }

    // Only a new result at the end of the list sounds the alarm; one that slips in between known
    // rows doesn't. Partial lists stay silent, and so does a list that arrives while m_searchCount
    // is 1.
    if (final && lastIsNew && !list->isEmpty() && m_searchCount != 1)
        playAlarm();
}

void QSearchEventManager::playAlarm()
{
    QApplicationActions *actions = m_window ? m_window->getApplicationActions() : nullptr;
    QAction *sound = actions ? actions->getActionSoundAlerts() : nullptr;
    if (!sound || !sound->isChecked())
        return;
    QString file;
    const QSharedPointer<Preferences> &preferences = getPreferences();
    // Missing preferences count as mode 0, the default sound. Mode 1 takes the user's file from
    // the sound directory.
    const int mode = preferences ? preferences->getAlarmSoundMode() : 0;
    if (mode == 0)
        file = getDefaultAlarmSoundFilePath();
    else if (mode == 1 && preferences)
        file = getSoundDirectory().absoluteFilePath(preferences->getAlarmSoundFilename());
    // The sound object is kept as long as the file stays the same and replaced when the
    // preferences name another one. A factory may return null, hence the check before playing.
    if (!m_alarmSound || m_alarmSound->fileName() != file)
        m_alarmSound.reset(m_alarmFactory ? m_alarmFactory(file) : new QAlarmSound(file));
    if (m_alarmSound)
        m_alarmSound->play();
}

// ---------------------------------------------------------------- scope

bool QSearchEventManager::isExcluded(const QSharedPointer<NamedStreamDevice> &stream) const
{
    if (!stream || !m_excludedStreams)
        return false;
    // Streams are compared by pointer, so a clone never counts as excluded. Ask with the stream of
    // the media item itself, before cloning it, as getPlayedStreams does.
    for (const QSharedPointer<MediaItemAtomic> &item : std::as_const(*m_excludedStreams))
        if (item && item->stream == stream)
            return true;
    return false;
}

// changed is only ever set to true and never to false, here and in the other scope setters. A
// caller can set one flag to false, pass it through several setters and learn whether any of them
// changed something.
void QSearchEventManager::selectStream(const QSharedPointer<NamedStreamDevice> &stream, bool *changed)
{
    if (m_selectedStream == stream)
        return;
    m_selectedStream = stream;
    if (changed)
        *changed = true;
    updateSearchStreams();
}

void QSearchEventManager::deselectStream(bool *changed)
{
    if (!m_selectedStream)
        return;
    m_selectedStream.reset();
    if (changed)
        *changed = true;
    updateSearchStreams();
}

void QSearchEventManager::deselectStreamAndArea(bool *changed)
{
    deselectStream(changed);
    setArea(TkCore::Block8(), changed);
    if (m_window)
        if (QMediaGridView *grid = m_window->getMediaGridView())
            grid->unselectSelectedMediaView();
}

void QSearchEventManager::setExcludedStreams(const QSharedPointer<MediaItemAtomicList> &streams, bool *changed)
{
    // The lists are compared by pointer, not by content, so a change is noticed only when another
    // list object is passed. The panel's choices are not updated here; refreshSearchStreams does
    // that.
    if (m_excludedStreams == streams)
        return;
    m_excludedStreams = streams;
    if (changed)
        *changed = true;
}

void QSearchEventManager::setArea(const TkCore::Block8 &area, bool *changed)
{
    if (!(m_area != area))
        return;
    m_area = area;
    if (changed)
        *changed = true;
    if (m_panel)
        m_panel->setAreaBlockCount(m_area.countSetBits());
}

void QSearchEventManager::setCashEventType(int type, bool *changed)
{
    if (m_cashEventType == type)
        return;
    // handleLiveEvent reads this filter for the next live results; the rows already listed stay as
    // they are.
    m_cashEventType = type;
    if (changed)
        *changed = true;
}

void QSearchEventManager::setCashEventQuery(const QString &query, bool *changed)
{
    if (m_cashEventQuery == query)
        return;
    m_cashEventQuery = query;
    if (changed)
        *changed = true;
}

void QSearchEventManager::setPersonMode(int mode, bool *changed)
{
    if (m_personMode == mode)
        return;
    m_personMode = mode;
    if (changed)
        *changed = true;
}

void QSearchEventManager::setPersonName(const QString &name, bool *changed)
{
    if (m_personName == name)
        return;
    m_personName = name;
    if (changed)
        *changed = true;
}

// Never null: without a manager or media items the list is empty. It holds clones of the streams
// that are not excluded.
QSharedPointer<NamedStreamDeviceList> QSearchEventManager::getPlayedStreams() const
{
    QSharedPointer<NamedStreamDeviceList> streams = NamedStreamDeviceList::create();
    QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager();
    const QSharedPointer<MediaItemAtomicList> media = items ? items->getMediaItems(0) : nullptr;
    if (!media)
        return streams;
    for (const QSharedPointer<MediaItemAtomic> &item : std::as_const(*media))
        if (item && item->stream && !isExcluded(item->stream))
            streams->append(item->stream->clone());
    return streams;
}

QSharedPointer<NamedStreamDeviceList> QSearchEventManager::getSearchStreams() const
{
    if (!m_selectedStream)
        return getPlayedStreams();
    // An excluded selection gives null, which differs from the empty list returned when nothing is
    // selected and nothing plays. Callers have to handle both.
    if (isExcluded(m_selectedStream))
        return nullptr;
    QSharedPointer<NamedStreamDeviceList> streams = NamedStreamDeviceList::create();
    streams->append(m_selectedStream->clone());
    return streams;
}

void QSearchEventManager::updateSearchStreams()
{
    // The panel and the control bar get the same list, with a null selection when no stream is
    // selected or the selected one is excluded.
    const QSharedPointer<NamedStreamDeviceList> played = getPlayedStreams();
    QSharedPointer<NamedStreamDevice> selected;
    if (m_selectedStream && !isExcluded(m_selectedStream))
        selected = m_selectedStream->clone();
    if (QSearchPanelViewController *panel = QApplicationGUIControllers::getSearchPanelViewController())
        panel->updateFilterChoices(played, selected);
    if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController())
        bar->updateBookMarkDialog(played, selected);
    // A changed scope starts the count again, which also affects the alarm condition in
    // updateResultList.
    m_searchCount = 0;
}

void QSearchEventManager::refreshSearchStreams()
{
    updateSearchStreams();
}

void QSearchEventManager::clearResults()
{
    // The running search's lists must not bring the cleared results back.
    if (m_searching)
        m_discardRun = true;
    m_resultsIncomplete = false;
    // A counter and not a flag, because resetSearch calls this method inside its own pair: it goes
    // from 1 to 2 and back, and the reset stays in force until the outer call ends.
    ++m_resetting;
    // A new list: the old one may still travel in an event to the control bar.
    m_resultList = SearchEvent::createList();
    if (QSearchPanelViewController *panel = QApplicationGUIControllers::getSearchPanelViewController())
        panel->clearSearchQuery();
    if (m_resultModel)
        m_resultModel->removeRows(0, m_resultModel->rowCount());
    m_searchCount = 0;
    --m_resetting;
}

void QSearchEventManager::resetSearch()
{
    ++m_resetting;
    deselectStream(nullptr);
    setArea(TkCore::Block8(), nullptr);
    clearResults();
    --m_resetting;
}

void QSearchEventManager::clearSelectedEvent()
{
    if (QSearchPanelViewController *panel = QApplicationGUIControllers::getSearchPanelViewController())
        panel->clearSelection();
    // Without this the next updateResultList would fall back on the remembered result, and a final
    // list would select its row again.
    m_lastSelected.reset();
}

void QSearchEventManager::selectEventAt(const QDateTime &date, bool *found)
{
    if (found)
        *found = false;
    if (!m_resultModel)
        return;
    // Compared in whole seconds with both ends included: a result from 10.9 s to 12.1 s matches
    // the seconds 10, 11 and 12. When results overlap, the first row wins.
    const int64_t t = date.toSecsSinceEpoch();
    for (int row = 0; row < m_resultModel->rowCount(); ++row) {
        QSearchEventItem *item = resultItem(m_resultModel, row);
        const QSharedPointer<SearchEvent> result = item ? item->getSearchEvent() : nullptr;
        if (!result || result->getBeginTime().seconds() > t || result->getEndTime().seconds() < t)
            continue;
        if (QSearchPanelViewController *panel = QApplicationGUIControllers::getSearchPanelViewController())
            panel->selectSourceIndex(m_resultModel->index(row, 0), true, nullptr);
        if (found)
            *found = true;
        if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController())
            bar->showDate(result->getBeginTime(), false, false);
        return;
    }
}

void QSearchEventManager::onResultClicked(const QModelIndex &index)
{
    // itemFromIndex returns null for an index of another model, so the index of a proxy must be
    // mapped to the result model first.
    QSearchEventItem *item = m_resultModel && index.isValid()
                                 ? dynamic_cast<QSearchEventItem *>(m_resultModel->itemFromIndex(index))
                                 : nullptr;
    if (item && item->getSearchEvent())
        playSearchEvent(item->getSearchEvent());
}

void QSearchEventManager::onCurrentResultChanged(const QModelIndex &index)
{
    // A press moves the current row before the view selects it: the selection
    // made here then activates the result, and the replay must not again.
    bool activated = false;
    if (QSearchPanelViewController *panel = QApplicationGUIControllers::getSearchPanelViewController())
        panel->selectSourceIndex(index, false, &activated);
    QSearchEventItem *item = m_resultModel && index.isValid()
                                 ? dynamic_cast<QSearchEventItem *>(m_resultModel->itemFromIndex(index))
                                 : nullptr;
    // The item is looked up after the selection call and played even when the panel has activated
    // it already; just the second activation is left out.
    if (item && item->getSearchEvent())
        replaySearchEvent(item->getSearchEvent(), !activated);
}

void QSearchEventManager::playSearchEvent(const QSharedPointer<SearchEvent> &result)
{
    replaySearchEvent(result, true);
}

void QSearchEventManager::replaySearchEvent(const QSharedPointer<SearchEvent> &result, bool activate)
{
    if (!result)
        return;
    const int deviceId = result->getDeviceId();
    const uint32_t streamNumber = result->getImageStreamId();
    const TkCore::Timeval time = result->getBeginTime();
    QSharedPointer<NamedDevice> device;
    // The device is cloned under the model's lock, so the rest of the method can use the copy
    // after the unlock without holding the lock during the replay.
    if (ModelController *model = ModelController::instance()) {
        model->lock();
        if (const QSharedPointer<NamedDevice> found = model->findDevice(deviceId))
            device = found->clone();
        model->unlock();
    }
    QPlayStreamsParams request(false, false);
    request.setPlayMode(QPlayStreamsParams::PlayModeOneImage);
    request.setStartTime(time);
    // This comes before the check of the device, so a result whose device no longer exists is
    // still activated in the panel, only without video.
    if (activate)
        if (QSearchPanelViewController *panel = QApplicationGUIControllers::getSearchPanelViewController())
            panel->activateSearchEvent(result, false);
    if (!device)
        return;
    // The stream is looked up by its number written as text, so 3 becomes the channel id "3". If
    // the device has no such channel, nothing is played.
    const QSharedPointer<NamedStreamDevice> stream =
        device->getImportedStreamByChannelId(TkCore::String(QByteArray::number(streamNumber).constData()));
    if (!stream)
        return;
    if (QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager())
        items->replayStream(stream, request);
}
