// Multipart streams come from cameras and recording servers. The first byte
// chooses whether an HTTP header is expected and the piece size; the stream is
// fed whole and in pieces, and both runs must give the same hook calls.
#include "toolkit/core/Log.h"
#include "toolkit/system/HttpSimpleMultipartParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

class Recorder : public TkCore::HttpSimpleMultipartParser
{
public:
    std::string calls;

protected:
    void onHttpHeaderLine(const char *line, int length) override
    {
        calls += 'H';
        if (line)
            calls.append(line, static_cast<size_t>(length));
    }
    void onBoundary(const char *boundary) override
    {
        calls += 'B';
        calls += boundary;
    }
    void onPartHeaderLine(const char *line, int length) override
    {
        calls += 'P';
        calls.append(line, static_cast<size_t>(length));
    }
    bool onPartData(unsigned char *block, int length) override
    {
        calls += 'D';
        calls.append(reinterpret_cast<char *>(block), static_cast<size_t>(length));
        std::free(block);
        return true;
    }
    void onEnd() override { calls += 'E'; }
};

void quiet(int, const char *) {}

std::string run(const uint8_t *data, size_t size, size_t piece, bool expectHeader, int *firstResult)
{
    Recorder parser;
    parser.setExpectHttpHeader(expectHeader);
    parser.setMaxPartSize(64 * 1024);
    parser.setMaxLineLength(4096);
    *firstResult = 0;
    for (size_t pos = 0; pos < size; pos += piece) {
        const size_t n = size - pos < piece ? size - pos : piece;
        const int rc = parser.appendData(data + pos, static_cast<uint32_t>(n));
        if (rc != 0 && *firstResult == 0)
            *firstResult = rc;
        if (rc != 0 && rc < 67)
            break; // the rest of a failed call is dropped, so pieces would differ from here
    }
    return parser.calls;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    TkCore::setLogHandler(&quiet);
    const bool expectHeader = (data[0] & 1) != 0;
    const size_t piece = 1 + (data[0] >> 1);
    int wholeResult = 0;
    int pieceResult = 0;
    const std::string whole = run(data + 1, size - 1, size, expectHeader, &wholeResult);
    const std::string pieces = run(data + 1, size - 1, piece, expectHeader, &pieceResult);
    // Without errors the pieces must not matter.
    if (wholeResult == 0 && pieceResult == 0 && whole != pieces)
        std::abort();
    return 0;
}
