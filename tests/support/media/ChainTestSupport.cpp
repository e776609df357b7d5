/*
 * Feeds scripted bytes into a media chain and records what comes out of it. Feeder gives a script
 * to a fresh context of its access module, whose start() plays it to the handler; RecordingHandler
 * keeps the frames that arrive. The chain finds its demultiplexers and packetizers in the
 * program-wide registry, so a suite calls ensureProgramRegistry() before it runs one. The
 * remaining functions make the input: JPEG pictures from ffmpeg, MxPEG pictures built from those,
 * and the data infos of a chunk.
 */
#include "support/media/ChainTestSupport.h"

#include "media/modules/ModulesController.h"
#include "media/modules/demux/DummyDemux.h"
#include "media/modules/demux/FoxstreamDemux.h"
#include "media/modules/demux/HttpMultipartDemux.h"
#include "media/modules/demux/VmsFileDemux.h"
#include "media/modules/packetizers/DummyPacketizer.h"
#include "media/modules/packetizers/MxPEGPacketizer.h"
#include "media/types/PacketBuffer.h"
#include "support/Peer.h"
#include "support/TempDir.h"
#include "toolkit/core/Properties.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace ChainTest
{

IAccessModuleContext *FeederAccessModule::createContext(int32_t verbosity)
{
    return new FeederContext(this, verbosity);
}

// Plays the whole script in order: content type if asked for, begin, the chunks, end if asked for.
// The handler's answers are stored but don't stop the play, so a test sees the answer to each
// chunk even after a refusal. The URL is not used.
int32_t FeederAccessModule::start(IAccessModuleContext *context, const TkCore::Url &, int32_t *)
{
    auto *c = static_cast<FeederContext *>(context);
    if (c->script.sendContentType)
        c->contentTypeAnswer = c->notifyContentType(c->script.containerType, 0);
    c->notifyBegin("feeder://test");
    for (Chunk &chunk : c->script.chunks) {
        // A copy, as notifyData gets its address and may change it; the script keeps its own
        // value.
        int32_t flags = chunk.flags;
        if (chunk.mallocBlock) {
            // An empty chunk still gets one byte, because malloc(0) may return null.
            auto *block = static_cast<uint8_t *>(std::malloc(chunk.bytes.size() ? chunk.bytes.size() : 1));
            std::memcpy(block, chunk.bytes.data(), chunk.bytes.size());
            c->dataAnswers.push_back(c->notifyData(block, uint32_t(chunk.bytes.size()), &flags, &chunk.infos));
            // Bit 0x20, read after the call, tells that the block is no longer ours; otherwise it
            // is freed here. A script that sets the bit itself also prevents the free.
            if (!(flags & 0x20))
                std::free(block);
        } else {
            c->dataAnswers.push_back(
                c->notifyData(chunk.bytes.data(), uint32_t(chunk.bytes.size()), &flags, &chunk.infos));
        }
    }
    if (c->script.sendEnd)
        c->notifyEnd("feeder://test");
    return StartEnded;
}

Feeder::Feeder() : module(&threading)
{
    module.initialize();
}

// Dropped here and not left to member destruction, so that the context goes while its module and
// the threading object still exist.
Feeder::~Feeder()
{
    context.reset();
}

// Each run gets a new context, so answers don't pile up over runs; the returned vector is a copy
// and outlives the context. Handler and script must be in place before start(), which reads both.
std::vector<bool> Feeder::run(StreamHandler &handler, Script script)
{
    context.reset(static_cast<FeederContext *>(module.createContext(0)));
    context->setHandler(&handler);
    context->script = std::move(script);
    int32_t options = 0;
    context->start(TkCore::Url(), &options);
    return context->dataAnswers;
}

// Takes ownership of frame and meta. With freeVideoAtOnce the video bytes are copied and the frame
// is deleted before returning, so code that still uses the frame afterwards touches freed memory
// and a memory checker can report it. The entry is then stored with a null frame, which keeps its
// meta and its place in the order.
bool RecordingHandler::onPacketized(FrameBuffer *frame, FrameMeta *meta)
{
    StreamHandler::onPacketized(frame, meta);
    if (freeVideoAtOnce && frame->dataType().isVideo()) {
        freedVideoBytes.emplace_back(frame->data(), frame->data() + frame->size());
        delete frame;
        frame = nullptr;
    }
    frames.push_back(Delivered{std::unique_ptr<FrameBuffer>(frame), std::unique_ptr<FrameMeta>(meta)});
    return true;
}

namespace
{

// Delivers each picture when the next one arrives, or at a flush, as the
// depacketizers of streams cut into pieces do.
class HoldingPacketizerContext : public IPacketizerModuleContext
{
public:
    using IPacketizerModuleContext::IPacketizerModuleContext;
    Bytes held;
    TkCore::Timeval heldTime;
    bool holding = false;
    int32_t count = 0;
};

class HoldingPacketizer : public IPacketizerModule
{
public:
    explicit HoldingPacketizer(TkThreading::IModuleThreading *t) : IPacketizerModule("h264-packetizer", t) {}
    IPacketizerModuleContext *createContext(const PacketType &type) override
    {
        return new HoldingPacketizerContext(this, type);
    }
    bool supports(const PacketType &type) const override { return type.value() == PacketType::H264; }
    // Delivers the previous picture, then holds this one, so the result speaks for the previous
    // picture and is true for the first. With packets A and B and then a flush, A goes out during
    // B's call and B during the flush. A packet of another type is refused without releasing the
    // held picture.
    bool packetize(IPacketizerModuleContext *context, PacketBuffer *packet) override
    {
        if (!packet || !supports(packet->packetType()))
            return false;
        auto *c = static_cast<HoldingPacketizerContext *>(context);
        bool ok = deliver(c);
        // The bytes are copied because the picture is delivered in a later call, when the packet
        // may be gone.
        c->held.assign(packet->data(), packet->data() + packet->size());
        c->heldTime = packet->timestamp();
        c->holding = true;
        return ok;
    }
    bool flush(IPacketizerModuleContext *context) override
    {
        return deliver(static_cast<HoldingPacketizerContext *>(context));
    }

private:
    bool deliver(HoldingPacketizerContext *c)
    {
        if (!c->holding)
            return true;
        // Cleared before the notification, so a second flush, or one made from within it, finds
        // nothing to deliver and returns true.
        c->holding = false;
        auto *frame = new FrameBuffer(DataType::video(DataType::VideoH264), 0);
        frame->append(c->held.data(), c->held.size());
        frame->setTimestamp(c->heldTime);
        auto *meta = new FrameMeta();
        // Sequence numbers start at 1 in each context.
        meta->setSequence(++c->count);
        return c->notifyPacketized(frame, meta);
    }
};

} // namespace

void ensureProgramRegistry()
{
    // Other suites dispose the program-wide registry when they end, so each suite registers afresh.
    ModulesController *registry = ModulesController::instance();
    // The demultiplexer and depacketizer rows of the program's table, in its
    // order, with an H.264 depacketizer that holds each picture until the next.
    using F = ModuleFamily;
    using C = ModuleCondition;
    // Static, so the rows stay valid after this call even if the registry only refers to them.
    static const ModuleRow rows[] = {
        {F::Demux, "DummyDemuxModule", C::Always, "[Modules] dummy demux", &createModule<DummyDemuxModule>},
        {F::Demux, "HttpMultipartDemuxModule", C::Always, "[Modules] http-multipart demux",
         &createModule<HttpMultipartDemuxModule>},
        {F::Demux, "VMSFileDemuxModule", C::Always, "[Modules] vms-file demux", &createModule<VMSFileDemuxModule>},
        {F::Demux, "FoxstreamDemuxModule", C::Always, "[Modules] foxstream demux", &createModule<FoxstreamDemuxModule>},
        {F::Packetizer, "DummyPacketizerModule", C::Always, "[Modules] dummy packetizer",
         &createModule<DummyPacketizerModule>},
        {F::Packetizer, "MxPEGPacketizerModule", C::Always, "[Modules] mxpeg packetizer",
         &createModule<MxPEGPacketizerModule>},
        {F::Packetizer, "H264PacketizerModule", C::Always, "[Modules] holding h264 packetizer",
         &createModule<HoldingPacketizer>},
    };
    // The order matters: modules of the earlier table go first, then the new table is set, and
    // registration works from it.
    registry->disposeModules();
    registry->setModuleTable(rows);
    registry->registerModules(TkCore::Properties());
}

// Made by ffmpeg on the first call and kept for the run. If ffmpeg fails, the empty list is kept
// too, so callers should check for it before taking a picture.
const std::vector<Bytes> &jpegFrames()
{
    static std::vector<Bytes> frames = [] {
        TvTest::TempDir dir;
        const std::string path = dir.file("clip.mjpeg");
        const int status = TvTest::runFfmpeg("-f lavfi -i "
                                              "testsrc=size=320x240:rate=10 -frames:v 10 -c:v mjpeg -f mjpeg '" +
                                              path + "'");
        std::vector<Bytes> result;
        if (status != 0)
            return result;
        const std::string all = TvTest::readFile(path);
        const Bytes bytes(all.begin(), all.end());
        // Each picture begins with SOI followed by a marker.
        std::vector<size_t> starts;
        for (size_t i = 0; i + 2 < bytes.size(); ++i) {
            // Inside compressed picture data an FF byte is followed by 00 or a restart marker, so
            // these three bytes don't turn up there by chance.
            if (bytes[i] == 0xFF && bytes[i + 1] == 0xD8 && bytes[i + 2] == 0xFF)
                starts.push_back(i);
        }
        for (size_t n = 0; n < starts.size(); ++n) {
            const size_t end = n + 1 < starts.size() ? starts[n + 1] : bytes.size();
            result.emplace_back(bytes.begin() + long(starts[n]), bytes.begin() + long(end));
        }
        return result;
    }();
    return frames;
}

// Inserts the MxPEG segments just before the SOS marker, leaving the JPEG's own bytes as they are.
// An audioLength of 0 adds no audio block, a positive one adds that many bytes of audioFill, and a
// negative one adds a short block without any.
Bytes makeMxPEG(const Bytes &jpeg, bool key, int audioLength, uint8_t audioFill)
{
    // Find the SOS marker by walking the segments.
    size_t pos = 2;
    // A segment's length is big-endian and counts its own two bytes but not the marker, hence the
    // extra 2: a length of 00 43 (67) moves on by 69. The walk starts at 2, behind SOI.
    while (pos + 4 <= jpeg.size() && !(jpeg[pos] == 0xFF && jpeg[pos + 1] == 0xDA))
        pos += 2 + (size_t(jpeg[pos + 2]) << 8 | jpeg[pos + 3]);
    if (pos + 4 > jpeg.size())
        throw std::runtime_error("no SOS in the JPEG picture");
    Bytes inserted = {0xFF, 0xFE, 0x00, 0x06, 'M', 'X', 'M', 0x00};
    if (key) {
        const Bytes mark = {0xFF, 0xFE, 0x00, 0x09, 0x00, 0x00, 'M', '1', 'I', 'M', 'G'};
        inserted.insert(inserted.end(), mark.begin(), mark.end());
    }
    if (audioLength != 0) {
        // The length must fit in 16 bits and leaves out the two marker bytes. For 100 audio bytes
        // it is 121 and the block has 123 bytes: 16 in front, the 100, and 7 behind.
        const int length = audioLength > 0 ? audioLength + 21 : 16;
        Bytes block = {0xFF, 0xED, uint8_t(length >> 8), uint8_t(length & 0xFF)};
        block.resize(size_t(length) + 2, 0x11);
        if (audioLength > 0)
            std::fill(block.begin() + 16, block.begin() + 16 + audioLength, audioFill);
        inserted.insert(inserted.end(), block.begin(), block.end());
    }
    Bytes result(jpeg.begin(), jpeg.begin() + long(pos));
    result.insert(result.end(), inserted.begin(), inserted.end());
    result.insert(result.end(), jpeg.begin() + long(pos), jpeg.end());
    return result;
}

IModuleDataInfos infos(uint32_t videoCode, int64_t seconds, int32_t streamIndex)
{
    IModuleDataInfos result(streamIndex, PacketType(PacketType::WholeFrame), TkCore::Timeval(seconds, 0));
    result.dataType = DataType::video(videoCode);
    return result;
}

} // namespace ChainTest
