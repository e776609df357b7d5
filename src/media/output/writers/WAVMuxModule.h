#pragma once
// The WAV writer ("wav-mux", container kind 8): audio buffers one after the
// other behind a fixed format header (one channel, 8000 Hz, 8 bits).

#include "media/modules/IMuxModule.h"

#include <cstdint>
#include <cstdio>

namespace WavMux
{
constexpr uint16_t FormatPCM = 1;
constexpr uint16_t FormatALaw = 6;
constexpr uint16_t FormatMuLaw = 7;
constexpr uint32_t HeaderBytes = 44;
// Size fields are 32-bit; a longer file says the largest size.
constexpr uint64_t MaxSizeField = 0xFFFFFFFFull;
} // namespace WavMux

class WAVMuxModuleContext : public IMuxModuleContext
{
public:
    WAVMuxModuleContext(IModule *module, const TkCore::String &fileName);
    ~WAVMuxModuleContext() override;

    TkCore::String fileName;
    FILE *file = nullptr;
    uint32_t bufferCount = 0;
    // The format and data headers are written with the first buffer (or at the end).
    bool headersWritten = false;
    uint64_t riffOffset = 0;
    uint64_t riffSize = 0;
    uint64_t dataOffset = 0;
    uint64_t dataSize = 0;
    uint64_t position = 0;
};

class WAVMuxModule : public IMuxModule
{
public:
    explicit WAVMuxModule(TkThreading::IModuleThreading *threading = nullptr);
    ~WAVMuxModule() override;

    bool supports(int32_t containerKind) const override;
    IMuxModuleContext *createContext(const TkCore::String &fileName) override;
    bool begin(IMuxModuleContext *context) override;
    bool end(IMuxModuleContext *context) override;
    void close(IMuxModuleContext *context) override;
    int64_t currentSize(IMuxModuleContext *context) override;
    bool write(IMuxModuleContext *context, FrameBuffer *frame, FrameMeta *meta) override;

    // The format tag for a data type: a-law 6, mu-law 7, anything else PCM.
    static uint16_t formatTag(const DataType &type);

private:
    bool writeHeaders(WAVMuxModuleContext *c, const DataType &type);
};
