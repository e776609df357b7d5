/*
 * Makes H.264 and H.265 test streams with ffmpeg, cuts them into NAL units, gathers the units into
 * frames and decodes frames to checksums a test can compare. A typical run goes from makeH264 or
 * makeH265 through splitAnnexB to packetizeUnits, whose frames decodeStream can take. The last two
 * build their modules directly, without asking the program registry. The suite fixture at the end
 * fills that shared registry before its tests and disposes the modules after them.
 */
#include "support/media/CodecMedia.h"

#include "media/modules/ModuleTable.h"
#include "media/modules/ModulesController.h"
#include "media/modules/codecs/AVCodecModule.h"
#include "media/modules/codecs/TurboJPEGModule.h"
#include "media/modules/demux/DummyDemux.h"
#include "media/modules/packetizers/DummyPacketizer.h"
#include "media/modules/packetizers/H264Packetizer.h"
#include "media/modules/packetizers/H265Packetizer.h"
#include "media/modules/packetizers/MxPEGPacketizer.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameDecoded.h"
#include "media/types/FrameMeta.h"
#include "media/types/H264Utils.h"
#include "media/types/PacketBuffer.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/QIModuleThreading.h"
#include "support/TempDir.h"

#include <cstring>
#include <memory>
#include <regex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/md5.h>
}

namespace CodecMedia
{

Bytes make(const std::string &arguments, const std::string &extension)
{
    const std::string all = TvTest::makeWithFfmpeg(arguments, extension);
    return Bytes(all.begin(), all.end());
}

// The extra text stands after the fixed encoder options, so an option repeated in it wins, as
// ffmpeg takes the last one given.
Bytes makeH264(const std::string &size, int frames, const std::string &extra)
{
    return make("-f lavfi -i testsrc=size=" + size + ":rate=25 -frames:v " + std::to_string(frames) +
                    " -c:v libx264 -g 25 -pix_fmt yuv420p " + extra + " -f h264",
                "h264");
}

Bytes makeH265(const std::string &size, int frames, const std::string &x265Params)
{
    // The parameters form one colon-separated list: keyint=10 gives log-level=none:keyint=10.
    std::string params = "log-level=none";
    if (!x265Params.empty())
        params += ":" + x265Params;
    return make("-f lavfi -i testsrc=size=" + size + ":rate=25 -frames:v " + std::to_string(frames) +
                    " -c:v libx265 -x265-params " + params + " -pix_fmt yuv420p -f hevc",
                "hevc");
}

// Closes the open unit at each 00 00 01. The bytes 00 00 00 01 67 42 00 00 00 01 68 give the units
// 67 42 and 68. Bytes before the first start code are dropped and empty units left out, so callers
// may read a unit's first byte unchecked.
std::vector<Bytes> splitAnnexB(const Bytes &stream)
{
    std::vector<Bytes> units;
    size_t start = std::string::npos;
    size_t i = 0;
    auto close = [&](size_t end) {
        if (start != std::string::npos && end > start)
            units.emplace_back(stream.begin() + long(start), stream.begin() + long(end));
    };
    while (i + 3 <= stream.size()) {
        if (stream[i] == 0 && stream[i + 1] == 0 && stream[i + 2] == 1) {
            size_t end = i;
            // Zeros ahead of a start code are not part of the unit: a four-byte code is matched at
            // its second zero, which leaves the first one here.
            while (end > 0 && end > start && stream[end - 1] == 0 && start != std::string::npos)
                --end;
            close(end);
            start = i + 3;
            i += 3;
        } else {
            ++i;
        }
    }
    // No start code follows the last unit, so it runs to the end of the stream and keeps any zeros
    // there.
    close(stream.size());
    return units;
}

// The running index is that of the last picture begun, -1 before the first. SPS, PPS, IDR slice, P
// slice give 0, 0, 0, 1. A parameter set after the last picture gets an index that no picture has.
std::vector<int> pictureIndexes(const std::vector<Bytes> &units, int32_t packetType)
{
    std::vector<int> result;
    int current = -1;
    for (const Bytes &u : units) {
        if (packetType == PacketType::H265) {
            // The type sits in bits 1 to 6 of the first byte: 0x40 gives 32, a VPS, and 0x26 gives
            // 19, an IDR slice. Types up to 31 are slice data.
            const int type = (u[0] >> 1) & 0x3F;
            if (type <= 31) {
                // The top bit after the two-byte header marks a picture's first slice segment, so
                // its further slices keep the same index.
                if (u.size() > 2 && (u[2] & 0x80))
                    ++current;
                result.push_back(current);
            } else if (type == 36 || type == 37 || type == 38 || type == 40) {
                result.push_back(current);
            } else {
                result.push_back(current + 1);
            }
            continue;
        }
        const int type = u[0] & 0x1F;
        // Types 1 and 5 are the non-IDR and IDR slices.
        if (type == 1 || type == 5) {
            bool first = false;
            H264Utils::isFirstSliceOfPicture(u.data(), u.size(), first);
            if (first)
                ++current;
            result.push_back(current);
        } else {
            result.push_back(current + 1);
        }
    }
    return result;
}

std::string md5Of(const TkImage::PicturePixmap &picture)
{
    AVMD5 *md5 = av_md5_alloc();
    av_md5_init(md5);
    for (int p = 0; p < 3; ++p) {
        // Chroma sizes round up: a 5x5 picture has chroma planes of 3x3.
        const int width = p == 0 ? picture.width() : (picture.width() + 1) / 2;
        const int height = p == 0 ? picture.height() : (picture.height() + 1) / 2;
        // Hashes row by row to leave out the padding between width and stride, which would
        // otherwise change the sum of an identical picture.
        for (int y = 0; y < height; ++y)
            av_md5_update(md5, picture.planes()[p] + size_t(y) * size_t(picture.strides()[p]), size_t(width));
    }
    uint8_t sum[16];
    av_md5_final(md5, sum);
    av_free(md5);
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : sum) {
        text += hex[b >> 4];
        text += hex[b & 15];
    }
    return text;
}

