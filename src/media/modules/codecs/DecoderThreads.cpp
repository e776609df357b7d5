/*
 * Turns the headers of a stream into a thread plan: probe reads size, rate and slice layout from
 * one access unit, and choose weighs them against a decode time and a CPU budget. Once a decode
 * was measured, measuredCount corrects the count through the same arithmetic in threadsNeeded. The
 * byte-level work rests on units, which cuts Annex B data into NAL units for the slice checks,
 * startsAfresh and ParameterSets. ParameterSets alone keeps stream data from one call to the next.
 */
#include "media/modules/codecs/DecoderThreads.h"

#include "media/types/H264Utils.h"
#include "media/types/H265BitReader.h"
#include "media/types/H265Bitstream.h"
#include "media/types/H265ParameterSets.h"
#include "media/types/H265Utils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
// Used for every codec but H.265: a 3840x2160 picture comes to 24.9 ms here, against 33.2 ms for
// H.265.
constexpr double OtherNanosPerPixel = 3.0;

// NAL units of an Annex B access unit: (offset of the header, length).
std::vector<std::pair<size_t, size_t>> units(const uint8_t *data, size_t size)
{
    // For 00 00 00 01 67 AA 00 00 01 68 the result is (4, 2) and (9, 1). Two start codes in a row
    // give a unit of length 0, so callers check the length before reading a header.
    std::vector<std::pair<size_t, size_t>> out;
    size_t start = 0;
    bool inUnit = false;
    // A start code ends in the byte 1: the search goes from one to the next.
    for (size_t i = 2; i < size;) {
        const void *one = std::memchr(data + i, 1, size - i);
        if (!one)
            break;
        i = size_t(static_cast<const uint8_t *>(one) - data);
        if (data[i - 1] == 0 && data[i - 2] == 0 && (!inUnit || i - 2 >= start)) {
            if (inUnit) {
                size_t end = i - 2;
                // Zeros before a start code are padding or the first byte of a four-byte code, not
                // part of the unit.
                while (end > start && data[end - 1] == 0)
                    --end;
                out.emplace_back(start, end - start);
            }
            start = i + 1;
            inUnit = true;
            // The next start code needs three more bytes, so its 1 cannot come sooner.
            i += 3;
        } else {
            ++i;
        }
    }
    if (inUnit && start < size)
        out.emplace_back(start, size - start);
    return out;
}

uint32_t readerLength(size_t length)
{
    return uint32_t(std::min<size_t>(length, UINT32_MAX));
}

// The number of a parameter set unit (its header included); false when it cannot be read or is out of range.
bool parameterSetNumber(int avCodecId, int type, const uint8_t *unit, size_t length, uint32_t *number)
{
    if (avCodecId == AV_CODEC_ID_HEVC) {
        if (length < 3)
            return false;
        H265BitReader reader(unit + 2, readerLength(length - 2));
        if (type == H265Utils::NalVps) {
            *number = reader.readBits(4);
        } else if (type == H265Utils::NalSps) {
            // The SPS number has no fixed position: it follows the profile block, whose length
            // depends on the sub-layer count, so that block must be parsed first.
            reader.readBits(4);
            const auto maxSubLayersMinus1 = uint8_t(reader.readBits(3));
            reader.readBit();
            H265Bitstream::parseProfileTierLevel(reader, true, maxSubLayersMinus1);
            *number = reader.readUE();
            if (*number > 15)
                return false;
        } else {
            *number = reader.readUE();
            if (*number > 63)
                return false;
        }
        // Checked once after the reads: a number taken from a truncated unit is rejected here.
        return !reader.failed();
    }
    if (length < 2)
        return false;
    H265BitReader reader(unit + 1, readerLength(length - 1));
    if (type == H264Utils::NalSps) {
        // Profile, constraint flags and level take one byte each ahead of the SPS number.
        reader.readBits(24);
        *number = reader.readUE();
        if (*number > H264Utils::SpsLimits::MaxSeqParameterSetId)
            return false;
    } else {
        *number = reader.readUE();
        if (*number > 255)
            return false;
    }
    return !reader.failed();
}

