#pragma once
// Drives one stream's data from an access module through a demultiplexer
// chosen by container type and one depacketizer per elementary stream chosen
// by packet type, to finished frames that subclasses take in onPacketized.
// Every callback runs on the thread that runs the access module; no lock.

#include "media/modules/IAccessModule.h"
#include "media/modules/IDemuxModule.h"
#include "media/modules/IModuleContext.h"
#include "media/modules/IMuxModule.h"
#include "media/modules/IPacketizerModule.h"
#include "media/modules/StreamIdentifier.h"

#include <cstdint>

class StreamHandler : public IModuleHandler,
                      public IAccessModuleHandler,
                      public IDemuxModuleHandler,
                      public IPacketizerModuleHandler
{
public:
    // Elementary streams handled at most.
    static constexpr int SlotCount = 3;

    StreamHandler();
    explicit StreamHandler(const StreamIdentifier &identifier);
    StreamHandler(const StreamHandler &) = delete;
    StreamHandler &operator=(const StreamHandler &) = delete;
    // Deletes the depacketizers, the demultiplexer, then the muxer (unfinished).
    ~StreamHandler() override;

    // Hooks for subclasses, called from other threads than the chain.
    virtual bool prepareForPlay();
    virtual bool releaseStream();
    virtual bool resetStream();

    bool onContentType(IAccessModuleContext *context, int32_t containerType, int32_t flags) override;
    bool onContentInfos(IAccessModuleContext *context, IAccessContentInfos *infos) override;
    bool onAccessBegin(IAccessModuleContext *context, const char *text) override;
    // At a normal end (the context's end result) flushes every depacketizer, so
    // the last picture of a file is delivered; then finishes the muxer part.
    bool onAccessEnd(IAccessModuleContext *context, const char *text) override;
    bool onAccessData(IAccessModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
                      IModuleDataInfos *infos) override;
    bool onDemuxedPacket(int32_t streamIndex, PacketBuffer *packet) override;
    // The base writes video frames to the muxer and releases neither object:
    // subclasses take them.
    bool onPacketized(FrameBuffer *frame, FrameMeta *meta) override;
    // Access and demultiplexer errors alike; nothing in the base.
    void onError(const ModuleError &error) override;

    const StreamIdentifier &streamIdentifier() const { return m_identifier; }
    int32_t streamId() const { return m_identifier.streamId(); }
    void setStreamIdentifier(const StreamIdentifier &identifier);
    void setTimeCheckDisabled(bool disabled) { m_timeCheckDisabled = disabled; }
    bool timeCheckDisabled() const { return m_timeCheckDisabled; }
    // -1: every elementary stream; otherwise only packets of this index.
    void setSelectedStreamIndex(int32_t index) { m_selectedStreamIndex = index; }
    int32_t selectedStreamIndex() const { return m_selectedStreamIndex; }

protected:
    // The handler owns it; it is fed with video frames until the end of the access.
    void setMuxerContext(IMuxModuleContext *context);
    IMuxModuleContext *muxerContext() const { return m_muxer; }
    IDemuxModuleContext *demuxContext() const { return m_demux; }

    IPacketizerModuleContext *createPacketizerContext(const PacketType &type);

private:
    struct Slot {
        int32_t streamIndex = -1;
        IPacketizerModuleContext *context = nullptr;
    };

    void dropPacketizers();

    StreamIdentifier m_identifier;
    bool m_timeCheckDisabled = true;
    IDemuxModuleContext *m_demux = nullptr;
    Slot m_slots[SlotCount];
    int32_t m_selectedStreamIndex = -1;
    IMuxModuleContext *m_muxer = nullptr;
    bool m_muxerStarted = false;
};
