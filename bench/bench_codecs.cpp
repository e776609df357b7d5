// Codec modules beside the library calls they wrap, on media made by ffmpeg
// at start-up: 1080p H.264 decoding through the avcodec module and through a
// plain send/receive loop; the H.264 and H.265 depacketizers (and the H.265
// unit split) against av_parser_parse2;
// JPEG decoding through the TurboJPEG module, through tjDecompress2 directly,
// and through the avcodec module (MJPEG).
#include "media/modules/codecs/AVCodecModule.h"
#include "media/modules/codecs/TurboJPEGModule.h"
#include "media/modules/packetizers/H264Packetizer.h"
#include "media/modules/packetizers/H265Packetizer.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameDecoded.h"
#include "media/types/FrameMeta.h"
#include "media/types/PacketBuffer.h"
#include "support/QIModuleThreading.h"
#include "toolkit/core/Log.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
}
#include <turbojpeg.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

// Media is produced by running ffmpeg once per clip, kept in static byte arrays, and fed from
// there to a module and to the bare library, so both sides work on the same bytes. The decoding
// benchmarks for H.264 take single pictures, which h264Frames cuts from the clip with the
// depacketizer, while the parsing benchmarks take the whole stream at a time. Modules hand results
// to a handler or through an out pointer, and the receiver deletes them. This empty log handler
// keeps message output out of the module timings.
void silent(int, const char *) {}

// Runs the command through the shell with the output path placed last, then reads the file back
// whole. A failure of the folder, of ffmpeg or of opening the file gives an empty array, which is
// how a caller can tell.
Bytes ffmpeg(const std::string &arguments, const std::string &extension)
{
    // mkdtemp replaces the X characters in place, so the name has to be a writable array; a fresh
    // folder keeps parallel runs from sharing a file.
    char dir[] = "/tmp/bench_codecs_XXXXXX";
    if (!mkdtemp(dir))
        return {};
    const std::string path = std::string(dir) + "/media." + extension;
    const std::string command = "ffmpeg -nostdin -loglevel error -y " + arguments + " '" + path + "'";
    Bytes bytes;
    if (std::system(command.c_str()) == 0) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Runs after a failed command too, and the file goes first because rmdir removes only an empty
    // folder.
    std::remove(path.c_str());
    rmdir(dir);
    return bytes;
}

// The function static makes ffmpeg run on the first call alone; the empty result of a failed run
// is kept as well and not tried again.
const Bytes &h264Stream()
{
    // One second of video that starts with a key frame and has no B-frames, so decoding order is
    // display order and the first frame can follow the last when the clip is repeated.
    static const Bytes stream = ffmpeg("-f lavfi -i testsrc=size=1920x1080:rate=25 -frames:v 25 -c:v libx264 "
                                       "-pix_fmt yuv420p -bf 0 -g 25 -f h264",
                                       "h264");
    return stream;
}

// Same test picture, size and frame count as the H.264 clip, so that the results of the two differ
// by the coding and not by the scene.
const Bytes &h265Stream()
{
    static const Bytes stream = ffmpeg("-f lavfi -i testsrc=size=1920x1080:rate=25 -frames:v 25 -c:v libx265 "
                                       "-x265-params log-level=none:bframes=0:keyint=25 -pix_fmt yuv420p -f hevc",
                                       "hevc");
    return stream;
}

const Bytes &jpegPicture()
{
    static const Bytes picture =
        ffmpeg("-f lavfi -i testsrc=size=1280x720:rate=1 -frames:v 1 -pix_fmt yuvj420p -c:v mjpeg -f mjpeg", "jpg");
    return picture;
}

// Keeps the frames it is handed: each raw pointer goes into a unique_ptr, so the collector owns it
// from then on, and the meta object is deleted because nobody here reads it.
class Collector : public IPacketizerModuleHandler
{
public:
    bool onPacketized(FrameBuffer *frame, FrameMeta *meta) override
    {
        frames.emplace_back(frame);
        delete meta;
        return true;
    }
    std::vector<std::unique_ptr<FrameBuffer>> frames;
};

// The stream cut into whole pictures by our depacketizer.
const std::vector<std::unique_ptr<FrameBuffer>> &h264Frames()
{
    static Collector collector;
    static bool done = false;
    if (!done) {
        // Set before the work, so the outcome is final: if there was no media, later calls return
        // the empty list and do not cut the stream again.
        done = true;
        // Locals are destroyed in reverse order, so the context goes before its module and the
        // module before the threading object; the static collector outlives all three.
        QIModuleThreading threading;
        H264PacketizerModule module(&threading);
        std::unique_ptr<IPacketizerModuleContext> context(module.createContext(PacketType(PacketType::H264)));
        context->setHandler(&collector);
        const Bytes &stream = h264Stream();
        PacketBuffer packet(PacketBuffer::wrap, PacketType(PacketType::H264), int32_t(stream.size()), stream.data());
        context->packetize(&packet);
        // The clip went in as one packet and no other follows to show where its last picture ends,
        // hence the flush.
        context->flush();
        // Timestamps step by 40000 microseconds, one frame at 25 per second: frame 3 gets 100 s
        // and 120000. The last of 25 frames gets 960000, still below a full second, which a longer
        // clip would pass from frame 25 on.
        for (size_t i = 0; i < collector.frames.size(); ++i)
            collector.frames[i]->setTimestamp(TkCore::Timeval(100, int64_t(i) * 40000));
    }
    return collector.frames;
}

