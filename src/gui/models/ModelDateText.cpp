/*
 * Formats a time in local time or UTC through one helper, so both share the encoding steps and the
 * handling of a text that does not fit.
 */
#include "gui/models/ModelDateText.h"

#include "toolkit/core/DateTime.h"

#include <ctime>

namespace
{

QString formatted(const QString &format, int64_t seconds, bool utc)
{
    // Kept in a named variable because constData points into it and must stay valid during the
    // call.
    const QByteArray pattern = format.toLocal8Bit();
    char buffer[ModelDateText::BufferSize];
    const time_t t = static_cast<time_t>(seconds);
    const int count = utc ? TkCore::formatTimeUtc(pattern.constData(), t, buffer, sizeof buffer)
                          : TkCore::formatTime(pattern.constData(), t, buffer, sizeof buffer);
    if (count <= 0)
        return QString();
    // Passing the count converts just the bytes written, without a search for the terminator.
    return QString::fromLocal8Bit(buffer, count);
}

} // namespace

QString ModelDateText::local(const QString &format, int64_t secondsSinceEpoch)
{
    return formatted(format, secondsSinceEpoch, false);
}

QString ModelDateText::utc(const QString &format, int64_t secondsSinceEpoch)
{
    return formatted(format, secondsSinceEpoch, true);
}
