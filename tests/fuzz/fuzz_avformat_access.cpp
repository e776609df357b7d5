// A recording file read by the FFmpeg input access module: forwards, from a
// position with a frame count, and single frames backwards, so that the
// module's seeking and metadata handling meet damaged files. Input: [mode
// byte], then the file's bytes.
#include "fuzz_support.h"
#include "media/access/AVFormatAccessModule.h"
#include "support/QIModuleThreading.h"
#include "toolkit/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

class Counter : public IAccessModuleHandler
{
public:
    bool onContentType(IAccessModuleContext *, int32_t, int32_t) override { return true; }
    void onError(const ModuleError &) override {}
    bool onAccessData(IAccessModuleContext *, const uint8_t *data, uint32_t length, int32_t *,
                      IModuleDataInfos *infos) override
    {
        uint32_t sum = 0;
        for (uint32_t i = 0; i < length; i += 64)
            sum += data[i];
        sum += uint32_t(infos->motionBlocks.byteCount());
        touched = sum;
        // Enough to show every path; a damaged file may hold many packets.
        return ++calls < 2000;
    }
    int calls = 0;
    // Read back nowhere: keeps the reads of every delivered byte.
    volatile uint32_t touched = 0;
};

void printLog(int, const char *text)
{
    std::fprintf(stderr, "%s\n", text);
}

// A folder of this run's own (made under $TMPDIR, else /tmp) holds the one input file; both go at exit. Plain
// buffers, so that the clean-up at exit does not depend on destruction order.
char g_folder[4096];
char g_file[4096 + 16];

void removeTempFolder()
{
    std::remove(g_file);
    std::remove(g_folder);
}

std::string tempPath()
{
    static const bool made = [] {
        const char *base = std::getenv("TMPDIR");
        std::snprintf(g_folder, sizeof g_folder, "%s/fuzz_avformat_access-XXXXXX", base && *base ? base : "/tmp");
        if (!mkdtemp(g_folder))
            return false;
        std::snprintf(g_file, sizeof g_file, "%s/input.avi", g_folder);
        std::atexit(removeTempFolder);
        return true;
    }();
    return made ? std::string(g_file) : std::string();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // FUZZ_LOG=1 keeps the log lines (to follow one input).
    TkCore::setLogHandler(std::getenv("FUZZ_LOG") ? &printLog : &FuzzSupport::silentLog);
    static QIModuleThreading threading;
    static AVFormatAccessModule *module = [] {
        auto *m = new AVFormatAccessModule(&threading);
        m->initialize();
        return m;
    }();
    const std::string path = tempPath();
    if (path.empty())
        return 0;
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);

    const uint8_t mode = data[0];
    Counter counter;
    std::unique_ptr<IAccessModuleContext> context(module->createContext(0));
    context->setHandler(&counter);
    if (mode & 1)
        context->setStartTime(TkCore::Timeval(1700000000 + (mode >> 4), 0));
    if (mode & 2)
        context->setBackward(true);
    if (mode & 4)
        context->setFrameCount(1);
    else if (mode & 8)
        context->setFrameCount(3);
    TkCore::Url url;
    url.setScheme("file");
    url.setPath(path.c_str());
    context->start(url, nullptr);
    // A second single-frame call delivers what the first one held.
    if ((mode & 6) == 6)
        context->start(url, nullptr);
    return 0;
}
