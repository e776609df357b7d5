// The suite-wide secrets check of the test main: a log line with a test
// password fails the test that logged it, whichever handler is in place.
#include "support/SecretsGuard.h"
#include "support/LogCapture.h"
#include "support/QtMessageCapture.h"
#include "support/TestSecrets.h"

#include "toolkit/core/Log.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QtGlobal>

#include <string>

namespace
{

struct LeakCase {
    const char *what;
    std::string line;
    std::string masked;
};

const LeakCase LeakCases[] = {
    {"clear in a URL", "Starting access to rtsp://admin:s3cret@127.0.0.1:8554/h264",
     "Starting access to rtsp://admin:********@127.0.0.1:8554/h264"},
    {"percent-encoded, upper-case hex", "GET http://u:p%40ss%3Aw%2Fo%25rd%20x@cam/", "GET http://u:********@cam/"},
    {"percent-encoded, lower-case hex", "GET http://u:p%40ss%3aw%2fo%25rd%20x@cam/", "GET http://u:********@cam/"},
    {"Latin-1 bytes", "login with p\xe4ssw\xf6rd refused", "login with ******** refused"},
    {"Basic credential", "Authorization: Basic YWRtaW46aHVudGVyMg==", "Authorization: Basic YWRtaW46********g=="},
    {"secret query item", "GET /via?key=topsecret&x=1", "GET /via?key=********&x=1"},
    {"common word as the URL password", "Cannot open http://admin:secret@cam/",
     "Cannot open http://admin:********@cam/"},
};

TEST(SecretsGuard, ToolkitLineWithATestPasswordFailsTheTest)
{
    for (const LeakCase &c : LeakCases) {
        SCOPED_TRACE(c.what);
        EXPECT_NONFATAL_FAILURE(TkCore::logError("%s", c.line.c_str()), c.masked);
    }
}

TEST(SecretsGuard, QtMessageWithATestPasswordFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(qWarning("device password %s", TvTest::Secrets::DevicePassword),
                            "device password ********");
}

// The capturing handlers keep the line and pass it on to the guard.
TEST(SecretsGuard, CapturesPassLinesOnToTheGuard)
{
    {
        TvTest::LogCapture outer;
        TvTest::LogCapture inner;
        EXPECT_NONFATAL_FAILURE(TkCore::logInfo("user admin:s3cret@"), "user admin:********@");
        EXPECT_EQ(inner.count("admin:s3cret@"), 1);
        EXPECT_EQ(outer.count("admin:s3cret@"), 1);
    }
    QtMessageCapture qt;
    EXPECT_NONFATAL_FAILURE(qInfo("hunter2"), "********");
    EXPECT_EQ(qt.count(QtInfoMsg, QStringLiteral("hunter2")), 1);
}

TEST(SecretsGuard, MaskedAndOrdinaryLinesPass)
{
    const char *const lines[] = {
        "[Access::livemedia] Starting access to rtsp://admin:********@127.0.0.1:8554/h264",
        "[SecretSettings] Cannot read secrets.ini (secrets/exportKey)",
        "the password is wrong",
        "frame 12: pw=3 p=4 right edge",
    };
    for (const char *line : lines) {
        EXPECT_FALSE(TvTest::carriesTestSecret(line)) << line;
        TkCore::logWarning("%s", line);
        qWarning("%s", line);
    }
}

TEST(SecretsGuard, EveryTestPasswordIsLookedForInClear)
{
    for (const char *password : TvTest::Secrets::Passwords) {
        const std::string line = std::string("x ") + password + " y";
        EXPECT_TRUE(TvTest::carriesTestSecret(line)) << password;
        EXPECT_EQ(TvTest::maskTestSecrets(line), "x ******** y") << password;
    }
}

} // namespace
