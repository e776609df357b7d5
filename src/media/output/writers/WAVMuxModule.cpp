#include "media/output/writers/WAVMuxModule.h"

#include "media/output/writers/RiffBytes.h"
#include "media/types/FrameBuffer.h"
#include "toolkit/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/types.h>

namespace
{

bool wavPut(FILE *f, const void *data, size_t n)
{
    return f && (n == 0 || std::fwrite(data, 1, n, f) == n);
}

bool wavPatch(FILE *f, uint64_t offset, uint64_t value)
{
    uint8_t bytes[4];
    RiffBytes::putLe32(bytes, uint32_t(std::min(value, WavMux::MaxSizeField)));
    return fseeko(f, off_t(offset), SEEK_SET) == 0 && wavPut(f, bytes, 4);
}

const char *wavName(const TkCore::String &s)
{
    return s.c_str() ? s.c_str() : "";
}

} // namespace

WAVMuxModuleContext::WAVMuxModuleContext(IModule *module, const TkCore::String &name)
    : IMuxModuleContext(module), fileName(name)
{
}

WAVMuxModuleContext::~WAVMuxModuleContext()
{
    if (file)
        std::fclose(file);
}

WAVMuxModule::WAVMuxModule(TkThreading::IModuleThreading *threading) : IMuxModule("wav-mux", threading) {}

WAVMuxModule::~WAVMuxModule() = default;

bool WAVMuxModule::supports(int32_t containerKind) const
{
    return containerKind == ContainerKind::WAV;
}

IMuxModuleContext *WAVMuxModule::createContext(const TkCore::String &fileName)
{
    return new WAVMuxModuleContext(this, fileName);
}

uint16_t WAVMuxModule::formatTag(const DataType &type)
{
    if (type.isAudio() && type.code() == DataType::AudioPCMA)
        return WavMux::FormatALaw;
    // Labelled PCM, mu-law bytes would play as noise.
    if (type.isAudio() && type.code() == DataType::AudioPCMU)
        return WavMux::FormatMuLaw;
    return WavMux::FormatPCM;
}

bool WAVMuxModule::begin(IMuxModuleContext *context)
{
    auto *c = static_cast<WAVMuxModuleContext *>(context);
    if (!c || c->file)
        return false;
    TkCore::logInfo("[MUX::wav] Creating output file: %s", wavName(c->fileName));
    c->file = c->fileName.c_str() ? std::fopen(c->fileName.c_str(), "wb") : nullptr;
    if (!c->file) {
        TkCore::logError("[MUX::wav] Cannot create output file: %s (%s)", wavName(c->fileName), std::strerror(errno));
        return false;
    }
    c->riffOffset = 0;
    uint8_t head[12];
    std::memcpy(head, "RIFF", 4);
    RiffBytes::putLe32(head + 4, 0);
    std::memcpy(head + 8, "WAVE", 4);
    const bool ok = wavPut(c->file, head, sizeof head);
    c->position += 12;
    return ok;
}

bool WAVMuxModule::writeHeaders(WAVMuxModuleContext *c, const DataType &type)
{
    uint8_t fmt[24];
    std::memcpy(fmt, "fmt ", 4);
    RiffBytes::putLe32(fmt + 4, 16);
    RiffBytes::putLe16(fmt + 8, formatTag(type));
    RiffBytes::putLe16(fmt + 10, 1);
    RiffBytes::putLe32(fmt + 12, 8000);
    RiffBytes::putLe32(fmt + 16, 8000);
    RiffBytes::putLe16(fmt + 20, 1);
    RiffBytes::putLe16(fmt + 22, 8);
    bool ok = wavPut(c->file, fmt, sizeof fmt);
    c->position += sizeof fmt;
    c->dataOffset = c->position;
    ok = ok && wavPut(c->file, "data0000", 8);
    c->position += 8;
    c->headersWritten = ok;
    return ok;
}

bool WAVMuxModule::write(IMuxModuleContext *context, FrameBuffer *frame, FrameMeta *)
{
    auto *c = static_cast<WAVMuxModuleContext *>(context);
    if (!c || !frame || !c->file)
        return false;
    if (!c->headersWritten && !writeHeaders(c, frame->dataType()))
        return false;
    const size_t n = size_t(std::max(frame->size(), 0));
    const bool ok = wavPut(c->file, frame->data(), n);
    c->dataSize += n;
    ++c->bufferCount;
    c->position += n;
    return ok;
}

bool WAVMuxModule::end(IMuxModuleContext *context)
{
    auto *c = static_cast<WAVMuxModuleContext *>(context);
    if (!c || !c->file) {
        TkCore::logError("[MUX::wav] Cannot end mux file");
        return false;
    }
    // A file without any buffer still gets its fmt and data chunks, so
    // that it reads as an empty recording rather than a broken one.
    bool ok = c->headersWritten || writeHeaders(c, c->dataType());
    if (ok) {
        c->dataSize = c->position - c->dataOffset - 8;
        ok = wavPatch(c->file, c->dataOffset + 4, c->dataSize);
    }
    c->riffSize = c->position - c->riffOffset - 8;
    ok = wavPatch(c->file, c->riffOffset + 4, c->riffSize) && ok;
    ok = std::fclose(c->file) == 0 && ok;
    c->file = nullptr;
    return ok;
}

void WAVMuxModule::close(IMuxModuleContext *context)
{
    auto *c = static_cast<WAVMuxModuleContext *>(context);
    if (c && c->file) {
        std::fclose(c->file);
        c->file = nullptr;
    }
}

int64_t WAVMuxModule::currentSize(IMuxModuleContext *)
{
    return 0;
}
