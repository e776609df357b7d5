#pragma once
// What travels with each buffer from an access module into the demultiplexer.
// Plain record: fields are read and written directly; copies are member-wise.

#include "media/types/DataType.h"
#include "media/types/PacketType.h"
#include "toolkit/core/Block8.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Timeval.h"

#include <cstdint>

class IModuleDataInfos
{
public:
    IModuleDataInfos() = default;
    IModuleDataInfos(int32_t streamIndex, const PacketType &packetType)
        : streamIndex(streamIndex), packetType(packetType)
    {
    }
    IModuleDataInfos(int32_t streamIndex, const PacketType &packetType, const TkCore::Timeval &packetTime)
        : streamIndex(streamIndex), packetType(packetType), packetTime(packetTime)
    {
    }
    IModuleDataInfos(const IModuleDataInfos &) = default;
    IModuleDataInfos &operator=(const IModuleDataInfos &) = default;
    virtual ~IModuleDataInfos() = default;

    void setPacketTime(const TkCore::Timeval &time) { packetTime = time; }
    void setDataType(const DataType &type) { dataType = type; }
    void setFrameTime(const TkCore::Timeval &time) { frameTime = time; }
    void setTimes(const DataType &type, const TkCore::Timeval &frame, const TkCore::Timeval &metadata)
    {
        dataType = type;
        frameTime = frame;
        metadataTime = metadata;
    }
    void setDataTypeAndSize(const DataType &type, const TkCore::Size &frameSize)
    {
        dataType = type;
        size = frameSize;
    }

    // Elementary stream inside the container; -1 for a single-stream source.
    int32_t streamIndex = -1;
    PacketType packetType;
    // Receive time; every access module sets it.
    TkCore::Timeval packetTime;
    DataType dataType;
    TkCore::Timeval frameTime;
    TkCore::Timeval metadataTime;
    // 0x0 when the source does not state it.
    TkCore::Size size;
    TkCore::Block8 motionBlocks;
    TkCore::String transformationMode;
    bool ghostFrame = false;
    // The buffer ends an access unit (the RTP marker bit of H.264 and H.265): its picture is whole.
    bool accessUnitEnd = false;
};
