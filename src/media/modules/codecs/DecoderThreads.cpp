#include "media/modules/codecs/DecoderThreads.h"

#include "media/types/H265BitReader.h"
#include "media/types/H265Bitstream.h"
#include "media/types/H265ParameterSets.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include <sched.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace DecoderThreads
{
namespace
{

// One-thread decode cost of a detailed moving picture, in nanoseconds a pixel (x265 ultrafast
// 3840x2160 decodes in 19 ms when easy, about twice that when busy or with B-pictures).
constexpr double HevcNanosPerPixel = 4.0;
constexpr double OtherNanosPerPixel = 3.0;

// NAL units of an Annex B access unit: (offset of the header, length).
std::vector<std::pair<size_t, size_t>> units(const uint8_t *data, size_t size)
{
    std::vector<std::pair<size_t, size_t>> out;
    size_t start = 0;
    bool inUnit = false;
    for (size_t i = 0; i + 2 < size; ++i) {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) {
            if (inUnit) {
                size_t end = i;
                while (end > start && data[end - 1] == 0)
                    --end;
                out.emplace_back(start, end - start);
            }
            start = i + 3;
            inUnit = true;
            i += 2;
        }
    }
    if (inUnit && start < size)
        out.emplace_back(start, size - start);
    return out;
}

bool hevcSlicesAllowed(const uint8_t *data, size_t size)
{
    for (const auto &[offset, length] : units(data, size)) {
        if (length < 3 || ((data[offset] >> 1) & 0x3F) != 34)
            continue;
        H265BitReader reader(data + offset + 2, uint32_t(std::min<size_t>(length - 2, UINT32_MAX)));
        H265PicParameterSet pps;
        if (H265Bitstream::parsePicParameterSet(reader, pps) &&
            (pps.entropy_coding_sync_enabled_flag || pps.tiles_enabled_flag))
            return true;
    }
    return false;
}

bool h264SlicesAllowed(const uint8_t *data, size_t size)
{
    int slices = 0;
    for (const auto &[offset, length] : units(data, size)) {
        const int type = length > 0 ? data[offset] & 0x1F : 0;
        if (type == 1 || type == 5)
            ++slices;
    }
    return slices > 1;
}

} // namespace

bool isLarge(int width, int height)
{
    return int64_t(width) * int64_t(height) > SingleThreadPixels;
}

int threadBudget()
{
    int cores = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        cores = CPU_COUNT(&set);
    if (cores <= 0)
        cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores / 2, 1, MaxThreads);
}

int threadsNeeded(double decodeMs, double fps, int budget)
{
    if (!(fps > 0) || !(decodeMs > 0))
        return 1;
    const double allowedMs = DecodeShare * 1000.0 / fps;
    const double needed = std::ceil(decodeMs / allowedMs - 1e-9);
    return int(std::clamp(needed, 1.0, double(std::max(budget, 1))));
}

double estimatedDecodeMs(int avCodecId, int width, int height)
{
    const double perPixel = avCodecId == AV_CODEC_ID_HEVC ? HevcNanosPerPixel : OtherNanosPerPixel;
    return double(width) * double(height) * perPixel / 1e6;
}

Plan choose(int avCodecId, const StreamShape &shape, double decodeMs, int budget)
{
    Plan plan;
    if (!isLarge(shape.width, shape.height))
        return plan;
    if (decodeMs <= 0)
        decodeMs = estimatedDecodeMs(avCodecId, shape.width, shape.height);
    plan.count = threadsNeeded(decodeMs, shape.fps, budget);
    if (plan.count > 1)
        plan.kind = shape.slicesAllowed ? Kind::Slice : Kind::Frame;
    return plan;
}

StreamShape probe(int avCodecId, const uint8_t *data, size_t size)
{
    StreamShape shape;
    if (!data || size == 0 || size > size_t(INT32_MAX))
        return shape;
    AVCodecParserContext *parser = av_parser_init(avCodecId);
    if (!parser)
        return shape;
    const AVCodec *codec = avcodec_find_decoder(AVCodecID(avCodecId));
    AVCodecContext *cc = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (cc) {
        // The buffer is one whole access unit: its headers are read without waiting for the next one.
        parser->flags |= PARSER_FLAG_COMPLETE_FRAMES;
        uint8_t *out = nullptr;
        int outSize = 0;
        av_parser_parse2(parser, cc, &out, &outSize, data, int(size), AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        shape.width = parser->width > 0 ? parser->width : cc->width;
        shape.height = parser->height > 0 ? parser->height : cc->height;
        if (cc->framerate.num > 0 && cc->framerate.den > 0)
            shape.fps = av_q2d(cc->framerate);
        avcodec_free_context(&cc);
    }
    av_parser_close(parser);
    if (avCodecId == AV_CODEC_ID_HEVC)
        shape.slicesAllowed = hevcSlicesAllowed(data, size);
    else if (avCodecId == AV_CODEC_ID_H264)
        shape.slicesAllowed = h264SlicesAllowed(data, size);
    return shape;
}

} // namespace DecoderThreads
