// XML and JSON readers over texts of 1 MB and 4 MB: many small elements, and
// one long text node or string. Time must grow linearly with the size (the
// fitted complexity is O(N)). The baseline is a plain scan of the same bytes
// for the markup characters, the least any reader has to do.
#include "toolkit/system/JsonReader.h"
#include "toolkit/system/XmlReader.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace
{

constexpr int64_t MB = 1024 * 1024;

std::string xmlSmallElements(int64_t size)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<list>\n";
    for (int i = 0; text.size() < static_cast<size_t>(size); ++i)
        text += "<item id=\"" + std::to_string(i) + "\" kind='a'>value " + std::to_string(i) + "</item>\n";
    text += "</list>\n";
    return text;
}

std::string xmlLongText(int64_t size)
{
    return "<a>" + std::string(static_cast<size_t>(size), 'x') + "</a>";
}

std::string jsonSmallMembers(int64_t size)
{
    std::string text = "{\"list\":[";
    for (int i = 0; text.size() < static_cast<size_t>(size); ++i)
        text += "{\"id\":" + std::to_string(i) + ",\"name\":\"item " + std::to_string(i) + "\",\"on\":true},";
    text += "{}]}";
    return text;
}

std::string jsonLongString(int64_t size)
{
    return "{\"a\":\"" + std::string(static_cast<size_t>(size), 'x') + "\"}";
}

class CountingXml : public TkCore::XmlDefaultHandler
{
public:
    int64_t count = 0;
    void startElement(const TkCore::String &, const TkCore::String &, const TkCore::String &,
                      const TkCore::XmlAttributes &attributes) override
    {
        count += attributes.count();
    }
    void characters(const TkCore::String &text) override { count += text.length(); }
};

class CountingJson : public TkCore::JSONDefaultHandler
{
public:
    int64_t count = 0;
    void keyValue(const TkCore::String &, const TkCore::String &value) override { count += value.length(); }
};

template <std::string (*Make)(int64_t)> void xmlReader(benchmark::State &state)
{
    const std::string bytes = Make(state.range(0));
    const TkCore::String text(bytes.c_str(), TkCore::String::EncodingUtf8);
    for (auto _ : state) {
        TkCore::XmlInputSource source(text);
        CountingXml handler;
        TkCore::XmlReader reader;
        reader.setContentHandler(&handler);
        if (!reader.parse(&source))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(handler.count);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.SetComplexityN(static_cast<int64_t>(bytes.size()));
}

template <std::string (*Make)(int64_t)> void jsonReader(benchmark::State &state)
{
    const std::string bytes = Make(state.range(0));
    const TkCore::String text(bytes.c_str(), TkCore::String::EncodingUtf8);
    for (auto _ : state) {
        TkCore::JSONInputSource source(text);
        CountingJson handler;
        TkCore::JSONReader reader;
        reader.setContentHandler(&handler);
        if (!reader.parse(&source))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(handler.count);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.SetComplexityN(static_cast<int64_t>(bytes.size()));
}

// Baseline: one pass counting the bytes that open or close constructs.
template <std::string (*Make)(int64_t)> void scanBaseline(benchmark::State &state)
{
    const std::string bytes = Make(state.range(0));
    for (auto _ : state) {
        int64_t marks = 0;
        for (const char *p = bytes.c_str(); *p; ++p)
            marks += (*p == '<' || *p == '>' || *p == '"' || *p == '{' || *p == '}');
        benchmark::DoNotOptimize(marks);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.SetComplexityN(static_cast<int64_t>(bytes.size()));
}

} // namespace

BENCHMARK(xmlReader<xmlSmallElements>)->Arg(MB)->Arg(4 * MB)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(xmlReader<xmlLongText>)->Arg(MB)->Arg(4 * MB)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(scanBaseline<xmlSmallElements>)
    ->Arg(MB)
    ->Arg(4 * MB)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(jsonReader<jsonSmallMembers>)->Arg(MB)->Arg(4 * MB)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(jsonReader<jsonLongString>)->Arg(MB)->Arg(4 * MB)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(scanBaseline<jsonSmallMembers>)
    ->Arg(MB)
    ->Arg(4 * MB)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
