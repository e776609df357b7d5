/*
 * Turns compressed video frames into packets of a single libavformat video stream. begin() only
 * allocates the format context; the first write() adds the stream, opens the output and writes the
 * header through setUp(), because codec, picture size and parameter sets are known only from a
 * frame. Frames are stamped relative to the first one. end() writes the trailer and releases the
 * libavformat objects, so it has to follow the last write. The state lives in the context, where a
 * failed set-up is remembered so that later frames are refused.
 */
#include "media/output/writers/AVFormatMuxModule.h"

#include "media/modules/FFmpegGlue.h"
#include "media/types/AnnexB.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "toolkit/core/Log.h"

#include <cstring>
#include <strings.h>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
}

namespace
{

const char *avfmtName(const TkCore::String &s)
{
    return s.c_str() ? s.c_str() : "";
}

// The buffer is on the stack, so the text is returned as a std::string copy.
std::string avfmtError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

bool endsWithNoCase(const char *text, size_t length, const char *suffix)
{
    const size_t n = std::strlen(suffix);
    // The length is tested first: for a text shorter than the suffix, length - n would wrap round
    // and the comparison would read outside the text.
    return length >= n && strncasecmp(text + length - n, suffix, n) == 0;
}

} // namespace

namespace AVFormatMux
{

// In this module the kind only picks the stream's time base in setUp(); the muxer itself is chosen
// by libavformat from the same name in begin().
int32_t containerKindOf(const TkCore::String &fileName)
{
    const char *name = fileName.c_str();
    if (!name)
        return ContainerKind::None;
    const size_t length = size_t(fileName.length());
    if (endsWithNoCase(name, length, "mkv"))
        return ContainerKind::Matroska;
    if (endsWithNoCase(name, length, "avi"))
        return ContainerKind::AVI;
    if (endsWithNoCase(name, length, "mp4"))
        return ContainerKind::MP4;
    if (endsWithNoCase(name, length, "nut"))
        return ContainerKind::NUT;
    return ContainerKind::None;
}

// Walks from unit to unit and copies the wanted ones. In the H.264 bytes 00 00 00 01 67 42 00 00
// 00 01 68 the first unit starts at 4 and the next at 10; end becomes 10 - 3 = 7, the trailing
// zero moves it to 6, and 67 42 is copied behind a fresh start code.
std::vector<uint8_t> parameterSets(const uint8_t *data, size_t size, bool hevc)
{
    std::vector<uint8_t> out;
    if (!data)
        return out;
    size_t pos = AnnexB::firstUnit(data, size);
    // A unit begins behind its start code, so position 0 can only mean that no start code was
    // found.
    if (pos == 0)
        return out;
    while (pos < size) {
        const size_t next = AnnexB::nextUnit(data, size, pos);
        size_t end = next == size ? size : next - 3;
        // The zero byte of a four-byte start code belongs to the next unit.
        while (end > pos && data[end - 1] == 0)
            --end;
        if (end > pos) {
            bool keep;
            if (hevc) {
                // The H.265 type is in the six bits above the lowest one: 0x40 gives 32 (VPS),
                // 0x42 gives 33 (SPS) and 0x44 gives 34 (PPS).
                const int type = (data[pos] >> 1) & 0x3F;
                keep = type >= 32 && type <= 34;
            } else {
                // The H.264 type is in the low five bits: 0x67 gives 7 (SPS), 0x68 gives 8 (PPS).
                const int type = data[pos] & 0x1F;
                keep = type == 7 || type == 8;
            }
            if (keep) {
                static const uint8_t startCode[4] = {0, 0, 0, 1};
                out.insert(out.end(), startCode, startCode + 4);
                out.insert(out.end(), data + pos, data + end);
            }
        }
        pos = next;
    }
    return out;
}

} // namespace AVFormatMux

AVFormatMuxModuleContext::AVFormatMuxModuleContext(IModule *module, const TkCore::String &name)
    : IMuxModuleContext(module), fileName(name), containerKind(AVFormatMux::containerKindOf(name))
{
}

// A context dropped without end() still has its file closed, but the file gets no trailer.
AVFormatMuxModuleContext::~AVFormatMuxModuleContext()
{
    release();
}

void AVFormatMuxModuleContext::release()
{
    if (formatContext) {
        // pb is a member of the format context, so it must be closed before the context is freed.
        if (outputOpened)
            avio_closep(&formatContext->pb);
        avformat_free_context(formatContext);
    }
    formatContext = nullptr;
    outputOpened = false;
    // The stream was freed with the format context; a null pointer here also makes write() refuse
    // frames.
    videoStream = nullptr;
}

