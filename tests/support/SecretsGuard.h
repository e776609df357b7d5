#pragma once
// The suite-wide secrets check: every log line of a test program passes
// through checkLogLine, which fails the running test when the line carries one
// of the test passwords (TestSecrets.h). The test main installs it below every
// other handler; the capturing handlers of tests/support forward to it.

#include <string>

namespace TvTest
{

// Installs the toolkit log handler of the guard (the Qt one is installed by the
// test main, which links Qt). Lines are printed only when TV_TEST_LOG is set.
void installSecretsGuard();
// The guard's toolkit log handler.
void secretsGuardLogHandler(int level, const char *text);

// Fails the running test (or, outside a test, counts the line and reports it
// on standard error) when the text carries a test password; source names the
// log ("toolkit", "Qt").
void checkLogLine(const char *source, const std::string &text);

// The text with every form of every test password replaced by "********".
std::string maskTestSecrets(const std::string &text);
// True when the text carries a test password in any of the forms looked for.
bool carriesTestSecret(const std::string &text);

// Lines with a test password seen outside any test (set-up of a suite, after the run).
int leaksOutsideTests();

// True when TV_TEST_LOG asks for the log lines on the console.
bool testLogShown();

} // namespace TvTest