const DecoderThreads::Machine &eightCpuMachine()
{
    // Static, because modules are given its address and may live longer than the calling scope.
    static const FakeMachine machine(8, 30);
    return machine;
}

IModule *createAVCodecOnEightCpus(TkThreading::IModuleThreading *threading)
{
    return new AVCodecModule(threading, &eightCpuMachine());
}

DecodeRun decodeStream(const std::vector<const FrameBuffer *> &buffers, int32_t codec,
                       const DecoderThreads::Machine &machine)
{
    DecodeRun decoded;
    AVCodecModule module(nullptr, &machine);
    EXPECT_TRUE(module.initialize());
    {
        // The capture starts before the context is created so that it sees the lines logged on
        // opening. The block closes before the final dispose, so the context is destroyed ahead of
        // its module's disposal.
        TvTest::LogCapture log;
        std::unique_ptr<ICodecModuleContext> context(module.createContext(DataType::video(codec), CodecFlags::Decode));
        EXPECT_TRUE(context);
        // EXPECT_TRUE records a failure but carries on, so a null context has to be caught here.
        if (!context) {
            module.dispose();
            return decoded;
        }
        ICodecModuleDecodeParams params;
        auto drain = [&] {
            while (context->hasDecodedFrame()) {
                FrameDecoded *out = nullptr;
                context->takeDecodedFrame(&out);
                // Ownership is taken before the checks, so the frame is freed even when it has no
                // pixmap.
                std::unique_ptr<FrameDecoded> owned(out);
                EXPECT_TRUE(out && out->pixmap());
                if (out && out->pixmap())
                    decoded.pictures.push_back(std::to_string(out->width()) + "x" + std::to_string(out->height()) +
                                               ":" + md5Of(*out->pixmap()));
            }
        };
        for (const FrameBuffer *buffer : buffers) {
            EXPECT_TRUE(context->decodeToQueue(const_cast<FrameBuffer *>(buffer), &params));
            drain();
        }
        // A null buffer with flush set marks the end of the stream; the drain after it collects
        // the pictures the decoder was still holding.
        params.flush = true;
        EXPECT_TRUE(context->decodeToQueue(nullptr, &params));
        drain();
        // What libavcodec runs, not what was asked of it.
        const AVCodecContext *cc = static_cast<AVCodecModuleContext *>(context.get())->codecContext;
        decoded.activeKind = cc->active_thread_type == FF_THREAD_FRAME   ? "frame"
                             : cc->active_thread_type == FF_THREAD_SLICE ? "slice"
                                                                         : "";
        // An active type of 0 means neither kind of threading is in use, which counts as one
        // thread whatever thread_count says.
        decoded.activeThreads = cc->active_thread_type ? cc->thread_count : 1;
        static const std::regex pattern(
            R"(Stream \d+: ((\d+ (frame|slice) threads|one thread) for \d+x\d+ at [0-9.]+ fps))");
        for (const TvTest::LogLine &line : log.lines()) {
            std::smatch m;
            // The first group starts after the stream number, so results do not depend on how
            // streams are numbered.
            if (line.text.find("[Codec::avcodec] Stream ") != std::string::npos &&
                std::regex_search(line.text, m, pattern))
                decoded.threads.push_back(m[1]);
            if (line.level <= TkCore::LogLevelError)
                decoded.errors.push_back(line.text);
        }
    }
    module.dispose();
    return decoded;
}

