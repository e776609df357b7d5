#include "support/ApplicationLog.h"

#include "support/TempDir.h"
#include "toolkit/core/DateTime.h"
#include "toolkit/core/Log.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <utime.h>
#include <vector>

namespace
{

const char TimePattern[] = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,\d{6} )";

std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string regexEscape(const std::string &text)
{
    static const std::regex specials(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, specials, R"(\$&)");
}

// Name to content, in name order.
std::map<std::string, std::string> filesIn(const std::string &folder)
{
    std::map<std::string, std::string> files;
    const QDir dir(QString::fromStdString(folder));
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        files[name.toStdString()] = TvTest::readFile(folder + "/" + name.toStdString());
    return files;
}

std::string allLogText(const std::string &folder)
{
    std::string text;
    for (const auto &file : filesIn(folder))
        text += file.second;
    return text;
}

class ApplicationLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousTkHandler = TkCore::logHandler();
        // Reading the installed Qt handler means installing one: put it straight back.
        previousQtHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(previousQtHandler);
        setLogFileSizeLimit(0);
        setLogFileClock({});
    }

    void TearDown() override
    {
        closeLogFiles();
        setLogFileOptions(false, false);
        setLogFolder(QString());
        setLogFileSizeLimit(0);
        setLogFileClock({});
        installLogHandlers(nullptr, previousTkHandler);
        qInstallMessageHandler(previousQtHandler);
    }

    QString folder() const { return QString::fromStdString(dir.path()); }

    TvTest::TempDir dir;
    TkCore::LogHandler previousTkHandler = nullptr;
    QtMessageHandler previousQtHandler = nullptr;
};

struct LevelCase {
    const char *source; // "qt" or "tk"
    int level;          // Qt type or toolkit level
    const char *word;   // null: written nowhere
};

const LevelCase levelCases[] = {
    {"qt", QtDebugMsg, "DEBUG:    "},
    {"qt", QtWarningMsg, "WARNING:  "},
    {"qt", QtCriticalMsg, "CRITICAL: "},
    {"tk", 1, "CRITICAL: "},
    {"tk", 2, "WARNING:  "},
    {"tk", 3, "DEBUG:    "},
    {"tk", 4, "DEBUG:    "},
    {"tk", 5, nullptr},
    {"tk", -1, nullptr},
};

