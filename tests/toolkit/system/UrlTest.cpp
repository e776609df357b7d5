#include "toolkit/system/Url.h"
#include "toolkit/system/URLTools.h"

#include <gtest/gtest.h>

#include "support/TestText.h"
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>

using TkCore::QueryItems;
using TkCore::StreamUrl;
using TkCore::String;
using TkCore::Url;

namespace
{

using TvTest::str;

std::string itemsText(const QueryItems &items)
{
    std::string out;
    for (const auto &item : items.items())
        out += str(item.key) + "=" + str(item.value) + ";";
    return out;
}

} // namespace

TEST(Url, ParsesTheToolkitGrammar)
{
    struct Row {
        const char *text;
        bool error;
        const char *scheme, *user, *password, *host;
        int port;
        const char *path;
        const char *items;
        const char *full; // toString(0), when valid
    };
    const Row rows[] = {
        {"http://cam", false, "http", "<null>", "<null>", "cam", -1, "<null>", "", "http://cam/"},
        {"rtsp://viewer@cam:554/live?a=1&b=2#top", false, "rtsp", "viewer", "<null>", "cam", 554, "/live", "a=1;b=2;",
         "rtsp://viewer@cam:554/live?a=1&b=2"},
        // The user information ends at the authority: an '@' in the query is data.
        {"http://cam/p?mail=x@y", false, "http", "<null>", "<null>", "cam", -1, "/p", "mail=x@y;",
         "http://cam/p?mail=x@y"},
        // ... and is split at its last '@'.
        {"http://user:p@ss@cam/x", false, "http", "user", "p@ss", "cam", -1, "/x", "", "http://user:p@ss@cam/x"},
        {"http://admin:secret@cam:8080/a/b.cgi?x=1&flag", false, "http", "admin", "secret", "cam", 8080, "/a/b.cgi",
         "x=1;flag=;", "http://admin:secret@cam:8080/a/b.cgi?x=1&flag"},
        {"http://user:@cam/", false, "http", "user:", "<null>", "cam", -1, "/", "", "http://user:@cam/"},
        {"http://cam/p?flag", false, "http", "<null>", "<null>", "cam", -1, "/p", "", "http://cam/p"},
        {"http://cam/p?a&b", false, "http", "<null>", "<null>", "cam", -1, "/p", "a=;b=;", "http://cam/p?a&b"},
        {"http://cam/p?a=1&a=2", false, "http", "<null>", "<null>", "cam", -1, "/p", "a=2;", "http://cam/p?a=2"},
        {"http://cam/p?a=b=c", false, "http", "<null>", "<null>", "cam", -1, "/p", "", "http://cam/p"},
        // A query running to the end reads "k=" as k; one ended by '#' keeps "k=" as the key.
        {"http://cam/p?a=1&k=", false, "http", "<null>", "<null>", "cam", -1, "/p", "a=1;k=;", "http://cam/p?a=1&k"},
        {"http://cam/p?a=1&k=#f", false, "http", "<null>", "<null>", "cam", -1, "/p", "a=1;k==;",
         "http://cam/p?a=1&k%3d"},
        {"http://cam/p?k=", false, "http", "<null>", "<null>", "cam", -1, "/p", "k==;", "http://cam/p?k%3d"},
        {"http://cam?x=1", false, "http", "<null>", "<null>", "cam", -1, "<null>", "x=1;", "http://cam/?x=1"},
        {"http://cam#frag", false, "http", "<null>", "<null>", "cam", -1, "<null>", "", "http://cam/"},
        {"http://cam:0/", false, "http", "<null>", "<null>", "cam", 0, "/", "", "http://cam:0/"},
        {"http://cam:65535", false, "http", "<null>", "<null>", "cam", 65535, "<null>", "", "http://cam:65535/"},
        {"cam:80/x", true, "<null>", "<null>", "<null>", "<null>", -1, "<null>", "", nullptr},
        {"http://cam:abc/", true, "http", "<null>", "<null>", "cam", -1, "<null>", "", nullptr},
        {"http://cam:/x", true, "http", "<null>", "<null>", "cam", -1, "<null>", "", nullptr},
        {"http://:80/", true, "http", "<null>", "<null>", "", 80, "/", "", nullptr},
        {"http://cam:65536/", true, "http", "<null>", "<null>", "cam", -1, "<null>", "", nullptr},
        {"http://cam:-1/", true, "http", "<null>", "<null>", "cam", -1, "<null>", "", nullptr},
        {"http://u:a:b@cam/", true, "http", "<null>", "<null>", "u", -1, "<null>", "", nullptr},
        {"http://", true, "http", "<null>", "<null>", "", -1, "<null>", "", nullptr},
    };
    for (const Row &row : rows) {
        bool error = !row.error;
        const Url url = Url::parse(row.text, &error);
        EXPECT_EQ(error, row.error) << row.text;
        EXPECT_EQ(str(url.scheme()), row.scheme) << row.text;
        EXPECT_EQ(str(url.userName()), row.user) << row.text;
        EXPECT_EQ(str(url.password()), row.password) << row.text;
        EXPECT_EQ(str(url.host()), row.host) << row.text;
        EXPECT_EQ(url.port(), row.port) << row.text;
        EXPECT_EQ(str(url.path()), row.path) << row.text;
        EXPECT_EQ(itemsText(url.queryItems()), row.items) << row.text;
        if (row.full) {
            EXPECT_EQ(str(url.toString()), row.full) << row.text;
        }

        Url target = Url::fromString("http://old/");
        EXPECT_EQ(target.setUrl(row.text), !row.error) << row.text;
        EXPECT_EQ(str(target.host()), row.error ? "old" : row.host) << row.text;
        EXPECT_EQ(Url::fromString(row.text).host().isNull(), row.error) << row.text;
    }
    bool error = false;
    Url::parse(String(), &error);
    EXPECT_TRUE(error);
    Url::parse("", &error);
    EXPECT_TRUE(error);
}