// The NAL unit type of a parameter set kept for the codec, else -1.
int parameterSetType(int avCodecId, const uint8_t *unit, size_t length)
{
    if (avCodecId == AV_CODEC_ID_HEVC) {
        // Drops units with the forbidden bit set or a layer id other than 0. The id spans both
        // header bytes: 42 01 is layer 0, type 33 (SPS).
        if (length < 2 || (unit[0] & 0x80) || (((unit[0] & 1) << 5) | (unit[1] >> 3)) != 0)
            return -1;
        const int type = (unit[0] >> 1) & 0x3F;
        return type >= H265Utils::NalVps && type <= H265Utils::NalPps ? type : -1;
    }
    if (avCodecId == AV_CODEC_ID_H264) {
        if (length < 1 || (unit[0] & 0x80))
            return -1;
        const int type = unit[0] & 0x1F;
        return type == H264Utils::NalSps || type == H264Utils::NalPps ? type : -1;
    }
    return -1;
}

bool hevcSlicesAllowed(const uint8_t *data, size_t size)
{
    for (const auto &[offset, length] : units(data, size)) {
        // Type 34 is the PPS, which carries the flags for wavefront rows and tiles; one PPS with
        // either is enough.
        if (length < 3 || ((data[offset] >> 1) & 0x3F) != 34)
            continue;
        H265BitReader reader(data + offset + 2, readerLength(length - 2));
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
        // Types 1 and 5 are the slices of ordinary and IDR pictures. A single slice leaves nothing
        // to run side by side.
        if (type == 1 || type == 5)
            ++slices;
    }
    return slices > 1;
}

} // namespace

bool isLarge(int width, int height)
{
    // Widened before multiplying so that large sizes do not overflow int. Exactly 1920x1080 is not
    // large.
    return int64_t(width) * int64_t(height) > SingleThreadPixels;
}

int Machine::cpuCount() const
{
    int cores = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask counts the CPUs this process is allowed, which may be fewer than the
    // machine has. The fallback may itself return 0, which threadBudget raises to 1.
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        cores = CPU_COUNT(&set);
    if (cores <= 0)
        cores = int(std::thread::hardware_concurrency());
    return cores;
}

const Machine &thisMachine()
{
    static const Machine machine;
    return machine;
}

int threadBudget(int cpus)
{
    // 1 CPU gives 1 thread, 6 give 3, 16 give 4.
    return std::clamp(cpus / 2, 1, MaxThreads);
}

int threadBudget(const Machine &machine)
{
    return threadBudget(machine.cpuCount());
}

int threadsNeeded(double decodeMs, double fps, int budget, double share)
{
    // Written as negations so that NaN also ends here.
    if (!(fps > 0) || !(decodeMs > 0))
        return 1;
    // At 25 fps and a share of 0.7 this is 28 ms, so a decode of 33.2 ms needs 2 threads.
    const double allowedMs = share * 1000.0 / fps;
    // The small subtraction keeps a rounding error on an exact fit from adding a thread.
    const double needed = std::ceil(decodeMs / allowedMs - 1e-9);
    // Clamped as a double, since a huge quotient would not fit an int; the inner max keeps the
    // upper bound from falling below the lower one.
    return int(std::clamp(needed, 1.0, double(std::max(budget, 1))));
}

int measuredCount(double decodeMs, double fps, int current, int budget)
{
    const int needed = threadsNeeded(decodeMs, fps, budget);
    if (needed >= current)
        return needed;
    // At 25 fps with 2 threads, 26 ms would fit one thread's 28 ms but not the 24 ms of
    // LowerShare, so 2 stay; 23 ms brings the count to 1. The min keeps this branch from raising
    // it.
    return std::min(current, std::max(needed, threadsNeeded(decodeMs, fps, budget, LowerShare)));
}

double estimatedDecodeMs(int avCodecId, int width, int height)
{
    const double perPixel = avCodecId == AV_CODEC_ID_HEVC ? HevcNanosPerPixel : OtherNanosPerPixel;
    return double(width) * double(height) * perPixel / 1e6;
}

