#pragma once
// What every module built on FFmpeg shares: FFmpeg's log lines routed into
// the toolkit log, and the mapping of our data types, pixel formats and
// sample formats to FFmpeg's.

#include "media/types/DataType.h"
#include "media/types/PixmapFormat.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/pixfmt.h>
#include <libavutil/samplefmt.h>
}

namespace TkImage
{
class PicturePixmap;
}

// The largest single block FFmpeg may allocate in this program (FFmpeg's own
// limit is 2 GiB). A damaged file's sizes reach FFmpeg's allocations before
// its reads fail: one list size of a 4 KiB AVI file had the AVI reader clear
// 1.7 GB for a text entry. The largest picture buffer the decoders need, at
// the highest levels of H.264 and H.265 (35.6 million pixels, 4:4:4 in 16
// bits), is about 214 MB.
constexpr size_t FFmpegMaxAllocation = size_t(256) << 20;

// Modules call install when they initialise and release when disposed; the
// first install puts AVLog and the allocation limit in place, which then stay.
void installAVLogCallback();
void releaseAVLogCallback();
int avLogUserCount();
void AVLog(void *context, int level, const char *format, va_list args);
// Replaces "scheme://user:pass@" with "scheme://" so URLs in library messages carry no credentials.
std::string scrubUrlCredentials(const std::string &text);

// A damaged stream makes a decoder repeat the same complaints (errors and
// concealment notes) for every picture: lines of one logging context (one
// decoder) that repeat a message within the window are left out, and the next
// line let through says how many were. Lines without a context are never
// held back.
constexpr int64_t AVLogRepeatWindowMs = 10000;
// Bounds the memory of messages seen; expired ones go first.
constexpr size_t AVLogRepeatMaxEntries = 4096;

class AVLogRepeatLimiter
{
public:
    explicit AVLogRepeatLimiter(int64_t windowMs = AVLogRepeatWindowMs, size_t maxEntries = AVLogRepeatMaxEntries);

    // False when the line is to be left out; otherwise true, with leftOut the
    // number of its repeats left out since it last went through.
    bool admit(const void *context, const std::string &message, int64_t nowMs, uint64_t &leftOut);
    void clear();
    size_t size() const;

private:
    struct Seen {
        int64_t lastLogged;
        uint64_t leftOut;
    };
    const int64_t m_windowMs;
    const size_t m_maxEntries;
    mutable std::mutex m_mutex;
    std::map<std::pair<const void *, std::string>, Seen> m_seen;
};

// Watches FFmpeg's lines on their way into the log, before the repeat limiter
// leaves any out, so that it sees every repeat (a diagnostics count of a
// stream's decoding errors). Called for each line AVLog keeps by its level, on
// the thread that logs it: quick, thread-safe, and never logging through
// FFmpeg itself.
class IAVLogObserver
{
public:
    virtual ~IAVLogObserver() = default;
    // context: FFmpeg's logging context (null for none); level: FFmpeg's
    // (AV_LOG_...); format: FFmpeg's format of the line; text: the line.
    virtual void onAVLogLine(const void *context, int level, const char *format, const char *text) = 0;
};
// Puts an observer in place of the previous one (null: none) and returns the
// previous one; once it returns, the previous one is no longer called.
IAVLogObserver *setAVLogObserver(IAVLogObserver *observer);

// Monotonic milliseconds read by AVLog's limiter. Tests put in their own;
// null restores the steady clock. Either way the limiter starts afresh.
using AVLogClock = int64_t (*)();
void setAVLogClock(AVLogClock clock);

int codecIdFromDataType(const DataType &type);
DataType dataTypeFromCodecId(int codecId);
// -1 when FFmpeg has no such format. Formats are matched by FFmpeg's names
// ("bgra", "nv12", ...), never by numbers that change between FFmpeg versions.
int avPixelFormatFromPixmapFormat(const TkImage::PixmapFormat &format);
// FFmpeg's name of the format ("yuv420p"), null when FFmpeg has none.
const char *avPixelFormatName(const TkImage::PixmapFormat &format);
// Format 0 for null and every unmapped FFmpeg format.
TkImage::PixmapFormat pixmapFormatFromAVPixelFormat(const AVPixelFormat *format);
int sampleFormatFromAVSampleFormat(const AVSampleFormat *format);
int avSampleFormatFromSampleFormat(int format);
int swsScaleFlags();
const char *swsScaleFlagsName();
TkImage::PixmapFormat copyPixmapFormat(const TkImage::PixmapFormat &format);
// Whether a picture may take the frame's planes as its own: the frame has the
// picture's size and format, and each plane lies in its buffer with stride x
// lines plus slack bytes of it from where the plane begins.
bool avFramePlanesFit(const AVFrame *frame, const TkImage::PicturePixmap &picture, size_t slack);

// A packet that points into bytes it never owns.
AVPacket *allocAVPacket();
void freeAVPacket(AVPacket *packet);
