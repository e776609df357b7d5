#pragma once
// Limits and fixed values of the Foxstream and SafeZone analysis servers, in
// one place for the classes and their tests.

#include <cstdint>

namespace TkDevice
{
namespace AnalysisServerLimits
{

// Lists built from a server's answer stop here (real servers stay far below).
constexpr int MaxChannels = 256;
constexpr int MaxActors = 1024;

// Device ports set by the constructors.
constexpr int FoxstreamDefaultPort = 4000;
constexpr int SafeZoneDefaultPort = 5000;

// The Foxstream HTTP interface answers on this port whatever the device port.
constexpr int FoxstreamHttpPort = 80;
// One TCP answer of the Foxstream protocol: read until its root element ends,
// the peer closes, this long passes without completion, or this many bytes.
constexpr int FoxstreamAnswerTimeoutMs = 5000;
constexpr int64_t FoxstreamAnswerMaxBytes = 1024 * 1024;

// Event durations written into the events.
constexpr int FoxstreamAlarmDurationMs = 30000;
constexpr int SafeZoneAlertDurationMs = 5000;

} // namespace AnalysisServerLimits
} // namespace TkDevice