TEST_F(ApplicationLog, WritesEachLevelToFileAndConsoleInItsFormat)
{
    installFileLogging(folder());
    const std::string thread = std::to_string(gettid());
    for (const LevelCase &c : levelCases) {
        const std::string text = std::string(c.source) + " level " + std::to_string(c.level) + " x=1,5";
        const std::string before = allLogText(dir.path());
        testing::internal::CaptureStderr();
        if (std::string(c.source) == "qt") {
            if (c.level == QtDebugMsg)
                qDebug("%s", text.c_str());
            else if (c.level == QtWarningMsg)
                qWarning("%s", text.c_str());
            else
                qCritical("%s", text.c_str());
        } else {
            TkCore::log(c.level, "%s", text.c_str());
        }
        const std::string console = testing::internal::GetCapturedStderr();
        const std::string added = allLogText(dir.path()).substr(before.size());
        SCOPED_TRACE(text);
        if (!c.word) {
            EXPECT_EQ(console, "");
            EXPECT_EQ(added, "");
            continue;
        }
        const std::string tail = regexEscape(std::string(c.word) + "(Thread " + thread + ") " + text) + "\n";
        EXPECT_TRUE(std::regex_match(console, std::regex(tail))) << console;
        EXPECT_TRUE(std::regex_match(added, std::regex(TimePattern + tail))) << added;
    }

    // One general log named after its opening time; the error log stays off.
    const auto files = filesIn(dir.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(std::regex_match(files.begin()->first, std::regex(R"(\d{4}-\d\d-\d\d_\d\dh\d\dm\d\ds\.log)")));
}

TEST_F(ApplicationLog, LogFilesAreOwnerOnlyEvenWhenFoundWider)
{
    const QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    // An error log of an earlier run that anyone could read.
    const QString earlier = QDir(folder()).filePath(QStringLiteral("error.log"));
    {
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier\n");
    }
    ASSERT_TRUE(QFile::setPermissions(earlier, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    setLogFileOptions(true, true);
    setLogFolder(folder());
    logMessageToFile(QtCriticalMsg, "broken");
    closeLogFiles();
    const QFileInfoList files = QDir(folder()).entryInfoList(QDir::Files);
    ASSERT_EQ(files.size(), 2);
    for (const QFileInfo &file : files)
        EXPECT_EQ(file.permissions(), ownerOnly) << file.fileName().toStdString();
    EXPECT_EQ(TvTest::readFile(earlier.toStdString()).rfind("earlier\n", 0), 0u);
}

TEST_F(ApplicationLog, ConsoleHandlersWriteNoFile)
{
    setLogFileOptions(true, true);
    setLogFolder(folder());
    installConsoleLogging();
    testing::internal::CaptureStderr();
    TkCore::logError("%s", "console only");
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_NE(console.find("CRITICAL: (Thread "), std::string::npos);
    EXPECT_TRUE(filesIn(dir.path()).empty());
}

TEST_F(ApplicationLog, ErrorLogTakesOnlyErrorLinesWhenSwitchedOn)
{
    setLogFileOptions(true, true);
    setLogFolder(folder());
    logMessageToFile(QtDebugMsg, "plain");
    logMessageToFile(QtWarningMsg, "warned");
    logMessageToFile(QtCriticalMsg, "broken");
    const auto files = filesIn(dir.path());
    ASSERT_EQ(files.size(), 2u);
    const std::string errors = files.at("error.log");
    EXPECT_EQ(splitLines(errors).size(), 1u);
    EXPECT_NE(errors.find("CRITICAL: (Thread "), std::string::npos);
    EXPECT_EQ(splitLines(files.begin()->second).size(), 3u);
}

TEST_F(ApplicationLog, FatalMessageIsWrittenThenAborts)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    const struct {
        const char *name;
        bool fromToolkit;
    } cases[] = {{"toolkit level 0", true}, {"qFatal", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = std::string("fatal from ") + c.name;
        EXPECT_DEATH(
            {
                installFileLogging(folder());
                if (c.fromToolkit)
                    TkCore::log(0, "%s", text.c_str());
                else
                    qFatal("%s", text.c_str());
            },
            "FATAL:    \\(Thread [0-9]+\\) " + text);
        const std::string written = allLogText(dir.path());
        EXPECT_TRUE(std::regex_search(
            written, std::regex(TimePattern + std::string(R"(FATAL:    \(Thread \d+\) )") + regexEscape(text) + "\n")))
            << written;
    }
}

TEST_F(ApplicationLog, NewFileOnceTheSizeLimitIsPassed)
{
    time_t clock = 1700000000;
    setLogFileClock([&clock] { return clock++; });
    setLogFileSizeLimit(200);
    setLogFileOptions(true, false);
    setLogFolder(folder());
    for (int i = 0; i < 10; ++i)
        logMessageToFile(QtDebugMsg, ("line " + std::to_string(i)).c_str());

    const auto files = filesIn(dir.path());
    ASSERT_GE(files.size(), 3u);
    std::vector<std::string> lines;
    time_t opened = 1700000000;
    size_t index = 0;
    for (const auto &file : files) {
        char expectedName[64];
        TkCore::formatTime("%Y-%m-%d_%Hh%Mm%Ss.log", opened++, expectedName, sizeof expectedName);
        EXPECT_EQ(file.first, expectedName);
        const auto fileLines = splitLines(file.second);
        ASSERT_FALSE(fileLines.empty());
        // Every file but the last ends with the line that took it past the limit.
        if (++index < files.size()) {
            EXPECT_GT(file.second.size(), 200u);
            EXPECT_LE(file.second.size() - fileLines.back().size() - 1, 200u);
        }
        lines.insert(lines.end(), fileLines.begin(), fileLines.end());
    }
    ASSERT_EQ(lines.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_NE(lines[i].find(") line " + std::to_string(i)), std::string::npos);
}

TEST_F(ApplicationLog, LinesOfConcurrentThreadsNeverInterleave)
{
    time_t clock = 1700000000;
    setLogFileClock([&clock] { return clock++; });
    installFileLogging(folder());
    constexpr int Threads = 8;
    constexpr int Lines = 10000;
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < Lines; ++i)
                TkCore::logDebug("writer %d line %05d %s", t, i, "padding-padding-padding");
        });
    for (std::thread &t : threads)
        t.join();
    const std::string console = testing::internal::GetCapturedStderr();

    const std::regex fileLine(std::string(TimePattern) +
                              R"(DEBUG:    \(Thread \d+\) writer (\d) line (\d{5}) padding-padding-padding)");
    const std::regex consoleLine(R"(DEBUG:    \(Thread \d+\) writer (\d) line (\d{5}) padding-padding-padding)");
    for (const auto &[text, pattern] :
         {std::pair{allLogText(dir.path()), &fileLine}, std::pair{console, &consoleLine}}) {
        std::vector<int> next(Threads, 0);
        size_t count = 0;
        for (const std::string &line : splitLines(text)) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(line, m, *pattern)) << line;
            const int writer = std::stoi(m[1]);
            EXPECT_EQ(std::stoi(m[2]), next[writer]++);
            ++count;
        }
        EXPECT_EQ(count, static_cast<size_t>(Threads * Lines));
    }
}

