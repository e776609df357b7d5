// What a case's report says where it could not run whole: a skipped case
// names its reason, a case names the checks it left out, and a case that needs
// network namespaces runs where they can be made: here as root, else (a
// normal user's run) in a user namespace of its own whose failures and skip
// are the case's, and where user namespaces are refused it is skipped with
// the reason, never silently. The cases below run this program again on the
// inner cases (DISABLED_: they run only so) and read the report it writes;
// TV_TEST_NET_NAMESPACE=user takes the way of a normal user's run,
// =refused that of a machine refusing user namespaces.
#include "support/CaseReport.h"
#include "support/NetNamespace.h"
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

// Whether this process runs in a user namespace (the initial one maps every id).
bool inOwnUserNamespace()
{
    std::ifstream map("/proc/self/uid_map");
    unsigned long long inside = 0, outside = 0, count = 0;
    map >> inside >> outside >> count;
    return count != 4294967295ULL;
}

TEST(CaseReportInner, DISABLED_MakesALinkOnlyRootMay)
{
    TV_REQUIRE_NET_NAMESPACE();
    // The outer case says where the case is to run.
    const char *where = std::getenv("TV_CASE_REPORT_WHERE");
    ASSERT_TRUE(where);
    EXPECT_EQ(inOwnUserNamespace(), std::string(where) == "user namespace");
    bool made = false;
    std::string reason;
    EXPECT_TRUE(TvTest::runInNetNamespace(
        [&] {
            made = TvTest::shell("ip link add tvr0 type veth peer name tvr1") && TvTest::shell("ip link set tvr0 up");
        },
        &reason))
        << reason;
    EXPECT_TRUE(made);
}

TEST(CaseReportInner, DISABLED_FailsInItsNamespace)
{
    TV_REQUIRE_NET_NAMESPACE();
    ADD_FAILURE() << "the inner case failed";
}

TEST(CaseReportInner, DISABLED_SkipsInItsNamespace)
{
    TV_REQUIRE_NET_NAMESPACE();
    GTEST_SKIP() << "the inner case skipped";
}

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
    InnerReport() = default;
    explicit InnerReport(std::string result) : result(std::move(result)) {}
    std::string result; // COMPLETED or SKIPPED, or what went wrong
    std::string failures;
    std::string skipReason;
    std::string droppedChecks;
};

// Runs this program on one inner case with TV_TEST_NET_NAMESPACE as given
// (none when empty) and reads the report it writes.
InnerReport runInner(const std::string &filter, const std::string &route, const std::string &where = "here")
{
    char exe[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length <= 0)
        return InnerReport("(no program)");
    TvTest::TempDir folder;
    const std::string report = folder.file("report.json");
    std::string output;
    TvTest::runCommand("env -u GTEST_OUTPUT -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u GTEST_SHARD_STATUS_FILE "
                       "-u GTEST_FILTER -u TV_TEST_NET_NAMESPACE " +
                           (route.empty() ? "" : "TV_TEST_NET_NAMESPACE=" + route + " ") +
                           "TV_CASE_REPORT_WHERE=" + TvTest::shellQuote(where) + " " + TvTest::shellQuote(exe) +
                           " --gtest_also_run_disabled_tests --gtest_filter=" + TvTest::shellQuote(filter) +
                           " --gtest_output=json:" + TvTest::shellQuote(report) + " 2>&1",
                       &output);
    const QJsonObject all = QJsonDocument::fromJson(QByteArray::fromStdString(TvTest::readFile(report))).object();
    for (const QJsonValue &suite : all.value(QStringLiteral("testsuites")).toArray())
        for (const QJsonValue &value : suite.toObject().value(QStringLiteral("testsuite")).toArray()) {
            const QJsonObject c = value.toObject();
            InnerReport out(c.value(QStringLiteral("result")).toString().toStdString());
            for (const QJsonValue &failure : c.value(QStringLiteral("failures")).toArray())
                out.failures += failure.toObject().value(QStringLiteral("failure")).toString().toStdString() + "\n";
            out.skipReason = c.value(QStringLiteral("skip_reason")).toString().toStdString();
            out.droppedChecks = c.value(QStringLiteral("dropped_checks")).toString().toStdString();
            return out;
        }
    return InnerReport("(no report) " + output);
}

TEST(CaseReport, ASkippedCaseNamesItsReasonAndACaseTheChecksItLeftOut)
{
    const InnerReport skipped = runInner("CaseReportInner.DISABLED_Skips", "");
    EXPECT_EQ(skipped.result, "SKIPPED");
    EXPECT_EQ(skipped.skipReason, "no such tool");

    const InnerReport suite = runInner("CaseReportFailedSuite.DISABLED_Case", "");
    EXPECT_EQ(suite.result, "SKIPPED");
    EXPECT_EQ(suite.skipReason.rfind("the suite's set-up failed: ", 0), 0u) << suite.skipReason;
    EXPECT_NE(suite.skipReason.find("the suite's peer did not start"), std::string::npos) << suite.skipReason;

    const InnerReport checks = runInner("CaseReportInner.DISABLED_LeavesTwoChecksOut", "");
    EXPECT_EQ(checks.result, "COMPLETED");
    EXPECT_EQ(checks.failures, "");
    EXPECT_EQ(checks.skipReason, "");
    EXPECT_EQ(checks.droppedChecks, "the first check: a tool is missing\nthe second check: another tool is missing");
}

TEST(CaseReport, ACaseNeedingNetworkNamespacesRunsWhereTheyCanBeMadeAndIsSkippedWithTheReasonElsewhere)
{
    // As it stands, this run makes them itself (root), or its cases take a user namespace.
    const bool here = TvTest::runInNetNamespace([] {});
    const struct {
        const char *inner;
        const char *route;
        const char *where; // where the inner case finds itself
        const char *result;
        const char *failure;    // in the failures, "" for none
        const char *skipReason; // in the reason, "" for none
    } rows[] = {
        {"DISABLED_MakesALinkOnlyRootMay", "", here ? "here" : "user namespace", "COMPLETED", "", ""},
        {"DISABLED_MakesALinkOnlyRootMay", "user", "user namespace", "COMPLETED", "", ""},
        {"DISABLED_FailsInItsNamespace", "user", "", "COMPLETED", "the inner case failed", ""},
        {"DISABLED_SkipsInItsNamespace", "user", "", "SKIPPED", "", "the inner case skipped"},
        {"DISABLED_MakesALinkOnlyRootMay", "refused", "", "SKIPPED", "",
         "a user namespace to make them in is refused here (refused as TV_TEST_NET_NAMESPACE=refused asks)"},
    };
    std::string refused;
    for (const auto &row : rows) {
        const InnerReport report = runInner(std::string("CaseReportInner.") + row.inner, row.route, row.where);
        // A machine that refuses user namespaces runs no case in one: that it
        // says so is the last row's part.
        if (std::string(row.route) != "refused" && report.skipReason.find("is refused here") != std::string::npos) {
            refused = report.skipReason;
            break;
        }
        SCOPED_TRACE(std::string(row.inner) + " with TV_TEST_NET_NAMESPACE=" + row.route);
        EXPECT_EQ(report.result, row.result);
        if (*row.failure)
            EXPECT_NE(report.failures.find(row.failure), std::string::npos) << report.failures;
        else
            EXPECT_EQ(report.failures, "");
        if (*row.skipReason)
            EXPECT_NE(report.skipReason.find(row.skipReason), std::string::npos) << report.skipReason;
        else
            EXPECT_EQ(report.skipReason, "");
    }
    if (!refused.empty())
        GTEST_SKIP() << refused;
}

} // namespace
