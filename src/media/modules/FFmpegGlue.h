#pragma once
// What every module built on FFmpeg shares: FFmpeg's log lines routed into
// the toolkit log, and the mapping of our data types, pixel formats and
// sample formats to FFmpeg's.

#include "media/types/DataType.h"
#include "media/types/PixmapFormat.h"

#include <cstdarg>
#include <cstddef>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/pixfmt.h>
#include <libavutil/samplefmt.h>
}

// Modules call install when they initialise and release when disposed; the
// first install puts AVLog in place, which then stays.
void installAVLogCallback();
void releaseAVLogCallback();
int avLogUserCount();
void AVLog(void *context, int level, const char *format, va_list args);
// Replaces "scheme://user:pass@" with "scheme://" so URLs in library messages carry no credentials.
std::string scrubUrlCredentials(const std::string &text);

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

// A packet that points into bytes it never owns.
AVPacket *allocAVPacket();
void freeAVPacket(AVPacket *packet);
