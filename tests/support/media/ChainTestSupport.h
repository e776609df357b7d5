#pragma once
// What the module-chain tests share: an access module that feeds scripted
// chunks in place of a real source, media made by ffmpeg, MxPEG builders, and
// the program registry set up once for the test process.

#include "media/modules/IAccessModule.h"
#include "media/modules/IPacketizerModule.h"
#include "media/modules/StreamHandler.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "support/QIModuleThreading.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ChainTest
{

using Bytes = std::vector<uint8_t>;

struct Chunk {
    Bytes bytes;
    int32_t flags = 0;
    IModuleDataInfos infos;
    // Handed over as a malloc'd block the demultiplexer may adopt.
    bool mallocBlock = false;
};

struct Script {
    bool sendContentType = true;
    int32_t containerType = 1;
    std::vector<Chunk> chunks;
    bool sendEnd = true;
};

// Plays a script through its context's handler, as an access module does.
class FeederAccessModule : public IAccessModule
{
public:
    explicit FeederAccessModule(TkThreading::IModuleThreading *threading) : IAccessModule("feeder", threading) {}
    IAccessModuleContext *createContext(int32_t verbosity) override;
    bool supports(int32_t) const override { return false; }
    int32_t start(IAccessModuleContext *context, const TkCore::Url &url, int32_t *options) override;
    void abort(IAccessModuleContext *) override {}
    void pause(IAccessModuleContext *) override {}
    void resume(IAccessModuleContext *) override {}
};

class FeederContext : public IAccessModuleContext
{
public:
    FeederContext(IModule *module, int32_t verbosity) : IAccessModuleContext(module, verbosity) {}
    Script script;
    // The answer of every data call, in order.
    std::vector<bool> dataAnswers;
    bool contentTypeAnswer = false;
};

// Runs a script through a handler with a fresh feeder.
struct Feeder {
    Feeder();
    ~Feeder();
    std::vector<bool> run(StreamHandler &handler, Script script);

    QIModuleThreading threading;
    FeederAccessModule module;
    std::unique_ptr<FeederContext> context;
};

struct Delivered {
    std::unique_ptr<FrameBuffer> frame;
    std::unique_ptr<FrameMeta> meta;
};

// Keeps every finished frame; optionally frees video frames at once, as a
// consumer that is done with them may.
class RecordingHandler : public StreamHandler
{
public:
    bool onPacketized(FrameBuffer *frame, FrameMeta *meta) override;
    using StreamHandler::setMuxerContext;

    std::vector<Delivered> frames;
    bool freeVideoAtOnce = false;
    // Copies of what freed frames held.
    std::vector<Bytes> freedVideoBytes;
};

// The program registry, registered once, with a test packetizer in place of
// the H.264 stand-in: it holds each picture until the next one or a flush.
void ensureProgramRegistry();

// MJPEG frames made by ffmpeg (320x240), split into single JPEG pictures.
const std::vector<Bytes> &jpegFrames();

// A JPEG picture turned into an MxPEG one: the MXM mark (and the full-image
// mark when key), and an audio block of audioLength bytes (the length field
// is audioLength + 21; a negative audioLength gives a short block).
Bytes makeMxPEG(const Bytes &jpeg, bool key, int audioLength, uint8_t audioFill = 0x5A);

IModuleDataInfos infos(uint32_t videoCode, int64_t seconds, int32_t streamIndex = -1);

} // namespace ChainTest
