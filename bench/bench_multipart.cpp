// Multipart parsing of 200 KB parts, with and without Content-Length, fed in
// 1 B, 1460 B (one TCP segment) and 64 KiB pieces; beside it the floor of the
// same work: copying the pieces into one buffer while looking for line ends.
// Counters: bytes per second and heap allocations per part.
#include "toolkit/system/HttpSimpleMultipartParser.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

extern "C" {
// Feeds a canned HTTP multipart response to the parser piece by piece and sets its speed beside a
// plain copy-and-search loop over the same bytes. The malloc and realloc wrappers count the calls
// that the linker's --wrap option sends to them, and MultipartParser reads that counter before and
// after each pass. Both benchmarks draw on the two streams that stream() builds once, so their
// byte rates compare directly.
void *__real_malloc(size_t size);
void *__real_realloc(void *block, size_t size);
}

namespace
{

// Never reset: a user takes the difference of two readings. It is a plain integer, so the counts
// hold while a single thread allocates.
size_t g_allocations = 0;

} // namespace

extern "C" void *__wrap_malloc(size_t size)
{
    ++g_allocations;
    return __real_malloc(size);
}

extern "C" void *__wrap_realloc(void *block, size_t size)
{
    // Counts as one allocation even if the block grows in place.
    ++g_allocations;
    return __real_realloc(block, size);
}

namespace
{

constexpr size_t PartSize = 200 * 1000;
constexpr int Parts = 16;

std::string makeStream(bool withLength)
{
    // The fixed seed gives the same bytes in every run. Random bytes hold a '\n' about once in
    // 256, so near 780 per picture, and a search for line ends stops often inside the data.
    std::mt19937 random(7);
    std::string picture(PartSize, '\0');
    for (char &c : picture)
        c = static_cast<char>(random() & 0xff);
    std::string s = "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=frame\r\n\r\n";
    for (int i = 0; i < Parts; ++i) {
        s += "--frame\r\nContent-Type: image/jpeg\r\n";
        if (withLength)
            s += "Content-Length: " + std::to_string(PartSize) + "\r\n";
        s += "\r\n" + picture + "\r\n";
    }
    s += "--frame--\r\n";
    return s;
}

const std::string &stream(bool withLength)
{
    // Both streams are built at the first call, which the benchmarks make before their timed
    // loops.
    static const std::string counted = makeStream(true);
    static const std::string scanned = makeStream(false);
    return withLength ? counted : scanned;
}

class CountingParser : public TkCore::HttpSimpleMultipartParser
{
public:
    int parts = 0;

protected:
    bool onPartData(unsigned char *block, int length) override
    {
        benchmark::DoNotOptimize(block[length > 0 ? length - 1 : 0]);
        // The override owns the block it is handed, and it has to come from malloc or realloc to
        // be freed this way.
        std::free(block);
        ++parts;
        return true;
    }
};

// Arguments: piece size, with Content-Length (1) or not (0).
void MultipartParser(benchmark::State &state)
{
    const size_t piece = static_cast<size_t>(state.range(0));
    const std::string &bytes = stream(state.range(1) != 0);
    size_t allocations = 0;
    size_t parts = 0;
    for (auto _ : state) {
        CountingParser parser;
        // Taken after the parser is built, so allocations of its constructor are not counted,
        // though their time is.
        const size_t before = g_allocations;
        for (size_t pos = 0; pos < bytes.size(); pos += piece) {
            const size_t n = bytes.size() - pos < piece ? bytes.size() - pos : piece;
            if (parser.appendData(bytes.data() + pos, static_cast<uint32_t>(n)) != 0)
                state.SkipWithError("parse error");
        }
        allocations += g_allocations - before;
        parts += static_cast<size_t>(parser.parts);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["allocs_per_part"] = parts ? static_cast<double>(allocations) / static_cast<double>(parts) : 0;
}
BENCHMARK(MultipartParser)->ArgsProduct({{1, 1460, 65536}, {1, 0}})->Unit(benchmark::kMillisecond);

// The floor: every byte copied once into a growing buffer and searched for '\n'.
void CopyAndFindLines(benchmark::State &state)
{
    const size_t piece = static_cast<size_t>(state.range(0));
    const std::string &bytes = stream(state.range(1) != 0);
    for (auto _ : state) {
        std::vector<char> buffer;
        buffer.reserve(PartSize + 1024);
        size_t lines = 0;
        for (size_t pos = 0; pos < bytes.size(); pos += piece) {
            const size_t n = bytes.size() - pos < piece ? bytes.size() - pos : piece;
            const char *p = bytes.data() + pos;
            const char *end = p + n;
            while (p < end) {
                const char *nl = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
                // Without a line end the rest of the piece is copied, and the line goes on in the
                // next piece.
                const char *stop = nl ? nl + 1 : end;
                buffer.insert(buffer.end(), p, stop);
                if (nl)
                    ++lines;
                // Emptied once it holds more than one part's worth of bytes; clear() keeps the
                // capacity for the next fill.
                if (buffer.size() > PartSize)
                    buffer.clear();
                p = stop;
            }
        }
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(CopyAndFindLines)->ArgsProduct({{1, 1460, 65536}, {1, 0}})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