TEST(Url, TextFormOptions)
{
    Url url;
    url.setScheme("http");
    url.setHost("cam");
    url.setPort(8080);
    url.setPath("/a/b.cgi");
    url.addQueryItem("x", "1");
    url.addQueryItem("flag", "");
    struct Row {
        int options;
        const char *text;
    };
    const Row plain[] = {
        {0x0, "http://cam:8080/a/b.cgi?x=1&flag"},
        {0x1F, "/a/b.cgi?x=1&flag"},
        {0x467, "cam:8080"},
        {0x1, "cam:8080/a/b.cgi?x=1&flag"},
        {0x8, "http://cam/a/b.cgi?x=1&flag"},
        {0x20, "http://cam:8080/?x=1&flag"},
        {0x420, "http://cam:8080?x=1&flag"},
        {0x40, "http://cam:8080/a/b.cgi"},
        {0x840, "http://cam:8080/a/b.cgi?"},
        {0x100, "http://cam:8080/a/b.cgi?x=1&flag"},
    };
    for (const Row &row : plain)
        EXPECT_EQ(str(url.toString(row.options)), row.text) << std::hex << row.options;

    url.setUserName("ad min");
    url.setPassword("p@ss:w");
    const Row credentials[] = {
        {0x0, "http://ad min:p@ss:w@cam:8080/a/b.cgi?x=1&flag"},
        {0x2, "http://ad min@cam:8080/a/b.cgi?x=1&flag"},
        {0x6, "http://cam:8080/a/b.cgi?x=1&flag"},
        {0x1000, "http://ad min:********@cam:8080/a/b.cgi?x=1&flag"},
        {0x2000, "http://ad+min:p%40ss%3aw@cam:8080/a/b.cgi?x=1&flag"},
        {0x3000, "http://ad+min:********@cam:8080/a/b.cgi?x=1&flag"},
        {0x1E, "http:///a/b.cgi?x=1&flag"},
    };
    for (const Row &row : credentials)
        EXPECT_EQ(str(url.toString(row.options)), row.text) << std::hex << row.options;

    url.setPassword("");
    EXPECT_EQ(str(url.toString(0x1000)), "http://ad min@cam:8080/a/b.cgi?x=1&flag");

    Url bare;
    bare.setScheme("http");
    bare.setHost("cam");
    bare.setPort(8080);
    EXPECT_EQ(str(bare.toString()), "http://cam:8080/");
    EXPECT_TRUE(Url().toString().isNull());

    struct PathRow {
        const char *scheme, *host, *path, *text;
    };
    const PathRow paths[] = {
        {"file", "", "D:/x", "file://D:/x"},
        {"http", "cam", "x", "http://cam/x"},
        {"", "cam", "x", "camx"},
        {"http", "cam", "/x", "http://cam/x"},
    };
    for (const PathRow &row : paths) {
        Url u;
        u.setScheme(row.scheme);
        u.setHost(row.host);
        u.setPath(row.path);
        EXPECT_EQ(str(u.toString()), row.text);
    }
}

