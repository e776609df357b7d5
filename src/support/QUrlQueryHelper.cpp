#include "support/QUrlQueryHelper.h"

#include "toolkit/core/Hex.h"

#include <QByteArray>
#include <QUrlQuery>

QUrlQueryConst::~QUrlQueryConst() = default;

QUrlQueryNonConst::~QUrlQueryNonConst() = default;

QUrlQueryHelper::QUrlQueryHelper(const QUrl *url) : constAccessor(new QUrlQueryConst(url)) {}

QUrlQueryHelper::QUrlQueryHelper(QUrl *url) : nonConstAccessor(new QUrlQueryNonConst(url)) {}

QUrlQueryHelper::~QUrlQueryHelper()
{
    delete constAccessor;
    delete nonConstAccessor;
}

const QUrl *QUrlQueryHelper::url() const
{
    return constAccessor ? constAccessor->url : nonConstAccessor->url;
}

QUrlQueryItems QUrlQueryHelper::queryItems() const
{
    const QUrl *u = url();
    if (!u)
        return {};
    return QUrlQuery(*u).queryItems(QUrl::FullyDecoded);
}

bool QUrlQueryHelper::hasQueryItem(const QString &key) const
{
    const QUrl *u = url();
    return u && QUrlQuery(*u).hasQueryItem(escapeForQuery(key));
}

QString QUrlQueryHelper::queryItemValue(const QString &key) const
{
    const QUrl *u = url();
    if (!u)
        return {};
    return QUrlQuery(*u).queryItemValue(escapeForQuery(key), QUrl::FullyDecoded);
}

void QUrlQueryHelper::setQueryItems(const QUrlQueryItems &items)
{
    if (!nonConstAccessor || !nonConstAccessor->url)
        return;
    if (items.isEmpty()) {
        nonConstAccessor->url->setQuery(QString());
        return;
    }
    QUrlQuery query;
    for (const auto &item : items)
        query.addQueryItem(escapeForQuery(item.first), escapeForQuery(item.second));
    nonConstAccessor->url->setQuery(query);
}

void QUrlQueryHelper::addQueryItem(const QString &key, const QString &value)
{
    if (!nonConstAccessor || !nonConstAccessor->url) {
        qCritical("[Qt] Cannot add query item in const url");
        return;
    }
    QUrlQuery query(*nonConstAccessor->url);
    query.addQueryItem(escapeForQuery(key), escapeForQuery(value));
    nonConstAccessor->url->setQuery(query);
}

QString QUrlQueryHelper::toString() const
{
    const QUrl *u = url();
    if (!u)
        return {};
    const QString text = u->toString(QUrl::RemoveScheme | QUrl::RemovePassword | QUrl::RemoveUserInfo |
                                     QUrl::RemovePort | QUrl::RemoveAuthority | QUrl::RemovePath);
    return text.mid(1);
}

QString QUrlQueryHelper::escapeForQuery(const QString &text)
{
    if (!text.contains(QLatin1Char('%')) && !text.contains(QLatin1Char('+')))
        return text;
    QString escaped = text;
    escaped.replace(QLatin1Char('%'), QLatin1String("%25"));
    // QUrlQuery keeps '+' as it stands, and servers read a bare '+' as a space.
    escaped.replace(QLatin1Char('+'), QLatin1String("%2B"));
    return escaped;
}

QString QUrlQueryHelper::decodeQueryValue(const QString &text)
{
    QString spaced = text;
    spaced.replace(QLatin1Char('+'), QLatin1Char(' '));
    const QByteArray bytes = spaced.toUtf8();
    QByteArray decoded;
    decoded.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '%' && i + 2 < bytes.size()) {
            const int high = TkCore::hexValue(bytes.at(i + 1));
            const int low = TkCore::hexValue(bytes.at(i + 2));
            if (high >= 0 && low >= 0) {
                decoded.append(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        decoded.append(c);
    }
    return QString::fromUtf8(decoded);
}
