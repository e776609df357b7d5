#include "services/threads/ServiceIntervals.h"

#include <atomic>

namespace
{

std::atomic<int> g_deviceRefreshMs{ServiceIntervals::DefaultDeviceRefreshMs};
std::atomic<int> g_deviceLoopStartMs{ServiceIntervals::DefaultDeviceLoopStartMs};
std::atomic<int> g_serverSyncMs{ServiceIntervals::DefaultServerSyncMs};
std::atomic<int> g_serverSyncPassDeadlineMs{ServiceIntervals::DefaultServerSyncPassDeadlineMs};
std::atomic<int> g_exportProgressSignalMs{ServiceIntervals::DefaultExportProgressSignalMs};

} // namespace

namespace ServiceIntervals
{

int deviceRefreshMs()
{
    return g_deviceRefreshMs.load();
}

void setDeviceRefreshMs(int ms)
{
    g_deviceRefreshMs = ms;
}

int deviceLoopStartMs()
{
    return g_deviceLoopStartMs.load();
}

void setDeviceLoopStartMs(int ms)
{
    g_deviceLoopStartMs = ms;
}

int serverSyncPassDeadlineMs()
{
    return g_serverSyncPassDeadlineMs.load();
}

void setServerSyncPassDeadlineMs(int ms)
{
    g_serverSyncPassDeadlineMs = ms;
}

int serverSyncMs()
{
    return g_serverSyncMs.load();
}

void setServerSyncMs(int ms)
{
    g_serverSyncMs = ms;
}

int exportProgressSignalMs()
{
    return g_exportProgressSignalMs.load();
}

void setExportProgressSignalMs(int ms)
{
    g_exportProgressSignalMs = ms;
}

} // namespace ServiceIntervals
