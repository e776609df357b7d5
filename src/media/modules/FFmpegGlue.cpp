/*
 * Carries FFmpeg's log lines into the toolkit log and translates codec, pixel and sample formats
 * between the two sides. A line enters at AVLog, gets a toolkit level, is formatted and stripped
 * of URL credentials, is shown to the observer, and then passes the repeat limiter before it is
 * logged. Observer, clock and limiter are process-wide and shared by the threads that log. The
 * pixel format lookups use one table, resolved on first use.
 */
#include "media/modules/FFmpegGlue.h"

#include "media/types/PicturePixmap.h"
#include "toolkit/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
}

namespace
{

int g_avLogUserCount = 0;

// Error messages of damaged but still decodable streams; they only warn.
const char *const MildErrors[] = {"Invalid UE golomb code", "mmco: unref short failure",
                                  "illegal short term buffer state detected"};

constexpr size_t AVLogBufferSize = 512;
constexpr int SwsBilinear = 2;

// Toolkit level for an FFmpeg level, or -1 when the message is dropped.
int toolkitLevel(int level, const char *format)
{
    switch (level) {
    case AV_LOG_PANIC:
    case AV_LOG_FATAL:
        return TkCore::LogLevelFatal;
    case AV_LOG_ERROR:
        for (const char *mild : MildErrors) {
            if (format && std::strcmp(format, mild) == 0)
                return TkCore::LogLevelWarning;
        }
        return TkCore::LogLevelError;
    case AV_LOG_WARNING:
        return TkCore::LogLevelWarning;
    case AV_LOG_INFO:
        return TkCore::LogLevelInfo;
    // av_log_set_level filters only in FFmpeg's default callback, so these lines still reach AVLog
    // and have to be dropped here.
    case AV_LOG_VERBOSE:
    case AV_LOG_DEBUG:
        return -1;
    default:
        return TkCore::LogLevelDebug;
    }
}

int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::atomic<AVLogClock> g_avLogClock{&steadyMs};

// The observer is read without the lock while there is none; a line calls it
// under the lock, so that replacing it waits for the calls in progress.
std::atomic<IAVLogObserver *> g_avLogObserver{nullptr};
std::mutex &avLogObserverMutex()
{
    // Never destroyed, so that a line logged while statics are torn down still finds a live mutex.
    static std::mutex *mutex = new std::mutex();
    return *mutex;
}

void tellAVLogObserver(const void *context, int level, const char *format, const char *text)
{
    if (!g_avLogObserver.load(std::memory_order_acquire))
        return;
    // The pointer is read again under the lock, because the observer may have been replaced since
    // the first check; the mutex gives the ordering, so relaxed is enough. The call runs with the
    // mutex held, so an observer must not call setAVLogObserver from onAVLogLine: it would wait
    // for itself.
    std::lock_guard<std::mutex> lock(avLogObserverMutex());
    if (IAVLogObserver *observer = g_avLogObserver.load(std::memory_order_relaxed))
        observer->onAVLogLine(context, level, format, text);
}

AVLogRepeatLimiter &avLogLimiter()
{
    // Never destroyed: FFmpeg may still log while statics are torn down.
    static AVLogRepeatLimiter *limiter = new AVLogRepeatLimiter();
    return *limiter;
}

// Messages are told apart by their format, so that changing numbers (macroblock
// positions, counts) do not make a repeat new; a format that is nothing but
// conversions ("%s") says nothing, and the text itself is used.
bool formatHasText(const char *format)
{
    for (const char *p = format; *p; ++p) {
        if (*p == '%') {
            if (p[1] == '%') {
                ++p;
                continue;
            }
            // Skips flags, width and precision up to the first letter. In "%-5lld" this passes
            // "-5", the next loop passes "ll", and the last step lands on "d".
            while (p[1] && !std::isalpha(static_cast<unsigned char>(p[1])))
                ++p;
            // Length modifiers, then the conversion.
            while (p[1] && std::strchr("hlLqjzt", p[1]))
                ++p;
            // A format that ends inside a conversion stays on its last character, so the loop's
            // own step reaches the terminator and not the byte after it.
            if (p[1])
                ++p;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(*p)))
            return true;
    }
    return false;
}

} // namespace

AVLogRepeatLimiter::AVLogRepeatLimiter(int64_t windowMs, size_t maxEntries)
    : m_windowMs(windowMs), m_maxEntries(maxEntries)
{
}