TEST(Url, QueryTextsEscapeOnlyWhatBreaksTheStructure)
{
    Url url = Url::fromString("http://cam/cgi");
    url.addQueryItem("k", "a b&c#d");
    url.addQueryItem("e=q", "1%41+=?/");
    url.addQueryItem("nl", String("x\r\ny\x01", String::EncodingAscii));
    EXPECT_EQ(str(url.toString()), "http://cam/cgi?k=a%20b%26c%23d&e%3dq=1%41+=?/&nl=x%0d%0ay%01");
    EXPECT_EQ(str(url.queryItems().toEncodedString()), "k=a+b%26c%23d&e%3dq=1%2541%2b%3d%3f%2f&nl=x%0d%0ay%01");

    // Masked texts (the form for logs) hide secret values too.
    Url secret = Url::fromString("http://admin:pw@cam/api?user=bob&key=abc&Password=x&token=&AuthKey=9");
    EXPECT_EQ(str(secret.toString(Url::ForLog)),
              "http://admin:********@cam/api?user=bob&key=********&Password=********&token&AuthKey=********");
    EXPECT_EQ(str(secret.toString()), "http://admin:pw@cam/api?user=bob&key=abc&Password=x&token&AuthKey=9");
}

// Fault: a stream's stored request URI goes out in the path, query included,
// and the log form wrote the path as it stands: "password=" reached the log in
// clear. The log form masks the secret values of a query held in the path up
// to a '#', as it masks the items; a file's name is left as it is, and every
// other form keeps the path byte for byte.
TEST(Url, SecretValuesOfAQueryHeldInThePathAreMaskedForLogs)
{
    struct Row {
        const char *scheme, *path, *logged;
    };
    const Row rows[] = {
        {"http", "/cam?user=bob&key=abc&Password=x#f", "http://cam/cam?user=bob&key=********&Password=********#f"},
        {"rtsp", "/live?token=&flag&&adminPwd=a=b&sid=1&",
         "rtsp://cam/live?token=&flag&&adminPwd=********&sid=********&"},
        {"http", "/a%3Fkey=1/b?x=%2B1&api_key=%2B2#key=3", "http://cam/a%3Fkey=1/b?x=%2B1&api_key=********#key=3"},
        {"http", "/cam/key=abc", "http://cam/cam/key=abc"},
        {"http", "?pwd=9", "http://cam/?pwd=********"},
        {"file", "/clips/a?key=abc&pass=1.avi", "file://cam/clips/a?key=abc&pass=1.avi"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.path);
        Url url;
        url.setScheme(row.scheme);
        url.setHost("cam");
        url.setPath(String(row.path, String::EncodingUtf8));
        const String logged = url.toString(Url::ForLog);
        EXPECT_EQ(str(logged), row.logged);
        EXPECT_EQ(logged.encoding(), String::EncodingUtf8);
        const std::string path = std::string(*row.path == '/' ? "" : "/") + row.path;
        EXPECT_EQ(str(url.toString()), std::string(row.scheme) + "://cam" + path);
        EXPECT_EQ(str(url.toString(Url::ForTransport)), std::string(row.scheme) + "://cam" + path);
        EXPECT_EQ(str(url.toString(Url::PathAndQuery)), path);
    }
    // A query in the path and query items are masked alike.
    Url both = Url::fromString("http://admin:pw@cam/cgi");
    both.setPath("/cgi?token=t1");
    both.addQueryItem("key", "k2");
    EXPECT_EQ(str(both.toString(Url::ForLog)), "http://admin:********@cam/cgi?token=********?key=********");
    EXPECT_EQ(str(both.toString()), "http://admin:pw@cam/cgi?token=t1?key=k2");
}

