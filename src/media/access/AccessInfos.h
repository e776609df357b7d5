#pragma once
// Value records of the access family: what is known of a recorded content,
// and the reception counters an access reports while data flows.

#include "toolkit/core/String.h"
#include "toolkit/core/Timeval.h"

#include <cstdint>

class IAccessContentInfos
{
public:
    IAccessContentInfos() = default;
    IAccessContentInfos(const IAccessContentInfos &) = default;
    IAccessContentInfos &operator=(const IAccessContentInfos &) = default;
    virtual ~IAccessContentInfos();

    // Text of the URL read.
    TkCore::String source;
    TkCore::Timeval startTime;
    TkCore::Timeval endTime;
    TkCore::Timeval duration;
    // Encoding tag of the texts below (UTF-8 by default).
    int32_t textEncoding = TkCore::String::EncodingUtf8;
    TkCore::String title;
    TkCore::String location;
    TkCore::String signature;
    int32_t viewpointMode = -1;
    int32_t viewpointLocation = -1;
    // 0: not encrypted.
    int32_t encryptionMethod = 0;
    int32_t encryptionKeyMode = 0;
    int32_t encryptionKeyVersion = 0;
    TkCore::String encryptionSignature;
};

class IAccessStatisticsInfos
{
public:
    // Bits of validFields: a consumer reads only the fields whose bit is set.
    static constexpr uint32_t ExpectedValid = 0x1;
    static constexpr uint32_t ReceivedValid = 0x2;
    static constexpr uint32_t LostValid = 0x4;
    static constexpr uint32_t ExpectedDeltaValid = 0x10;
    static constexpr uint32_t ReceivedDeltaValid = 0x20;
    static constexpr uint32_t LostDeltaValid = 0x40;

    IAccessStatisticsInfos() = default;
    IAccessStatisticsInfos(const IAccessStatisticsInfos &) = default;
    IAccessStatisticsInfos &operator=(const IAccessStatisticsInfos &) = default;
    virtual ~IAccessStatisticsInfos();

    uint32_t validFields = 0;
    uint32_t expected = 0;
    uint32_t received = 0;
    uint32_t lost = 0;
    uint32_t expectedDelta = 0;
    uint32_t receivedDelta = 0;
    uint32_t lostDelta = 0;
};