// Remembers per context and message when a line last went through. Repeats held back do not move
// that time, so a steady flood still shows one line per window: with 10000 ms and a line logged at
// 0, repeats at 3000 and 9999 are left out, and the one at 10000 passes with leftOut 2.
bool AVLogRepeatLimiter::admit(const void *context, const std::string &message, int64_t nowMs, uint64_t &leftOut)
{
    leftOut = 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto key = std::make_pair(context, message);
    auto it = m_seen.find(key);
    if (it == m_seen.end()) {
        // Clean-up runs only when a new message meets a full map. An entry dropped here takes its
        // count along, so its message later passes as new with leftOut 0.
        if (m_seen.size() >= m_maxEntries) {
            for (auto old = m_seen.begin(); old != m_seen.end();)
                old = nowMs - old->second.lastLogged >= m_windowMs ? m_seen.erase(old) : std::next(old);
            // Still full of live messages: forget them all rather than grow.
            if (m_seen.size() >= m_maxEntries)
                m_seen.clear();
        }
        m_seen.emplace(std::move(key), Seen{nowMs, 0});
        return true;
    }
    Seen &seen = it->second;
    if (nowMs - seen.lastLogged < m_windowMs) {
        ++seen.leftOut;
        return false;
    }
    leftOut = seen.leftOut;
    seen = Seen{nowMs, 0};
    return true;
}

void AVLogRepeatLimiter::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.clear();
}

size_t AVLogRepeatLimiter::size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen.size();
}

IAVLogObserver *setAVLogObserver(IAVLogObserver *observer)
{
    std::lock_guard<std::mutex> lock(avLogObserverMutex());
    return g_avLogObserver.exchange(observer);
}

void setAVLogClock(AVLogClock clock)
{
    g_avLogClock.store(clock ? clock : &steadyMs);
    // Times from two clocks cannot be compared: with an entry stamped 5000000 and a new clock
    // starting at 0, the difference would be negative and the message held back until the new
    // clock caught up.
    avLogLimiter().clear();
}

void installAVLogCallback()
{
    if (g_avLogUserCount == 0) {
        av_max_alloc(FFmpegMaxAllocation);
        av_log_set_callback(&AVLog);
        av_log_set_level(AV_LOG_INFO);
    }
    ++g_avLogUserCount;
}

void releaseAVLogCallback()
{
    --g_avLogUserCount;
}

int avLogUserCount()
{
    return g_avLogUserCount;
}

std::string scrubUrlCredentials(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t scheme = text.find("://", pos);
        if (scheme == std::string::npos)
            break;
        const size_t authority = scheme + 3;
        out.append(text, pos, authority - pos);
        // The authority ends at the first '/', '?', '#' or white space.
        size_t end = authority;
        while (end < text.size() && !std::strchr("/?# \t\r\n\"'", text[end]))
            ++end;
        const size_t at = text.rfind('@', end == 0 ? 0 : end - 1);
        pos = (at != std::string::npos && at >= authority && at < end) ? at + 1 : authority;
    }
    out.append(text, pos, std::string::npos);
    return out;
}

void AVLog(void *context, int level, const char *format, va_list args)
{
    const int tkLevel = toolkitLevel(level, format);
    if (tkLevel < 0 || !format)
        return;
    char message[AVLogBufferSize];
    va_list copy;
    va_copy(copy, args);
    // Formatting uses up only the copy of the argument list. Lines over 511 characters are cut,
    // and a negative result means a formatting error and drops the line.
    const int n = std::vsnprintf(message, sizeof(message), format, copy);
    va_end(copy);
    if (n < 0)
        return;
    size_t length = std::strlen(message);
    if (length > 0 && message[length - 1] == '\n')
        message[--length] = '\0';
    // Has to come before the observer call and the limiter, which both take the text from here on.
    std::string text = scrubUrlCredentials(message);
    tellAVLogObserver(context, level, format, text.c_str());
    if (context) {
        uint64_t leftOut = 0;
        if (!avLogLimiter().admit(context, formatHasText(format) ? std::string(format) : text, g_avLogClock.load()(),
                                  leftOut))
            return;
        if (leftOut > 0)
            text += " (" + std::to_string(leftOut) + " similar lines left out)";
    }
    // By FFmpeg's convention a logging context is a struct whose first member points to its
    // AVClass, so the context is read as a pointer to that pointer.
    const AVClass *avClass = context ? *static_cast<const AVClass *const *>(context) : nullptr;
    if (avClass && avClass->class_name)
        TkCore::log(tkLevel, "[AVLog] %s: %s", avClass->class_name, text.c_str());
    else
        TkCore::log(tkLevel, "[AVLog] %s", text.c_str());
}

