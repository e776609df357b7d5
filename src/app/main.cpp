// Entry point of Talvenor Viewer.
#include "toolkit/core/Log.h"

int main(int, char **)
{
    TkCore::setLogHandler(TkCore::consoleLogHandler);
    TkCore::logInfo("[Main] Starting application");
    return 0;
}
