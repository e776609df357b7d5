#include "gui/search/QSearchEventHandler.h"

#include "records/SearchEvent.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace
{
qint64 handlerClockMs()
{
    static QElapsedTimer timer;
    static const bool started = (timer.start(), true);
    (void)started;
    return timer.elapsed();
}
} // namespace

QSearchEventHandler::QSearchEventHandler(QObject *receiver) : m_receiver(receiver) {}

QSearchEventHandler::~QSearchEventHandler() = default;

qint64 QSearchEventHandler::now() const
{
    return m_clock ? m_clock() : handlerClockMs();
}

void QSearchEventHandler::post(QEvent *event)
{
    QObject *receiver = m_receiver.data();
    if (receiver)
        QCoreApplication::postEvent(receiver, event);
    else
        delete event;
}

void QSearchEventHandler::postList(bool final)
{
    // A new list each time: the GUI thread sorts and keeps what it receives
    // while this thread goes on appending to its own.
    SearchEventSharedList list = SearchEvent::createList();
    if (m_list)
        list->append(*m_list);
    auto *event = new QSearchEventListEvent(list, final);
    // A GUI slower than the posting finds several lists waiting: each holds
    // the ones before it, so merging the older ones is wasted work.
    event->setSequence(m_posted, ++*m_posted);
    post(event);
}

void QSearchEventHandler::onProgress(unsigned min, unsigned max, unsigned value)
{
    // The event's fields are 32-bit: the bits are kept, the manager reads them unsigned.
    post(new QSearchEventProgressEvent(int(min), int(max), int(value)));
}

void QSearchEventHandler::onSearchStarted()
{
    // Released, not cleared: posted events hold lists of their own.
    m_list = SearchEvent::createList();
    post(new QSearchEventProgressEvent(QSearchEventProgressEvent::Started));
}

void QSearchEventHandler::onSearchFinished()
{
    postList(true);
    post(new QSearchEventProgressEvent(QSearchEventProgressEvent::Finished));
}

void QSearchEventHandler::onSearchEvent(const QSharedPointer<SearchEvent> &event)
{
    if (!m_list)
        m_list = SearchEvent::createList();
    const bool wasEmpty = m_list->isEmpty();
    m_list->append(event);
    const qint64 t = now();
    if (wasEmpty || t - m_lastPost > PostIntervalMs) {
        postList(false);
        m_lastPost = t;
    }
}

bool QSearchEventHandler::acceptSearchEvent(const QSharedPointer<SearchEvent> &event)
{
    if (!event)
        return false;
    const TkCore::Timeval begin = event->getBeginTime();
    const TkCore::Timeval end = event->getEndTime();
    // Whole seconds of end - begin with the microsecond borrow.
    int64_t seconds = end.seconds() - begin.seconds();
    if (end.microseconds() < begin.microseconds())
        --seconds;
    return seconds >= 0 && seconds >= m_minimumDuration.load();
}

void QSearchEventHandler::clearSearchEvents()
{
    if (m_list)
        m_list->clear();
}