TEST(Url, SecretQueryItemsAreFoundByNameParts)
{
    // security_password and adminPwd were once logged in the clear.
    const std::pair<const char *, bool> rows[] = {
        {"security_password", true},
        {"adminPwd", true},
        {"PASS", true},
        {"passphrase", true},
        {"db_passwd", true},
        {"client_secret", true},
        {"X-Api-Token", true},
        {"refresh_token", true},
        {"key", true},
        {"APIKEY", true},
        {"api_key", true},
        {"auth", true},
        {"AuthKey", true},
        {"sessionkey", true},
        {"sid", true},
        {"user", false},
        {"keyframe", false},
        {"author", false},
        {"side", false},
        {"channel", false},
        {"", false},
        {"compass", true}, // holds "pass": masked rather than risked
    };
    for (const auto &[name, secret] : rows) {
        EXPECT_EQ(QueryItems::isSecretKey(String(name)), secret) << name;
        Url url = Url::fromString("http://cam/cgi");
        url.addQueryItem(String(name), "v4lue");
        const std::string masked = str(url.toString(Url::ForLog));
        EXPECT_EQ(masked.find("v4lue") == std::string::npos, secret && *name) << masked;
    }
    EXPECT_FALSE(QueryItems::isSecretKey(String()));
}

TEST(Url, QueryItemsAndPathAndQuery)
{
    QueryItems items;
    items.set("a", "1");
    items.set("b", "2");
    items.set("a", "3");
    items.set(String(), "x");
    EXPECT_EQ(items.count(), 2);
    EXPECT_EQ(itemsText(items), "a=3;b=2;");
    EXPECT_FALSE(items.contains(String()));
    EXPECT_TRUE(items.value(String()).isNull());
    EXPECT_TRUE(items.value("zz").isNull());
    items.set("", "");
    EXPECT_EQ(str(items.toString()), "a=3&b=2") << "an empty pair adds nothing";
    EXPECT_EQ(str(QueryItems().toString()), "") << "empty, not null";

    struct Row {
        const char *text;
        const char *path;
        const char *items;
    };
    const Row rows[] = {
        {"?x=1", "x=1", ""},
        {"/cgi?a=1&b", "/cgi", "a=1;b=;"},
        {"/cgi?a=1&k=", "/cgi", "a=1;k==;"},
        {"/p?x?y", "/p", ""},
        {"/only", "/only", ""},
        {"", "", ""},
    };
    for (const Row &row : rows) {
        Url url = Url::fromString("http://cam/old?z=9");
        url.setPathAndQuery(row.text);
        EXPECT_EQ(str(url.path()), row.path) << row.text;
        EXPECT_EQ(itemsText(url.queryItems()), row.items) << row.text;
    }

    Url url = Url::fromString("http://cam/?a=1");
    EXPECT_TRUE(url.hasQueryItem("a"));
    EXPECT_FALSE(url.hasQueryItem(String()));
    EXPECT_EQ(str(url.queryItemValue("a")), "1");
    url.clearQueryItems();
    EXPECT_EQ(url.queryItems().count(), 0);
    EXPECT_EQ(url.port(554), 554);
}

TEST(Url, ComponentsKeepTheEncodingTagOfTheText)
{
    bool error = true;
    const Url url = Url::parse(String("http://caméra/p?x=é", String::EncodingUtf8), &error);
    ASSERT_FALSE(error);
    EXPECT_EQ(url.host().encoding(), String::EncodingUtf8);
    EXPECT_EQ(url.path().encoding(), String::EncodingUtf8);
    EXPECT_EQ(url.toString().encoding(), String::EncodingUtf8);
}

