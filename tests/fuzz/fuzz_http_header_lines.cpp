// Answer header lines and body bytes of an HTTP access, as libcurl hands
// them to the context: status lines, headers, content types, held lines.
// Byte 0 picks the mode (bits 0-1: stream, request, jpeg+http, loop; bit 2:
// test run); the rest is split into lines after each '\n', and the bytes
// after a "\r\n\r\n" block also go through the body callback.

#include "media/access/HttpHeaderLine.h"
#include "media/access/LibCURLModule.h"
#include "toolkit/system/Http.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{

class Sink : public IAccessModuleHandler
{
public:
    bool onContentType(IAccessModuleContext *, int32_t type, int32_t) override { return type != 0; }
    void onError(const ModuleError &) override {}
    bool onAccessData(IAccessModuleContext *, const uint8_t *data, uint32_t length, int32_t *,
                      IModuleDataInfos *) override
    {
        // Touch every byte handed over.
        for (uint32_t i = 0; i < length; ++i)
            sum += data[i];
        return (length & 0xFF) != 0xFF;
    }
    unsigned sum = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static LibCURLModule module(nullptr);
    const int mode = data[0];
    const char *text = reinterpret_cast<const char *>(data + 1);
    const size_t length = size - 1;

    Sink sink;
    TkCore::HttpResponse response;
    LibCURLModuleContext context(&module, 3);
    context.setHandler(&sink);
    context.setResponse(&response);
    context.setRequestMode((mode & 3) == 1);
    if ((mode & 3) == 3)
        context.setLoopIntervalMs(0);
    context.beginAccess((mode & 3) == 2, (mode & 3) == 3, (mode & 4) != 0);

    size_t start = 0;
    bool inBody = false;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != '\n' && i + 1 != length)
            continue;
        const char *line = text + start;
        const size_t n = i + 1 - start;
        if (inBody) {
            context.onBodyChunk(line, n);
        } else {
            context.onHeaderLine(line, n);
            TkCore::String name, value;
            HttpHeaderLine::splitHeader(line, n, &name, &value);
            HttpHeaderLine::maskedForLog(line, n);
            const HttpHeaderLine::Kind kind = HttpHeaderLine::kindOf(line, n);
            HttpHeaderLine::statusOf(line, n, kind);
            const char *type = nullptr;
            size_t typeLength = 0;
            if (HttpHeaderLine::contentTypeValue(line, n, &type, &typeLength))
                HttpHeaderLine::classifyContentType(type, typeLength, (mode & 8) != 0);
            inBody = kind == HttpHeaderLine::Kind::Closing && (mode & 16) != 0;
        }
        context.onProgress();
        start = i + 1;
    }
    HttpHeaderLine::safeHostFileName(TkCore::String(text, static_cast<int>(length < 64 ? length : 64), 1));
    context.reset();
    return 0;
}