TEST_F(ApplicationLog, BadInputStillGivesOneWholeLine)
{
    installFileLogging(folder());
    const std::string longText(300, 'x');
    const std::string longQt(1000, 'q');
    const std::string invalidUtf8 = "bytes \xff\xfe\xc3 end";
    const struct {
        const char *name;
        std::function<void()> produce;
        std::string expected;
    } cases[] = {
        {"toolkit text over its 256-byte buffer", [&] { TkCore::logInfo("%s", longText.c_str()); },
         longText.substr(0, TkCore::LogBufferSize - 1)},
        {"long Qt message", [&] { qWarning("%s", longQt.c_str()); }, longQt},
        {"invalid UTF-8", [&] { TkCore::logInfo("%s", invalidUtf8.c_str()); }, invalidUtf8},
        {"NUL inside a Qt message",
         [] { qt_message_output(QtDebugMsg, QMessageLogContext(), QString::fromLatin1("before\0after", 12)); },
         "before"},
        {"null toolkit text", [] { fileTkLogHandler(3, nullptr); }, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = allLogText(dir.path());
        testing::internal::CaptureStderr();
        c.produce();
        const std::string console = testing::internal::GetCapturedStderr();
        const std::string added = allLogText(dir.path()).substr(before.size());
        ASSERT_EQ(splitLines(added).size(), 1u) << added;
        ASSERT_EQ(splitLines(console).size(), 1u) << console;
        const std::string suffix = ") " + c.expected + "\n";
        ASSERT_GE(added.size(), suffix.size());
        EXPECT_EQ(added.substr(added.size() - suffix.size()), suffix);
        EXPECT_EQ(console.substr(console.size() - suffix.size()), suffix);
    }
}

TEST_F(ApplicationLog, UnwritableFolderDropsFileLinesOnly)
{
    const std::string notAFolder = dir.write("plain-file", "x");
    installFileLogging(QString::fromStdString(notAFolder + "/logs"));
    testing::internal::CaptureStderr();
    TkCore::logError("%s", "nowhere to write");
    qWarning("%s", "still nowhere");
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(splitLines(console).size(), 2u);
    EXPECT_EQ(filesIn(dir.path()).size(), 1u);
}

// Files made with their content, modification time (days ago, at noon) and name.
struct AgedFile {
    const char *name;
    int bytes;
    int daysAgo;
};

struct PurgeCase {
    const char *name;
    int maxDays;
    qint64 maxBytes;
    std::vector<AgedFile> files;
    std::vector<std::string> kept;
};

void makeAgedFile(const std::string &folder, const AgedFile &f)
{
    const std::string path = folder + "/" + f.name;
    std::FILE *out = std::fopen(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    const std::string bytes(f.bytes, 'l');
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    const QDateTime when(QDate::currentDate().addDays(-f.daysAgo), QTime(12, 0));
    utimbuf times{when.toSecsSinceEpoch(), when.toSecsSinceEpoch()};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
}

TEST_F(ApplicationLog, PurgeDeletesByAgeThenBySizeNewestFirst)
{
    const PurgeCase cases[] = {
        {"age only",
         30,
         0,
         {{"a.log", 10, 29}, {"b.log", 10, 30}, {"c.log", 10, 31}, {"d.log", 10, 0}},
         {"a.log", "d.log"}},
        {"size only keeps the newest names while they add up to the limit",
         0,
         1000,
         {{"2026-01-01_10h00m00s.log", 100, 0},
          {"2026-01-02_10h00m00s.log", 300, 0},
          {"2026-01-03_10h00m00s.log", 400, 0},
          {"2026-01-04_10h00m00s.log", 400, 0}},
         {"2026-01-03_10h00m00s.log", "2026-01-04_10h00m00s.log"}},
        {"a file deleted by age does not count towards the size",
         30,
         1000,
         {{"2026-01-01_10h00m00s.log", 200, 1},
          {"2026-01-02_10h00m00s.log", 300, 1},
          {"2026-01-03_10h00m00s.log", 900, 40},
          {"2026-01-04_10h00m00s.log", 600, 0}},
         {"2026-01-02_10h00m00s.log", "2026-01-04_10h00m00s.log"}},
        {"both rules off", 0, 0, {{"old.log", 5000, 400}}, {"old.log"}},
    };
    for (const PurgeCase &c : cases) {
        SCOPED_TRACE(c.name);
        TvTest::TempDir logs;
        for (const AgedFile &f : c.files)
            makeAgedFile(logs.path(), f);
        // Folders are not log files.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(logs.path() + "/kept-folder")));
        setLogFolder(QString::fromStdString(logs.path()));
        purgeLogs(c.maxDays, c.maxBytes);
        std::vector<std::string> kept;
        for (const auto &file : filesIn(logs.path()))
            kept.push_back(file.first);
        EXPECT_EQ(kept, c.kept);
        EXPECT_TRUE(QFileInfo(QString::fromStdString(logs.path() + "/kept-folder")).isDir());
    }
}

TEST_F(ApplicationLog, PurgeWithoutAFolderTouchesNothing)
{
    makeAgedFile(dir.path(), {"work.log", 10, 100});
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder()));
    for (const QString &logs : {QString(), folder() + "/missing"}) {
        setLogFolder(logs);
        purgeLogs(1, 1);
    }
    QDir::setCurrent(previous);
    EXPECT_EQ(filesIn(dir.path()).size(), 1u);
}

