#pragma once
// What the end of make test lists beside the failures (scripts/test-report.py
// skipped): each skipped case with its reason, and each check a case left out
// for want of a tool. GoogleTest's JSON report, which the shards write, holds
// neither reason, so both go into the case's properties there.

#include <string>

namespace TvTest
{

// Names each skipped case's reason in its report ("skip_reason"), also when
// its suite's set-up failed. Once, in main, after InitGoogleTest.
void recordSkipReasons();

// Names a check the current case left out, and why ("dropped_checks", one line
// each); the case goes on and may pass.
void recordDroppedCheck(const std::string &what);

} // namespace TvTest
