/*
 * Appends a text line for each service call to one shared list before any early return, so calls
 * that change nothing are on record too. The scope setters then compare the new value with the
 * stored one and raise the caller's flag only on a difference. The date lookup works on a result
 * list handed over beforehand and moves both the selected index and the stream control bar. Live
 * events arrive through Qt's event delivery instead of a direct call, but end up in the same list.
 */
#include "gui/search/StandInSearchEventManager.h"

#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "model/NamedStreamDevice.h"
#include "support/QUserEvent.h"

#include <QDateTime>

StandInSearchEventManager::StandInSearchEventManager(QObject *parent) : QObject(parent) {}

StandInSearchEventManager::~StandInSearchEventManager() = default;

void StandInSearchEventManager::init(QWindowMain *window, QStandardItemModel *results)
{
    m_window = window;
    m_resultModel = results;
}

void StandInSearchEventManager::cancelEventSearch()
{
    m_calls << QStringLiteral("cancelEventSearch");
    m_searching = false;
}

void StandInSearchEventManager::clearSearch()
{
    m_calls << QStringLiteral("clearSearch");
}

void StandInSearchEventManager::startPlayTimer()
{
    m_calls << QStringLiteral("startPlayTimer");
}

// The excluded streams and the selected result are not touched here, so they outlast a reset.
void StandInSearchEventManager::resetSearch()
{
    m_calls << QStringLiteral("resetSearch");
    m_selectedStream.reset();
    m_area = TkCore::Block8();
}

void StandInSearchEventManager::refreshSearchStreams()
{
    m_calls << QStringLiteral("refreshSearchStreams");
}

void StandInSearchEventManager::scheduleStartEventSearch(int delayMs)
{
    m_calls << QStringLiteral("scheduleStartEventSearch(%1)").arg(delayMs);
}

void StandInSearchEventManager::restartEventSearch(bool immediately)
{
    m_calls << QStringLiteral("restartEventSearch(%1)").arg(immediately ? 1 : 0);
}

void StandInSearchEventManager::updateSearchEventAutoUpdate(bool forceStop)
{
    m_calls << QStringLiteral("updateSearchEventAutoUpdate(%1)").arg(forceStop ? 1 : 0);
}

void StandInSearchEventManager::selectStream(const QSharedPointer<NamedStreamDevice> &stream, bool *changed)
{
    // The cast keeps the expression signed, so a null stream is recorded as -1.
    m_calls << QStringLiteral("selectStream(%1)").arg(stream ? qint64(stream->getId()) : -1);
    // Shared pointers compare by address: another object with the same id counts as a change,
    // while null on an empty selection does not.
    if (m_selectedStream == stream)
        return;
    m_selectedStream = stream;
    // The flag is only ever raised, never lowered, so a caller can pass one flag through several
    // setters; it must start as false. Null is accepted.
    if (changed)
        *changed = true;
}

void StandInSearchEventManager::deselectStream(bool *changed)
{
    m_calls << QStringLiteral("deselectStream");
    if (!m_selectedStream)
        return;
    m_selectedStream.reset();
    if (changed)
        *changed = true;
}

void StandInSearchEventManager::setArea(const TkCore::Block8 &area, bool *changed)
{
    // The record holds just the number of set bits, so two different areas of equal size read the
    // same in it.
    m_calls << QStringLiteral("setArea(%1)").arg(area.countSetBits());
    if (!(m_area != area))
        return;
    m_area = area;
    if (changed)
        *changed = true;
}

void StandInSearchEventManager::setExcludedStreams(const QSharedPointer<MediaItemAtomicList> &streams, bool *changed)
{
    m_calls << QStringLiteral("setExcludedStreams");
    // Compares the pointers, not the contents: a list edited in place and passed again is no
    // change.
    if (m_excluded == streams)
        return;
    m_excluded = streams;
    if (changed)
        *changed = true;
}

void StandInSearchEventManager::selectEventAtDate(const QDateTime &date, bool *found)
{
    m_calls << QStringLiteral("selectEventAtDate(%1)").arg(date.toSecsSinceEpoch());
    const qint64 second = date.toSecsSinceEpoch();
    for (int i = 0; i < m_results.size(); ++i) {
        // Both ends belong to the result. With results 100 to 110 and 110 to 120, second 110
        // selects index 0, because the scan stops at the first match.
        if (m_results.at(i).first > second || second > m_results.at(i).second)
            continue;
        // The selection stands even when there is no control bar to show the image.
        m_selectedResult = i;
        if (found)
            *found = true;
        // The result's first image, paused.
        if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController())
            bar->showDate(TkCore::Timeval(m_results.at(i).first, 0), false, false);
        return;
    }
    // Unlike the setters' flag, this one is written on a miss as well. The earlier selected index
    // stays as it was.
    if (found)
        *found = false;
}

void StandInSearchEventManager::clearSelectedSearchEvent()
{
    m_calls << QStringLiteral("clearSelectedSearchEvent");
    m_selectedResult = -1;
}

void StandInSearchEventManager::customEvent(QEvent *event)
{
    if (int(event->type()) == QUserEvent::SearchEventLive) {
        ++m_liveEvents;
        m_calls << QStringLiteral("searchEventLive");
        return;
    }
    // Other event types go on to the base class.
    QObject::customEvent(event);
}
