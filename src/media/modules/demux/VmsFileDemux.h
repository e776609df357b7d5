#pragma once
// Demultiplexer of container type 6: records of a 48-byte big-endian header
// and an H.264 payload, one packet per record whatever the chunk sizes, with
// resynchronisation on the next header when a record's length is not given
// or its header is damaged.

#include "media/modules/IDemuxModule.h"
#include "toolkit/core/ByteBuffer.h"

#include <cstdint>

class VMSFileDemuxModuleContext : public IDemuxModuleContext
{
public:
    static constexpr uint32_t HeaderSize = 48;
    // Header bytes counted by the record length field.
    static constexpr uint32_t LengthCounted = 42;
    // Largest payload, stated or scanned; beyond it the bytes are dropped until the next header.
    static constexpr uint32_t DefaultMaxRecordSize = 64u * 1024 * 1024;

    enum State : int32_t {
        HeaderStart = 0,
        Header = 1,
        Payload = 2,
        ScannedPayload = 3,
        Scanning = 4,
        CandidateHeader = 5,
    };

    VMSFileDemuxModuleContext(IModule *module, int32_t containerType, int32_t flags);
    ~VMSFileDemuxModuleContext() override;

    void setMaxRecordSize(uint32_t bytes) { m_maxRecordSize = bytes; }
    uint32_t maxRecordSize() const { return m_maxRecordSize; }
    int32_t state() const { return m_state; }
    uint32_t bufferedBytes() const { return m_buffer ? m_buffer->size() : 0; }

private:
    friend class VMSFileDemuxModule;

    bool feed(const uint8_t *data, uint32_t length, const TkCore::Timeval &packetTime);
    // False when the buffer holds enough for the state only after more input.
    bool process(const TkCore::Timeval &packetTime, bool *result);
    void readHeader();
    // The steps of feed.
    void scanForHeader(const uint8_t *data, uint32_t length, uint32_t &pos);
    bool takeScannedPayload(const uint8_t *bytes, const TkCore::Timeval &packetTime);
    void checkCandidateHeader(const uint8_t *bytes);
    void startScanning(bool dropping);
    bool deliver(uint32_t payloadSize, const TkCore::Timeval &packetTime);
    void dropBuffer();
    uint32_t held() const { return m_buffer ? m_buffer->size() : 0; }

    uint32_t m_needed = 1;
    int32_t m_state = HeaderStart;
    uint32_t m_recordLength = 0;
    int32_t m_streamIndex = 0;
    uint8_t m_recordIdentifier[3] = {0, 0, 0};
    TkCore::ByteBuffer *m_buffer = nullptr;
    // No good header read yet: a header found by scanning may bring any identifier.
    bool m_identifierKnown = false;
    // Scanning after a damaged or oversized record: the bytes are not delivered.
    bool m_dropping = false;
    uint32_t m_maxRecordSize = DefaultMaxRecordSize;
};

class VMSFileDemuxModule : public IDemuxModule
{
public:
    explicit VMSFileDemuxModule(TkThreading::IModuleThreading *threading);
    ~VMSFileDemuxModule() override;

    IDemuxModuleContext *createContext(int32_t containerType, int32_t flags) override;
    bool supports(int32_t containerType) const override;
    bool demux(IDemuxModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
               IModuleDataInfos *infos) override;
};
