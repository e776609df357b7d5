// The acquisition threads run Qt event loops: the tests need an application object.
#include <QCoreApplication>

#include "toolkit/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // ACQ_TKLOG=1 shows the toolkit and module log lines while debugging.
    if (std::getenv("ACQ_TKLOG"))
        TkCore::setLogHandler(&TkCore::consoleLogHandler);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