struct RotateCase {
    const char *name;
    int count;
    std::map<std::string, std::string> before;
    std::map<std::string, std::string> after;
};

TEST_F(ApplicationLog, RotateErrorLogsShiftsNumberedCopies)
{
    const RotateCase cases[] = {
        {"older numbered form",
         5,
         {{"error.log", "e"}, {"error.log.bak.1", "b1"}},
         {{"error-1.log", "e"}, {"error-2.log", "b1"}}},
        {"count 3 drops the third copy",
         3,
         {{"error.log", "e"}, {"error-1.log", "1"}, {"error-2.log", "2"}, {"error-3.log", "3"}, {"error.log.old", "o"}},
         {{"error-1.log", "e"}, {"error-2.log", "1"}, {"error-3.log", "2"}}},
        {"both forms mixed",
         3,
         {{"error.log", "e"}, {"error-1.log", "1"}, {"error.log.bak.2", "b2"}},
         {{"error-1.log", "e"}, {"error-2.log", "1"}, {"error-3.log", "b2"}}},
        {"empty error.log is only removed",
         3,
         {{"error.log", ""}, {"error.log.old", "o"}, {"error-1.log", "1"}},
         {{"error-1.log", "1"}}},
        {"no error.log", 3, {{"error.log.old", "o"}, {"error-1.log", "1"}}, {{"error-1.log", "1"}}},
    };
    for (const RotateCase &c : cases) {
        SCOPED_TRACE(c.name);
        TvTest::TempDir logs;
        for (const auto &[name, content] : c.before)
            logs.write(name, content);
        setLogFolder(QString::fromStdString(logs.path()));
        rotateErrorLogs(c.count);
        EXPECT_EQ(filesIn(logs.path()), c.after);
    }
}

} // namespace
