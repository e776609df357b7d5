#include "support/RequestUrlSecrets.h"

#include "support/TkQtConversions.h"
#include "toolkit/system/Url.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>

#include <algorithm>

namespace
{

// The secrets text: "u=<user information>" first when there is one, then
// "<place>=<item>" for each query item taken, places ascending; every value
// percent-encoded.
constexpr char UserInfoKey[] = "u";

// Where the parts of a URL stand, found as the log masking finds them.
struct Layout {
    // Just after "scheme://"; -1 without one.
    qsizetype authorityStart = -1;
    // The '@' that ends the user information; -1 without any.
    qsizetype userInfoEnd = -1;
    // The '?' that begins the query; -1 without one.
    qsizetype queryMark = -1;
    // Where the query ends (a '#' or the end), or where one would begin.
    qsizetype queryEnd = 0;
};

bool isSchemeCharacter(QChar c, bool first)
{
    const char16_t u = c.unicode();
    const bool letter = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    return first ? letter : letter || (u >= '0' && u <= '9') || u == '+' || u == '-' || u == '.';
}

Layout layoutOf(const QString &url)
{
    Layout layout;
    qsizetype pathStart = 0;
    bool file = false;
    const qsizetype separator = url.indexOf(QLatin1String("://"));
    bool scheme = separator > 0;
    for (qsizetype i = 0; scheme && i < separator; ++i)
        scheme = isSchemeCharacter(url.at(i), i == 0);
    if (scheme) {
        layout.authorityStart = separator + 3;
        file = url.left(separator).compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
        qsizetype end = layout.authorityStart;
        while (end < url.size() && url.at(end) != QLatin1Char('/') && url.at(end) != QLatin1Char('?') &&
               url.at(end) != QLatin1Char('#'))
            ++end;
        // Up to the last '@' of the authority, as the URL parser reads it.
        for (qsizetype i = end - 1; i >= layout.authorityStart; --i) {
            if (url.at(i) == QLatin1Char('@')) {
                layout.userInfoEnd = i;
                break;
            }
        }
        pathStart = end;
    }
    // A file's name may hold a '?' that begins no query.
    const qsizetype mark = file ? -1 : url.indexOf(QLatin1Char('?'), pathStart);
    layout.queryMark = mark;
    const qsizetype fragment = url.indexOf(QLatin1Char('#'), mark >= 0 ? mark + 1 : pathStart);
    layout.queryEnd = fragment >= 0 ? fragment : url.size();
    return layout;
}

// An item the log masking would hide: a secret name with a value.
bool isSecretItem(const QString &item)
{
    const qsizetype equals = item.indexOf(QLatin1Char('='));
    return equals >= 0 && equals + 1 < item.size() &&
           TkCore::QueryItems::isSecretKey(tkStringFromUtf8(item.left(equals)));
}

QString encode(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

// Only what encode() gives reads back: unreserved characters and escapes.
bool decode(const QString &text, QString *value)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '.' ||
              u == '_' || u == '~' || u == '%'))
            return false;
    }
    *value = QString::fromUtf8(QByteArray::fromPercentEncoding(text.toLatin1()));
    return true;
}

bool holdsAny(const QString &text, const char *characters)
{
    for (const char *c = characters; *c; ++c)
        if (text.contains(QLatin1Char(*c)))
            return true;
    return false;
}

} // namespace

namespace RequestUrlSecrets
{

Split split(const QString &url)
{
    const Layout layout = layoutOf(url);
    QStringList taken;
    QString rest = url;
    // The query first: its places lie after the user information.
    if (layout.queryMark >= 0) {
        const QStringList items =
            url.mid(layout.queryMark + 1, layout.queryEnd - layout.queryMark - 1).split(QLatin1Char('&'));
        QStringList kept;
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (isSecretItem(items.at(i)))
                taken.append(QString::number(i) + QLatin1Char('=') + encode(items.at(i)));
            else
                kept.append(items.at(i));
        }
        // With no item left the '?' goes too.
        if (kept.size() != items.size())
            rest = url.left(kept.isEmpty() ? layout.queryMark : layout.queryMark + 1) + kept.join(QLatin1Char('&')) +
                   url.mid(layout.queryEnd);
    }
    if (layout.userInfoEnd > layout.authorityStart) {
        taken.prepend(QLatin1String(UserInfoKey) + QLatin1Char('=') +
                      encode(url.mid(layout.authorityStart, layout.userInfoEnd - layout.authorityStart)));
        rest.remove(layout.authorityStart, layout.userInfoEnd + 1 - layout.authorityStart);
    }
    return {rest, taken.join(QLatin1Char('&'))};
}

bool join(const QString &publicUrl, const QString &secrets, QString *url)
{
    if (secrets.isEmpty())
        return false;
    QString userInfo;
    QList<QPair<qsizetype, QString>> items;
    const QStringList parts = secrets.split(QLatin1Char('&'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        QString value;
        if (equals <= 0 || !decode(part.mid(equals + 1), &value) || value.isEmpty())
            return false;
        const QString key = part.left(equals);
        if (key == QLatin1String(UserInfoKey)) {
            if (i != 0 || holdsAny(value, "/?#"))
                return false;
            userInfo = value;
            continue;
        }
        bool number = std::all_of(key.begin(), key.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const qsizetype place = number ? key.toLongLong(&number) : 0;
        if (!number || (!items.isEmpty() && place <= items.last().first) || !isSecretItem(value) ||
            holdsAny(value, "&#"))
            return false;
        items.append({place, value});
    }

    const Layout layout = layoutOf(publicUrl);
    if (!userInfo.isEmpty() && (layout.authorityStart < 0 || layout.userInfoEnd >= 0))
        return false;
    QString out = publicUrl;
    if (!items.isEmpty()) {
        QStringList query;
        qsizetype start = layout.queryEnd;
        if (layout.queryMark >= 0) {
            start = layout.queryMark + 1;
            query = publicUrl.mid(start, layout.queryEnd - start).split(QLatin1Char('&'));
        }
        // Each taken item back in its place among the ones left.
        QStringList merged;
        merged.reserve(query.size() + items.size());
        qsizetype next = 0;
        for (const auto &[place, item] : items) {
            while (merged.size() < place && next < query.size())
                merged.append(query.at(next++));
            merged.append(item);
        }
        while (next < query.size())
            merged.append(query.at(next++));
        out = publicUrl.left(start) + (layout.queryMark >= 0 ? QString() : QStringLiteral("?")) +
              merged.join(QLatin1Char('&')) + publicUrl.mid(layout.queryEnd);
    }
    if (!userInfo.isEmpty())
        out.insert(layout.authorityStart, userInfo + QLatin1Char('@'));
    *url = out;
    return true;
}

} // namespace RequestUrlSecrets
