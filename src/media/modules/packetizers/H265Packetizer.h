#pragma once
// Depacketizer of packet type 4: H.265 NAL units (one per packet without a
// start code, or Annex B pieces) become whole Annex B pictures of type
// "HEVC". A picture is delivered at the end of a packet that ends its
// access unit (the RTP marker bit), else when the next one begins, or at a flush.

#include "media/modules/IPacketizerModule.h"
#include "media/types/H265ParameterSets.h"
#include "media/types/H265Stream.h"
#include "toolkit/core/ByteBuffer.h"
#include "toolkit/core/Timeval.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class FrameMeta;

class H265PacketizerModuleContext : public IPacketizerModuleContext
{
public:
    // A picture that would grow past this is dropped whole.
    static constexpr uint32_t MaxFrameBytes = 64u * 1024 * 1024;
    // Smallest step by which the picture buffer grows; it doubles beyond.
    static constexpr uint32_t MinGrowthStep = 4096;
    // A parameter set longer than this is not remembered, so never left out as a repeat.
    static constexpr uint32_t MaxRememberedSetBytes = 16 * 1024;

    enum PictureState : int32_t { NoSlice = 0, IdrSlices = 1, OtherSlices = 2 };

    H265PacketizerModuleContext(IModule *module, const PacketType &type);
    ~H265PacketizerModuleContext() override;

    bool packetize(PacketBuffer *packet);
    // Delivers the picture still being assembled (parameter sets alone are no picture).
    bool flushPending();

    uint64_t frameCount() const { return m_frameCount; }
    int32_t pictureState() const { return m_pictureState; }
    const H265Stream &stream() const { return m_stream; }
    // The picture in progress and the held units, both copies counted: never past MaxFrameBytes.
    uint64_t bytesHeld() const { return uint64_t(m_picture.size()) + m_held.size() + m_heldInPicture.size(); }

private:
    void append(const NALData &unit, const PacketBuffer &packet);
    // False when the picture is being dropped or would pass MaxFrameBytes with
    // bytes more, which drops it.
    bool makeRoom(uint64_t bytes);
    // True when the VPS, SPS or PPS is byte-identical to the last set of its
    // type and id met on the stream; else it is now that last set.
    bool repeatsLastSet(const NALData &unit, uint32_t type);
    // A repeated set joins only the units that open the next picture. What
    // would take the picture and the held units past MaxFrameBytes drops them.
    void hold(const NALData &unit, const PacketBuffer &packet, bool repeatedSet);
    // The held units join the picture in progress, or open the next one.
    void releaseHeld(bool intoPicture);
    bool deliver();

    H265Stream m_stream;
    TkCore::ByteBuffer m_picture;
    uint64_t m_frameCount = 0;
    int32_t m_pictureState = NoSlice;
    std::unique_ptr<FrameMeta> m_pendingMeta;
    TkCore::Timeval m_pendingPresentationTime;
    // The picture in progress grew too large: its remaining units are dropped.
    bool m_discarding = false;
    // Units that may open the next access unit, met after a slice: the next
    // slice segment tells whether they do. Annex B bytes, with the times of
    // the packet of the first one.
    TkCore::ByteBuffer m_held;
    // The same but for parameter sets that repeat the last of their type and
    // id: what joins the picture in progress should it go on.
    TkCore::ByteBuffer m_heldInPicture;
    TkCore::Timeval m_heldPresentationTime;
    TkCore::Timeval m_heldMetadataTime;
    // The last VPS, SPS and PPS of each id met on the stream, in that order of types.
    std::array<std::vector<uint8_t>, H265Limits::MaxVpsId + 1 + H265Limits::MaxSpsId + 1 + H265Limits::MaxPpsId + 1>
        m_lastSets;
};

class H265PacketizerModule : public IPacketizerModule
{
public:
    explicit H265PacketizerModule(TkThreading::IModuleThreading *threading);
    ~H265PacketizerModule() override;

    IPacketizerModuleContext *createContext(const PacketType &type) override;
    bool supports(const PacketType &type) const override;
    bool packetize(IPacketizerModuleContext *context, PacketBuffer *packet) override;
    bool flush(IPacketizerModuleContext *context) override;
};
