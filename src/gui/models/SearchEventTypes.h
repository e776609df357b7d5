#pragma once
// The recording event type bits the search result views tell apart.

namespace SearchEventTypes
{
constexpr int Motion = 2;
constexpr int Plate = 128;
constexpr int PortFirst = 512;
constexpr int PortLast = 4096;
constexpr int PirMotion = 0x10000;
constexpr int Object = 0x20000;
constexpr int Bookmark = 0x40000;
constexpr int FaceDetection = 0x400000;
constexpr int TemperatureAlarm = 0x10000000;
constexpr int TemperaturePreAlarm = 0x20000000;
constexpr int FaceRecognition = 0x40000000;

// Port activating or deactivating, real or virtual.
inline bool isPort(int type)
{
    return type == 512 || type == 1024 || type == 2048 || type == 4096;
}
} // namespace SearchEventTypes
