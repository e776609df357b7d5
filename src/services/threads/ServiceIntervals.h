#pragma once
// The periods of the service threads, in one place that tests can shorten.
// Read when a thread starts.

namespace ServiceIntervals
{

// Joysticks are listed again this often.
int deviceRefreshMs();
void setDeviceRefreshMs(int ms);
// The joystick polling begins this long after the device manager thread started.
int deviceLoopStartMs();
void setDeviceLoopStartMs(int ms);

// The server synchronisation passes this often.
int serverSyncMs();
void setServerSyncMs(int ms);

// A synchronisation pass asks its servers within this time in total; each server gets at most an even
// share of what is left, so that a silent one cannot hold the others.
int serverSyncPassDeadlineMs();
void setServerSyncPassDeadlineMs(int ms);

// An export being downloaded announces its progress at most this often.
int exportProgressSignalMs();
void setExportProgressSignalMs(int ms);

inline constexpr int DefaultDeviceRefreshMs = 5000;
inline constexpr int DefaultDeviceLoopStartMs = 2000;
inline constexpr int DefaultServerSyncMs = 10000;
inline constexpr int DefaultServerSyncPassDeadlineMs = 60000;
inline constexpr int DefaultExportProgressSignalMs = 1000;

} // namespace ServiceIntervals
