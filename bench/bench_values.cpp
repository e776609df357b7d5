// Motion masks and per-frame analysis headers: our word-wise mask operations
// beside plain bit-by-bit loops, and the recognised-object / plate text forms
// beside a std::string baseline, with heap allocations per iteration.
#include "toolkit/core/Block8.h"
#include "toolkit/core/LicensePlate.h"
#include "toolkit/core/RecognizedObject.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Counts every heap block taken, whether through malloc (our texts) or new.
static std::atomic<uint64_t> g_allocations{0};
extern "C" void *__libc_malloc(size_t);
extern "C" void *__libc_calloc(size_t, size_t);
extern "C" void *__libc_realloc(void *, size_t);
extern "C" void *malloc(size_t n)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
extern "C" void *calloc(size_t n, size_t m)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, m);
}
extern "C" void *realloc(void *p, size_t n)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}

namespace
{

using namespace TkCore;

const Size FullHd(1920, 1080);

class AllocationCounter
{
public:
    explicit AllocationCounter(benchmark::State &state) : m_state(state), m_start(g_allocations.load()) {}
    ~AllocationCounter()
    {
        const double n = double(g_allocations.load() - m_start);
        m_state.counters["allocs/iter"] = benchmark::Counter(n, benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State &m_state;
    uint64_t m_start;
};

// ---- Bit-by-bit baselines over the same byte layout.

int countBitwise(const unsigned char *bytes, int bits)
{
    int n = 0;
    for (int i = 0; i < bits; ++i)
        n += (bytes[i / 8] >> (7 - i % 8)) & 1;
    return n;
}

bool intersectsBitwise(const unsigned char *a, const unsigned char *b, int bits)
{
    for (int i = 0; i < bits; ++i)
        if (((a[i / 8] >> (7 - i % 8)) & 1) && ((b[i / 8] >> (7 - i % 8)) & 1))
            return true;
    return false;
}

void setAreaBitwise(unsigned char *bytes, int columns, int rows, const Size &frame, int x1, int y1, int x2, int y2)
{
    const int c1 = int(double(x1) / frame.width * columns), c2 = int(double(x2) / frame.width * columns);
    const int r1 = int(double(y1) / frame.height * rows), r2 = int(double(y2) / frame.height * rows);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) {
            const int i = r * columns + c;
            bytes[i / 8] |= static_cast<unsigned char>(0x80 >> (i % 8));
        }
}

Block8 halfMask()
{
    Block8 mask(1024);
    mask.setArea(FullHd, 0, 540, 1919, 1079, true);
    return mask;
}

void BM_Block8SetArea(benchmark::State &state)
{
    Block8 mask(1024);
    for (auto _ : state) {
        mask.setArea(FullHd, 100, 100, 1500, 900, true);
        benchmark::DoNotOptimize(mask.data());
    }
}
BENCHMARK(BM_Block8SetArea);

void BM_Block8SetAreaBaseline(benchmark::State &state)
{
    std::vector<unsigned char> bytes(128);
    for (auto _ : state) {
        setAreaBitwise(bytes.data(), 32, 32, FullHd, 100, 100, 1500, 900);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_Block8SetAreaBaseline);

void BM_Block8CountSetBits(benchmark::State &state)
{
    const Block8 mask = halfMask();
    for (auto _ : state)
        benchmark::DoNotOptimize(mask.countSetBits());
}
BENCHMARK(BM_Block8CountSetBits);

void BM_Block8CountSetBitsBaseline(benchmark::State &state)
{
    const Block8 mask = halfMask();
    for (auto _ : state)
        benchmark::DoNotOptimize(countBitwise(mask.data(), 1024));
}
BENCHMARK(BM_Block8CountSetBitsBaseline);

// Disjoint masks: the whole mask is walked before the answer is known.
void BM_Block8Intersects(benchmark::State &state)
{
    const Block8 lower = halfMask();
    Block8 upper(1024);
    upper.setArea(FullHd, 0, 0, 1919, 500, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(lower.intersects(upper));
}
BENCHMARK(BM_Block8Intersects);

void BM_Block8IntersectsBaseline(benchmark::State &state)
{
    const Block8 lower = halfMask();
    Block8 upper(1024);
    upper.setArea(FullHd, 0, 0, 1919, 500, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(intersectsBitwise(lower.data(), upper.data(), 1024));
}
BENCHMARK(BM_Block8IntersectsBaseline);

// ---- A per-frame header: 10 recognised objects and 3 plates.

struct FrameHeader {
    std::vector<RecognizedObject> objects;
    std::vector<LicensePlate> plates;
};

FrameHeader makeHeader()
{
    FrameHeader header;
    for (int i = 0; i < 10; ++i) {
        RecognizedObject o(String::number(1000 + i), 2, Rect(10 * i, 20 * i, 64, 128));
        o.setOriginFrameSize(FullHd);
        o.setPersonName(String("visitor"));
        o.setPersonHasMask(Boolean(i % 2 == 0));
        header.objects.push_back(o);
    }
    for (int i = 0; i < 3; ++i)
        header.plates.emplace_back(FullHd, Rect(0, 540, 1920, 540), Rect(800 + i, 700, 160, 40), String("AB123CD"));
    return header;
}

void BM_FrameHeaderToString(benchmark::State &state)
{
    const FrameHeader header = makeHeader();
    AllocationCounter allocations(state);
    for (auto _ : state) {
        for (const RecognizedObject &o : header.objects)
            benchmark::DoNotOptimize(o.toString());
        for (const LicensePlate &p : header.plates)
            benchmark::DoNotOptimize(p.toString());
    }
}
BENCHMARK(BM_FrameHeaderToString)->Unit(benchmark::kMicrosecond);

void BM_FrameHeaderFromString(benchmark::State &state)
{
    const FrameHeader header = makeHeader();
    std::vector<String> objectTexts, plateTexts;
    for (const RecognizedObject &o : header.objects)
        objectTexts.push_back(o.toString());
    for (const LicensePlate &p : header.plates)
        plateTexts.push_back(p.toString());
    AllocationCounter allocations(state);
    for (auto _ : state) {
        for (const String &t : objectTexts) {
            RecognizedObject o;
            o.fromString(t);
            benchmark::DoNotOptimize(o.objectType());
        }
        for (const String &t : plateTexts) {
            LicensePlate p;
            p.fromString(t);
            benchmark::DoNotOptimize(p.plateArea().x);
        }
    }
}
BENCHMARK(BM_FrameHeaderFromString)->Unit(benchmark::kMicrosecond);

// Baseline: the same object items formatted into one reserved std::string.
void BM_FrameHeaderToStringBaseline(benchmark::State &state)
{
    const FrameHeader header = makeHeader();
    AllocationCounter allocations(state);
    for (auto _ : state) {
        for (const RecognizedObject &o : header.objects) {
            char buffer[256];
            const Rect &r = o.rect();
            std::snprintf(buffer, sizeof buffer,
                          "id=%s;object_type=%d;shape=rect,%d,%d,%d,%d;originframesize=%d,%d;person_name=%s;"
                          "person_has_mask=%s;",
                          o.id().c_str(), o.objectType(), r.x, r.y, r.width, r.height, o.originFrameSize().width,
                          o.originFrameSize().height, o.personName().c_str(),
                          o.personHasMask().value() ? "true" : "false");
            std::string text(buffer);
            benchmark::DoNotOptimize(text);
        }
        for (const LicensePlate &p : header.plates) {
            char buffer[256];
            std::snprintf(buffer, sizeof buffer,
                          "analyzedframesize=%dx%d;analyzedarea=%d,%d,%d,%d;platearea=%d,%d,%d,%d;platenumber=%s;",
                          p.analyzedFrameSize().width, p.analyzedFrameSize().height, p.analyzedArea().x,
                          p.analyzedArea().y, p.analyzedArea().width, p.analyzedArea().height, p.plateArea().x,
                          p.plateArea().y, p.plateArea().width, p.plateArea().height, p.plateNumber().c_str());
            std::string text(buffer);
            benchmark::DoNotOptimize(text);
        }
    }
}
BENCHMARK(BM_FrameHeaderToStringBaseline)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
