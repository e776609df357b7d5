#pragma once
// The AVI writer ("avi-mux", container kind 4): one video stream, optionally
// G.711 audio, per-frame metadata streams, a descriptive INFO list and a
// subtitle stream. Video runs at 1000000/33333 frames per second: irregular
// frames are spread onto that grid with empty filler chunks.

#include "media/modules/IMuxModule.h"
#include "media/output/writers/AviSubtitleTrack.h"
#include "media/output/writers/RIFFFile.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "toolkit/core/Timeval.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace AviMux
{
// One video chunk stands for this much real time.
constexpr int64_t ChunkMs = 33;
constexpr uint32_t VideoScale = 33333;
constexpr uint32_t VideoRate = 1000000;
// A jump between video frames beyond this (or backwards) is a discontinuity:
// no fillers, the timing starts afresh.
constexpr int64_t MaxFillerGapMs = 10000;
// Audio frames held back waiting for a later video frame; past this the
// oldest is written at once so memory stays bounded without video.
constexpr size_t MaxHeldAudioFrames = 1024;
constexpr uint32_t IndexKeyFlag = 0x10;
constexpr uint32_t AvihFlags = 0x10010;
constexpr uint16_t FormatALaw = 6;
constexpr uint16_t FormatMuLaw = 7;
// Placeholder of the first and last frame times, rewritten at the end.
constexpr const char *DatePlaceholder = "0000000000,000000";
constexpr uint32_t DateChunkBytes = 18;
} // namespace AviMux

struct AviIndexEntry {
    char id[4];
    uint32_t flags;
    uint32_t offset;
    uint32_t size;
};

// An audio frame that arrived ahead of the video, copied.
struct AviBufferedFrame {
    AviBufferedFrame(const FrameBuffer &b, const FrameMeta &m) : buffer(b), meta(m) {}
    FrameBuffer buffer;
    FrameMeta meta;
};

struct AviStreamRecord {
    int number = -1;
    char type[4] = {};
    uint32_t handler = 0;
    uint32_t scale = 0;
    uint32_t rate = 0;
    uint32_t length = 0;
    uint32_t suggestedBufferSize = 0;
    uint32_t quality = 0;
    uint32_t sampleSize = 0;
    uint16_t right = 0;
    uint16_t bottom = 0;
    std::vector<uint8_t> strf;
    // File offsets of the strh chunk and of the strf data (0: not written).
    uint64_t strhPosition = 0;
    uint64_t strfDataPosition = 0;

    bool enabled() const { return number >= 0; }
    // The strh chunk: header and 56 bytes.
    std::array<uint8_t, 64> strhImage() const;
};

class AVIMuxModuleContext : public IMuxModuleContext
{
public:
    AVIMuxModuleContext(IModule *module, const TkCore::String &fileName);
    ~AVIMuxModuleContext() override;

    void placeSignature(int32_t offset) { setSignatureOffset(offset); }

    TkCore::String fileName;
    int64_t timingMs = 0;
    uint32_t videoChunks = 0;
    uint32_t audioChunks = 0;
    RIFFFile writer;
    bool begun = false;

    uint64_t avihPosition = 0;
    uint64_t jdtbPosition = 0;
    uint64_t jdtePosition = 0;

    TkCore::Timeval firstVideoTime;
    TkCore::Timeval lastVideoTime;
    TkCore::Timeval firstAudioTime;
    TkCore::Timeval lastAudioTime;

    AviSubtitleTrack subtitles;

    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t streamCount = 0;
    uint32_t largestVideo = 0;
    AviStreamRecord video;
    AviStreamRecord audio;
    AviStreamRecord videoMeta;
    AviStreamRecord audioMeta;
    AviStreamRecord subtitleStream;
    bool audioFormatSettled = false;
    uint16_t audioFormatTag = AviMux::FormatALaw;

    std::vector<AviIndexEntry> index;
    std::list<std::unique_ptr<AviBufferedFrame>> heldAudio;
};

class AVIMuxModule : public IMuxModule
{
public:
    explicit AVIMuxModule(TkThreading::IModuleThreading *threading = nullptr);
    ~AVIMuxModule() override;

    bool supports(int32_t containerKind) const override;
    IMuxModuleContext *createContext(const TkCore::String &fileName) override;
    bool begin(IMuxModuleContext *context) override;
    bool end(IMuxModuleContext *context) override;
    void close(IMuxModuleContext *context) override;
    int64_t currentSize(IMuxModuleContext *context) override;
    bool write(IMuxModuleContext *context, FrameBuffer *frame, FrameMeta *meta) override;

    // The frame-metadata text of one frame.
    static std::string frameMetaText(const FrameMeta &meta, bool video);
    // The 18 data bytes of a JDTB/JDTE chunk for a time: its text, zero
    // filled; all zeros for a null time or a text too long to fit.
    static std::array<char, AviMux::DateChunkBytes> dateChunkData(const TkCore::Timeval &time);

private:
    bool writeHeaderList(AVIMuxModuleContext *c);
    bool writeInfoList(AVIMuxModuleContext *c);
    bool writeVideo(AVIMuxModuleContext *c, const FrameBuffer &frame, const FrameMeta &meta);
    bool writeAudio(AVIMuxModuleContext *c, const FrameBuffer &frame, const FrameMeta &meta);
    bool writeMovieChunk(AVIMuxModuleContext *c, const char id[4], uint32_t size, const void *data, uint32_t flags);
    bool writeMetaChunk(AVIMuxModuleContext *c, AviStreamRecord &stream, const FrameMeta *meta, bool video,
                        uint32_t flags);
    bool writeHeldAudio(AVIMuxModuleContext *c, const TkCore::Timeval *before);
    bool finish(AVIMuxModuleContext *c);
};
