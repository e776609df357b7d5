#pragma once
// Writes one stream of already compressed video frames into a Matroska, MP4,
// NUT or AVI file through libavformat ("avformat-muxer"); the container
// follows from the file name. Frames are copied as they are, only stamped.

#include "media/modules/IMuxModule.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/rational.h>
}

struct AVFormatContext;
struct AVOutputFormat;
struct AVStream;

namespace AVFormatMux
{
// The only protocol an output name may use.
constexpr const char *ProtocolWhitelist = "file";
// Container kind of a file name by its suffix (case ignored); 0 for others.
int32_t containerKindOf(const TkCore::String &fileName);
// The parameter-set units (H.264 SPS/PPS, H.265 VPS/SPS/PPS) of an Annex B
// frame, each behind a four-byte start code; empty when it has none.
std::vector<uint8_t> parameterSets(const uint8_t *data, size_t size, bool hevc);
} // namespace AVFormatMux

class AVFormatMuxModuleContext : public IMuxModuleContext
{
public:
    AVFormatMuxModuleContext(IModule *module, const TkCore::String &fileName);
    ~AVFormatMuxModuleContext() override;

    // Closes the output when it was opened and frees the format context.
    void release();

    TkCore::String fileName;
    int32_t containerKind = 0;
    const AVOutputFormat *outputFormat = nullptr;
    AVFormatContext *formatContext = nullptr;
    bool headerFailed = false;
    bool outputOpened = false;
    int64_t baseTimeMs = 0;
    bool haveBaseTime = false;
    uint32_t frameCount = 0;
    AVRational inputTimeBase{1, 1000};
    AVStream *videoStream = nullptr;
    // Last time stamp written, in the stream's time base: each must be higher.
    int64_t lastStamp = 0;
    bool haveLastStamp = false;
};

class AVFormatMuxModule : public IMuxModule
{
public:
    explicit AVFormatMuxModule(TkThreading::IModuleThreading *threading = nullptr);
    ~AVFormatMuxModule() override;

    bool supports(int32_t containerKind) const override;
    IMuxModuleContext *createContext(const TkCore::String &fileName) override;
    bool begin(IMuxModuleContext *context) override;
    bool end(IMuxModuleContext *context) override;
    void close(IMuxModuleContext *context) override;
    int64_t currentSize(IMuxModuleContext *context) override;
    bool write(IMuxModuleContext *context, FrameBuffer *frame, FrameMeta *meta) override;
    bool onInitialize() override;
    void onDispose() override;

private:
    bool setUp(AVFormatMuxModuleContext *c, const FrameBuffer &frame, const FrameMeta &meta);
};
