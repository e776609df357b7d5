// Feeds arbitrary answers to the reader of the installed-applications list.
#include "devices/axis/AxisApplications.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 262144)
        return 0;
    TkDevice::AxisApplicationListHandler handler;
    handler.parse(
        TkCore::String(reinterpret_cast<const char *>(data), static_cast<int>(size), TkCore::String::EncodingAscii));
    // Asking every parsed application for its state makes the run read the stored results as well
    // as build them. The total itself is not checked.
    int running = 0;
    for (const TkDevice::AxisApplication &application : handler.applications())
        running += application.isRunning() ? 1 : 0;
    (void)running;
    return 0;
}
