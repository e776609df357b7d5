// The main of every test program: one application object for the whole run
// (job threads, local loops, posted events and the acquisition threads need it).
#include <QCoreApplication>
#ifdef TV_TEST_GUI
#include <QGuiApplication>
#endif

#include "toolkit/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // TV_TEST_LOG=1 shows the toolkit and module log lines while debugging.
    if (std::getenv("TV_TEST_LOG"))
        TkCore::setLogHandler(&TkCore::consoleLogHandler);
#ifdef TV_TEST_GUI
    QGuiApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
