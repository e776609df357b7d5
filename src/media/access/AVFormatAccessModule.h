#pragma once
// Access module "avformat": local media files read through FFmpeg's
// demultiplexers, above all the system's own AVI recordings and exports.
// One start reads one file forwards or backwards, from the start or from a
// position, optionally up to a number of frames; every video or audio packet
// goes to the handler as one whole buffer with its media time, its absolute
// time and the frame's metadata. Pacing is the consumer's. H.264 and H.265
// stored behind length fields (MP4, MOV) are handed on in start-code form; a
// file whose video cannot be played fails its start with the reason logged.

#include "media/access/AVFormatInfos.h"
#include "media/modules/IAccessModule.h"

#include <atomic>
#include <cstdint>
#include <vector>

struct AVFormatContext;

namespace AVFormatAccess
{
// Only local files, and only the containers the system reads and writes, with
// the raw ".mjpeg" pictures that cameras' recordings come as (avformat is asked
// before the file module, so refusing them here would leave them unplayed;
// FFmpeg reads them as a JPEG pipe or as raw MJPEG).
constexpr const char *ProtocolWhitelist = "file";
constexpr const char *FormatWhitelist = "avi,matroska,mov,mp4,nut,mjpeg,jpeg_pipe";
// Added to the span between the begin and the end date (one frame at 30 fps).
constexpr int64_t SeekSpanExtraMs = 33;
constexpr int ErrorTextSize = 64;
// An avcC or hvcC record is longer than this; shorter extradata is left as it is.
constexpr int MinConfigurationRecordSize = 7;
// How much of an AVI file's start is searched for INFO lists at every byte (the header before the movi list).
constexpr int64_t AviHeaderScanBytes = 1 << 20;
} // namespace AVFormatAccess

class AVFormatAccessModuleContext : public IAccessModuleContext
{
public:
    AVFormatAccessModuleContext(IModule *module, int32_t verbosity);
    ~AVFormatAccessModuleContext() override;

    // Content information from the container's duration and custom chunks; always true.
    bool readContentInfos(const AVFormatContext *format, IAccessContentInfos *infos) const;

    bool abortRequested() const { return m_abort.load(); }
    // A frame kept back by single-frame backward reading, delivered by the next such call.
    bool hasHeldFrame() const { return !m_heldData.empty(); }

private:
    friend class AVFormatAccessModule;
    friend class AVFormatReader;

    // Set by abort(); never cleared.
    std::atomic<bool> m_abort{false};
    int32_t m_heldFlags = 0;
    IModuleDataInfos m_heldInfos;
    std::vector<uint8_t> m_heldData;
};

class AVFormatAccessModule : public IAccessModule
{
public:
    explicit AVFormatAccessModule(TkThreading::IModuleThreading *threading);
    ~AVFormatAccessModule() override;

    bool onInitialize() override;
    void onDispose() override;

    IAccessModuleContext *createContext(int32_t verbosity) override;
    bool supports(int32_t protocol) const override;
    int32_t start(IAccessModuleContext *context, const TkCore::Url &url, int32_t *options) override;
    void abort(IAccessModuleContext *context) override;
    void pause(IAccessModuleContext *context) override;
    void resume(IAccessModuleContext *context) override;
};
