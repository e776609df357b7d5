/*
 * Turns a stream error kind or an HTTP status into display text. The first is picked from a local
 * table and translated at each call, the second is handed on to the function of the services.
 */
#include "app/texts/TsHelper.h"

#include "services/workers/HttpStatusText.h"

#include <QCoreApplication>

#include <array>

QString TsHelper::getStreamErrorText(int kind)
{
    static constexpr std::array<const char *, 11> texts = {
        QT_TRANSLATE_NOOP("TsHelper", "Unexpected error"),
        QT_TRANSLATE_NOOP("TsHelper", "Unable to connect to the stream"),
        QT_TRANSLATE_NOOP("TsHelper", "Host is unreachable (timeout)"),
        QT_TRANSLATE_NOOP("TsHelper", "Unauthorized access"),
        QT_TRANSLATE_NOOP("TsHelper", "Forbidden access"),
        QT_TRANSLATE_NOOP("TsHelper", "Stream not found"),
        QT_TRANSLATE_NOOP("TsHelper", "Unable to demux data"),
        QT_TRANSLATE_NOOP("TsHelper", "Mal-formed data"),
        QT_TRANSLATE_NOOP("TsHelper", "Unable to decode the stream"),
        QT_TRANSLATE_NOOP("TsHelper", "No codec found"),
        QT_TRANSLATE_NOOP("TsHelper", "Error for decoding the stream"),
    };
    // The range is checked on the signed number, before the cast to size_t: kind 10 gives the last
    // text, -1 and 11 give a null string.
    if (kind < 0 || kind >= int(texts.size()))
        return QString();
    return QCoreApplication::translate("TsHelper", texts[size_t(kind)]);
}

QString TsHelper::getHttpStatusText(int status)
{
    // The leading :: picks the free function; without it the name would find this member, which
    // would call itself without end.
    return ::getHttpStatusText(status);
}
