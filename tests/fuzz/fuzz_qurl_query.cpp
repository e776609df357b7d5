// URL texts from peers crossing into the toolkit and back, and form-encoded
// values: no crash, and a value without escapes decodes to itself.
#include "support/QUrlQueryHelper.h"
#include "support/TkQtConversions.h"

#include <QUrl>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    const QString decoded = QUrlQueryHelper::decodeQueryValue(text);
    if (!text.contains(QLatin1Char('%')) && !text.contains(QLatin1Char('+')) && decoded != text)
        std::abort();

    const QUrl url(text);
    const QUrlQueryHelper query(&url);
    (void)query.toString();
    for (const auto &item : query.queryItems())
        (void)query.queryItemValue(item.first);

    const TkCore::Url tk = tkUrlFromQUrl(url);
    QUrl back = qUrlFromTkUrl(tk);
    QUrlQueryHelper backQuery(&back);
    backQuery.addQueryItem(text, text);
    (void)tkUrlFromQUrl(back);
    return 0;
}
