#include "support/LogCapture.h"
#include "toolkit/core/Log.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>

using TvTest::LogCapture;

TEST(Log, OrdinaryCallsCutAt255LongVariantsWhole)
{
    LogCapture cap;
    std::string msg(300, 'a');
    TkCore::logInfo("%s", msg.c_str());
    TkCore::logDebugLong("%s", msg.c_str());
    TkCore::logDebugAlloc("%s", msg.c_str());
    std::string huge(10000, 'b');
    TkCore::logDebugAlloc("%s", huge.c_str());
    TkCore::logDebugLong("%s", huge.c_str());
    auto lines = cap.lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].level, 3);
    EXPECT_EQ(lines[0].text, std::string(255, 'a'));
    EXPECT_EQ(lines[1].text, msg);
    EXPECT_EQ(lines[1].level, 4);
    EXPECT_EQ(lines[2].text, msg);
    EXPECT_EQ(lines[3].text, huge);
    EXPECT_EQ(lines[4].text.size(), 4095u);
}

TEST(Log, LevelsReachHandlerAsGiven)
{
    LogCapture cap;
    TkCore::logFatal("f");
    TkCore::logError("e");
    TkCore::logWarning("w");
    TkCore::logInfo("i");
    TkCore::logDebug("d");
    TkCore::log(7, "seven %d", 7);
    TkCore::log(-1, "minus");
    auto lines = cap.lines();
    ASSERT_EQ(lines.size(), 7u);
    int expected[] = {0, 1, 2, 3, 4, 7, -1};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(lines[i].level, expected[i]) << i;
    EXPECT_EQ(lines[5].text, "seven 7");
}

TEST(Log, ConsoleHandlerFormats)
{
    struct Row {
        int level;
        const char *expected;
    } rows[] = {
        {0, "FATAL:   x\n"}, {1, "ERROR:   x\n"}, {2, "WARNING: x\n"}, {3, "INFO:    x\n"},
        {4, "DEBUG:   x\n"}, {5, ""},            {-1, ""},            {7, ""},
    };
    for (const auto &r : rows) {
        testing::internal::CaptureStderr();
        TkCore::consoleLogHandler(r.level, "x");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), r.expected) << r.level;
    }
}

TEST(Log, NullHandlerSilences)
{
    LogCapture cap;
    TkCore::logInfo("one");
    TkCore::setLogHandler(nullptr);
    // A format needing arguments it was not given is never looked at.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-security"
    TkCore::logInfo("%s %s %s");
    TkCore::logDebugAlloc("%s %n");
#pragma GCC diagnostic pop
    EXPECT_EQ(cap.lines().size(), 1u);
}

TEST(Log, NumbersAreWrittenInTheCLocale)
{
    const char *previous = std::setlocale(LC_ALL, nullptr);
    std::string saved = previous ? previous : "C";
    ASSERT_TRUE(std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        << "fr_FR.UTF-8 not installed (scripts/install-deps.sh makes it)";
    LogCapture cap;
    TkCore::logInfo("%.2f", 1.5);
    TkCore::logDebugAlloc("%.1f", 2.5);
    std::setlocale(LC_ALL, saved.c_str());
    auto texts = cap.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "1.50");
    EXPECT_EQ(texts[1], "2.5");
}
