// What a case's report says where it could not run whole: a skipped case
// names its reason and a case the checks it left out. The cases below run
// this program again on the inner cases (DISABLED_: they run only so) and read
// the report it writes.
#include "support/CaseReport.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

TEST(CaseReportInner, DISABLED_Skips)
{
    GTEST_SKIP() << "no such tool";
}

TEST(CaseReportInner, DISABLED_LeavesTwoChecksOut)
{
    TvTest::recordDroppedCheck("the first check: a tool is missing");
    TvTest::recordDroppedCheck("the second check: another tool is missing");
}

class CaseReportFailedSuite : public testing::Test
{
protected:
    static void SetUpTestSuite() { ADD_FAILURE() << "the suite's peer did not start"; }
};

TEST_F(CaseReportFailedSuite, DISABLED_Case) {}

struct InnerReport {
    std::string result; // COMPLETED or SKIPPED, or what went wrong
    std::string failures;
    std::string skipReason;
    std::string droppedChecks;
};

// Runs this program on one inner case and reads the report it writes.
InnerReport runInner(const std::string &filter)
{
    char exe[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length <= 0)
        return {"(no program)"};
    TvTest::TempDir folder;
    const std::string report = folder.file("report.json");
    std::string output;
    TvTest::runCommand("env -u GTEST_OUTPUT -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u GTEST_SHARD_STATUS_FILE "
                       "-u GTEST_FILTER " +
                           TvTest::shellQuote(exe) + " --gtest_also_run_disabled_tests --gtest_filter=" +
                           TvTest::shellQuote(filter) + " --gtest_output=json:" + TvTest::shellQuote(report) + " 2>&1",
                       &output);
    const QJsonObject all = QJsonDocument::fromJson(QByteArray::fromStdString(TvTest::readFile(report))).object();
    for (const QJsonValue &suite : all.value(QStringLiteral("testsuites")).toArray())
        for (const QJsonValue &value : suite.toObject().value(QStringLiteral("testsuite")).toArray()) {
            const QJsonObject c = value.toObject();
            InnerReport out{c.value(QStringLiteral("result")).toString().toStdString()};
            for (const QJsonValue &failure : c.value(QStringLiteral("failures")).toArray())
                out.failures += failure.toObject().value(QStringLiteral("failure")).toString().toStdString() + "\n";
            out.skipReason = c.value(QStringLiteral("skip_reason")).toString().toStdString();
            out.droppedChecks = c.value(QStringLiteral("dropped_checks")).toString().toStdString();
            return out;
        }
    return {"(no report) " + output};
}

TEST(CaseReport, ASkippedCaseNamesItsReasonAndACaseTheChecksItLeftOut)
{
    const InnerReport skipped = runInner("CaseReportInner.DISABLED_Skips");
    EXPECT_EQ(skipped.result, "SKIPPED");
    EXPECT_EQ(skipped.skipReason, "no such tool");

    const InnerReport suite = runInner("CaseReportFailedSuite.DISABLED_Case");
    EXPECT_EQ(suite.result, "SKIPPED");
    EXPECT_EQ(suite.skipReason.rfind("the suite's set-up failed: ", 0), 0u) << suite.skipReason;
    EXPECT_NE(suite.skipReason.find("the suite's peer did not start"), std::string::npos) << suite.skipReason;

    const InnerReport checks = runInner("CaseReportInner.DISABLED_LeavesTwoChecksOut");
    EXPECT_EQ(checks.result, "COMPLETED");
    EXPECT_EQ(checks.failures, "");
    EXPECT_EQ(checks.skipReason, "");
    EXPECT_EQ(checks.droppedChecks, "the first check: a tool is missing\nthe second check: another tool is missing");
}

} // namespace
