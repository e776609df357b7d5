// The main of every test program: one application object for the whole run
// (job threads, local loops, posted events and the acquisition threads need it),
// and the secrets guard below every log handler the tests install.
#include <QCoreApplication>
#ifdef TV_TEST_WIDGETS
#include <QApplication>
#elif defined(TV_TEST_GUI)
#include <QGuiApplication>
#endif

#include "support/CaseReport.h"
#include "support/NetNamespace.h"
#include "support/PulsePeer.h"
#include "support/SecretsGuard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace
{

QtMessageHandler g_qtDefault = nullptr;

// Qt's messages pass the same check; they are shown only with TV_TEST_LOG, but a
// fatal one always is, as the program ends on it.
void secretsGuardQtHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    TvTest::checkLogLine("Qt", message.toStdString());
    if ((TvTest::testLogShown() || type == QtFatalMsg) && g_qtDefault)
        g_qtDefault(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    // Before any thread starts: a case run again in a user namespace of its own.
    TvTest::enterUserNamespaceWhenAsked();
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // TV_TEST_LOG=1 shows the toolkit, module and Qt log lines while debugging.
    TvTest::installSecretsGuard();
    g_qtDefault = qInstallMessageHandler(&secretsGuardQtHandler);
#ifdef TV_TEST_WIDGETS
    QApplication app(argc, argv);
#elif defined(TV_TEST_GUI)
    QGuiApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    const int result = RUN_ALL_TESTS();
    if (TvTest::leaksOutsideTests() > 0) {
        std::fprintf(stderr, "%d log line(s) outside the tests carried a test password\n", TvTest::leaksOutsideTests());
        return 1;
    }
    if (TvTest::quickExitRequested()) {
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}