AVFormatMuxModule::AVFormatMuxModule(TkThreading::IModuleThreading *threading) : IMuxModule("avformat-muxer", threading)
{
}

AVFormatMuxModule::~AVFormatMuxModule() = default;

bool AVFormatMuxModule::onInitialize()
{
    installAVLogCallback();
    TkCore::logInfo("[Mux::AVFormat] Module initialized");
    return true;
}

void AVFormatMuxModule::onDispose()
{
    releaseAVLogCallback();
    TkCore::logInfo("[Mux::AVFormat] Module disposed");
}

bool AVFormatMuxModule::supports(int32_t containerKind) const
{
    return containerKind == ContainerKind::AVI || containerKind == ContainerKind::Matroska ||
           containerKind == ContainerKind::MP4 || containerKind == ContainerKind::NUT;
}

IMuxModuleContext *AVFormatMuxModule::createContext(const TkCore::String &fileName)
{
    return new AVFormatMuxModuleContext(this, fileName);
}

bool AVFormatMuxModule::begin(IMuxModuleContext *context)
{
    auto *c = static_cast<AVFormatMuxModuleContext *>(context);
    // A second begin() would overwrite, and so leak, the format context still in use.
    if (!c || c->formatContext)
        return false;
    AVFormatContext *fc = nullptr;
    if (!c->fileName.c_str() || avformat_alloc_output_context2(&fc, nullptr, nullptr, c->fileName.c_str()) < 0 || !fc) {
        TkCore::logError("[Mux::AVFormat] Cannot allocate avformat output context");
        return false;
    }
    // Muxers that open further files themselves (segments, images) may use files only.
    fc->protocol_whitelist = av_strdup(AVFormatMux::ProtocolWhitelist);
    c->formatContext = fc;
    c->headerFailed = false;
    return true;
}

// Tried once per context: outputFormat is set before anything can fail, and write() sets
// headerFailed when this returns false. Whatever was allocated up to a failure stays in the
// context for release().
bool AVFormatMuxModule::setUp(AVFormatMuxModuleContext *c, const FrameBuffer &frame, const FrameMeta &meta)
{
    AVFormatContext *fc = c->formatContext;
    c->outputFormat = fc->oformat;
    const AVCodecID codecId = AVCodecID(codecIdFromDataType(frame.dataType()));
    fc->video_codec_id = codecId;

    AVStream *stream = avformat_new_stream(fc, nullptr);
    if (!stream) {
        TkCore::logError("[Mux::AVFormat] Cannot allocate video stream");
        return false;
    }
    c->videoStream = stream;
    stream->id = 0;
    // 33 ms becomes 33 ticks in Matroska but 3 in AVI. avformat_write_header() may replace this
    // time base, so write() reads it back from the stream for each packet.
    stream->time_base = c->containerKind == ContainerKind::AVI ? AVRational{1, 100} : AVRational{1, 1000};
    AVCodecParameters *par = stream->codecpar;
    par->codec_type = AVMEDIA_TYPE_VIDEO;
    par->codec_id = codecId;
    par->width = meta.frameSize().width;
    par->height = meta.frameSize().height;
    // Containers that keep the parameter sets in their header (MP4,
    // Matroska) need them before the first packet; Annex B frames carry them
    // in band, so they are taken from the first frame.
    if (codecId == AV_CODEC_ID_H264 || codecId == AV_CODEC_ID_HEVC) {
        const std::vector<uint8_t> sets =
            AVFormatMux::parameterSets(frame.data(), size_t(std::max(frame.size(), 0)), codecId == AV_CODEC_ID_HEVC);
        if (!sets.empty()) {
            // The codec parameters own this memory and free it with FFmpeg's allocator, so it must
            // come from there too. FFmpeg requires the zeroed padding because its readers may run
            // past the end; extradata_size leaves it out.
            par->extradata = static_cast<uint8_t *>(av_mallocz(sets.size() + AV_INPUT_BUFFER_PADDING_SIZE));
            if (par->extradata) {
                std::memcpy(par->extradata, sets.data(), sets.size());
                par->extradata_size = int(sets.size());
            }
        }
    }

    av_dump_format(fc, 0, c->fileName.c_str(), 1);

    // Muxers with this flag do their own input and output, so pb must stay unset for them.
    if (!(c->outputFormat->flags & AVFMT_NOFILE)) {
        AVDictionary *options = nullptr;
        av_dict_set(&options, "protocol_whitelist", AVFormatMux::ProtocolWhitelist, 0);
        const int rc = avio_open2(&fc->pb, c->fileName.c_str(), AVIO_FLAG_WRITE, nullptr, &options);
        av_dict_free(&options);
        if (rc < 0) {
            TkCore::logError("[Mux::AVFormat] Could not open %s (error: %d)", avfmtName(c->fileName), rc);
            return false;
        }
        c->outputOpened = true;
    }
    const int rc = avformat_write_header(fc, nullptr);
    if (rc < 0) {
        TkCore::logError("[Mux::AVFormat] Error occurred when opening output file: %s (error: %d)",
                         avfmtError(rc).c_str(), rc);
        return false;
    }
    return true;
}

