#include "support/FakeHttpConnector.h"

#include "support/LogCapture.h"
#include "toolkit/system/Http.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include "support/TestText.h"

using TkCore::HttpHeaders;
using TkCore::HttpRequest;
using TkCore::HttpResponse;
using TkCore::IHttpConnector;
using TkCore::String;
using TkCore::Url;

namespace
{

using TvTest::str;

std::string names(const HttpHeaders &h)
{
    std::string out;
    for (const auto &pair : h.map())
        out += str(pair.first) + ":" + str(pair.second) + ";";
    return out;
}

} // namespace

TEST(HttpRecords, NewRecordsAreEmpty)
{
    HttpResponse response;
    EXPECT_EQ(response.statusCode(), -1);
    EXPECT_EQ(response.headers().count(), 0);
    EXPECT_TRUE(response.body().isEmpty());

    HttpRequest request(Url::fromString("http://cam/x"));
    EXPECT_EQ(request.method(), HttpRequest::MethodGet);
    EXPECT_EQ(request.timeout(), 0);
    EXPECT_EQ(request.authMethod(), 0);
    EXPECT_EQ(request.proxyUrl().port(), -1);
    EXPECT_TRUE(request.body().isEmpty());
    EXPECT_EQ(HttpRequest(Url(), HttpRequest::MethodPut).method(), 3);

    request.setBody("abc", 3);
    EXPECT_EQ(request.body().size(), 3u);
    request.setBody("abc", 0);
    EXPECT_TRUE(request.body().isEmpty());
    response.setBody(reinterpret_cast<const unsigned char *>("xy"), 2);
    response.setBody("xyz", 3);
    EXPECT_EQ(std::string(response.constBody().constCharData(), response.constBody().size()), "xyz");
}

TEST(HttpRecords, HeadersAreAByteOrderedMapWithExactNames)
{
    HttpHeaders h;
    h.setValue("b", "1");
    h.setValue("A", "2");
    h.setValue("a", "3");
    h.setValue("b", "4");
    h.setValue("c", String());
    h.setValue(String(), "5");
    EXPECT_EQ(names(h), "A:2;a:3;b:4;");
    EXPECT_EQ(str(h.value("a")), "3");
    EXPECT_EQ(str(h.value("A")), "2");
    EXPECT_FALSE(h.contains(String()));
    EXPECT_TRUE(h.value(String()).isNull());
    EXPECT_TRUE(h.value("missing").isNull());

    // Lower-case names (HTTP/2) still answer the usual spelling.
    HttpResponse response;
    response.setHeader("content-type", "image/jpeg");
    EXPECT_TRUE(response.headers().contains("Content-Type"));
    EXPECT_EQ(str(response.headers().value("CONTENT-TYPE")), "image/jpeg");
    response.setHeader("Content-Type", "text/xml");
    EXPECT_EQ(response.headers().count(), 2) << "setValue is by exact name";
    EXPECT_EQ(str(response.headers().value("Content-Type")), "text/xml");
    EXPECT_EQ(str(response.headers().value("content-type")), "image/jpeg");

    HttpHeaders copy;
    copy.setValue("X", "1");
    response.setHeaders(copy);
    EXPECT_EQ(names(response.headers()), "X:1;");
    response.clearHeaders();
    EXPECT_EQ(response.headers().count(), 0);
}

TEST(HttpRecords, HeadersThatWouldSplitTheRequestAreRefused)
{
    struct Row {
        String name;
        String value;
    };
    const Row rows[] = {
        {"X-A", "1\r\nInjected: yes"},         {"X-B", "line\n"}, {"X-C\r\n", "v"}, {"X-D", "a\rb"},
        {"Authorization", "Basic c2VjcmV0\r"},
    };
    TvTest::LogCapture log;
    HttpRequest request;
    for (const Row &row : rows)
        request.setHeader(row.name, row.value);
    EXPECT_EQ(request.headers().count(), 0);
    EXPECT_EQ(log.count("[HttpHeaders] Refusing header", TkCore::LogLevelWarning), 5);
    EXPECT_FALSE(log.contains("c2VjcmV0")) << "values are never logged";
    request.setHeader("X-Ok", "tab\tand spaces");
    EXPECT_EQ(request.headers().count(), 1);
}