Plan choose(int avCodecId, const StreamShape &shape, double decodeMs, int budget)
{
    Plan plan;
    // An unknown size is 0x0 and so also gets the single-thread plan.
    if (!isLarge(shape.width, shape.height))
        return plan;
    if (decodeMs <= 0)
        decodeMs = estimatedDecodeMs(avCodecId, shape.width, shape.height);
    plan.count = threadsNeeded(decodeMs, shape.fps, budget);
    // A count of 1 keeps Kind::Single even when slices are allowed. An unknown rate ends the same
    // way, as threadsNeeded then returns 1.
    if (plan.count > 1)
        plan.kind = shape.slicesAllowed ? Kind::Slice : Kind::Frame;
    return plan;
}

StreamShape probe(int avCodecId, const uint8_t *data, size_t size)
{
    StreamShape shape;
    // The parser takes the size as an int.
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
        // An H.264 decoder counts two ticks a picture (one a field) once open; the parser reads the rate by it.
        if (avCodecId == AV_CODEC_ID_H264)
            cc->ticks_per_frame = 2;
        uint8_t *out = nullptr;
        int outSize = 0;
        av_parser_parse2(parser, cc, &out, &outSize, data, int(size), AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        // The parser's own size comes first; the context's serves when the parser leaves it unset.
        shape.width = parser->width > 0 ? parser->width : cc->width;
        shape.height = parser->height > 0 ? parser->height : cc->height;
        // Without a valid rate fps stays 0, which reads as unknown.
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

bool startsAfresh(int avCodecId, const uint8_t *data, size_t size, bool reordered)
{
    if (!data)
        return false;
    for (const auto &[offset, length] : units(data, size)) {
        const uint8_t *unit = data + offset;
        if (avCodecId == AV_CODEC_ID_HEVC) {
            if (length < 3 || (unit[0] & 0x80) || (((unit[0] & 1) << 5) | (unit[1] >> 3)) != 0)
                continue;
            const int type = (unit[0] >> 1) & 0x3F;
            // Types up to 31 carry picture data, so the first such unit decides; parameter sets
            // and SEI before it are passed over.
            if (type <= 31)
                return (type >= H265Utils::NalBlaWLp && type <= H265Utils::NalIdrNLp) ||
                       (type == H265Utils::NalCraNut && !reordered);
        } else if (avCodecId == AV_CODEC_ID_H264) {
            if (length < 1)
                continue;
            const int type = unit[0] & 0x1F;
            if (type >= H264Utils::NalSlice && type <= H264Utils::NalSliceIdr)
                return type == H264Utils::NalSliceIdr;
        } else {
            return false;
        }
    }
    return false;
}

void ParameterSets::update(const uint8_t *data, size_t size)
{
    if (!data)
        return;
    for (const auto &[offset, length] : units(data, size)) {
        const uint8_t *unit = data + offset;
        const int type = parameterSetType(m_codecId, unit, length);
        uint32_t number = 0;
        // A unit that is too long or has no readable number is skipped, and a set kept earlier
        // under that number stays.
        if (type < 0 || length > MaxUnitBytes || !parameterSetNumber(m_codecId, type, unit, length, &number))
            continue;
        const auto key = std::make_pair(type, number);
        // A known number is replaced even when the map is full; MaxUnits holds back new ones
        // alone.
        auto kept = m_units.find(key);
        if (kept != m_units.end())
            kept->second.assign(reinterpret_cast<const char *>(unit), length);
        else if (m_units.size() < MaxUnits)
            m_units.emplace(key, std::string(reinterpret_cast<const char *>(unit), length));
    }
}

std::vector<uint8_t> ParameterSets::annexB() const
{
    static const uint8_t startCode[] = {0, 0, 0, 1};
    std::vector<uint8_t> out;
    // The map's order is the unit type's: VPS 32, SPS 33, PPS 34 for H.265, SPS 7 before PPS 8 for H.264.
    for (const auto &[key, unit] : m_units) {
        out.insert(out.end(), startCode, startCode + 4);
        out.insert(out.end(), unit.begin(), unit.end());
    }
    return out;
}

} // namespace DecoderThreads
