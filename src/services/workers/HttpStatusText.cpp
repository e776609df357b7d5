#include "services/workers/HttpStatusText.h"

#include <QCoreApplication>

namespace
{

struct StatusRange {
    int first;
    int last;
    const char *text;
};

// Codes outside every range have no text.
constexpr StatusRange StatusTexts[] = {
    {100, 102, QT_TRANSLATE_NOOP("TsHelper", "Processing query")},
    {118, 118, QT_TRANSLATE_NOOP("TsHelper", "The service is not reachable")},
    {200, 207, QT_TRANSLATE_NOOP("TsHelper", "The request has succeeded")},
    {210, 210, QT_TRANSLATE_NOOP("TsHelper", "The request has succeeded")},
    {300, 305, QT_TRANSLATE_NOOP("TsHelper", "The request was redirected")},
    {307, 307, QT_TRANSLATE_NOOP("TsHelper", "The request was redirected")},
    {310, 310, QT_TRANSLATE_NOOP("TsHelper", "The request was redirected")},
    {400, 400, QT_TRANSLATE_NOOP("TsHelper", "The request is not correctly formed")},
    {401, 401, QT_TRANSLATE_NOOP("TsHelper", "The username and/or password is not valid")},
    {403, 403, QT_TRANSLATE_NOOP("TsHelper", "The permissions is not sufficient for the requested action")},
    {404, 404, QT_TRANSLATE_NOOP("TsHelper", "The request is not valid")},
    {408, 408, QT_TRANSLATE_NOOP("TsHelper", "The request take too many time")},
    {402, 402, QT_TRANSLATE_NOOP("TsHelper", "HTTP client error - Report this error to your administrator")},
    {405, 407, QT_TRANSLATE_NOOP("TsHelper", "HTTP client error - Report this error to your administrator")},
    {409, 418, QT_TRANSLATE_NOOP("TsHelper", "HTTP client error - Report this error to your administrator")},
    {422, 426, QT_TRANSLATE_NOOP("TsHelper", "HTTP client error - Report this error to your administrator")},
    {449, 450, QT_TRANSLATE_NOOP("TsHelper", "HTTP client error - Report this error to your administrator")},
    {500, 502, QT_TRANSLATE_NOOP("TsHelper", "The server encounter an error, please contact the administrator")},
    {504, 504, QT_TRANSLATE_NOOP("TsHelper", "The server encounter an error, please contact the administrator")},
    {503, 503, QT_TRANSLATE_NOOP("TsHelper", "The server is not ready")},
    {505, 505, QT_TRANSLATE_NOOP("TsHelper", "HTTP Version not supported")},
    {507, 507, QT_TRANSLATE_NOOP("TsHelper", "Insufficient storage")},
    {509, 509, QT_TRANSLATE_NOOP("TsHelper", "Bandwidth Limit Exceeded")},
};

} // namespace

QString getHttpStatusText(int status)
{
    for (const StatusRange &range : StatusTexts) {
        if (status >= range.first && status <= range.last)
            return QStringLiteral("%1 (%2)").arg(QCoreApplication::translate("TsHelper", range.text),
                                                 QString::number(status));
    }
    return QString();
}
