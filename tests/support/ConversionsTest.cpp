#include "support/QError.h"
#include "support/QUrlQueryHelper.h"
#include "support/TkQtConversions.h"

#include "support/QtMessageCapture.h"
#include "support/TestSecrets.h"

#include <gtest/gtest.h>

#include <QUrl>

#include <string>
#include <vector>

namespace
{

using Items = std::vector<std::pair<std::string, std::string>>;

Items itemsOf(const TkCore::Url &url)
{
    Items items;
    const TkCore::QueryItems all = url.queryItems();
    for (const TkCore::QueryItem &item : all.items()) {
        EXPECT_EQ(item.key.encoding(), TkCore::String::EncodingUtf8);
        items.emplace_back(item.key.c_str() ? item.key.c_str() : "", item.value.c_str() ? item.value.c_str() : "");
    }
    return items;
}

Items itemsOf(const QUrl &url)
{
    Items items;
    for (const auto &item : QUrlQueryHelper(&url).queryItems())
        items.emplace_back(item.first.toStdString(), item.second.toStdString());
    return items;
}

TEST(QError, PresentExactlyWhileTheMessageIsNotEmpty)
{
    QError error;
    EXPECT_FALSE(error.hasError());
    EXPECT_TRUE(error.message().isEmpty());
    error.setMessage(QStringLiteral("Cannot connect"));
    EXPECT_TRUE(error.hasError());
    EXPECT_EQ(error.message(), QStringLiteral("Cannot connect"));
    QError &same = (error = QStringLiteral("Timeout"));
    EXPECT_EQ(&same, &error);
    EXPECT_EQ(error.message(), QStringLiteral("Timeout"));
    error = QString();
    EXPECT_FALSE(error.hasError());
}

TEST(TkQtConversions, QStringToToolkitStringByEncoding)
{
    const struct {
        QString text;
        int encoding;
        const char *bytes;
        int tag;
    } cases[] = {
        {QStringLiteral("abc"), 0, "abc", 1},
        {QStringLiteral("abc"), 1, "abc", 1},
        {QStringLiteral("abc"), 7, "abc", 1},
        {QString::fromUtf8("é"), 2, "\xe9", 2},
        {QString::fromUtf8("é"), 3, "\xc3\xa9", 3},
        // Non-ASCII text asked for as ASCII keeps its Latin-1 bytes, as Qt's ASCII conversion does.
        {QString::fromUtf8("é"), 1, "\xe9", 1},
        // A toolkit string ends at its first NUL.
        {QString::fromLatin1("ab\0cd", 5), 3, "ab", 3},
        {QString(), 3, "", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " as " + std::to_string(c.encoding));
        const TkCore::String s = tkStringFromQString(c.text, c.encoding);
        EXPECT_EQ(s.encoding(), c.tag);
        ASSERT_NE(s.c_str(), nullptr);
        EXPECT_STREQ(s.c_str(), c.bytes);
    }
    EXPECT_EQ(tkStringFromUtf8(QString::fromUtf8("ü")), TkCore::String("\xc3\xbc", 3));
    EXPECT_EQ(tkStringFromUtf8(QString::fromUtf8("ü")).encoding(), 3);
    EXPECT_EQ(tkStringFromLatin1(QString::fromUtf8("ü")).encoding(), 2);
    EXPECT_STREQ(tkStringFromLatin1(QString::fromUtf8("ü")).c_str(), "\xfc");
    EXPECT_EQ(tkStringFromAscii(QStringLiteral("ab")).encoding(), 1);
}

TEST(TkQtConversions, ToolkitStringToQStringByItsTag)
{
    const struct {
        const char *bytes;
        int tag;
        QString expected;
    } cases[] = {
        {"\xe9t\xe9", 2, QString::fromUtf8("été")},
        {"\xc3\xa9t\xc3\xa9", 3, QString::fromUtf8("été")},
        {"plain", 0, QStringLiteral("plain")},
        {"plain", 1, QStringLiteral("plain")},
        {"\xc3\xa9", 1, QString::fromLatin1("\xc3\xa9")},
        {nullptr, 3, QString()},
        {"", 1, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes ? c.bytes : "(null)");
        const TkCore::String s(c.bytes, c.tag);
        EXPECT_EQ(qStringFromTkString(s), c.expected);
        EXPECT_EQ(qStringFromCString(c.bytes, c.tag), c.expected);
        // Back with its own tag, the bytes are unchanged, even non-ASCII bytes tagged ASCII.
        if (c.bytes) {
            EXPECT_STREQ(tkStringFromQString(qStringFromTkString(s), c.tag).c_str(), c.bytes);
        }
    }
    EXPECT_TRUE(qStringFromTkString(TkCore::String()).isEmpty());
}

TEST(TkQtConversions, UrlComponentsBothWays)
{
    const struct {
        const char *name;
        QUrl url;
        const char *scheme, *user, *password, *host;
        int port;
        const char *path;
        Items items;
    } cases[] = {
        {"full",
         QUrl("rtsp://admin:p%40ss@cam:554/live?x=1&y=2"),
         "rtsp",
         "admin",
         "p@ss",
         "cam",
         554,
         "/live",
         {{"x", "1"}, {"y", "2"}}},
        {"no port", QUrl("http://host/p"), "http", "", "", "host", -1, "/p", {}},
        {"UTF-8 host and path",
         QUrl(QString::fromUtf8("http://kamera.münchen.de/vidéo/ü%20x")),
         "http",
         "",
         "",
         "kamera.m\xc3\xbcnchen.de",
         -1,
         "/vid\xc3\xa9o/\xc3\xbc x",
         {}},
        {"bad percent escapes",
         QUrl("http://h/p?a=%zz&b=100%25"),
         "http",
         "",
         "",
         "h",
         -1,
         "/p",
         {{"a", "%zz"}, {"b", "100%25"}}},
        {"encoded delimiters in a value",
         QUrl("http://h/p?q=a%26b%3Dc+d"),
         "http",
         "",
         "",
         "h",
         -1,
         "/p",
         {{"q", "a&b=c+d"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TkCore::Url tk = tkUrlFromQUrl(c.url);
        EXPECT_STREQ(tk.scheme().c_str(), c.scheme);
        EXPECT_EQ(tk.userName().isEmpty(), *c.user == '\0');
        if (*c.user) {
            EXPECT_STREQ(tk.userName().c_str(), c.user);
        }
        EXPECT_EQ(tk.password().isEmpty(), *c.password == '\0');
        if (*c.password) {
            EXPECT_STREQ(tk.password().c_str(), c.password);
        }
        EXPECT_STREQ(tk.host().c_str(), c.host);
        EXPECT_EQ(tk.host().encoding(), TkCore::String::EncodingUtf8);
        EXPECT_EQ(tk.port(), c.port);
        EXPECT_STREQ(tk.path().c_str(), c.path);
        EXPECT_EQ(tk.path().encoding(), TkCore::String::EncodingUtf8);
        EXPECT_EQ(itemsOf(tk), c.items);

        const QUrl back = qUrlFromTkUrl(tk);
        EXPECT_EQ(back.scheme(), c.url.scheme());
        EXPECT_EQ(back.userName(), c.url.userName());
        EXPECT_EQ(back.password(), c.url.password());
        EXPECT_EQ(back.host(), c.url.host());
        EXPECT_EQ(back.port(), c.url.port());
        EXPECT_EQ(back.path(), c.url.path());
        EXPECT_EQ(itemsOf(back), c.items);
        EXPECT_FALSE(back.hasFragment());
    }
}

TEST(TkQtConversions, ToolkitUrlTextsKeepTheirMeaningInQt)
{
    TkCore::Url tk;
    tk.setScheme(TkCore::String("http", 1));
    tk.setHost(TkCore::String("cam\xe9ra.local", 2));
    tk.setPassword(TkCore::String(TvTest::Secrets::AsciiPassword, 1));
    tk.setPath(TkCore::String("/100%", 1));
    tk.addQueryItem(TkCore::String("literal", 1), TkCore::String("%41+%zz", 1));
    tk.addQueryItem(TkCore::String("name", 3), TkCore::String("Entr\xc3\xa9"
                                                              "e",
                                                              3));
    const QUrl url = qUrlFromTkUrl(tk);
    EXPECT_TRUE(url.userName().isEmpty());
    EXPECT_EQ(url.password(), QString::fromLatin1(TvTest::Secrets::AsciiPassword));
    EXPECT_EQ(url.port(), -1);
    EXPECT_EQ(url.path(), QStringLiteral("/100%"));
    // Latin-1 bytes read as Latin-1, not as UTF-8.
    EXPECT_EQ(url.host(), QUrl(QString::fromUtf8("http://caméra.local")).host());
    const Items expected = {{"literal", "%41+%zz"}, {"name", "Entrée"}};
    EXPECT_EQ(itemsOf(url), expected);
    // And back to the toolkit unchanged.
    const TkCore::Url again = tkUrlFromQUrl(url);
    EXPECT_EQ(itemsOf(again), expected);
    EXPECT_STREQ(again.path().c_str(), "/100%");
}

TEST(TkQtConversions, RepeatedQueryItemsKeptInOrder)
{
    const QUrl url("rtsp://cam:554/live?a=1&a=2&b=");
    const TkCore::Url tk = tkUrlFromQUrl(url);
    const Items expected = {{"a", "1"}, {"a", "2"}, {"b", ""}};
    EXPECT_EQ(itemsOf(tk), expected);
    EXPECT_EQ(itemsOf(qUrlFromTkUrl(tk)), expected);
    EXPECT_EQ(qUrlFromTkUrl(tk).query(), url.query());
}

TEST(QUrlQueryHelper, AddsItemsToAModifiableUrl)
{
    QUrl url("http://server/service/list");
    QUrlQueryHelper query(&url);
    query.addQueryItem(QStringLiteral("a"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("a"), QStringLiteral("2"));
    query.addQueryItem(QStringLiteral("text"), QStringLiteral("x&y=%41 z"));
    const Items expected = {{"a", "1"}, {"a", "2"}, {"text", "x&y=%41 z"}};
    EXPECT_EQ(itemsOf(url), expected);
    EXPECT_TRUE(query.hasQueryItem(QStringLiteral("a")));
    EXPECT_FALSE(query.hasQueryItem(QStringLiteral("b")));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("text")), QStringLiteral("x&y=%41 z"));

    query.setQueryItems({{QStringLiteral("k"), QStringLiteral("v")}});
    EXPECT_EQ(url.query(), QStringLiteral("k=v"));
    query.setQueryItems({});
    EXPECT_FALSE(url.hasQuery());
}

TEST(QUrlQueryHelper, PlusSignTravelsEncodedAndReadsBackAsPlus)
{
    QUrl url("http://server/service/create_export");
    QUrlQueryHelper query(&url);
    query.addQueryItem(QStringLiteral("label"), QStringLiteral("a+b %41&=#\u00e9"));
    query.addQueryItem(QStringLiteral("k+"), QStringLiteral("+"));
    const QByteArray wire = url.toEncoded();
    EXPECT_TRUE(wire.endsWith("?label=a%2Bb%20%2541%26%3D%23%C3%A9&k%2B=%2B")) << wire.constData();
    EXPECT_EQ(query.queryItemValue(QStringLiteral("label")), QStringLiteral("a+b %41&=#\u00e9"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("k+")), QStringLiteral("+"));
    const Items expected = {{"label", "a+b %41&=#\u00e9"}, {"k+", "+"}};
    EXPECT_EQ(itemsOf(url), expected);
}

TEST(QUrlQueryHelper, ConstantUrlIsNeverChanged)
{
    const QUrl url("http://server/service/list?x=1");
    QUrlQueryHelper query(&url);
    QtMessageCapture capture;
    query.addQueryItem(QStringLiteral("a"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("b"), QStringLiteral("2"));
    query.setQueryItems({{QStringLiteral("c"), QStringLiteral("3")}});
    EXPECT_EQ(url.toString(), QStringLiteral("http://server/service/list?x=1"));
    EXPECT_EQ(capture.count(QtCriticalMsg, QStringLiteral("[Qt] Cannot add query item in const url")), 2);
    EXPECT_EQ(capture.messages().size(), 2u);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("x")), QStringLiteral("1"));
}

TEST(QUrlQueryHelper, TextOfTheQuery)
{
    const struct {
        const char *url;
        const char *text;
    } cases[] = {
        {"http://u:p@h:8/p?x=1&y=2", "x=1&y=2"},
        {"http://h/p", ""},
        {"http://h/p?x=1#part", "x=1#part"},
        {"http://h/p?", ""},
    };
    for (const auto &c : cases) {
        const QUrl url(QString::fromLatin1(c.url));
        EXPECT_EQ(QUrlQueryHelper(&url).toString(), QString::fromLatin1(c.text)) << c.url;
    }
}

TEST(QUrlQueryHelper, DecodesFormValues)
{
    const struct {
        QString text;
        QString decoded;
    } cases[] = {
        {QStringLiteral("a+b%2Bc"), QStringLiteral("a b+c")},
        {QStringLiteral("%41"), QStringLiteral("A")},
        {QStringLiteral("%C3%A9t%c3%a9"), QString::fromUtf8("été")},
        {QString::fromUtf8("déjà+vu"), QString::fromUtf8("déjà vu")},
        // Escapes without two hex digits stay as they stand.
        {QStringLiteral("%zz%4"), QStringLiteral("%zz%4")},
        {QStringLiteral("100%"), QStringLiteral("100%")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QUrlQueryHelper::decodeQueryValue(c.text), c.decoded) << c.text.toStdString();
}

} // namespace