// The struct owns what the packetizer delivered. Pass it by reference, since a copy would hold the
// same pointers.
Packetized::~Packetized()
{
    for (FrameBuffer *f : frames)
        delete f;
    for (FrameMeta *m : metas)
        delete m;
}

namespace
{

// Takes ownership of each frame and its meta, which land at the same index of the two lists.
class Collector : public IPacketizerModuleHandler
{
public:
    explicit Collector(Packetized &out) : m_out(out) {}
    bool onPacketized(FrameBuffer *frame, FrameMeta *meta) override
    {
        m_out.frames.push_back(frame);
        m_out.metas.push_back(meta);
        return true;
    }

private:
    Packetized &m_out;
};

} // namespace

// Frames are added to what the result already holds. A test that passes flush as false sees just
// what came out without an end of stream.
void packetizeUnits(const std::vector<Bytes> &units, Packetized &out, bool flush, int32_t packetType,
                    int64_t pictureMicros)
{
    QIModuleThreading threading;
    H264PacketizerModule h264(&threading);
    H265PacketizerModule h265(&threading);
    IPacketizerModule &module = packetType == PacketType::H265 ? static_cast<IPacketizerModule &>(h265) : h264;
    std::unique_ptr<IPacketizerModuleContext> context(module.createContext(PacketType(packetType)));
    Collector collector(out);
    context->setHandler(&collector);
    const std::vector<int> pictures = pictureIndexes(units, packetType);
    for (size_t i = 0; i < units.size(); ++i) {
        PacketBuffer packet(PacketBuffer::wrap, PacketType(packetType), int32_t(units[i].size()), units[i].data());
        packet.setPresentationTime(TkCore::Timeval(1000, pictures[i] * pictureMicros));
        // The timestamp carries the picture index as its microseconds, so a frame can be traced to
        // its picture. Picture 3 gets 2000 s + 3 us here and, by default, 1000 s + 120000 us as
        // presentation time.
        packet.setTimestamp(TkCore::Timeval(2000, pictures[i]));
        context->packetize(&packet);
    }
    if (flush)
        context->flush();
}

namespace
{

// The demultiplexer, depacketizer and codec rows of the program's table, in its order.
std::span<const ModuleRow> codecTable()
{
    // Static, because the returned span only points at the rows.
    static const ModuleRow rows[] = {
        {ModuleFamily::Demux, "DummyDemuxModule", ModuleCondition::Always, "[Modules] dummy demux",
         &createModule<DummyDemuxModule>},
        {ModuleFamily::Packetizer, "DummyPacketizerModule", ModuleCondition::Always, "[Modules] dummy packetizer",
         &createModule<DummyPacketizerModule>},
        {ModuleFamily::Packetizer, "MxPEGPacketizerModule", ModuleCondition::Always, "[Modules] mxpeg packetizer",
         &createModule<MxPEGPacketizerModule>},
        {ModuleFamily::Packetizer, "H264PacketizerModule", ModuleCondition::Always, "[Modules] h264 packetizer",
         &createModule<H264PacketizerModule>},
        {ModuleFamily::Packetizer, "H265PacketizerModule", ModuleCondition::Always, "[Modules] h265 packetizer",
         &createModule<H265PacketizerModule>},
        {ModuleFamily::Codec, "AVCodecModule", ModuleCondition::Always, "[Modules] avcodec",
         &createModule<AVCodecModule>},
        {ModuleFamily::Codec, "JPEGTurboModule", ModuleCondition::Always, "[Modules] libjpeg-turbo",
         &createModule<JPEGTurboModule>},
    };
    return rows;
}

} // namespace

// The registry is shared by the process, so modules left by an earlier suite are disposed before
// the table is replaced and registered.
void RealCodecRegistry::SetUpTestSuite()
{
    ModulesController *registry = ModulesController::instance();
    registry->disposeModules();
    registry->setModuleTable(codecTable());
    registry->registerModules(TkCore::Properties());
}

// Puts no earlier table back: a suite that needs other modules has to set and register its own.
void RealCodecRegistry::TearDownTestSuite()
{
    ModulesController *registry = ModulesController::instance();
    registry->disposeModules();
}

} // namespace CodecMedia
