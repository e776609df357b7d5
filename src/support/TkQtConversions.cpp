/*
 * Converts strings and URLs between the toolkit and Qt. Towards the toolkit a text is encoded to
 * bytes and copied by fromBytes() with the matching tag; on the way back the string's own tag
 * picks the decoder. The URL functions take an address apart and pass each part through these
 * string functions, with the query as an ordered list of pairs.
 */
#include "support/TkQtConversions.h"

#include "support/QUrlQueryHelper.h"

#include <QByteArray>
#include <QUrlQuery>

#include <utility>

namespace
{

TkCore::String fromBytes(const QByteArray &bytes, int encoding)
{
    // constData() is never null and ends with a NUL: the copy stops at the first NUL.
    return TkCore::String(bytes.constData(), encoding);
}

// Query items with the same key are kept apart when the toolkit offers an
// appending operation; Url::addQueryItem replaces an existing key.
template <typename U> void appendQueryItem(U &url, const TkCore::String &key, const TkCore::String &value)
{
    // Decided at compile time for the given U: the branch not taken is never instantiated, so a
    // Url class without appendQueryItem() still compiles.
    if constexpr (requires { url.appendQueryItem(key, value); })
        url.appendQueryItem(key, value);
    else
        url.addQueryItem(key, value);
}

} // namespace

TkCore::String tkStringFromUtf8(const QString &text)
{
    return fromBytes(text.toUtf8(), TkCore::String::EncodingUtf8);
}

// Characters above U+00FF have no Latin-1 byte and are substituted by Qt, so such a text does not
// come back unchanged.
TkCore::String tkStringFromLatin1(const QString &text)
{
    return fromBytes(text.toLatin1(), TkCore::String::EncodingLatin1);
}

TkCore::String tkStringFromAscii(const QString &text)
{
    // Qt 6 has no ASCII codec of its own: its ASCII conversion is Latin-1.
    return fromBytes(text.toLatin1(), TkCore::String::EncodingAscii);
}

TkCore::String tkStringFromQString(const QString &text, int encoding)
{
    switch (encoding) {
    case TkCore::String::EncodingLatin1:
        return tkStringFromLatin1(text);
    case TkCore::String::EncodingUtf8:
        return tkStringFromUtf8(text);
    default:
        return tkStringFromAscii(text);
    }
}

QString qStringFromCString(const char *text, int encoding)
{
    if (!text)
        return QString();
    switch (encoding) {
    case TkCore::String::EncodingLatin1:
        return QString::fromLatin1(text);
    case TkCore::String::EncodingUtf8:
        return QString::fromUtf8(text);
    default:
        return QString::fromLatin1(text);
    }
}

QString qStringFromTkString(const TkCore::String &text)
{
    return qStringFromCString(text.c_str(), text.encoding());
}

TkCore::Url tkUrlFromQUrl(const QUrl &url)
{
    TkCore::Url result;
    result.setScheme(tkStringFromUtf8(url.scheme()));
    const QString userName = url.userName();
    // Set only when there is something to set; an empty password, as in "user:@host", is treated
    // like none.
    if (!userName.isEmpty())
        result.setUserName(tkStringFromUtf8(userName));
    const QString password = url.password();
    if (!password.isEmpty())
        result.setPassword(tkStringFromUtf8(password));
    result.setHost(tkStringFromUtf8(url.host()));
    // Qt gives -1 for a URL that names no port; the way back asks for -1 as the default, which Qt
    // again takes as no port.
    result.setPort(url.port());
    result.setPath(tkStringFromUtf8(url.path()));

    const QUrlQueryHelper query(&url);
    const QUrlQueryItems items = query.queryItems();
    for (const auto &item : items)
        appendQueryItem(result, tkStringFromUtf8(item.first), tkStringFromUtf8(item.second));
    return result;
}

TkCore::String tkRequestUriFromQUrl(const QUrl &url)
{
    if (url.isLocalFile())
        return tkStringFromUtf8(url.path(QUrl::FullyDecoded));
    // Options 31: path, query and fragment.
    return tkStringFromUtf8(url.toString(QUrl::FormattingOptions(31) | QUrl::EncodeSpaces));
}

QUrl qUrlFromTkUrl(const TkCore::Url &url)
{
    QUrl result;
    result.setScheme(qStringFromTkString(url.scheme()));
    if (!url.userName().isEmpty())
        result.setUserName(qStringFromTkString(url.userName()));
    if (!url.password().isEmpty())
        result.setPassword(qStringFromTkString(url.password()));
    result.setHost(qStringFromTkString(url.host()));
    result.setPort(url.port(-1));
    // setPath() takes decoded text by default, the counterpart of path() in tkUrlFromQUrl(): a '%'
    // here is a plain character.
    result.setPath(qStringFromTkString(url.path()));

    const TkCore::QueryItems items = url.queryItems();
    if (items.count() > 0) {
        QUrlQueryHelper query(&result);
        QUrlQueryItems pairs;
        for (const TkCore::QueryItem &item : items.items())
            pairs.append({qStringFromTkString(item.key), qStringFromTkString(item.value)});
        query.setQueryItems(pairs);
    }
    return result;
}
