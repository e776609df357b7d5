// Building a 1 MB text from 1460-byte pieces (one network segment each), as
// request bodies and answer dumps are built: String beside std::string.
#include "toolkit/core/String.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

constexpr size_t kPiece = 1460;

std::string piece()
{
    std::string p(kPiece, 'x');
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<char>('a' + i % 26);
    return p;
}

void BM_StringAppend(benchmark::State &state)
{
    const std::string p = piece();
    const size_t total = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        TkCore::String s;
        for (size_t n = 0; n < total; n += kPiece)
            s.append(p.c_str());
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(total));
    state.SetComplexityN(state.range(0));
}

void BM_StdStringAppend(benchmark::State &state)
{
    const std::string p = piece();
    const size_t total = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        std::string s;
        for (size_t n = 0; n < total; n += kPiece)
            s.append(p.c_str());
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(total));
    state.SetComplexityN(state.range(0));
}

// Concatenation with operator+ makes a new String each time: the quadratic
// pattern callers should avoid, shown for contrast on a smaller size.
void BM_StringPlusConcat(benchmark::State &state)
{
    const std::string p = piece();
    const size_t total = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        TkCore::String s("");
        for (size_t n = 0; n < total; n += kPiece)
            s = s + p.c_str();
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(total));
}

} // namespace

BENCHMARK(BM_StringAppend)->RangeMultiplier(4)->Range(16 << 10, 1 << 20)->Complexity(benchmark::oN);
BENCHMARK(BM_StdStringAppend)->RangeMultiplier(4)->Range(16 << 10, 1 << 20)->Complexity(benchmark::oN);
BENCHMARK(BM_StringPlusConcat)->Arg(64 << 10)->Arg(256 << 10);

BENCHMARK_MAIN();
