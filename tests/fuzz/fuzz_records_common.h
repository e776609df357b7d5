#pragma once
// What the record parser targets share: a quiet Qt message handler and a
// handler of every kind that touches what it receives.

#include "records/AnalyticsItem.h"
#include "records/CashEvent.h"
#include "records/DataHandlers.h"
#include "records/RecordingEvent.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace FuzzRecords
{

inline void quietMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

inline void silenceQt()
{
    static bool done = false;
    if (!done) {
        qInstallMessageHandler(&quietMessages);
        done = true;
    }
}

class TouchingHandler : public IProgressHandler,
                        public IRecordingEventHandler,
                        public ICashEventHandler,
                        public IAnalyticsItemHandler
{
public:
    void onProgress(unsigned min, unsigned max, unsigned value) override { sum += min + max + value; }
    void onRecordingEvent(const QSharedPointer<RecordingEvent> &event) override
    {
        sum += event->getId() + uint64_t(event->getData().size());
    }
    void onCashEvent(const QSharedPointer<CashEvent> &event) override
    {
        sum += uint64_t(event->getTitle().size()) + uint64_t(event->getRemoteStreamIds().size());
    }
    void onAnalyticsItem(const QSharedPointer<AnalyticsItem> &item) override { sum += uint64_t(item->data.size()); }
    uint64_t sum = 0;
};

// The first two bytes choose where the rest is cut in two.
inline void splitInput(const uint8_t *data, size_t size, QByteArray &first, QByteArray &second)
{
    if (size < 2) {
        first = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
        return;
    }
    const size_t rest = size - 2;
    const size_t cut = rest ? (size_t(data[0]) << 8 | data[1]) % (rest + 1) : 0;
    const char *body = reinterpret_cast<const char *>(data + 2);
    first = QByteArray(body, qsizetype(cut));
    second = QByteArray(body + cut, qsizetype(rest - cut));
}

} // namespace FuzzRecords