bool AVFormatMuxModule::write(IMuxModuleContext *context, FrameBuffer *frame, FrameMeta *meta)
{
    auto *c = static_cast<AVFormatMuxModuleContext *>(context);
    if (!c || !frame || !c->formatContext)
        return false;
    const FrameMeta none;
    const FrameMeta &m = meta ? *meta : none;

    bool setUpNow = false;
    if (!c->outputFormat && !c->headerFailed) {
        setUpNow = setUp(c, *frame, m);
        if (!setUpNow)
            c->headerFailed = true;
    }

    const int64_t frameMs = m.timestamp().toMsecs();
    int64_t stampMs;
    if (!c->haveBaseTime) {
        // A first frame at time 0 is a base like any other.
        c->baseTimeMs = frameMs;
        c->haveBaseTime = true;
        stampMs = 0;
    } else {
        stampMs = frameMs - c->baseTimeMs;
    }

    if (c->headerFailed || !c->videoStream) {
        // frameCount also counts frames that could not be written.
        ++c->frameCount;
        return false;
    }

    AVPacket *packet = allocAVPacket();
    if (!packet) {
        ++c->frameCount;
        return false;
    }
    // The packet borrows the frame's memory without a buffer reference; libavformat copies such
    // data when it has to keep it.
    packet->data = const_cast<uint8_t *>(frame->data());
    packet->size = std::max(frame->size(), 0);
    packet->stream_index = 0;
    if (frame->isKeyFrame())
        packet->flags |= AV_PKT_FLAG_KEY;
    // In AVI, frames at 0, 4 and 33 ms rescale to ticks 0, 0 and 3; the second is raised to 1, so
    // the packets get stamps 0, 1 and 3 and the last two get durations 1 and 2.
    int64_t stamp =
        stampMs == AV_NOPTS_VALUE ? stampMs : av_rescale_q(stampMs, c->inputTimeBase, c->videoStream->time_base);
    // Frames closer than one tick of the stream (10 ms in AVI) or going back
    // would repeat a time stamp, which the muxer refuses.
    if (stamp != AV_NOPTS_VALUE && c->haveLastStamp && stamp <= c->lastStamp)
        stamp = c->lastStamp + 1;
    if (stamp != AV_NOPTS_VALUE) {
        // A frame lasts until the next one; the last one as long as the one
        // before it. Without a duration MP4 cuts the last frame off its edit list.
        if (c->haveLastStamp)
            packet->duration = stamp - c->lastStamp;
        c->lastStamp = stamp;
        c->haveLastStamp = true;
    }
    packet->pts = stamp;
    packet->dts = stamp;
    const int rc = av_interleaved_write_frame(c->formatContext, packet);
    freeAVPacket(packet);
    ++c->frameCount;
    if (rc < 0) {
        TkCore::logError("[Mux::AVFormat] Error while writing video frame: %s (error %d)", avfmtError(rc).c_str(), rc);
        return false;
    }
    return true;
}

// Ending a context that has no format context, such as one already ended, counts as success.
bool AVFormatMuxModule::end(IMuxModuleContext *context)
{
    auto *c = static_cast<AVFormatMuxModuleContext *>(context);
    if (!c || !c->formatContext)
        return true;
    bool ok = true;
    // av_write_trailer() may only be called after the header was written successfully.
    if (c->outputFormat && c->videoStream && !c->headerFailed) {
        const int rc = av_write_trailer(c->formatContext);
        if (rc < 0) {
            TkCore::logError("[Mux::AVFormat] Error to write trailer: %s (error: %d)", avfmtError(rc).c_str(), rc);
            ok = false;
        }
    }
    // Must follow the trailer, which is still written through pb.
    c->release();
    return ok;
}

void AVFormatMuxModule::close(IMuxModuleContext *) {}

int64_t AVFormatMuxModule::currentSize(IMuxModuleContext *)
{
    return 0;
}
