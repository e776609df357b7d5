#include "support/CaseReport.h"

#include <gtest/gtest.h>

namespace TvTest
{

namespace
{

constexpr const char *SkipReasonKey = "skip_reason";
constexpr const char *DroppedChecksKey = "dropped_checks";

// The skip (or failure) messages of a result, one line each.
std::string messages(const testing::TestResult &result, bool failures = false)
{
    std::string out;
    for (int i = 0; i < result.total_part_count(); ++i) {
        const testing::TestPartResult &part = result.GetTestPartResult(i);
        if ((failures ? part.failed() : part.skipped()) && part.message() && *part.message())
            out += (out.empty() ? "" : "\n") + std::string(part.message());
    }
    return out;
}

std::string propertyOf(const testing::TestResult &result, const char *key)
{
    for (int i = 0; i < result.test_property_count(); ++i)
        if (std::string(result.GetTestProperty(i).key()) == key)
            return result.GetTestProperty(i).value();
    return {};
}

class SkipReasons : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo &info) override
    {
        if (!info.result()->Skipped())
            return;
        // The case's own GTEST_SKIP, else its suite's set-up (SetUpTestSuite),
        // whose failure skips every case of the suite.
        std::string reason = messages(*info.result());
        const testing::TestSuite *suite = testing::UnitTest::GetInstance()->current_test_suite();
        if (reason.empty() && suite) {
            const testing::TestResult &setUp = suite->ad_hoc_test_result();
            reason = messages(setUp);
            if (reason.empty() && setUp.Failed())
                reason = "the suite's set-up failed: " + messages(setUp, true);
        }
        testing::Test::RecordProperty(SkipReasonKey, reason.empty() ? "(no reason given)" : reason);
    }
};

} // namespace

void recordSkipReasons()
{
    testing::UnitTest::GetInstance()->listeners().Append(new SkipReasons);
}

void recordDroppedCheck(const std::string &what)
{
    const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string before = info ? propertyOf(*info->result(), DroppedChecksKey) : std::string();
    testing::Test::RecordProperty(DroppedChecksKey, before.empty() ? what : before + "\n" + what);
}

} // namespace TvTest
