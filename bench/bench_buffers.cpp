// Growing a byte buffer by network-sized pieces (1460 bytes) up to 1 MB,
// beside std::vector<char> doing the same.
#include "toolkit/core/ByteBuffer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

// Each benchmark starts from an empty container in every iteration and adds the same shared piece
// until it holds at least Total bytes, so construction, growth and release are inside the timing.
// The loops stop after 719 pieces, at 1049740 bytes, because 718 pieces give only 1048280. All
// three count Total bytes per iteration, which keeps their rates comparable.
constexpr std::size_t Piece = 1460;
constexpr std::size_t Total = 1024 * 1024;

const std::vector<char> &piece()
{
    // Built on the first call and shared from then on, so filling it is not paid for with each
    // append.
    static const std::vector<char> bytes(Piece, 'x');
    return bytes;
}

// Argument: growth step (0 reallocates on every append).
void ByteBufferAppend(benchmark::State &state)
{
    const auto step = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        TkCore::ByteBuffer buffer;
        buffer.setGrowthStep(step);
        while (buffer.size() < Total)
            buffer.append(piece().data(), Piece);
        // Makes the result observable, so that the compiler cannot drop the appends as dead work.
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Total));
}
BENCHMARK(ByteBufferAppend)->Arg(0)->Arg(4096)->Arg(65536)->Arg(Total);

void ByteBufferWrite(benchmark::State &state)
{
    const auto step = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        TkCore::ByteBuffer buffer;
        buffer.setGrowthStep(step);
        while (buffer.size() < Total)
            buffer.write(piece().data(), Piece);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Total));
}
BENCHMARK(ByteBufferWrite)->Arg(0)->Arg(65536);

void StdVectorAppend(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<char> buffer;
        while (buffer.size() < Total)
            buffer.insert(buffer.end(), piece().begin(), piece().end());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Total));
}
BENCHMARK(StdVectorAppend);

} // namespace

BENCHMARK_MAIN();