// Several types can share one FFmpeg id, so the way back through dataTypeFromCodecId may give
// another type: VideoJPEG returns as VideoMJPG and VideoILVR as VideoH263. Unmapped codes give
// AV_CODEC_ID_NONE.
int codecIdFromDataType(const DataType &type)
{
    if (type.isVideo()) {
        switch (type.code()) {
        case DataType::VideoVP80:
            return AV_CODEC_ID_VP8;
        case DataType::VideoVP90:
            return AV_CODEC_ID_VP9;
        case DataType::VideoH263:
        case DataType::VideoILVR:
            return AV_CODEC_ID_H263;
        case DataType::VideoH264:
            return AV_CODEC_ID_H264;
        case DataType::VideoMPG4:
            return AV_CODEC_ID_MPEG4;
        case DataType::VideoHEVC:
            return AV_CODEC_ID_HEVC;
        case DataType::VideoJPEG:
        case DataType::VideoMJPG:
            return AV_CODEC_ID_MJPEG;
        case DataType::VideoMXPG:
            return AV_CODEC_ID_MXPEG;
        default:
            return AV_CODEC_ID_NONE;
        }
    }
    if (type.isAudio()) {
        switch (type.code()) {
        case DataType::AudioPCMA:
            return AV_CODEC_ID_PCM_ALAW;
        case DataType::AudioPCMU:
            return AV_CODEC_ID_PCM_MULAW;
        case DataType::AudioG726_24:
            return AV_CODEC_ID_ADPCM_G726;
        case DataType::AudioAAC:
            return AV_CODEC_ID_AAC;
        default:
            return AV_CODEC_ID_NONE;
        }
    }
    return AV_CODEC_ID_NONE;
}

DataType dataTypeFromCodecId(int codecId)
{
    switch (codecId) {
    case AV_CODEC_ID_H263:
        return DataType::video(DataType::VideoH263);
    case AV_CODEC_ID_MJPEG:
        return DataType::video(DataType::VideoMJPG);
    case AV_CODEC_ID_MPEG4:
        return DataType::video(DataType::VideoMPG4);
    case AV_CODEC_ID_H264:
        return DataType::video(DataType::VideoH264);
    case AV_CODEC_ID_VP8:
        return DataType::video(DataType::VideoVP80);
    case AV_CODEC_ID_MXPEG:
        return DataType::video(DataType::VideoMXPG);
    case AV_CODEC_ID_HEVC:
        return DataType::video(DataType::VideoHEVC);
    case AV_CODEC_ID_PCM_MULAW:
        return DataType::audio(DataType::AudioPCMU);
    case AV_CODEC_ID_PCM_ALAW:
        return DataType::audio(DataType::AudioPCMA);
    // The id does not carry the bit rate, so G.726 comes back as AudioG726_24 whatever its rate.
    case AV_CODEC_ID_ADPCM_G726:
        return DataType::audio(DataType::AudioG726_24);
    case AV_CODEC_ID_AAC:
        return DataType::audio(DataType::AudioAAC);
    default:
        return DataType();
    }
}

namespace
{

// FFmpeg renumbers its pixel formats between versions: the pairs are kept by
// name and resolved against the library the program runs with.
struct PixelName {
    int32_t pixmap;
    const char *av;
};

// A row's index here is also its index in PixelTable::av, so a new pair needs just one more row.
constexpr PixelName PixelNames[] = {
    {TkImage::PixmapFormat::GRAY, "gray"},        {TkImage::PixmapFormat::BGRA, "bgra"},
    {TkImage::PixmapFormat::ARGB, "argb"},        {TkImage::PixmapFormat::RGBA, "rgba"},
    {TkImage::PixmapFormat::ABGR, "abgr"},        {TkImage::PixmapFormat::RGB24, "rgb24"},
    {TkImage::PixmapFormat::BGR24, "bgr24"},      {TkImage::PixmapFormat::YUV420P, "yuv420p"},
    {TkImage::PixmapFormat::YUV422P, "yuv422p"},  {TkImage::PixmapFormat::YUV444P, "yuv444p"},
    {TkImage::PixmapFormat::YUVJ420, "yuvj420p"}, {TkImage::PixmapFormat::YUVJ422, "yuvj422p"},
    {TkImage::PixmapFormat::YUVJ444, "yuvj444p"}, {TkImage::PixmapFormat::NV12, "nv12"},
};

constexpr size_t PixelCount = sizeof(PixelNames) / sizeof(PixelNames[0]);

struct PixelTable {
    AVPixelFormat av[PixelCount];
};

const PixelTable &pixelTable()
{
    // Built once, on the first lookup; C++ makes this initialisation thread-safe. A name the
    // library does not know leaves AV_PIX_FMT_NONE in its slot.
    static const PixelTable table = [] {
        PixelTable t{};
        for (size_t i = 0; i < PixelCount; ++i)
            t.av[i] = av_get_pix_fmt(PixelNames[i].av);
        return t;
    }();
    return table;
}

} // namespace

