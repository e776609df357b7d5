// Depayloading throughput against a plain copy of the same payload bytes:
// H.264 FU-A reassembly of a large NAL unit, and JPEG frames rebuilt from
// RFC 2435 payloads (headers and tables made per frame).
#include "media/access/rtsp/PayloadFormats.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <random>

using namespace TvRtsp;

namespace
{

// The builders cut one frame into packets before timing starts, and each iteration then replays
// the whole set, either through a framer in run() or into a fresh vector in copy(). Packets and
// markers are parallel lists that run() pairs by index. Both loops report the same byte total per
// iteration, so their throughputs compare directly.
constexpr size_t PayloadSize = 1400;

struct Payloads {
    std::vector<std::vector<uint8_t>> packets;
    std::vector<bool> markers;
    // Sums whole packets, so the payload headers count as well: a 20000 byte NAL unit in 15
    // fragments gives 20030.
    size_t bytes = 0;
};

std::vector<uint8_t> noise(size_t n)
{
    // The fixed seed gives a benchmark and its baseline identical bytes for the same size.
    std::mt19937 g(7);
    std::vector<uint8_t> v(n);
    for (auto &b : v)
        b = uint8_t(g());
    return v;
}

// One IDR NAL unit of nalSize bytes in FU-A fragments.
Payloads fuaPackets(size_t nalSize)
{
    Payloads p;
    std::vector<uint8_t> body = noise(nalSize);
    // Two bytes of each packet go to the FU headers, leaving 1398 for data: 20000 bytes make 14
    // full fragments and a last one of 428.
    for (size_t off = 0; off < body.size(); off += PayloadSize - 2) {
        size_t n = std::min(PayloadSize - 2, body.size() - off);
        // The low five bits carry the NAL type, 5 for IDR; 0x80 marks the first fragment and 0x40
        // the last.
        uint8_t fu = 5;
        if (off == 0)
            fu |= 0x80;
        if (off + n == body.size())
            fu |= 0x40;
        std::vector<uint8_t> packet = {0x7C, fu};
        packet.insert(packet.end(), body.begin() + long(off), body.begin() + long(off + n));
        p.bytes += packet.size();
        p.markers.push_back(fu & 0x40);
        p.packets.push_back(std::move(packet));
    }
    return p;
}

// One 640x480 frame of Q 50 with scanSize bytes of scan data.
Payloads jpegPackets(size_t scanSize)
{
    Payloads p;
    std::vector<uint8_t> scan = noise(scanSize);
    // 0xFF introduces a marker in JPEG data, so the noise must not contain it.
    for (auto &b : scan)
        if (b == 0xFF)
            b = 0xFE;
    for (size_t off = 0; off < scan.size(); off += PayloadSize - 8) {
        size_t n = std::min(PayloadSize - 8, scan.size() - off);
        // The offset is a 24-bit big-endian number: the second packet starts at 1392 and carries
        // 0, 5, 0x70. Width and height are in units of 8 pixels, 80 for 640 and 60 for 480.
        std::vector<uint8_t> packet = {0, uint8_t(off >> 16), uint8_t(off >> 8), uint8_t(off), 1, 50, 80, 60};
        packet.insert(packet.end(), scan.begin() + long(off), scan.begin() + long(off + n));
        p.bytes += packet.size();
        p.markers.push_back(off + n == scan.size());
        p.packets.push_back(std::move(packet));
    }
    return p;
}

void run(benchmark::State &state, PayloadFramer &framer, const Payloads &p)
{
    std::vector<PendingFrame> frames;
    RtpHeader h;
    uint32_t ts = 0;
    for (auto _ : state) {
        // All packets of one frame share a timestamp, so it advances once per iteration, outside
        // the packet loop.
        ts += 3000;
        h.timestamp = ts;
        for (size_t i = 0; i < p.packets.size(); ++i) {
            h.marker = p.markers[i];
            framer.processPacket(h, p.packets[i].data(), p.packets[i].size(), false, frames);
        }
        benchmark::DoNotOptimize(frames.data());
        frames.clear();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(p.bytes));
}

// The baseline: the same bytes appended into one frame buffer.
void copy(benchmark::State &state, const Payloads &p)
{
    for (auto _ : state) {
        // The buffer starts empty and reserves nothing, so the baseline includes the reallocations
        // as it grows.
        std::vector<uint8_t> frame;
        for (const auto &packet : p.packets)
            frame.insert(frame.end(), packet.begin(), packet.end());
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(p.bytes));
}

void BM_H264FuaReassembly(benchmark::State &state)
{
    Payloads p = fuaPackets(size_t(state.range(0)));
    H264Framer framer;
    run(state, framer, p);
}
BENCHMARK(BM_H264FuaReassembly)->Arg(20000)->Arg(300000);

void BM_H264FuaPlainCopy(benchmark::State &state)
{
    copy(state, fuaPackets(size_t(state.range(0))));
}
BENCHMARK(BM_H264FuaPlainCopy)->Arg(20000)->Arg(300000);

void BM_JpegRebuild(benchmark::State &state)
{
    Payloads p = jpegPackets(size_t(state.range(0)));
    JpegFramer framer;
    run(state, framer, p);
}
BENCHMARK(BM_JpegRebuild)->Arg(5000)->Arg(60000);

void BM_JpegPlainCopy(benchmark::State &state)
{
    copy(state, jpegPackets(size_t(state.range(0))));
}
BENCHMARK(BM_JpegPlainCopy)->Arg(5000)->Arg(60000);

} // namespace

BENCHMARK_MAIN();
