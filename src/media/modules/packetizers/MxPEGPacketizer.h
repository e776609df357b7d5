#pragma once
// Depacketizer of packet type 2: JPEG pictures with MxPEG segments become one
// "MXPG" video frame each and, when they carry an audio block, a G.711 A-law
// audio frame marked as coming from the video stream.

#include "media/modules/IPacketizerModule.h"
#include "toolkit/core/Geometry.h"

#include <atomic>
#include <cstdint>

class MxPEGPacketizerModuleContext : public IPacketizerModuleContext
{
public:
    MxPEGPacketizerModuleContext(IModule *module, const PacketType &type) : IPacketizerModuleContext(module, type) {}
    ~MxPEGPacketizerModuleContext() override;

    int32_t frameCount() const { return m_frameCount; }
    const TkCore::Size &lastFrameSize() const { return m_lastFrameSize; }

private:
    friend class MxPEGPacketizerModule;
    int32_t m_frameCount = 0;
    TkCore::Size m_lastFrameSize;
};

class MxPEGPacketizerModule : public IPacketizerModule
{
public:
    // Audio blocks above this (or of negative size) are bad samples.
    static constexpr uint32_t MaxAudioSize = 100000000;
    static constexpr const char *BadSampleFileName = "badsample.mxpeg";
    // A bad-sample dump keeps at most this many bytes of the packet ...
    static constexpr int32_t BadSampleMaxBytes = 4 * 1024 * 1024;
    // ... and is written at most once in this interval per module.
    static constexpr int64_t BadSampleIntervalMs = 60000;

    explicit MxPEGPacketizerModule(TkThreading::IModuleThreading *threading);
    ~MxPEGPacketizerModule() override;

    IPacketizerModuleContext *createContext(const PacketType &type) override;
    bool supports(const PacketType &type) const override;
    bool packetize(IPacketizerModuleContext *context, PacketBuffer *packet) override;

private:
    // Writes the packet to "badsample.mxpeg" in the logs folder; false when skipped or failed.
    bool dumpBadSample(const PacketBuffer &packet);

    std::atomic<int64_t> m_lastDumpMs;
};
