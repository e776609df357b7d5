// The multipart demultiplexer on one second of a 30 fps 1080p MJPEG server
// stream (parts of about 250 KB, ten X- headers each), fed in 1460 B (one TCP
// segment) and 64 KiB chunks; beside it the floor of the same bytes: one
// memchr pass for line ends and one memcpy into a part buffer.
// Counters: bytes per second and heap allocations per part.
#include "media/modules/demux/HttpMultipartDemux.h"
#include "media/types/PacketBuffer.h"
#include "support/QIModuleThreading.h"
#include "toolkit/core/Log.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

extern "C" {
// These names are resolved by the linker's --wrap option: calls to malloc go to __wrap_malloc, and
// __real_malloc reaches the C library. Without the option for all three functions the link fails.
// C linkage is required because the linker matches the plain symbol names.
void *__real_malloc(size_t size);
void *__real_realloc(void *block, size_t size);
void *__real_calloc(size_t count, size_t size);
}

namespace
{

// A plain integer that only grows; the benchmark takes differences of it. The count is exact as
// long as one thread allocates at a time.
size_t g_allocations = 0;

} // namespace

extern "C" void *__wrap_malloc(size_t size)
{
    ++g_allocations;
    return __real_malloc(size);
}

extern "C" void *__wrap_realloc(void *block, size_t size)
{
    // Counts as one allocation even if the block is resized in place.
    ++g_allocations;
    return __real_realloc(block, size);
}

extern "C" void *__wrap_calloc(size_t count, size_t size)
{
    ++g_allocations;
    return __real_calloc(count, size);
}

namespace
{

constexpr size_t PartSize = 250 * 1000;
constexpr int Parts = 30;

std::string makeStream()
{
    // The fixed seed gives the same bytes in every run. Random bytes also contain newlines, about
    // one in 256 or nearly 1,000 per picture, so a search for line ends finds many inside the
    // image data.
    std::mt19937 random(11);
    std::string picture(PartSize, '\0');
    for (char &c : picture)
        c = static_cast<char>(random() & 0xff);
    std::string s = "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=frame\r\n\r\n";
    for (int i = 0; i < Parts; ++i) {
        s += "--frame\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(PartSize) + "\r\n";
        s += "X-FrameSequenceId: " + std::to_string(i) + "\r\n";
        s += "X-FrameCounter: " + std::to_string(i) + "\r\n";
        // Seconds and microseconds at 30 frames per second. With 30 parts the seconds stay at
        // 1700000000 and the microseconds run from 0 to 966657.
        s += "X-FrameTime: " + std::to_string(1700000000 + i / 30) + "," + std::to_string(i * 33333) + "\r\n";
        s += "X-FrameVideoTransformationMode: none\r\n";
        s += "X-MotionDetectionBlocksCount: 396\r\n";
        s += "X-MotionDetectionBlocksBuffer: " + std::string(100, '0') + "\r\n";
        s += "X-PlateReadingPlateCount: 1\r\n";
        // This header and X-GhostFrame have no space after the colon, unlike the others, so the
        // demultiplexer meets both forms.
        s += "X-PlateReadingPlate0:analyzedframesize=1920x1080;platearea=812,700,160,40;platenumber=AB123;\r\n";
        s += "X-RecognizedObjectCount: 0\r\n";
        s += "X-GhostFrame:false\r\n";
        s += "\r\n" + picture + "\r\n";
    }
    return s;
}

const std::string &stream()
{
    // Built on the first call, before the timed loop, and shared by both benchmarks so that they
    // process identical bytes.
    static const std::string bytes = makeStream();
    return bytes;
}

void silent(int, const char *) {}

class CountingSink : public IDemuxModuleHandler
{
public:
    bool onDemuxedPacket(int32_t, PacketBuffer *packet) override
    {
        benchmark::DoNotOptimize(packet->data());
        ++parts;
        return true;
    }
    void onError(const ModuleError &) override {}
    size_t parts = 0;
};

// Argument: chunk size.
void MultipartDemux(benchmark::State &state)
{
    TkCore::setLogHandler(&silent);
    const size_t chunk = static_cast<size_t>(state.range(0));
    const std::string &bytes = stream();
    QIModuleThreading threading;
    HttpMultipartDemuxModule module(&threading);
    size_t allocations = 0;
    size_t parts = 0;
    for (auto _ : state) {
        // Declared before the context, which holds a pointer to it, so the context is destroyed
        // first.
        CountingSink sink;
        // Each iteration needs a new context because the stream begins again with the HTTP status
        // line.
        std::unique_ptr<IDemuxModuleContext> context(module.createContext(3, 0));
        context->setHandler(&sink);
        IModuleDataInfos infos(-1, PacketType(1), TkCore::Timeval(1, 0));
        // Taken after the context is created, so the counter covers only the feeding of the
        // stream, although the creation is still in the measured time.
        const size_t before = g_allocations;
        for (size_t pos = 0; pos < bytes.size(); pos += chunk) {
            // The last chunk is whatever remains. Chunk borders fall anywhere, also within headers
            // and pictures, so the context has to carry its state from call to call.
            const size_t n = bytes.size() - pos < chunk ? bytes.size() - pos : chunk;
            int32_t flags = 0;
            if (!context->demux(reinterpret_cast<const uint8_t *>(bytes.data()) + pos, uint32_t(n), &flags, &infos))
                state.SkipWithError("demux error");
        }
        allocations += g_allocations - before;
        parts += sink.parts;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    // The check avoids a division by zero when no part was delivered.
    state.counters["allocs_per_part"] = parts ? static_cast<double>(allocations) / static_cast<double>(parts) : 0;
}
BENCHMARK(MultipartDemux)->Arg(1460)->Arg(65536)->Unit(benchmark::kMillisecond);

// The floor: line ends found with memchr, every byte copied once into a part buffer.
void MemchrMemcpyFloor(benchmark::State &state)
{
    const size_t chunk = static_cast<size_t>(state.range(0));
    const std::string &bytes = stream();
    std::vector<char> buffer(PartSize + 4096);
    for (auto _ : state) {
        size_t lines = 0;
        size_t used = 0;
        for (size_t pos = 0; pos < bytes.size(); pos += chunk) {
            const size_t n = bytes.size() - pos < chunk ? bytes.size() - pos : chunk;
            const char *p = bytes.data() + pos;
            const char *end = p + n;
            while (p < end) {
                const char *nl = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
                // The newline is copied with its line. If the chunk has none left, the rest of it
                // is taken, so at least one byte is consumed per pass and the loop ends.
                const char *stop = nl ? nl + 1 : end;
                const size_t take = static_cast<size_t>(stop - p);
                // Starts again at the front when the piece does not fit. A piece is never longer
                // than a chunk, at most 65,536 bytes against a buffer of 254,096, so it fits after
                // the reset.
                if (used + take > buffer.size())
                    used = 0;
                std::memcpy(buffer.data() + used, p, take);
                used += take;
                // A line that spans chunks is counted once, in the chunk with its newline, so the
                // total does not depend on the chunk size.
                lines += nl ? 1 : 0;
                p = stop;
            }
        }
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(MemchrMemcpyFloor)->Arg(1460)->Arg(65536)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