void BM_AVCodecModuleDecode1080p(benchmark::State &state)
{
    TkCore::setLogHandler(&silent);
    const auto &frames = h264Frames();
    if (frames.empty()) {
        state.SkipWithError("no media");
        return;
    }
    AVCodecModule module(nullptr);
    module.initialize();
    std::unique_ptr<ICodecModuleContext> context(
        module.createContext(DataType::video(DataType::VideoH264), CodecFlags::Decode));
    ICodecModuleDecodeParams params;
    size_t n = 0;
    for (auto _ : state) {
        // Reset to null in each pass, so the delete below does nothing when the decoder gives no
        // picture for this input.
        FrameDecoded *out = nullptr;
        context->decode(frames[n].get(), &params, &out);
        delete out;
        // Wraps around the clip: with 25 frames, 24 is followed by 0, the key frame, from which
        // the decoder can go on without the pictures before it.
        n = (n + 1) % frames.size();
    }
    state.SetItemsProcessed(state.iterations());
    module.dispose();
}

void BM_PlainLibavcodecDecode1080p(benchmark::State &state)
{
    const auto &frames = h264Frames();
    if (frames.empty()) {
        state.SkipWithError("no media");
        return;
    }
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *cc = avcodec_alloc_context3(codec);
    // A single thread keeps the measured time that of one core, and frame threading would hold
    // pictures back.
    cc->thread_count = 1;
    cc->flags |= AV_CODEC_FLAG_LOW_DELAY;
    avcodec_open2(cc, codec, nullptr);
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    size_t n = 0;
    for (auto _ : state) {
        // The packet only points at the frame's bytes and has no reference-counted buffer, so the
        // frames keep ownership and must outlive the loop.
        packet->data = frames[n]->data();
        packet->size = frames[n]->size();
        packet->pts = int64_t(n);
        avcodec_send_packet(cc, packet);
        // Takes pictures until the decoder returns something other than 0, normally because it
        // wants more input; one packet may yield none or several.
        while (avcodec_receive_frame(cc, frame) == 0) {
            benchmark::DoNotOptimize(frame->data[0]);
            av_frame_unref(frame);
        }
        n = (n + 1) % frames.size();
    }
    state.SetItemsProcessed(state.iterations());
    // The bytes belong to the collected frames, so the packet lets go of them before it is freed.
    packet->data = nullptr;
    packet->size = 0;
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&cc);
}

// Deletes both objects at once, since the handler owns what it receives; memory stays flat however
// many iterations run, unlike with Collector.
class Sink : public IPacketizerModuleHandler
{
public:
    bool onPacketized(FrameBuffer *frame, FrameMeta *meta) override
    {
        delete frame;
        delete meta;
        return true;
    }
};