TEST(HttpConnector, NothingInstalledGivesMinusOne)
{
    TvTest::DefaultConnectorGuard none(nullptr);
    EXPECT_EQ(IHttpConnector::defaultConnector(), nullptr);
    HttpRequest request(Url::fromString("http://cam/"));
    HttpResponse response;
    EXPECT_EQ(IHttpConnector::performDefault(&request, &response), -1);
    EXPECT_EQ(request.timeout(), 0) << "no effect";
    unsigned char *data = reinterpret_cast<unsigned char *>(0x1);
    uint32_t length = 77;
    EXPECT_EQ(IHttpConnector::httpGet(Url::fromString("http://cam/"), &data, &length), -1);
    EXPECT_EQ(data, reinterpret_cast<unsigned char *>(0x1));
    EXPECT_EQ(length, 77u);
}

TEST(HttpConnector, EntryPointsFillTheTimeoutAndHandOutTheAnswer)
{
    TvTest::FakeHttpConnector fake;
    IHttpConnector *before = IHttpConnector::defaultConnector();
    {
        TvTest::DefaultConnectorGuard guard(&fake);
        EXPECT_EQ(IHttpConnector::defaultConnector(), &fake);

        struct Row {
            int given;
            int seen;
        };
        const Row rows[] = {{0, 10000}, {2500, 2500}};
        fake.reply(200, 200, "ok", {{"Content-Type", "text/plain"}});
        for (const Row &row : rows) {
            HttpRequest request(Url::fromString("http://cam/a"), HttpRequest::MethodPost);
            request.setTimeout(row.given);
            HttpResponse response;
            EXPECT_EQ(IHttpConnector::performDefault(&request, &response), 200);
            EXPECT_EQ(fake.requests().back().timeout, row.seen);
            EXPECT_EQ(response.statusCode(), 200);
            EXPECT_EQ(str(response.headers().value("Content-Type")), "text/plain");
        }

        // httpGet: always GET and 10000 ms; any answer hands out the body, which the caller frees.
        fake.reply(404, 404, "not here");
        unsigned char *data = nullptr;
        uint32_t length = 0;
        Url target = Url::fromString("http://admin:pw@cam/b?key=s");
        EXPECT_EQ(IHttpConnector::httpGet(target, &data, &length), 404);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<char *>(data), length), "not here");
        std::free(data);
        const TvTest::RecordedRequest last = fake.requests().back();
        EXPECT_EQ(last.method, HttpRequest::MethodGet);
        EXPECT_EQ(last.timeout, 10000);
        EXPECT_EQ(last.url, "http://admin:********@cam/b?key=********");

        fake.reply(-1, -1, "ignored");
        data = nullptr;
        length = 5;
        EXPECT_EQ(IHttpConnector::httpGet(target, &data, &length), -1);
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(length, 5u);
        EXPECT_EQ(IHttpConnector::httpGet(target, nullptr, nullptr), -1);
    }
    EXPECT_EQ(IHttpConnector::defaultConnector(), before) << "the guard restores the previous connector";
}

TEST(HttpConnector, ExecuteOnAConnectorObject)
{
    TvTest::FakeHttpConnector fake;
    fake.reply(201, 201, "");
    HttpRequest request;
    HttpResponse response;
    EXPECT_EQ(fake.execute(&request, &response), 201);
    EXPECT_EQ(request.timeout(), 10000);
    EXPECT_EQ(fake.execute(nullptr, &response), 201);
}

TEST(AccessProtocol, NamesKindsAndDefaultPorts)
{
    struct Row {
        int kind;
        const char *name;
        int port;
    };
    const Row rows[] = {
        {0, "file", -1},        {1, "http", 80},        {2, "https", 443},    {3, "rtsp", 554},
        {4, "hikvision", 8000}, {5, "foxstream", 4000}, {6, "jpeg+http", 80}, {7, "ipx800", 9870},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(str(IAccessProtocol::name(row.kind)), row.name);
        EXPECT_EQ(IAccessProtocol::fromName(row.name, false), row.kind);
        EXPECT_EQ(IAccessProtocol::defaultPort(row.kind), row.port);
        EXPECT_EQ(IAccessProtocol::defaultPort(String(row.name)), row.port);
    }
    EXPECT_TRUE(IAccessProtocol::name(8).isNull());
    EXPECT_TRUE(IAccessProtocol::name(-1).isNull());
    EXPECT_EQ(IAccessProtocol::fromName("HTTP", true), -1);
    EXPECT_EQ(IAccessProtocol::fromName("", true), 0);
    EXPECT_EQ(IAccessProtocol::fromName("", false), -1);
    EXPECT_EQ(IAccessProtocol::fromName(String(), true), -1);
    EXPECT_EQ(IAccessProtocol::defaultPort(8), -1);
    EXPECT_EQ(IAccessProtocol::defaultPort(String()), -1);
    EXPECT_EQ(IAccessProtocol::defaultPort(String("ftp")), -1);
}