bool avFramePlanesFit(const AVFrame *frame, const TkImage::PicturePixmap &picture, size_t slack)
{
    if (!frame || frame->width != picture.width() || frame->height != picture.height() ||
        frame->format != avPixelFormatFromPixmapFormat(picture.format()))
        return false;
    const int count = std::min(picture.planeCount(), AV_NUM_DATA_POINTERS);
    if (count <= 0)
        return false;
    for (int plane = 0; plane < count; ++plane) {
        // A negative stride means rows stored bottom-up, which is refused; a stride wider than the
        // picture's line is accepted.
        const int stride = frame->linesize[plane];
        // FFmpeg returns null when no reference-counted buffer holds the plane, so a frame that
        // only borrows its memory is refused.
        const AVBufferRef *buffer = av_frame_get_plane_buffer(const_cast<AVFrame *>(frame), plane);
        if (!frame->data[plane] || stride <= 0 || stride < picture.planeLineSize(plane) || !buffer ||
            frame->data[plane] < buffer->data)
            return false;
        // Worked in size_t so that stride times lines cannot overflow an int. A plane at offset
        // 2073600 with stride 960 and 540 lines ends at 2592000; with slack 32 the buffer must
        // hold at least 2592032 bytes.
        const size_t offset = size_t(frame->data[plane] - buffer->data);
        if (offset + size_t(stride) * size_t(std::max(0, picture.planeLineCount(plane))) + slack > buffer->size)
            return false;
    }
    return true;
}

int avPixelFormatFromPixmapFormat(const TkImage::PixmapFormat &format)
{
    const PixelTable &table = pixelTable();
    for (size_t i = 0; i < PixelCount; ++i) {
        if (PixelNames[i].pixmap == format.value())
            return table.av[i] == AV_PIX_FMT_NONE ? -1 : int(table.av[i]);
    }
    return -1;
}

const char *avPixelFormatName(const TkImage::PixmapFormat &format)
{
    const int av = avPixelFormatFromPixmapFormat(format);
    return av < 0 ? nullptr : av_get_pix_fmt_name(AVPixelFormat(av));
}

TkImage::PixmapFormat pixmapFormatFromAVPixelFormat(const AVPixelFormat *format)
{
    // AV_PIX_FMT_NONE has to be turned away first: it also marks unresolved names in the table and
    // would match the first of them.
    if (!format || *format == AV_PIX_FMT_NONE)
        return TkImage::PixmapFormat();
    const PixelTable &table = pixelTable();
    for (size_t i = 0; i < PixelCount; ++i) {
        if (table.av[i] == *format)
            return TkImage::PixmapFormat(PixelNames[i].pixmap);
    }
    return TkImage::PixmapFormat();
}

// The numbers pass through unchanged, so both sides use the same values from AV_SAMPLE_FMT_U8 to
// AV_SAMPLE_FMT_DBLP. FFmpeg's 64-bit integer formats come after that range in its enum and give
// -1, as does null.
int sampleFormatFromAVSampleFormat(const AVSampleFormat *format)
{
    if (!format || *format < AV_SAMPLE_FMT_U8 || *format > AV_SAMPLE_FMT_DBLP)
        return -1;
    return int(*format);
}

int avSampleFormatFromSampleFormat(int format)
{
    return (format >= AV_SAMPLE_FMT_U8 && format <= AV_SAMPLE_FMT_DBLP) ? format : -1;
}

int swsScaleFlags()
{
    return SwsBilinear;
}

// Has to name the algorithm that swsScaleFlags selects, so change both together.
const char *swsScaleFlagsName()
{
    return "bilinear";
}

TkImage::PixmapFormat copyPixmapFormat(const TkImage::PixmapFormat &format)
{
    return TkImage::PixmapFormat(format.value());
}

// The caller points data and size at its own bytes and keeps them alive while the packet is in
// use. Null when the allocation fails.
AVPacket *allocAVPacket()
{
    AVPacket *packet = av_packet_alloc();
    if (packet) {
        packet->data = nullptr;
        packet->size = 0;
    }
    return packet;
}

void freeAVPacket(AVPacket *packet)
{
    if (!packet)
        return;
    // The bytes belong to the frame buffer the packet pointed into.
    packet->data = nullptr;
    packet->size = 0;
    // Nulls only this function's copy of the pointer, so the caller's own pointer must not be used
    // afterwards.
    av_packet_free(&packet);
}
