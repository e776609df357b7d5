#include "media/access/AVFormatAccessModule.h"

#include "media/modules/FFmpegGlue.h"
#include "media/modules/IDemuxModule.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/HttpConnector.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/mathematics.h>
}

namespace
{

constexpr AVRational MillisecondTimeBase = {1, 1000};

TkCore::Timeval timevalFromMs(int64_t ms)
{
    return TkCore::Timeval(ms / 1000, (ms % 1000) * 1000);
}

// Dates come from the file: far-off values saturate instead of overflowing.
int64_t msOf(const TkCore::Timeval &time)
{
    if (time.isNull())
        return 0;
    int64_t ms = 0;
    if (__builtin_mul_overflow(time.seconds(), int64_t(1000), &ms) ||
        __builtin_add_overflow(ms, time.microseconds() / 1000, &ms))
        return time.seconds() < 0 ? INT64_MIN / 4 : INT64_MAX / 4;
    return std::clamp(ms, INT64_MIN / 4, INT64_MAX / 4);
}

// Null when the file cannot be looked at.
TkCore::Timeval modificationTime(const char *path)
{
    struct stat status;
    if (::stat(path, &status) != 0 || status.st_mtim.tv_sec <= 0)
        return {};
    return TkCore::Timeval(int64_t(status.st_mtim.tv_sec), int64_t(status.st_mtim.tv_nsec / 1000));
}

// The begin date plus a media time; a date near the end of the range saturates.
TkCore::Timeval absoluteTime(const TkCore::Timeval &begin, const TkCore::Timeval &mediaTime)
{
    if (begin.isNull())
        return mediaTime;
    int64_t usec = begin.microseconds() % 1000000 + mediaTime.microseconds();
    int64_t carry = usec / 1000000;
    usec %= 1000000;
    if (usec < 0) {
        usec += 1000000;
        --carry;
    }
    int64_t sec = 0;
    if (__builtin_add_overflow(begin.seconds(), mediaTime.seconds(), &sec) ||
        __builtin_add_overflow(sec, carry + begin.microseconds() / 1000000, &sec))
        return TkCore::Timeval(begin.seconds() < 0 ? INT64_MIN : INT64_MAX, 0);
    return TkCore::Timeval(sec, usec);
}

// A null time is earlier than any other and never later than one.
bool isBefore(const TkCore::Timeval &a, const TkCore::Timeval &b)
{
    if (a.isNull())
        return !b.isNull();
    return !b.isNull() && TkCore::Timeval::lessThan(a, b);
}

bool isAfter(const TkCore::Timeval &a, const TkCore::Timeval &b)
{
    if (a.isNull())
        return false;
    return b.isNull() || TkCore::Timeval::greaterThan(a, b);
}

bool sameTime(const TkCore::Timeval &a, const TkCore::Timeval &b)
{
    return a.isNull() == b.isNull() && (a.isNull() || a == b);
}

uint32_t tagOf(const char *text)
{
    return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 | uint32_t(uint8_t(text[2])) << 16 |
           uint32_t(uint8_t(text[3])) << 24;
}

std::string errorText(int code)
{
    char text[AVFormatAccess::ErrorTextSize] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Units behind start codes already (raw streams, the system's AVI files), or
// behind length fields with the parameter sets in the container's avcC or
// hvcC record (MP4, MOV, Matroska).
bool isLengthPrefixed(const AVCodecParameters *parameters)
{
    if (parameters->codec_id != AV_CODEC_ID_H264 && parameters->codec_id != AV_CODEC_ID_HEVC)
        return false;
    const uint8_t *extra = parameters->extradata;
    const int size = parameters->extradata_size;
    if (!extra || size < AVFormatAccess::MinConfigurationRecordSize)
        return false;
    const bool startCode = (extra[0] == 0 && extra[1] == 0 && extra[2] == 1) ||
                           (extra[0] == 0 && extra[1] == 0 && extra[2] == 0 && extra[3] == 1);
    return !startCode;
}

// A chunk's four letters as they can be logged.
std::string fourccText(const uint8_t *code)
{
    std::string text(reinterpret_cast<const char *>(code), 4);
    for (char &c : text)
        if (c < 0x20 || c > 0x7e)
            c = '?';
    return text;
}

// Where FFmpeg's INFO reader, given a header INFO list from start to end, leaves the header reader to read on
// from: past the last entry, or inside the list at an entry that runs past it even when read again from one byte
// before (its way over an odd entry written without its pad byte), just behind that second read. Each entry
// moves at least 7 bytes on.
int64_t infoListStop(FILE *file, int64_t start, int64_t end)
{
    int64_t pos = start;
    while (pos <= end - 8) {
        uint8_t entry[8];
        int64_t size = 0;
        for (int64_t from : {pos, pos - 1}) {
            if (fseeko(file, from, SEEK_SET) != 0 || std::fread(entry, 1, 8, file) != 8)
                return end;
            size = int64_t(entry[4]) | int64_t(entry[5]) << 8 | int64_t(entry[6]) << 16 | int64_t(entry[7]) << 24;
            if (size <= end && end - size >= pos && size != UINT32_MAX) {
                pos = from + 8 + size + (size & 1);
                break;
            }
            if (from != pos)
                return from + 8;
        }
    }
    return pos;
}

// A LIST INFO anywhere in the header that runs past the end of the file, looked for at every byte up to the
// movi list: FFmpeg's header reader does not always step from chunk to chunk as the walk below does (an odd
// stream header chunk is skipped without its pad byte, a damaged size lands it inside a chunk), and where it
// lands it reads any LIST INFO it finds. Found one, or empty.
std::string damagedAviHeaderInfo(FILE *file, int64_t fileSize)
{
    std::vector<uint8_t> head(size_t(std::min(fileSize, AVFormatAccess::AviHeaderScanBytes)));
    if (fseeko(file, 0, SEEK_SET) != 0 || std::fread(head.data(), 1, head.size(), file) != head.size())
        return {};
    for (size_t pos = 12; pos + 12 <= head.size(); ++pos) {
        if (std::memcmp(&head[pos], "LIST", 4) != 0)
            continue;
        if (std::memcmp(&head[pos + 8], "movi", 4) == 0)
            break;
        const int64_t size = int64_t(head[pos + 4]) | int64_t(head[pos + 5]) << 8 | int64_t(head[pos + 6]) << 16 |
                             int64_t(head[pos + 7]) << 24;
        if (std::memcmp(&head[pos + 8], "INFO", 4) == 0 && int64_t(pos) + 8 + size > fileSize)
            return "damaged AVI file, LIST INFO chunk runs past the end of the file";
    }
    return {};
}

// FFmpeg's AVI reader sizes each entry of a LIST INFO from the list's size and clears it before it reads it:
// one damaged list size made it allocate and clear gigabytes for a file of two kilobytes, only to fail when the
// read came short. It reads INFO lists in the header and among the chunks that follow the movi list (after
// the index). Those chunks are walked here first, as that reader walks them (in the header, into every list
// but INFO and ncdt, a stream format or data chunk longer than the list last opened cut to its end, an INFO list
// read on from where its INFO reader stops; after the movi list, chunk by chunk); an INFO list that runs past the
// end of the file marks a damaged file. Other sizes FFmpeg gets over are left to it: the walk stops at the first
// such one. Each step moves at least 7 bytes on, so the walk costs at most one step per chunk or INFO entry FFmpeg
// steps over itself.
// Empty when the INFO lists are sound or the file is not an AVI file.
std::string damagedAviInfo(const char *path)
{
    FILE *file = std::fopen(path, "rb");
    if (!file)
        return {};
    std::string reason;
    uint8_t head[12];
    if (std::fread(head, 1, sizeof head, file) == sizeof head && std::memcmp(head, "RIFF", 4) == 0 &&
        std::memcmp(head + 8, "AVI ", 4) == 0 && fseeko(file, 0, SEEK_END) == 0) {
        const int64_t fileSize = ftello(file);
        reason = damagedAviHeaderInfo(file, fileSize);
        int64_t pos = reason.empty() ? int64_t(sizeof head) : fileSize;
        bool afterMovi = false;
        int64_t listEnd = 0;
        while (pos + 8 <= fileSize) {
            uint8_t chunk[12];
            if (fseeko(file, pos, SEEK_SET) != 0 || std::fread(chunk, 1, 8, file) != 8)
                break;
            const std::string tag = fourccText(chunk);
            const int64_t size =
                int64_t(chunk[4]) | int64_t(chunk[5]) << 8 | int64_t(chunk[6]) << 16 | int64_t(chunk[7]) << 24;
            std::string type;
            if (tag == "LIST") {
                if (std::fread(chunk + 8, 1, 4, file) != 4)
                    break;
                type = fourccText(chunk + 8);
                listEnd = pos + 8 + size;
            }
            if (!afterMovi && type == "movi") {
                // The frames are not looked at: a recording cut short still plays.
                afterMovi = true;
                if (size == 0)
                    break;
                pos += 8 + size + (size & 1);
                continue;
            }
            if (!afterMovi && !type.empty() && type != "INFO" && type != "ncdt") {
                pos += 12;
                continue;
            }
            if (!afterMovi && (tag == "strf" || tag == "strd") && pos + 8 < listEnd && pos + 8 + size > listEnd) {
                pos = listEnd;
                continue;
            }
            if (pos + 8 + size > fileSize) {
                if (type == "INFO")
                    reason = "damaged AVI file, LIST INFO chunk runs past the end of the file";
                break;
            }
            if (!afterMovi && type == "INFO") {
                pos = infoListStop(file, pos + 12, pos + 8 + size);
                continue;
            }
            pos += 8 + size + (size & 1);
        }
    }
    std::fclose(file);
    return reason;
}

// True when every parameter set an hvcC record announces lies within it. FFmpeg's hevc_mp4toannexb filter
// reads the counts on past the end of a short record as zeros and grows its output by one reallocation per
// announced unit: counts of a damaged record cost it tens of seconds. Each unit read moves 2 bytes on.
bool hvccRecordFits(const uint8_t *extra, int size)
{
    if (!extra || size < 23)
        return false;
    int pos = 23;
    for (int array = 0; array < extra[22]; ++array) {
        if (pos + 3 > size)
            return false;
        const int units = extra[pos + 1] << 8 | extra[pos + 2];
        pos += 3;
        for (int unit = 0; unit < units; ++unit) {
            if (pos + 2 > size)
                return false;
            pos += 2 + (extra[pos] << 8 | extra[pos + 1]);
            if (pos > size)
                return false;
        }
    }
    return true;
}

} // namespace

// Turns length-prefixed H.264 or H.265 packets into the start-code form the
// packetizers and decoders take, with the container's parameter sets in front
// of each key picture (FFmpeg's mp4toannexb filters; one packet in, one out).
class AnnexBConverter
{
public:
    AnnexBConverter() = default;
    AnnexBConverter(const AnnexBConverter &) = delete;
    AnnexBConverter &operator=(const AnnexBConverter &) = delete;
    ~AnnexBConverter()
    {
        av_packet_free(&m_in);
        av_packet_free(&m_out);
        av_bsf_free(&m_filter);
    }

    // False with the reason when the stream's configuration cannot be used.
    bool open(const AVStream *stream, std::string *reason)
    {
        const bool hevc = stream->codecpar->codec_id == AV_CODEC_ID_HEVC;
        if (hevc && !hvccRecordFits(stream->codecpar->extradata, stream->codecpar->extradata_size)) {
            *reason = "unusable parameter sets in the container (damaged hvcC record)";
            return false;
        }
        const char *name = hevc ? "hevc_mp4toannexb" : "h264_mp4toannexb";
        const AVBitStreamFilter *filter = av_bsf_get_by_name(name);
        if (!filter) {
            *reason = std::string("no ") + name + " filter in this FFmpeg";
            return false;
        }
        int answer = av_bsf_alloc(filter, &m_filter);
        if (answer >= 0)
            answer = avcodec_parameters_copy(m_filter->par_in, stream->codecpar);
        if (answer >= 0) {
            m_filter->time_base_in = stream->time_base;
            answer = av_bsf_init(m_filter);
        }
        m_in = av_packet_alloc();
        m_out = av_packet_alloc();
        if (answer < 0 || !m_in || !m_out) {
            *reason =
                "unusable parameter sets in the container (" + errorText(answer < 0 ? answer : AVERROR(ENOMEM)) + ")";
            av_bsf_free(&m_filter);
            return false;
        }
        return true;
    }

    bool isOpen() const { return m_filter != nullptr; }

    // The packet in start-code form; null when it could not be converted.
    const AVPacket *convert(const AVPacket *packet)
    {
        av_packet_unref(m_out);
        if (av_packet_ref(m_in, packet) < 0)
            return nullptr;
        int answer = av_bsf_send_packet(m_filter, m_in);
        if (answer >= 0)
            answer = av_bsf_receive_packet(m_filter, m_out);
        if (answer < 0) {
            // A broken packet leaves nothing behind for the next one.
            av_packet_unref(m_in);
            av_bsf_flush(m_filter);
            if (!m_failureLogged)
                TkCore::logWarning("[Access::avformat] Video packet dropped, not in length-prefixed form (%s)",
                                   errorText(answer).c_str());
            m_failureLogged = true;
            return nullptr;
        }
        return m_out;
    }

private:
    AVBSFContext *m_filter = nullptr;
    AVPacket *m_in = nullptr;
    AVPacket *m_out = nullptr;
    bool m_failureLogged = false;
};

// The state of one start call.
class AVFormatReader
{
public:
    AVFormatReader(AVFormatAccessModuleContext *context, AVFormatContext *format, const IAccessContentInfos &infos)
        : m_context(context), m_format(format), m_begin(infos.startTime), m_position(context->startTime()),
          m_frameCount(context->frameCount()), m_backward(context->isBackward())
    {
        // Single-frame reading, and forward reading from a position, look at each frame before the position.
        m_seekMode = m_frameCount == 1 || (!m_backward && !m_position.isNull());
    }

    void chooseStreams();
    // False with the reason when the video cannot be played.
    bool prepareVideo(std::string *reason);
    bool initialSeek(const IAccessContentInfos &infos);
    // Reads to the end, the frame count, a refusal or an abort; false when the reading failed.
    bool run(AVPacket *packet);

private:
    TkCore::Timeval mediaTime(const AVStream *stream, int64_t stamp) const;
    void handleVideo(const AVStream *stream, const AVPacket *packet);
    void handleAudio(const AVStream *stream, const AVPacket *packet);
    void handleData(const AVPacket *packet);
    void positionSearch();
    void backwardStep();
    void hold(const AVPacket *packet, const IModuleDataInfos &infos);
    void deliverHeld();

    AVFormatAccessModuleContext *m_context;
    AVFormatContext *m_format;
    const TkCore::Timeval m_begin;
    const TkCore::Timeval m_position;
    const int32_t m_frameCount;
    const bool m_backward;

    bool m_seekMode = false;
    int m_video = -1;
    int m_audio = -1;
    int m_firstData = -1;
    int m_secondData = -1;
    int m_seekStream = -1;
    AVFormatFrameMeta m_videoMeta;
    AVFormatFrameMeta m_audioMeta;
    int32_t m_delivered = 0;
    TkCore::Timeval m_lastTime;
    int m_currentStream = -1;
    int64_t m_currentStamp = 0;
    bool m_first = true;
    bool m_done = false;
    bool m_end = false;
    bool m_ok = true;
    // Where the position search last seeked from, the last video packet a backward step left and
    // where the last backward step went (in the seek stream's time base).
    int64_t m_searchedForwardFrom = INT64_MIN;
    int64_t m_searchedBackFrom = INT64_MAX;
    int64_t m_steppedBackFrom = INT64_MAX;
    int64_t m_steppedBackTo = INT64_MAX;
    AnnexBConverter m_annexB;
};

TkCore::Timeval AVFormatReader::mediaTime(const AVStream *stream, int64_t stamp) const
{
    return timevalFromMs(av_rescale_q(stamp, stream->time_base, MillisecondTimeBase));
}

void AVFormatReader::chooseStreams()
{
    for (unsigned i = 0; i < m_format->nb_streams; ++i) {
        switch (m_format->streams[i]->codecpar->codec_type) {
        case AVMEDIA_TYPE_VIDEO:
            m_video = int(i);
            break;
        case AVMEDIA_TYPE_AUDIO:
            m_audio = int(i);
            break;
        case AVMEDIA_TYPE_DATA:
            if (m_firstData < 0)
                m_firstData = int(i);
            else if (m_secondData < 0)
                m_secondData = int(i);
            break;
        default:
            break;
        }
    }
    m_seekStream = m_firstData >= 0 ? m_firstData : m_video;
}

bool AVFormatReader::prepareVideo(std::string *reason)
{
    if (m_video < 0)
        return true;
    const AVCodecParameters *parameters = m_format->streams[m_video]->codecpar;
    const uint32_t tag = parameters->codec_tag;
    if (dataTypeFromCodecId(parameters->codec_id).isNull() && tag != tagOf("MXPG") && tag != tagOf("W4VC") &&
        tag != tagOf("W4AC")) {
        *reason = std::string("unsupported video codec ") + avcodec_get_name(parameters->codec_id);
        return false;
    }
    if (isLengthPrefixed(parameters))
        return m_annexB.open(m_format->streams[m_video], reason);
    return true;
}

bool AVFormatReader::initialSeek(const IAccessContentInfos &infos)
{
    double spanMs;
    if (!infos.startTime.isNull() && !infos.endTime.isNull())
        spanMs = double(msOf(infos.endTime)) - double(msOf(infos.startTime)) + AVFormatAccess::SeekSpanExtraMs;
    else
        spanMs = double(msOf(infos.duration));
    int64_t offsetMs = 0;
    if (spanMs != 0) {
        const double ratio = double(msOf(infos.duration)) / spanMs;
        const double offset = std::round(ratio * double(msOf(m_position) - msOf(m_begin)));
        offsetMs = std::isfinite(offset) && std::fabs(offset) < 9.0e15 ? int64_t(offset) : 0;
    }
    if (m_seekStream < 0) {
        // Neither a data nor a video stream: no stream to seek on, the file is read from its start.
        TkCore::logDebug("[Access::avformat] No stream to seek on, reading from the start");
        return true;
    }
    int64_t target = av_rescale_q(offsetMs, MillisecondTimeBase, m_format->streams[m_seekStream]->time_base);
    TkCore::logDebug("[Access::avformat] Looking frame at %" PRId64 " (for %" PRId64 ",%" PRId64
                     "), direction backward (%d) for stream: %d",
                     target, int64_t(m_position.seconds()), int64_t(m_position.microseconds()), m_backward ? 1 : 0,
                     m_seekStream);
    if (target < 0)
        target = 0;
    if (av_seek_frame(m_format, m_seekStream, target, AVSEEK_FLAG_BACKWARD) < 0) {
        TkCore::logWarning("[Access::avformat] Error to seek at pts %" PRId64, target);
        return false;
    }
    return true;
}

bool AVFormatReader::run(AVPacket *packet)
{
    if (m_context->m_abort)
        return m_ok;
    for (;;) {
        if (av_read_frame(m_format, packet) < 0) {
            TkCore::logDebug("[Access::avformat] End of stream reached");
            m_end = true;
        } else {
            m_currentStream = packet->stream_index;
            m_currentStamp = packet->pts != AV_NOPTS_VALUE   ? packet->pts
                             : packet->dts != AV_NOPTS_VALUE ? packet->dts
                                                             : 0;
            if (m_currentStream >= 0 && unsigned(m_currentStream) < m_format->nb_streams) {
                const AVStream *stream = m_format->streams[m_currentStream];
                if (m_currentStream == m_video)
                    handleVideo(stream, packet);
                else if (m_currentStream == m_audio)
                    handleAudio(stream, packet);
                else if (stream->codecpar->codec_type == AVMEDIA_TYPE_DATA)
                    handleData(packet);
            }
            av_packet_unref(packet);
        }
        if (m_context->m_abort)
            TkCore::logDebug("[Access::avformat] Stream has been aborted");
        if (m_end || !m_ok || m_context->m_abort)
            break;
        if (m_seekMode)
            continue;
        if (m_frameCount > 0 && m_delivered >= m_frameCount)
            break;
    }
    return m_ok;
}

void AVFormatReader::handleVideo(const AVStream *stream, const AVPacket *packet)
{
    DataType type = dataTypeFromCodecId(stream->codecpar->codec_id);
    if (type.isNull()) {
        const uint32_t tag = stream->codecpar->codec_tag;
        if (tag == tagOf("MXPG"))
            type = DataType::video(DataType::VideoMXPG);
        else if (tag == tagOf("W4VC"))
            type = DataType::video(DataType::VideoCustom);
        else if (tag == tagOf("W4AC"))
            type = DataType::audio(DataType::AudioCustom);
    } else if (m_seekMode) {
        // Intra-only frames decode without their predecessors: no frame has to be looked at before the position.
        m_seekMode = !type.isIntraOnly();
    }

    const TkCore::Timeval frameTime = mediaTime(stream, m_currentStamp);
    if (!m_videoMeta.valid)
        m_videoMeta.time = absoluteTime(m_begin, frameTime);
    m_lastTime = m_videoMeta.time;

    bool preroll = false;
    bool holdBack = false;
    if (!m_backward)
        preroll = m_seekMode && !m_position.isNull() && isBefore(m_videoMeta.time, m_position);
    else
        holdBack = m_seekMode;

    IModuleDataInfos infos(0, PacketType(PacketType::WholeFrame), frameTime);
    infos.dataType = type;
    infos.metadataTime = m_videoMeta.time;
    infos.motionBlocks = m_videoMeta.blocks;
    infos.transformationMode = m_videoMeta.text;
    infos.ghostFrame = preroll;

    const AVPacket *source = m_annexB.isOpen() ? m_annexB.convert(packet) : packet;
    if (!source) {
        // Dropped: the frames that follow still count and step as this one would have.
    } else if (holdBack) {
        deliverHeld();
        hold(source, infos);
    } else {
        int32_t flags = DemuxFlags::FrameEnd;
        m_ok = m_context->notifyData(source->data, uint32_t(source->size), &flags, &infos);
    }

    if (!preroll) {
        ++m_delivered;
        if (m_frameCount != 0 && m_delivered == m_frameCount)
            m_done = true;
    }
    m_first = false;
    m_videoMeta.reset();
    m_end = m_done;
    if (m_ok)
        backwardStep();
}

void AVFormatReader::handleAudio(const AVStream *stream, const AVPacket *packet)
{
    if (m_first) {
        if (m_ok)
            backwardStep();
        return;
    }
    const DataType type = dataTypeFromCodecId(stream->codecpar->codec_id);
    const TkCore::Timeval frameTime = mediaTime(stream, m_currentStamp);
    if (!m_audioMeta.valid)
        m_audioMeta.time = absoluteTime(m_begin, frameTime);
    m_lastTime = m_audioMeta.time;
    if (!m_backward && m_delivered > 0) {
        IModuleDataInfos infos(0, PacketType(PacketType::WholeFrame), frameTime);
        infos.dataType = type;
        infos.metadataTime = m_audioMeta.time;
        infos.motionBlocks = m_audioMeta.blocks;
        infos.transformationMode = m_audioMeta.text;
        infos.ghostFrame = m_seekMode && !m_done;
        int32_t flags = DemuxFlags::FrameEnd;
        m_ok = m_context->notifyData(packet->data, uint32_t(packet->size), &flags, &infos);
    }
    m_audioMeta.reset();
    if (m_ok)
        backwardStep();
}

void AVFormatReader::handleData(const AVPacket *packet)
{
    if (m_currentStream == m_firstData) {
        m_videoMeta.read(packet->data, packet->size);
        if (!m_position.isNull())
            positionSearch();
    } else if (m_currentStream == m_secondData) {
        m_audioMeta.read(packet->data, packet->size);
        if (m_ok)
            backwardStep();
    }
}

void AVFormatReader::positionSearch()
{
    const TkCore::Timeval &t = m_videoMeta.time;
    bool forward = false;
    bool backward = false;
    if (!m_backward)
        forward = isBefore(t, m_position) && !m_seekMode;
    else if (m_seekMode)
        backward = isAfter(t, m_position) && m_first;
    else
        backward = isAfter(t, m_position) || sameTime(t, m_lastTime);
    // Each search starts further than the last one did: a position before the first frame (or after the last)
    // would otherwise send the reading back and forth over the same packets without end.
    if (forward && m_currentStamp <= m_searchedForwardFrom)
        forward = false;
    if (backward && m_currentStamp >= m_searchedBackFrom)
        backward = false;
    int answer = 0;
    if (forward) {
        // Skips the frame the metadata announces: reading goes on at the next metadata packet.
        m_searchedForwardFrom = m_currentStamp;
        answer = av_seek_frame(m_format, m_firstData, m_currentStamp + 1, 0);
    } else if (backward) {
        m_searchedBackFrom = m_currentStamp;
        answer = av_seek_frame(m_format, m_firstData, m_currentStamp - 1, AVSEEK_FLAG_BACKWARD);
    }
    if (answer < 0)
        TkCore::logDebug("[Access::avformat] Cannot seek for more frame in backward mode");
}

void AVFormatReader::backwardStep()
{
    if (!m_backward || (m_frameCount != 0 && m_frameCount <= m_delivered))
        return;
    if (m_seekStream < 0) {
        m_end = true;
        return;
    }
    // The packet's time stamp in the seek stream's time base.
    const AVStream *current = m_format->streams[m_currentStream];
    const AVStream *seek = m_format->streams[m_seekStream];
    const int64_t target = av_rescale_q(m_currentStamp, current->time_base, seek->time_base) - 1;
    const int64_t first = seek->start_time != AV_NOPTS_VALUE ? seek->start_time : 0;
    if (target < first) {
        // The start of the file: backward reading is over.
        TkCore::logDebug("[Access::avformat] Start of stream reached");
        m_end = true;
        return;
    }
    if (m_currentStream == m_video) {
        // A video packet at or after one already stepped back from: the file leads no further back.
        if (m_currentStamp >= m_steppedBackFrom) {
            TkCore::logDebug("[Access::avformat] No earlier frame, start of stream reached");
            m_end = true;
            return;
        }
        m_steppedBackFrom = m_currentStamp;
    } else if (target >= m_steppedBackTo) {
        // A packet of another stream read again after the step it made, or met after a
        // later step: stepping back from it would read the same packets again without
        // end. Reading goes on; the next video packet steps further back.
        return;
    }
    m_steppedBackTo = target;
    if (av_seek_frame(m_format, m_seekStream, target, AVSEEK_FLAG_BACKWARD) < 0) {
        TkCore::logDebug("[Access::avformat] Cannot seek for more frame in backward mode");
        m_ok = false;
    }
}

void AVFormatReader::hold(const AVPacket *packet, const IModuleDataInfos &infos)
{
    if (packet->data && packet->size > 0)
        m_context->m_heldData.assign(packet->data, packet->data + packet->size);
    else
        m_context->m_heldData.clear();
    m_context->m_heldFlags = DemuxFlags::FrameEnd;
    m_context->m_heldInfos = infos;
}

void AVFormatReader::deliverHeld()
{
    if (m_context->m_heldData.empty())
        return;
    std::vector<uint8_t> data;
    data.swap(m_context->m_heldData);
    IModuleDataInfos infos = m_context->m_heldInfos;
    infos.ghostFrame = true;
    int32_t flags = m_context->m_heldFlags;
    // The answer does not end this call: the frame is an earlier call's.
    m_context->notifyData(data.data(), uint32_t(data.size()), &flags, &infos);
}

// ---------------------------------------------------------------------------

AVFormatAccessModuleContext::AVFormatAccessModuleContext(IModule *module, int32_t verbosity)
    : IAccessModuleContext(module, verbosity)
{
}

AVFormatAccessModuleContext::~AVFormatAccessModuleContext() = default;

bool AVFormatAccessModuleContext::readContentInfos(const AVFormatContext *format, IAccessContentInfos *infos) const
{
    if (!format)
        return true;
    return AVFormatInfos::readContentInfos(format->duration, format->metadata, infos);
}

AVFormatAccessModule::AVFormatAccessModule(TkThreading::IModuleThreading *threading)
    : IAccessModule("avformat", threading)
{
}

AVFormatAccessModule::~AVFormatAccessModule() = default;

bool AVFormatAccessModule::onInitialize()
{
    installAVLogCallback();
    TkCore::logInfo("[Access::avformat] Module initialized");
    return true;
}

void AVFormatAccessModule::onDispose()
{
    releaseAVLogCallback();
    TkCore::logInfo("[Access::avformat] Module disposed");
}

IAccessModuleContext *AVFormatAccessModule::createContext(int32_t)
{
    return new AVFormatAccessModuleContext(this, 0);
}

bool AVFormatAccessModule::supports(int32_t protocol) const
{
    return protocol == IAccessProtocol::File;
}

int32_t AVFormatAccessModule::start(IAccessModuleContext *context, const TkCore::Url &url, int32_t *)
{
    auto *c = dynamic_cast<AVFormatAccessModuleContext *>(context);
    if (!c) {
        TkCore::logError("[Access::avformat] Context is not avformat context");
        return StartFailed;
    }
    // Only the path names the file: a generic device's user, password and host ride along in a file stream's
    // URL, and go neither to FFmpeg nor into a text handed on.
    const TkCore::String text = url.path();
    const char *path = text.c_str() ? text.c_str() : "";
    const char *shown = path;
    if (!c->notifyBegin(path)) {
        TkCore::logInfo("[Access::avformat] Skipped access to %s", shown);
        return StartEnded;
    }

    TkCore::logDebug("[Access::avformat] Starting access to stream '%s'", shown);
    bool ok = true;
    AVFormatContext *format = nullptr;
    AVPacket *packet = nullptr;
    AVDictionary *options = nullptr;
    const std::string damage = damagedAviInfo(path);
    if (!damage.empty()) {
        TkCore::logError("[Access::avformat] Cannot play %s: %s", shown, damage.c_str());
        ok = false;
    }
    av_dict_set(&options, "protocol_whitelist", AVFormatAccess::ProtocolWhitelist, 0);
    av_dict_set(&options, "format_whitelist", AVFormatAccess::FormatWhitelist, 0);
    const int opened = ok ? avformat_open_input(&format, path, nullptr, &options) : 0;
    if (opened < 0) {
        TkCore::logWarning("[Access::avformat] Could not open stream %s", shown);
        TkCore::logWarning("[Access::avformat] Cannot play %s: %s", shown, errorText(opened).c_str());
        format = nullptr;
        ok = false;
    }
    av_dict_free(&options);

    if (ok) {
        const int answer = avformat_find_stream_info(format, nullptr);
        if (answer < 0) {
            char error[AVFormatAccess::ErrorTextSize] = {};
            av_strerror(answer, error, sizeof error);
            TkCore::logWarning("[Access::avformat] Could not find stream information (%s)", error);
            ok = false;
        }
    }

    IAccessContentInfos infos;
    if (ok) {
        ok = c->notifyContentType(ContainerType::WholeFrames, 0);
        if (ok) {
            infos.source = text;
            c->readContentInfos(format, &infos);
            // Neither a begin date nor a creation time: the file's last
            // modification rather than 1970.
            if (infos.startTime.isNull())
                infos.startTime = modificationTime(path);
            ok = c->notifyInfos(&infos);
        }
    }

    if (ok) {
        AVFormatReader reader(c, format, infos);
        reader.chooseStreams();
        std::string reason;
        if (!reader.prepareVideo(&reason)) {
            TkCore::logWarning("[Access::avformat] Cannot play %s: %s", shown, reason.c_str());
            ok = false;
        }
        if (ok && !c->startTime().isNull())
            ok = reader.initialSeek(infos);
        if (ok) {
            packet = allocAVPacket();
            ok = packet && reader.run(packet);
        }
    }

    if (format)
        avformat_close_input(&format);
    if (packet)
        freeAVPacket(packet);

    const int32_t result = c->m_abort ? StartAborted : ok ? StartEnded : StartFailed;
    c->setEndResult(result);
    c->notifyEnd(path);
    return result;
}

void AVFormatAccessModule::abort(IAccessModuleContext *context)
{
    TkCore::logInfo("[Access::avformat] Notifying avformat session abort");
    if (auto *c = dynamic_cast<AVFormatAccessModuleContext *>(context))
        c->m_abort = true;
    else
        TkCore::logError("[Access::avformat] Context is not avformat context");
}

void AVFormatAccessModule::pause(IAccessModuleContext *) {}

void AVFormatAccessModule::resume(IAccessModuleContext *) {}