// The context is created anew in each iteration, so no parsing state is carried from one pass over
// the clip to the next; its creation and destruction are part of the time.
void BM_H264Depacketizer(benchmark::State &state)
{
    TkCore::setLogHandler(&silent);
    const Bytes &stream = h264Stream();
    QIModuleThreading threading;
    H264PacketizerModule module(&threading);
    Sink sink;
    for (auto _ : state) {
        std::unique_ptr<IPacketizerModuleContext> context(module.createContext(PacketType(PacketType::H264)));
        context->setHandler(&sink);
        PacketBuffer packet(PacketBuffer::wrap, PacketType(PacketType::H264), int32_t(stream.size()), stream.data());
        context->packetize(&packet);
        context->flush();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}

// The library side for both codecs, chosen by id. Parser and codec context are made and freed in
// each iteration, matching the new module context per iteration in the depacketizer benchmarks.
void avParserParse2(benchmark::State &state, const Bytes &stream, AVCodecID id)
{
    if (stream.empty()) {
        state.SkipWithError("no media");
        return;
    }
    const AVCodec *codec = avcodec_find_decoder(id);
    for (auto _ : state) {
        AVCodecParserContext *parser = av_parser_init(id);
        AVCodecContext *cc = avcodec_alloc_context3(codec);
        const uint8_t *data = stream.data();
        int left = int(stream.size());
        // One call stops at the end of a picture or takes all the input, and returns the bytes it
        // used. With 1000 left and 600 used, the next call starts 600 further on with 400 left.
        while (left > 0) {
            uint8_t *out = nullptr;
            int outSize = 0;
            const int used =
                av_parser_parse2(parser, cc, &out, &outSize, data, left, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
            benchmark::DoNotOptimize(out);
            data += used;
            left -= used;
        }
        // Empty input tells the parser that the stream has ended, which makes it give out the last
        // picture it was still holding.
        uint8_t *out = nullptr;
        int outSize = 0;
        av_parser_parse2(parser, cc, &out, &outSize, nullptr, 0, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        av_parser_close(parser);
        avcodec_free_context(&cc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}

void BM_AVParserParse2(benchmark::State &state)
{
    avParserParse2(state, h264Stream(), AV_CODEC_ID_H264);
}

void BM_H265Depacketizer(benchmark::State &state)
{
    TkCore::setLogHandler(&silent);
    const Bytes &stream = h265Stream();
    if (stream.empty()) {
        state.SkipWithError("no media");
        return;
    }
    QIModuleThreading threading;
    H265PacketizerModule module(&threading);
    Sink sink;
    for (auto _ : state) {
        std::unique_ptr<IPacketizerModuleContext> context(module.createContext(PacketType(PacketType::H265)));
        context->setHandler(&sink);
        PacketBuffer packet(PacketBuffer::wrap, PacketType(PacketType::H265), int32_t(stream.size()), stream.data());
        context->packetize(&packet);
        context->flush();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}

// The unit split alone, which the depacketizer runs on every packet.
void BM_H265SplitNalUnits(benchmark::State &state)
{
    const Bytes &stream = h265Stream();
    // One splitter serves all iterations, so only the split and the building and release of its
    // result list are timed.
    H265Stream splitter;
    for (auto _ : state) {
        const TkCore::Vector<NALData> units = splitter.splitNalUnits(stream.data(), uint32_t(stream.size()));
        benchmark::DoNotOptimize(units.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}

void BM_AVParserParse2Hevc(benchmark::State &state)
{
    avParserParse2(state, h265Stream(), AV_CODEC_ID_HEVC);
}

// Shared by the JPEG module benchmarks. The caller must have the module ready for createContext;
// the context is destroyed on return, so the caller may dispose of the module right afterwards.
void jpegModuleDecode(benchmark::State &state, ICodecModule &module, bool yuv)
{
    TkCore::setLogHandler(&silent);
    const Bytes &jpeg = jpegPicture();
    if (jpeg.empty()) {
        state.SkipWithError("no media");
        return;
    }
    std::unique_ptr<ICodecModuleContext> context(
        module.createContext(DataType::video(DataType::VideoJPEG), CodecFlags::Decode));
    FrameBuffer buffer(FrameBuffer::wrap, DataType::video(DataType::VideoJPEG), int32_t(jpeg.size()), jpeg.data());
    ICodecModuleDecodeParams params;
    // Selects between the two output requests being compared: planar YUV, or the module's choice
    // without that preference.
    params.preferYUV = yuv;
    for (auto _ : state) {
        FrameDecoded *out = nullptr;
        context->decode(&buffer, &params, &out);
        delete out;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TurboJPEGModuleDecodeBGRA(benchmark::State &state)
{
    JPEGTurboModule module(nullptr);
    jpegModuleDecode(state, module, false);
}

void BM_TurboJPEGModuleDecodeYUV(benchmark::State &state)
{
    JPEGTurboModule module(nullptr);
    jpegModuleDecode(state, module, true);
}

// Asks for YUV, so its counterpart is the TurboJPEG module's YUV run and not the BGRA one.
void BM_AVCodecModuleDecodeMJPEG(benchmark::State &state)
{
    AVCodecModule module(nullptr);
    module.initialize();
    jpegModuleDecode(state, module, true);
    // Reached also when the helper skipped for lack of media, because it then returns normally.
    module.dispose();
}

void BM_DirectTjDecompress2BGRA(benchmark::State &state)
{
    const Bytes &jpeg = jpegPicture();
    tjhandle handle = tjInitDecompress();
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    // The header is read once, outside the timing, only to learn the size for the output block.
    tjDecompressHeader3(handle, jpeg.data(), jpeg.size(), &width, &height, &subsamp, &colorspace);
    for (auto _ : state) {
        // Allocated and freed in each iteration, as the module runs also get and delete a new
        // picture each time. For 1280x720 the block is 3686400 bytes, with 5120 bytes per row.
        unsigned char *block = tjAlloc(width * height * 4);
        tjDecompress2(handle, jpeg.data(), jpeg.size(), block, width, width * 4, height, TJPF_BGRA,
                      TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE);
        benchmark::DoNotOptimize(block);
        tjFree(block);
    }
    state.SetItemsProcessed(state.iterations());
    tjDestroy(handle);
}

} // namespace

// Registration order is the order of the report, so each module stands beside its counterparts.
BENCHMARK(BM_AVCodecModuleDecode1080p)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLibavcodecDecode1080p)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_H264Depacketizer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AVParserParse2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_H265Depacketizer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_H265SplitNalUnits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AVParserParse2Hevc)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurboJPEGModuleDecodeBGRA)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectTjDecompress2BGRA)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurboJPEGModuleDecodeYUV)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AVCodecModuleDecodeMJPEG)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
