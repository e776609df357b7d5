#pragma once
// Demultiplexer of container type 7: the analysis server's text stream of
// tagged elements. Pictures (Base64 JPEG with an optional Base64 overlay of
// points) become video packets, alarm tags XML data packets; packets are
// paced by their times against the clock of the first one.

#include "media/modules/IDemuxModule.h"
#include "media/types/DataType.h"
#include "toolkit/core/ByteBuffer.h"
#include "toolkit/core/Timeval.h"

#include <atomic>
#include <cstdint>

class PacketBuffer;

// The pacing's clock: monotonic milliseconds and a sleep; tests replace it.
class IFoxstreamPacingClock
{
public:
    virtual ~IFoxstreamPacingClock();
    virtual int64_t nowMsecs() = 0;
    virtual void sleepMsecs(int64_t ms) = 0;
};

class FoxstreamDemuxModuleContext : public IDemuxModuleContext
{
public:
    // Ahead or behind by at most this much, a packet goes at once.
    static constexpr int64_t PaceToleranceMs = 25;
    // Waits are cut into slices so that a stop is seen soon.
    static constexpr int64_t SleepSliceMs = 100;
    // A longer wait means the server's clock jumped: the pace is taken anew.
    static constexpr int64_t DefaultMaxWaitMs = 10000;
    // Later than this, the stream stalled and will not catch up: the pace is taken anew.
    static constexpr int64_t DefaultMaxLatenessMs = 1000;
    // Base64 text held for one picture or overlay.
    static constexpr uint32_t MaxTextSize = 128u * 1024 * 1024;
    static constexpr uint32_t MaxPictureSize = 64u * 1024 * 1024;
    // A tag name cut at a chunk's end is kept for the next chunk when fewer bytes remain.
    static constexpr uint32_t KeptTail = 7;

    enum State : int32_t {
        InFox = 0,
        AfterFoxEnd = 1,
        InImage = 2,
        InImageEnd = 3,
        InData = 4,
        InDataText = 5,
        InDataEnd = 6,
        InOsd = 7,
        InOsdText = 8,
        InOsdEnd = 9,
    };

    FoxstreamDemuxModuleContext(IModule *module, int32_t containerType, int32_t flags);
    ~FoxstreamDemuxModuleContext() override;

    bool demux(const uint8_t *data, uint32_t length, int32_t *flags);

    // Not owned; null restores the monotonic clock.
    void setClock(IFoxstreamPacingClock *clock);
    void setMaxWaitMs(int64_t ms) { m_maxWaitMs = ms; }
    int64_t maxWaitMs() const { return m_maxWaitMs; }
    void setMaxLatenessMs(int64_t ms) { m_maxLatenessMs = ms; }
    int64_t maxLatenessMs() const { return m_maxLatenessMs; }
    // From any thread: a wait in progress ends within a slice and its packet is not delivered.
    void requestStop() { m_stopRequested.store(true); }
    void clearStop() { m_stopRequested.store(false); }
    bool stopRequested() const { return m_stopRequested.load(); }

    int32_t parserState() const { return m_state; }
    const TkCore::Timeval &frameTime() const { return m_frameTime; }

private:
    enum class Pace { Deliver, Drop, Stopped };

    // Handlings; each returns false when the call must finish.
    bool handleFoxTag(uint32_t &p, bool *result);
    bool handleImageTag(uint32_t &p);
    bool handleSimpleTag(uint32_t &p, bool *result);
    void handleText(uint32_t &p);
    bool readAttribute(uint32_t p, const char *name, int64_t *value) const;
    void applyMilliseconds();
    bool deliverPicture();
    bool deliverAlarm(uint32_t start, uint32_t end, bool *delivered);
    Pace pace(const TkCore::Timeval &time);
    bool send(int32_t streamIndex, PacketBuffer *packet, bool *result);
    void appendText(TkCore::ByteBuffer *&text, const uint8_t *bytes, uint32_t count);
    void dropTexts();

    TkCore::Timeval m_frameTime;
    bool m_clockOffsetSet = false;
    int64_t m_clockOffsetMs = 0;
    DataType m_dataType = DataType::video(DataType::VideoJPEG);
    TkCore::ByteBuffer *m_input = nullptr;
    TkCore::ByteBuffer *m_overlayText = nullptr;
    TkCore::ByteBuffer *m_imageText = nullptr;
    int32_t m_state = InFox;

    // Seconds the milliseconds of the current tag are added to.
    int64_t m_tagSeconds = 0;
    int64_t m_tagMilliseconds = 0;
    bool m_tagMillisecondsSet = false;
    // The current fox tag is an alarm; its bytes start at m_tagStart of the input.
    bool m_alarm = false;

    IFoxstreamPacingClock *m_clock = nullptr;
    int64_t m_maxWaitMs = DefaultMaxWaitMs;
    int64_t m_maxLatenessMs = DefaultMaxLatenessMs;
    std::atomic<bool> m_stopRequested{false};
    bool m_stopped = false;
};

class FoxstreamDemuxModule : public IDemuxModule
{
public:
    explicit FoxstreamDemuxModule(TkThreading::IModuleThreading *threading);
    ~FoxstreamDemuxModule() override;

    IDemuxModuleContext *createContext(int32_t containerType, int32_t flags) override;
    bool supports(int32_t containerType) const override;
    bool demux(IDemuxModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
               IModuleDataInfos *infos) override;
};