TEST(Url, StreamUrlCarriesFlags)
{
    StreamUrl s(Url::fromString("rtsp://cam/live"));
    EXPECT_EQ(s.flags(), 0);
    EXPECT_TRUE(s.setFlags(5).testFlag(1));
    EXPECT_FALSE(s.testFlag(2));
    StreamUrl copy;
    copy = s;
    EXPECT_EQ(copy.flags(), 5);
    copy = Url::fromString("rtsp://other/");
    EXPECT_EQ(copy.flags(), 0);
    EXPECT_EQ(str(copy.host()), "other");
}

TEST(URLTools, PercentCoding)
{
    struct Row {
        const char *plain;
        const char *encoded;
    };
    const Row rows[] = {
        {"a b&c", "a+b%26c"}, {"~x-y.z_", "~x-y.z_"}, {"\xe9", "%e9"}, {"+", "%2b"}, {"", ""},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(str(URLTools::encode(String(row.plain))), row.encoded);
        EXPECT_EQ(str(URLTools::decode(String(row.encoded))), row.plain);
    }
    const Row decodings[] = {
        {"J", "%4A"}, {"J", "%4a"}, {"ab", "ab%"}, {"x4", "x%4"}, {"a b", "a+b"}, {"\xff", "%fF"},
    };
    for (const Row &row : decodings) {
        char *out = URLTools::decode(row.encoded);
        EXPECT_STREQ(out, row.plain) << row.encoded;
        std::free(out);
    }
    EXPECT_EQ(URLTools::encode(static_cast<const char *>(nullptr)), nullptr);
    EXPECT_TRUE(URLTools::decode(String()).isNull());
}

TEST(URLTools, DecodeKeepsAPercentWithoutTwoHexDigits)
{
    // These once gave made-up bytes ("%zz" read as 0x33).
    const std::pair<const char *, const char *> rows[] = {
        {"%zz", "%zz"}, {"%4g", "%4g"}, {"%g4", "%g4"}, {"%4%4a", "%4J"}, {"%+1", "% 1"}, {"%%41", "%A"},
    };
    for (const auto &[encoded, plain] : rows) {
        char *out = URLTools::decode(encoded);
        EXPECT_STREQ(out, plain) << encoded;
        std::free(out);
    }
}

TEST(URLTools, RandomBytesRoundTrip)
{
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> byte(1, 255);
    std::uniform_int_distribution<int> length(0, 300);
    for (int round = 0; round < 500; ++round) {
        std::string text(static_cast<size_t>(length(random)), ' ');
        for (char &c : text)
            c = static_cast<char>(byte(random));
        char *encoded = URLTools::encode(text.c_str());
        for (const char *p = encoded; *p; ++p)
            ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(*p)) || std::strchr("-._~+%", *p)) << encoded;
        char *decoded = URLTools::decode(encoded);
        EXPECT_EQ(std::string(decoded), text);
        std::free(encoded);
        std::free(decoded);
    }
}

TEST(URLTools, UnescapeXmlEntities)
{
    struct Row {
        const char *text;
        const char *result;
    };
    const Row rows[] = {
        {"&lt;b&gt;", "<b>"},     {"&amp;quot;", "&quot;"},
        {"&amp;lt;", "&lt;"},     {"&quot;x&quot; &apos;y&apos;", "\"x\" 'y'"},
        {"&#60;&amp;", "&#60;&"}, {"plain", "plain"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(str(TkCore::unescapeXmlEntities(String(row.text))), row.result) << row.text;
    EXPECT_TRUE(TkCore::unescapeXmlEntities(String()).isNull());
}

TEST(Url, AppendKeepsRepeatedItemsInOrder)
{
    QueryItems items;
    items.append("a", "1");
    items.append("a", "2");
    items.append("b", "");
    items.append(String(), "x");
    EXPECT_EQ(items.count(), 3);
    EXPECT_EQ(itemsText(items), "a=1;a=2;b=;");
    EXPECT_EQ(str(items.value("a")), "1") << "look-ups find the first";

    Url url = Url::fromString("http://cam/p");
    url.appendQueryItem("a", "1");
    url.appendQueryItem("a", "2");
    url.addQueryItem("a", "3");
    EXPECT_EQ(itemsText(url.queryItems()), "a=3;a=2;") << "set replaces the first in its place";
}
