// Reads arbitrary text as recorded time ranges, then runs the list operations
// on what was read; the text written from a list must read back the same.
#include "support/QTimeRangeList.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

static void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool installed = (qInstallMessageHandler(quiet), true);
    (void)installed;
    const QString text = QString::fromUtf8(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    QTimeRangeList list = QTimeRangeList::fromString(text);

    const QTimeRangeList again = QTimeRangeList::fromString(list.toString());
    if (again.size() != list.size())
        std::abort();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (!(again[i] == list[i]))
            std::abort();

    QTimeRangeList merged = list;
    merged.sortAndMerge();
    if (merged.size() > list.size())
        std::abort();
    for (const QTimeRange &range : list)
        if (range.intersects(range) && !merged.contains(range.startTime()))
            std::abort();
    (void)list.bounds();
    (void)list.intersected(merged);
    if (!list.isEmpty()) {
        QTimeRangeList cut = merged;
        cut.subtract(list.first());
        cut.subtract(list);
    }
    list.dump();
    return 0;
}
