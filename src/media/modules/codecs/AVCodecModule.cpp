/*
 * Decodes and encodes audio and video through libavcodec, one context per stream. Both decode
 * calls go through runDecoder, which plans threads, opens the codec at first use, sends the buffer
 * and hands finished pictures to a lambda that builds a FrameDecoded; encode configures the codec,
 * fills a frame, sends it and drains the packets. A large video stream is timed over its first
 * pictures and may then be moved, at a key picture, to a new decoder with other threads. Thread
 * and encoder settings must be in place before open, and the opened and draining flags decide what
 * a context may do next.
 */
#include "media/modules/codecs/AVCodecModule.h"

#include "media/modules/FFmpegGlue.h"
#include "media/modules/codecs/AVCodecPicture.h"
#include "media/modules/codecs/DecoderThreads.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameDecoded.h"
#include "toolkit/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/buffer.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

namespace
{

// Scale of the int64 time stamps passed to the decoder; ptsFromTime, timeFromPts and drainPackets
// all divide or multiply by it.
constexpr int64_t NanosPerSecond = 1000000000;
// Stands in when the encode parameters give no positive frame rate, so the time base never gets a
// zero denominator.
constexpr int32_t DefaultFrameRate = 24;
constexpr int FrameAlignment = 32;
constexpr size_t ErrorTextSize = 64;
// Pictures timed on one thread before a large stream's count is settled from them.
constexpr int TimedPicturesNeeded = 8;

// Numbers the streams in the log from 1. Atomic, so contexts created on several threads at once
// still get different numbers.
std::atomic<int> nextStreamNumber{1};

// CPU time used by the calling thread alone, so time spent waiting or preempted does not count as
// decoding. 1 s and 250000000 ns give 1250 ms. Two readings can only be subtracted when both come
// from the same thread.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// Stream time of the buffer rather than its arrival time: the frame rate worked out from it does
// not change when buffers come in bursts.
double bufferSeconds(const FrameBuffer &buffer)
{
    return double(buffer.timestamp().seconds()) + double(buffer.timestamp().microseconds()) / 1e6;
}

// Thread planning and measuring apply to these contexts only; audio and encoders keep the thread
// count set elsewhere.
bool decodesVideo(const AVCodecModuleContext *c)
{
    return c->dataType.isVideo() && !(c->createFlags & CodecFlags::Encode);
}

// Each frame thread takes its picture's buffer here as it starts on it.
int timedGetBuffer(AVCodecContext *cc, AVFrame *frame, int flags)
{
    // opaque is set in applyThreads together with this callback and points into the owning
    // AVCodecModuleContext, so the codec context has to be freed before that object's members go.
    if (auto *clock = static_cast<FrameThreadClock *>(cc->opaque))
        clock->pictureStarts(threadCpuMs());
    return avcodec_default_get_buffer2(cc, frame, flags);
}

// Sets the threads of a codec context not yet opened. Frame threads need the low-delay flag off:
// libavcodec runs a low-delay decoder on one thread. Their pictures' CPU time goes to clock.
void applyThreads(AVCodecContext *cc, int count, DecoderThreads::Kind kind, FrameThreadClock *clock)
{
    // Must run before avcodec_open2, which starts the threads from these fields. A count of 1 or
    // less, or the Single kind, ends with one thread whatever the other argument says: a count of
    // 4 with Single gives 1.
    cc->thread_count = std::max(count, 1);
    if (count <= 1 || kind == DecoderThreads::Kind::Single) {
        cc->thread_count = 1;
        return;
    }
    if (kind == DecoderThreads::Kind::Slice) {
        cc->thread_type = FF_THREAD_SLICE;
    } else {
        cc->thread_type = FF_THREAD_FRAME;
        cc->flags &= ~AV_CODEC_FLAG_LOW_DELAY;
        cc->opaque = clock;
        cc->get_buffer2 = timedGetBuffer;
#if LIBAVCODEC_VERSION_MAJOR < 60
        // Else each frame thread has the caller's thread take its buffer (the later libavcodec always calls it
        // from the frame threads): the timing would be the caller's and the threads would wait for it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        cc->thread_safe_callbacks = 1;
#pragma GCC diagnostic pop
#endif
    }
}

// The stream's parameter sets before its pictures, for a decoder opened in the middle of it.
void applyParameterSets(AVCodecContext *cc, const DecoderThreads::ParameterSets &sets)
{
    // Without sets the decoder opens with no extradata and has to find them in the stream itself.
    if (sets.empty())
        return;
    const std::vector<uint8_t> bytes = sets.annexB();
    // libavcodec requires zeroed padding behind extradata because its bit readers may run past the
    // end. The block comes from libavutil's allocator since avcodec_free_context releases it with
    // the context.
    cc->extradata = static_cast<uint8_t *>(av_mallocz(bytes.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!cc->extradata)
        return;
    // If the allocation failed the size stays 0 as well, so pointer and size never disagree.
    std::memcpy(cc->extradata, bytes.data(), bytes.size());
    cc->extradata_size = int(bytes.size());
}

void logThreads(AVCodecModuleContext *c, int count, DecoderThreads::Kind kind, int width, int height, double fps)
{
    // Remembered so that settleThreads does not announce the same single thread a second time once
    // the measurement confirms it.
    c->threadsLogged = true;
    if (kind == DecoderThreads::Kind::Slice)
        TkCore::logDebug("[Codec::avcodec] Stream %d: %d slice threads for %dx%d at %.1f fps", c->streamNumber, count,
                         width, height, fps);
    else if (count <= 1)
        TkCore::logDebug("[Codec::avcodec] Stream %d: one thread for %dx%d at %.1f fps", c->streamNumber, width, height,
                         fps);
    else
        TkCore::logDebug("[Codec::avcodec] Stream %d: %d frame threads for %dx%d at %.1f fps", c->streamNumber, count,
                         width, height, fps);
}

const char *decodeErrorText(bool audio)
{
    return audio ? "[Codec::avcodec] Error during decoding audio frame"
                 : "[Codec::avcodec] Error during decoding video frame";
}

const char *unableDecodeText(bool audio)
{
    return audio ? "[Codec::avcodec] Unable to decode audio frame" : "[Codec::avcodec] Unable to decode video frame";
}

std::string errorText(int error)
{
    char text[ErrorTextSize] = {};
    av_strerror(error, text, sizeof(text));
    return text;
}

bool onlyFlags(int32_t flags, int32_t allowed)
{
    return (flags & ~allowed) == 0;
}

void setMono(AVCodecContext *cc)
{
    // A channel layout may own an allocated map, so the old one is released before it is
    // overwritten.
    av_channel_layout_uninit(&cc->ch_layout);
    cc->ch_layout = AVChannelLayout(AV_CHANNEL_LAYOUT_MONO);
}

// Allocates and sets up a codec context as creation wants it; null on failure.
AVCodecContext *setupCodecContext(const AVCodec *codec, const DataType &type, int32_t flags, AVDictionary **options)
{
    // Used both for a new context and by replaceContext, so a replacement starts from the same
    // settings. The caller owns the returned context and, on failure too, whatever was put into
    // options.
    AVCodecContext *cc = avcodec_alloc_context3(codec);
    if (!cc)
        return nullptr;
    // One thread is the starting point; applyThreads raises it for decoders and configureEncoder
    // for encoders, both before the codec is opened.
    cc->thread_count = 1;
    const bool encoding = flags & CodecFlags::Encode;
    switch (codec->id) {
    case AV_CODEC_ID_H264:
        if (encoding)
            av_dict_set(options, "preset", "ultrafast", 0);
        break;
    case AV_CODEC_ID_HEVC:
        if (encoding) {
            av_dict_set(options, "preset", "ultrafast", 0);
            av_dict_set(options, "tune", "zero-latency", 0);
        }
        break;
    case AV_CODEC_ID_VP8:
    case AV_CODEC_ID_VP9:
        if (encoding) {
            av_dict_set(options, "quality", "good", 0);
            av_dict_set(options, "speed", "6", 0);
        }
        break;
    case AV_CODEC_ID_PCM_MULAW:
    case AV_CODEC_ID_PCM_ALAW:
    case AV_CODEC_ID_ADPCM_G726:
    case AV_CODEC_ID_AAC:
        // Camera audio is mono at 8 kHz unless the stream says otherwise; an
        // a-law or AAC encoder does not open without format and layout.
        setMono(cc);
        cc->sample_rate = 8000;
        if (encoding) {
            // The AAC encoder takes planar float and the others here 16-bit samples. encode passes
            // the caller's sample bytes on in this format without converting them, so they must
            // already match it.
            cc->sample_fmt = codec->id == AV_CODEC_ID_AAC ? AV_SAMPLE_FMT_FLTP : AV_SAMPLE_FMT_S16;
            if (codec->id == AV_CODEC_ID_PCM_MULAW)
                cc->bit_rate = 128000;
            // Ticks of one sample: encode advances the time stamp by the sample count, so 160
            // samples at 8000 Hz move it by 20 ms.
            cc->time_base = AVRational{1, cc->sample_rate};
        } else {
            // Only a request, which a decoder may ignore; buildFrame therefore reads the format
            // from each decoded frame.
            cc->request_sample_fmt = AV_SAMPLE_FMT_U8;
        }
        if (codec->id == AV_CODEC_ID_ADPCM_G726 && (type.code() & 0xFFFF0000u) == DataType::AudioG726) {
            // The low 16 bits of the type code hold the G.726 rate in kbit/s. At 8000 samples a
            // second, 32 kbit/s is 4 bits a sample and 40 kbit/s is 5; another value leaves the
            // field at its default.
            switch (type.code() & 0xFFFF) {
            case 16:
                cc->bits_per_coded_sample = 2;
                break;
            case 24:
                cc->bits_per_coded_sample = 3;
                break;
            case 32:
                cc->bits_per_coded_sample = 4;
                break;
            case 40:
                cc->bits_per_coded_sample = 5;
                break;
            default:
                break;
            }
        }
        break;
    default:
        break;
    }
    // Live pictures are shown as soon as they are decoded.
    if (!encoding && type.isVideo())
        cc->flags |= AV_CODEC_FLAG_LOW_DELAY;
    return cc;
}

// Copies at most the source area into the destination plane and repeats the
// last column and line into the padding.
void copyPlanePadded(uint8_t *dst, int dstStride, int dstLineBytes, int dstLines, const uint8_t *src, int srcStride,
                     int srcLineBytes, int srcLines, int unit)
{
    // Clamping to the smaller area on both axes keeps the copy inside both planes when the picture
    // and the encoder's frame differ in size. With nothing to copy there is no edge to repeat, so
    // the destination stays as it was.
    const int lineBytes = std::min(dstLineBytes, srcLineBytes);
    const int lines = std::min(dstLines, srcLines);
    if (lineBytes <= 0 || lines <= 0)
        return;
    for (int y = 0; y < lines; ++y) {
        uint8_t *d = dst + size_t(y) * dstStride;
        std::memcpy(d, src + size_t(y) * srcStride, size_t(lineBytes));
        // Padding goes in steps of unit bytes, a whole pixel for packed formats, so colour
        // components keep their places. With unit 1, a 641-byte line in a 642-byte plane gets byte
        // 640 again as byte 641. A source line has to hold at least one unit.
        for (int x = lineBytes; x + unit <= dstLineBytes; x += unit)
            std::memcpy(d + x, d + lineBytes - unit, size_t(unit));
    }
    // Runs after the columns are padded, so the repeated line already has its right edge filled.
    for (int y = lines; y < dstLines; ++y)
        std::memcpy(dst + size_t(y) * dstStride, dst + size_t(lines - 1) * dstStride, size_t(dstLineBytes));
}

} // namespace

AVCodecModulePrivate::AVCodecModulePrivate(IModule *module) : IModulePrivate(module) {}

AVCodecModulePrivate::~AVCodecModulePrivate()
{
    // The mutex was created in onInitialize and belongs to this object; it is null when the module
    // was given no threading.
    delete codecLock;
}

// Takes over codecContext and options, which the destructor frees. The codec is not opened here:
// that waits for the first buffer, whose parameter sets may decide the threads.
AVCodecModuleContext::AVCodecModuleContext(IModule *module, const DataType &type, const AVCodec *codec,
                                           AVCodecContext *codecContext, AVDictionary *options, int32_t flags)
    : ICodecModuleContext(module), dataType(type), codec(codec), codecContext(codecContext), options(options),
      createFlags(flags), streamNumber(nextStreamNumber++), parameterSets(codec ? int(codec->id) : 0)
{
}

AVCodecModuleContext::~AVCodecModuleContext()
{
    // The module's lock is needed to free the codec context, so the module has to outlive every
    // context it created.
    auto *m = static_cast<AVCodecModule *>(module());
    if (codecContext) {
        m->lockCodec();
        // Done here in the body, before the members are destroyed: closing ends the frame threads,
        // which may still be writing to frameClock through opaque.
        avcodec_free_context(&codecContext);
        m->unlockCodec();
    }
    av_dict_free(&options);
    av_frame_free(&frame);
    freeAVPacket(packet);
    // Pictures still out keep their blocks; each pool goes with the last of them.
    for (AVBufferPool *&pool : m_planePools)
        av_buffer_pool_uninit(&pool);
}

// Keeps one pool per plane for one block size. The same size returns the same pool, another size
// replaces it; blocks still held from the old pool stay valid until they are released. Null for a
// plane out of range or zero bytes.
AVBufferPool *AVCodecModuleContext::planePool(int plane, size_t bytes)
{
    if (plane < 0 || plane >= PooledPlanes || bytes == 0)
        return nullptr;
    if (m_planeBlockSizes[plane] != bytes) {
        av_buffer_pool_uninit(&m_planePools[plane]);
        m_planeBlockSizes[plane] = bytes;
        m_planePools[plane] = av_buffer_pool_init(bytes, nullptr);
    }
    return m_planePools[plane];
}

// Charges a thread with the CPU time between two of its picture starts, which is the cost of the
// first of the two pictures. Starts at 100, 112 and 127 ms add 27 ms over 2 pictures. A thread's
// first start only sets its baseline, so it adds no picture.
void FrameThreadClock::pictureStarts(double threadCpuMs)
{
    const std::thread::id self = std::this_thread::get_id();
    std::lock_guard<std::mutex> hold(m_lock);
    for (auto &[thread, lastMs] : m_lastStart) {
        if (thread == self) {
            m_cpuMs += threadCpuMs - lastMs;
            ++m_pictures;
            lastMs = threadCpuMs;
            return;
        }
    }
    m_lastStart.emplace_back(self, threadCpuMs);
}

std::pair<double, int> FrameThreadClock::measured()
{
    // Sum and count are read under one lock, since frame threads may be adding to them while the
    // caller divides one by the other.
    std::lock_guard<std::mutex> hold(m_lock);
    return {m_cpuMs, m_pictures};
}

// Begins a new measurement under the same threads: their last starts are kept, so the next start
// of each already counts as a picture. reset also forgets the threads and is meant for a replaced
// decoder.
void FrameThreadClock::restart()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_cpuMs = 0;
    m_pictures = 0;
}

void FrameThreadClock::reset()
{
    std::lock_guard<std::mutex> hold(m_lock);
    // The threads of a freed decoder are gone and their ids may be given out again; an old
    // baseline would charge a new thread with a meaningless difference.
    m_lastStart.clear();
    m_cpuMs = 0;
    m_pictures = 0;
}

AVCodecModule::AVCodecModule(TkThreading::IModuleThreading *threading, const DecoderThreads::Machine *machine)
    : ICodecModule("avcodec", threading), m_machine(machine ? machine : &DecoderThreads::thisMachine())
{
}

AVCodecModule::~AVCodecModule() = default;

int32_t AVCodecModule::capabilities() const
{
    return CodecFlags::Decode;
}

bool AVCodecModule::onInitialize()
{
    installAVLogCallback();
    auto *p = new AVCodecModulePrivate(this);
    // The lock is made before setPrivate publishes the object, because lockCodec picks its mutex
    // by what it finds there.
    if (threading())
        p->codecLock = threading()->createMutex();
    TkCore::logInfo("[Codec::AVCodec] Module has been correctly initialized (version: %s)", LIBAVCODEC_IDENT);
    setPrivate(p);
    m_state = StateInitialized;
    return true;
}

void AVCodecModule::onDispose()
{
    releaseAVLogCallback();
    TkCore::logInfo("[Codec::avcodec] Module disposed");
    m_state = StateDisposed;
}

// Serialises opening and freeing codec contexts across all streams of the module. It uses the
// mutex from the threading interface when there is one and the module's own otherwise; unlockCodec
// makes the same choice, so the module's private data must not change in between.
void AVCodecModule::lockCodec()
{
    auto *p = static_cast<AVCodecModulePrivate *>(modulePrivate());
    if (p && p->codecLock)
        p->codecLock->lock();
    else
        m_fallbackLock.lock();
}

void AVCodecModule::unlockCodec()
{
    auto *p = static_cast<AVCodecModulePrivate *>(modulePrivate());
    if (p && p->codecLock)
        p->codecLock->unlock();
    else
        m_fallbackLock.unlock();
}

// Adds the microseconds unscaled to the seconds in nanoseconds. timeFromPts splits the number the
// same way, so a time survives the round trip: 5 s and 250000 us become 5000250000 and come back
// as 5 and 250000. Change the two together.
int64_t AVCodecModule::ptsFromTime(const TkCore::Timeval &time)
{
    return time.seconds() * NanosPerSecond + time.microseconds();
}

TkCore::Timeval AVCodecModule::timeFromPts(int64_t pts)
{
    return TkCore::Timeval(pts / NanosPerSecond, pts % NanosPerSecond);
}

ICodecModuleContext *AVCodecModule::createContext(const DataType &type, int32_t flags)
{
    // The type is mapped to a codec id first and the codec looked up second; either step can fail,
    // the latter when the linked libavcodec was built without that codec. Both return null before
    // anything is allocated.
    const int id = codecIdFromDataType(type);
    if (id == AV_CODEC_ID_NONE) {
        TkCore::logError("[Codec::avcodec] Unable to find decoder for requested type: %d", int(type.code()));
        return nullptr;
    }
    const AVCodec *codec =
        (flags & CodecFlags::Encode) ? avcodec_find_encoder(AVCodecID(id)) : avcodec_find_decoder(AVCodecID(id));
    if (!codec) {
        TkCore::logError("[Codec::avcodec] Unable to find decoder for requested type: %d", int(type.code()));
        return nullptr;
    }
    AVDictionary *options = nullptr;
    AVCodecContext *cc = setupCodecContext(codec, type, flags, &options);
    if (!cc) {
        TkCore::logError("[Codec::avcodec] Unable to create avcodec context");
        av_dict_free(&options);
        return nullptr;
    }
    // From here the context object owns cc and options.
    return new AVCodecModuleContext(this, type, codec, cc, options, flags);
}

// Tells whether a type can be handled with the given flags; a flag other than Decode and Encode
// makes it refuse. For the first four video types the linked libavcodec is asked, since its
// encoders and decoders depend on the build. The other listed video types are decode only.
bool AVCodecModule::supports(const DataType &type, int32_t flags) const
{
    if (type.isVideo()) {
        switch (type.code()) {
        case DataType::VideoVP80:
        case DataType::VideoVP90:
        case DataType::VideoH264:
        case DataType::VideoHEVC: {
            if (!onlyFlags(flags, CodecFlags::Decode | CodecFlags::Encode))
                return false;
            const AVCodecID id = AVCodecID(codecIdFromDataType(type));
            return (flags & CodecFlags::Encode) ? avcodec_find_encoder(id) != nullptr
                                                : avcodec_find_decoder(id) != nullptr;
        }
        case DataType::VideoH263:
        case DataType::VideoMPG4:
        case DataType::VideoJPEG:
        case DataType::VideoMJPG:
        case DataType::VideoMXPG:
        case DataType::VideoILVR:
            return onlyFlags(flags, CodecFlags::Decode);
        default:
            return false;
        }
    }
    if (type.isAudio() && (type.code() == DataType::AudioPCMA || type.code() == DataType::AudioPCMU))
        return onlyFlags(flags, CodecFlags::Decode | CodecFlags::Encode);
    return false;
}

bool AVCodecModule::supportsOption(int32_t family, int32_t flags) const
{
    return (flags & CodecFlags::Decode) && family == TkImage::PixmapFormat::FamilyYUV;
}

bool AVCodecModule::open(AVCodecModuleContext *c)
{
    // May be called again at no cost; replaceContext clears the flag so that the next call opens
    // the new codec context.
    if (c->opened)
        return true;
    lockCodec();
    // Takes the options it recognises out of the dictionary. That is why replaceContext builds a
    // new dictionary instead of using this one again.
    const int r = avcodec_open2(c->codecContext, c->codec, &c->options);
    unlockCodec();
    if (r != 0) {
        TkCore::logError("[Codec::avcodec] Unable to open codec");
        return false;
    }
    c->opened = true;
    return true;
}

// Picks the threads for a decoder about to be opened. A key picture is probed for size and rate: a
// small stream settles on one thread, an unknown one starts on one thread and is timed, and a
// large known one starts with the estimated plan. Does nothing once the context is settled, being
// timed or open.
void AVCodecModule::planThreads(AVCodecModuleContext *c, FrameBuffer *buffer)
{
    if (c->threadsSettled || c->timing || c->opened)
        return;
    const DecoderThreads::StreamShape shape =
        buffer && buffer->isKeyFrame() ? DecoderThreads::probe(c->codec->id, buffer->data(), size_t(buffer->size()))
                                       : DecoderThreads::StreamShape();
    // Size alone is enough to settle a small stream, even when the parameter sets give no frame
    // rate.
    if (shape.width > 0 && shape.height > 0 && !DecoderThreads::isLarge(shape.width, shape.height)) {
        c->threadsSettled = true;
        logThreads(c, 1, DecoderThreads::Kind::Single, shape.width, shape.height, shape.fps);
        return;
    }
    if (!shape.known()) {
        // Silent parameter sets: one thread while the first pictures tell the size and the decode time.
        c->timing = true;
        return;
    }
    const int budget = DecoderThreads::threadBudget(*m_machine);
    // Frame threads from the estimate keep a stream it says one thread cannot decode in time (a maximise to a
    // large main stream) from falling behind until its decode was measured under them.
    const DecoderThreads::Plan plan = DecoderThreads::choose(c->codec->id, shape, 0, budget);
    applyThreads(c->codecContext, plan.count, plan.kind, &c->frameClock);
    c->threadCount = plan.count;
    c->threadKind = plan.kind;
    logThreads(c, plan.count, plan.kind, shape.width, shape.height, shape.fps);
    // One thread is checked against the measured decode where more would be allowed, and frame threads
    // whether they are needed; slice threads add no delay and stay.
    c->timing = plan.kind != DecoderThreads::Kind::Slice && budget > 1;
    // With a budget of one thread there is nothing to compare, so the stream is settled without
    // being measured.
    c->threadsSettled = !c->timing;
}

// Decides from measured decode times whether the running decoder should be replaced. True means
// that plan is filled in and the caller must drain and reopen; false means carry on, either
// because it is too early, the picture is unsuitable or the threads stay as they are.
bool AVCodecModule::settleThreads(AVCodecModuleContext *c, FrameBuffer *buffer, DecoderThreads::Plan *plan)
{
    using DecoderThreads::Kind;
    // Checked before the buffer is parsed, so buffers outside the timing phase cost next to
    // nothing here.
    if (!c->timing || !buffer || c->timedPictures < TimedPicturesNeeded)
        return false;
    // A decoder is opened again only on a picture it decodes with all that follow; at another key picture the
    // count may only stay.
    const bool afresh = DecoderThreads::startsAfresh(c->codec->id, buffer->data(), size_t(std::max(buffer->size(), 0)),
                                                     c->codecContext->has_b_frames > 0);
    if (!afresh && !buffer->isKeyFrame())
        return false;
    const bool frameThreads = c->threadCount > 1 && c->threadKind == Kind::Frame;
    // What is measured: the CPU time a picture of the thread that decoded it, the caller's on one thread
    // (the picture handler's work left out), each frame thread's own under frame threads.
    double measuredMs = c->timedCpuMs / c->timedPictures;
    if (frameThreads) {
        const auto [cpuMs, pictures] = c->frameClock.measured();
        // Each frame thread has started one picture at most, so no interval is complete; deciding
        // now would divide by zero. The next suitable key picture tries again.
        if (pictures == 0)
            return false;
        measuredMs = cpuMs / pictures;
    }
    const double span = c->lastBufferTime - c->firstBufferTime;
    // Intervals are one fewer than buffers: 9 buffers between 10.00 s and 10.32 s give 8 / 0.32 =
    // 25 fps. One buffer, or time stamps that do not advance, give 0, which stands for an unknown
    // rate.
    const double fps = c->timedBuffers > 1 && span > 0 ? (c->timedBuffers - 1) / span : 0;
    const double decodeMs = m_machine->decodeMs(measuredMs);
    const int budget = DecoderThreads::threadBudget(*m_machine);
    // The slice layout is read from the kept parameter sets: a camera that sends them once sends bare key
    // pictures, whose slices the parser cannot read alone (it would log their missing sets as errors).
    std::vector<uint8_t> unit = c->parameterSets.annexB();
    unit.insert(unit.end(), buffer->data(), buffer->data() + std::max(buffer->size(), 0));
    DecoderThreads::StreamShape shape = DecoderThreads::probe(c->codec->id, unit.data(), unit.size());
    // The size of the pictures really decoded replaces whatever the probe read, and the measured
    // rate replaces the stated one; the probe is kept for what it says about slices.
    shape.width = c->pictureWidth;
    shape.height = c->pictureHeight;
    shape.fps = fps;
    DecoderThreads::Plan next;
    if (!DecoderThreads::isLarge(shape.width, shape.height)) {
        next = DecoderThreads::Plan();
    } else if (frameThreads) {
        // Under frame threads the count is worked out from the current one and the measured time,
        // and slices are preferred where the stream allows them. A stream that was on one thread
        // goes through the general choice instead.
        next.count = DecoderThreads::measuredCount(decodeMs, fps, c->threadCount, budget);
        next.kind = next.count == 1 ? Kind::Single : shape.slicesAllowed ? Kind::Slice : Kind::Frame;
    } else {
        next = DecoderThreads::choose(c->codec->id, shape, decodeMs, budget);
    }
    const bool unchanged = next.count == c->threadCount && next.kind == c->threadKind;
    // A change is wanted but this picture cannot start a new decoder. The measurements are left
    // untouched, so the next key picture decides from an even longer run.
    if (!unchanged && !afresh)
        return false;
    TkCore::logDebug("[Codec::avcodec] Stream %d: decoded in %.1f ms of CPU a picture on %d threads", c->streamNumber,
                     decodeMs, c->threadCount);
    c->timedCpuMs = 0;
    c->timedPictures = 0;
    c->timedBuffers = 0;
    c->frameClock.restart();
    // One thread measured fast enough, and slice threads, stay; frame threads are measured on.
    if (next.kind != Kind::Frame && !(frameThreads && next.count == 1)) {
        // Not reached when frame threads turn out to be unneeded: the stream then goes to one
        // thread and timing continues, so that the single thread is measured itself before it is
        // accepted.
        c->timing = false;
        c->threadsSettled = true;
    }
    if (unchanged) {
        // The one thread a stream settles on is told once, when it was not before.
        if (!c->timing && next.count == 1 && !c->threadsLogged)
            logThreads(c, 1, Kind::Single, shape.width, shape.height, fps);
        return false;
    }
    logThreads(c, next.count, next.kind, shape.width, shape.height, fps);
    *plan = next;
    return true;
}

// A fresh context of the same codec in place of the current one, opened at its next use; a decoder's runs
// the plan's threads and starts with the stream's last parameter sets.
bool AVCodecModule::replaceContext(AVCodecModuleContext *c, const DecoderThreads::Plan *plan)
{
    AVDictionary *options = nullptr;
    // The new codec context is made before the old one is touched, so if this fails the stream
    // still has its old decoder or encoder.
    AVCodecContext *cc = setupCodecContext(c->codec, c->dataType, c->createFlags, &options);
    if (!cc) {
        TkCore::logError("[Codec::avcodec] Unable to create avcodec context");
        av_dict_free(&options);
        return false;
    }
    // Only decoders come with a plan; reopenEncoder passes null and leaves the threads to
    // configureEncoder.
    if (plan) {
        applyThreads(cc, plan->count, plan->kind, &c->frameClock);
        applyParameterSets(cc, c->parameterSets);
    }
    lockCodec();
    avcodec_free_context(&c->codecContext);
    unlockCodec();
    // After the old context is freed, never before: its frame threads have ended by then and can
    // no longer add times to the cleared clock.
    c->frameClock.reset();
    av_dict_free(&c->options);
    c->codecContext = cc;
    c->options = options;
    // With both flags cleared the next use opens the codec and sends to it as to a new stream. The
    // frame counter is left alone, so an encoder's time stamps go on from where they were.
    c->opened = false;
    c->draining = false;
    if (plan) {
        c->threadCount = std::max(plan->count, 1);
        c->threadKind = c->threadCount > 1 ? plan->kind : DecoderThreads::Kind::Single;
    }
    return true;
}

bool AVCodecModule::reopenDecoder(AVCodecModuleContext *c, const DecoderThreads::Plan &plan)
{
    return replaceContext(c, &plan);
}

// Turns the decoded AVFrame in c->frame into a new FrameDecoded that the caller owns. Null means
// an unsupported format or a failed plane copy, and the callers' lambdas then stop taking pictures
// for that call.
FrameDecoded *AVCodecModule::buildFrame(AVCodecModuleContext *c)
{
    const AVFrame *f = c->frame;
    const bool audio = c->dataType.isAudio();
    if (audio) {
        const AVSampleFormat avFormat = AVSampleFormat(f->format);
        const int format = sampleFormatFromAVSampleFormat(&avFormat);
        if (format < 0) {
            if (!c->formatLogged)
                TkCore::logError("[Codec::avcodec] Frame format not recognized: %d", f->format);
            c->formatLogged = true;
            return nullptr;
        }
        auto *frame = new FrameDecoded(c->dataType);
        // Without a time stamp from the decoder, the frame gets that of the last buffer sent.
        frame->setTimestamp(
            timeFromPts(f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : c->lastPts));
        auto *sample = new AudioSampleAVCodec(format, f->nb_samples);
        const int channels = f->ch_layout.nb_channels;
        const bool planar = av_sample_fmt_is_planar(avFormat);
        const int bytes = av_get_bytes_per_sample(avFormat);
        // Planar audio has one plane per channel, up to MaxPlanes, and interleaved audio a single
        // plane with all channels. 1024 stereo samples are one plane of 4096 bytes as interleaved
        // 16 bit, or two planes of 4096 bytes as planar float.
        const int planes = planar ? std::min(channels, AudioSampleAVCodec::MaxPlanes) : 1;
        const int64_t planeBytes = int64_t(f->nb_samples) * bytes * (planar ? 1 : std::max(channels, 1));
        // Planes are handed over with a 32-bit size, so one that is empty or larger than that is
        // left out rather than truncated.
        for (int i = 0; i < planes && planeBytes > 0 && planeBytes <= INT32_MAX; ++i) {
            if (f->extended_data[i])
                sample->setPlane(i, f->extended_data[i], int32_t(planeBytes));
        }
        sample->setChannelCount(channels);
        sample->setSampleRate(f->sample_rate);
        frame->setAudioSample(sample);
        return frame;
    }

    const AVPixelFormat avFormat = AVPixelFormat(f->format);
    const TkImage::PixmapFormat format = pixmapFormatFromAVPixelFormat(&avFormat);
    if (format.isNull()) {
        // Once per stream: a camera in an unsupported format would flood the log.
        if (!c->formatLogged)
            TkCore::logError("[Codec::avcodec] Frame format not recognized: %d", f->format);
        c->formatLogged = true;
        return nullptr;
    }
    auto *frame = new FrameDecoded(c->dataType);
    frame->setTimestamp(
        timeFromPts(f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : c->lastPts));
    frame->setSize(f->width, f->height);
    frame->setSubsampling(format.subsampling());
    auto *picture = new PicturePixmapAVCodec(format, f->width, f->height);
    picture->setDecoderThreads(c->threadCount);
    // libavcodec's buffer pool grows while pictures hold its buffers: the decoder is never short of one.
    if (picture->referenceFrame(c->frame)) {
        frame->setPixmap(picture);
        return frame;
    }
    // Reached when the picture could not be taken by reference: its planes are copied into pooled
    // blocks. Indices past the format's last plane are set with no source and no lines.
    for (int i = 0; i < PicturePixmapAVCodec::MaxPlanes; ++i) {
        const int lines = i < format.planeCount() ? format.planeLineCount(i, f->height) : 0;
        // A line size of zero or less counts as no plane, because the block size below is computed
        // from it and has to be positive.
        const uint8_t *source = f->linesize[i] > 0 ? f->data[i] : nullptr;
        AVBufferPool *pool =
            source && lines > 0
                ? c->planePool(i, size_t(f->linesize[i]) * size_t(lines) + PicturePixmapAVCodec::PlanePadding)
                : nullptr;
        if (!picture->setPlane(i, source, f->linesize[i], lines, pool)) {
            // The frame does not hold the picture until setPixmap, so both have to be deleted
            // here.
            delete picture;
            delete frame;
            TkCore::logError("%s", unableDecodeText(false));
            return nullptr;
        }
    }
    frame->setPixmap(picture);
    return frame;
}

namespace
{

// What the decoder gave in one call: its error, and the CPU time the picture handler took, left out of the
// decoder's own.
struct Received {
    // Gathered over several receivePictures calls of one runDecoder call; an error in any of them
    // makes the outcome a DecodeError, even if pictures were delivered too.
    bool failed = false;
    double handlerMs = 0;
};

// Takes the decoder's pictures out, each handed to emit, until it has none for now, emit wants no more or
// one came (stopAfterOne); true at the end of a drained stream.
template <typename Emit>
bool receivePictures(AVCodecModuleContext *c, Emit &emit, bool stopAfterOne, Received &received)
{
    for (;;) {
        const int r = avcodec_receive_frame(c->codecContext, c->frame);
        // The decoder wants more input before it can give another picture: the normal end of the
        // loop while a stream runs.
        if (r == AVERROR(EAGAIN))
            return false;
        if (r == AVERROR_EOF)
            return true;
        if (r < 0) {
            received.failed = true;
            return false;
        }
        // Counted before emit runs, so a picture the handler refuses is still part of the
        // measurement: decoding it cost the same.
        if (c->timing) {
            ++c->timedPictures;
            c->pictureWidth = c->frame->width;
            c->pictureHeight = c->frame->height;
        }
        const double handlerFrom = c->timing ? threadCpuMs() : 0;
        const bool more = emit(c->frame);
        if (c->timing)
            received.handlerMs += threadCpuMs() - handlerFrom;
        // The picture's data is released once emit returns, so emit has to copy it or take its own
        // reference, as buildFrame does.
        av_frame_unref(c->frame);
        // Pictures not yet taken stay in the decoder and come out in a later call.
        if (!more || stopAfterOne)
            return false;
    }
}

} // namespace

// Makes the context ready for a buffer: plans threads, opens the codec, then allocates the frame
// and packet, which are reused until the context is destroyed. Planning has to come first because
// avcodec_open2 fixes the threads.
AVCodecModule::DecodeOutcome AVCodecModule::prepareDecoder(AVCodecModuleContext *c, FrameBuffer *buffer)
{
    if (decodesVideo(c) && !c->opened)
        planThreads(c, buffer);
    if (!c->opened && !open(c))
        return DecodeOutcome::OpenFailed;
    if (!c->frame && !(c->frame = av_frame_alloc()))
        return DecodeOutcome::AllocFailed;
    if (!c->packet && !(c->packet = allocAVPacket()))
        return DecodeOutcome::AllocFailed;
    return DecodeOutcome::Ok;
}

// Points the packet at the buffer's bytes without copying, so the buffer must stay alive until the
// packet has been sent. Returns false when there is nothing to send.
bool AVCodecModule::fillPacket(AVCodecModuleContext *c, FrameBuffer *buffer)
{
    AVPacket *p = c->packet;
    p->data = buffer ? buffer->data() : nullptr;
    p->size = buffer ? buffer->size() : 0;
    p->flags = (buffer && buffer->isKeyFrame()) ? AV_PKT_FLAG_KEY : 0;
    p->pts = buffer ? ptsFromTime(buffer->timestamp()) : AV_NOPTS_VALUE;
    p->dts = AV_NOPTS_VALUE;
    if (buffer)
        c->lastPts = p->pts;
    // A packet without data means end of stream to libavcodec. An empty buffer sent as it is would
    // put the decoder into draining, so it is held back here.
    if (!p->data || p->size <= 0) {
        p->data = nullptr;
        p->size = 0;
        return false;
    }
    return true;
}

// Adds one sent buffer to the measurement. The first and last stream times give settleThreads the
// span for the frame rate; the CPU time includes every picture that came out during the call,
// whichever buffer it belonged to.
void AVCodecModule::addDecodeTime(AVCodecModuleContext *c, const FrameBuffer &buffer, double cpuMs)
{
    c->timedCpuMs += cpuMs;
    const double t = bufferSeconds(buffer);
    if (c->timedBuffers++ == 0)
        c->firstBufferTime = t;
    c->lastBufferTime = t;
}

// Shared path of decode and decodeToQueue; emit receives each picture and returns false to stop. A
// flush drains the decoder and does not decode a buffer passed along with it. Otherwise the order
// is: leave draining, replace the decoder if settleThreads says so, send, take the pictures.
// oneFrame matters only for a flush.
template <typename Emit>
AVCodecModule::DecodeOutcome AVCodecModule::runDecoder(AVCodecModuleContext *c, FrameBuffer *buffer, bool flush,
                                                       bool oneFrame, Emit emit)
{
    if (const DecodeOutcome ready = prepareDecoder(c, buffer); ready != DecodeOutcome::Ok)
        return ready;
    Received received;
    const auto outcome = [&] { return received.failed ? DecodeOutcome::DecodeError : DecodeOutcome::Ok; };

    if (flush) {
        // A codec without this capability holds no pictures back, so there is nothing to drain.
        if (!(c->codec->capabilities & AV_CODEC_CAP_DELAY))
            return DecodeOutcome::Ok;
        // The end of stream is sent once. With oneFrame the drain is spread over several calls,
        // and the flag lets the later ones go straight to the remaining pictures.
        if (!c->draining) {
            avcodec_send_packet(c->codecContext, nullptr);
            c->draining = true;
        }
        if (receivePictures(c, emit, oneFrame, received)) {
            // Drained to the end: ready for a new stream.
            avcodec_flush_buffers(c->codecContext);
            c->draining = false;
        }
        return outcome();
    }

    // After an end of stream the decoder refuses packets until it is flushed. A new buffer during
    // an unfinished drain therefore drops the pictures still inside.
    if (c->draining) {
        avcodec_flush_buffers(c->codecContext);
        c->draining = false;
    }
    // A decoder that may be opened again keeps the parameter sets it was given.
    if (c->timing && buffer)
        c->parameterSets.update(buffer->data(), size_t(std::max(buffer->size(), 0)));
    DecoderThreads::Plan plan;
    if (decodesVideo(c) && settleThreads(c, buffer, &plan)) {
        // At a key picture, after the first pictures were shown: the pictures the decoder still holds
        // come out first, and the key picture starts the decoder with its threads.
        avcodec_send_packet(c->codecContext, nullptr);
        receivePictures(c, emit, false, received);
        // Those pictures were the old decoder's: the new one's are timed from its first.
        c->timedPictures = 0;
        if (!reopenDecoder(c, plan) || !open(c))
            return DecodeOutcome::OpenFailed;
    }
    // Taken after a possible reopening, so that draining the old decoder and opening the new one
    // are not charged to this buffer.
    const double timedFrom = c->timing ? threadCpuMs() : 0;
    if (!fillPacket(c, buffer))
        return outcome();
    AVPacket *p = c->packet;
    int r = avcodec_send_packet(c->codecContext, p);
    // The decoder's output is full: its pictures are taken out and the same packet is sent once
    // more.
    if (r == AVERROR(EAGAIN)) {
        receivePictures(c, emit, false, received);
        r = avcodec_send_packet(c->codecContext, p);
    }
    // The packet only borrowed the buffer's bytes and is kept for the next call, so the pointer is
    // cleared before the buffer can go away.
    p->data = nullptr;
    p->size = 0;
    // Still EAGAIN after the second attempt, as when emit stopped before the output was empty, is
    // not reported as a decode error.
    if (r < 0 && r != AVERROR(EAGAIN))
        received.failed = true;
    receivePictures(c, emit, false, received);
    // The decoder's own time: the handler's work on the pictures is left out.
    if (c->timing && buffer)
        addDecodeTime(c, *buffer, threadCpuMs() - timedFrom - received.handlerMs);
    return outcome();
}

// Decodes one buffer and hands back the last picture the handler neither took nor refused; earlier
// ones are deleted. On a flush each call yields at most one picture, so the caller repeats it to
// get the rest. The caller owns *result, which is not written when the context is wrong or opening
// or allocating fails.
bool AVCodecModule::decode(ICodecModuleContext *context, FrameBuffer *buffer, ICodecModuleDecodeParams *params,
                           FrameDecoded **result)
{
    auto *c = dynamic_cast<AVCodecModuleContext *>(context);
    if (!c)
        return false;
    const bool flush = params && params->flush;
    if (!buffer && !flush)
        return false;
    const bool audio = c->dataType.isAudio();
    FrameDecoded *kept = nullptr;
    bool opened = c->opened;
    const DecodeOutcome outcome = runDecoder(c, buffer, flush, flush, [&](AVFrame *) {
        FrameDecoded *frame = buildFrame(c);
        if (!frame)
            return false;
        int32_t flags = CodecHandlerFlags::HandlerDefault;
        const bool accepted = c->notifyFrameDecoded(frame, &flags);
        // The handler owns the frame now, so it must not be touched here; its answer only says
        // whether to go on.
        if (flags & CodecHandlerFlags::HandlerTook)
            return accepted;
        if (!accepted) {
            delete frame;
            return false;
        }
        // One result can be returned, so when a buffer yields several pictures the newest replaces
        // the one before.
        delete kept;
        kept = frame;
        return true;
    });
    (void)opened;
    switch (outcome) {
    case DecodeOutcome::OpenFailed:
        return false;
    case DecodeOutcome::AllocFailed:
        TkCore::logError("%s", unableDecodeText(audio));
        return false;
    case DecodeOutcome::DecodeError:
        TkCore::logError("%s", decodeErrorText(audio));
        TkCore::logError("%s", unableDecodeText(audio));
        // A picture that came out before the error is still returned although the call fails, so
        // result has to be looked at on false as well.
        if (result)
            *result = kept;
        else
            delete kept;
        return false;
    case DecodeOutcome::Ok:
        break;
    }
    if (result)
        *result = kept;
    else
        delete kept;
    return true;
}

// Like decode, but each picture the handler leaves is queued on the context instead of only the
// last being kept, and a flush takes all pictures in one call. A decode error is logged and
// recorded with setLastDecodeRefused while the call still returns true; false means wrong
// arguments or a failed open or allocation.
bool AVCodecModule::decodeToQueue(ICodecModuleContext *context, FrameBuffer *buffer, ICodecModuleDecodeParams *params)
{
    auto *c = dynamic_cast<AVCodecModuleContext *>(context);
    if (!c)
        return false;
    const bool flush = params && params->flush;
    if (!buffer && !flush)
        return false;
    const bool audio = c->dataType.isAudio();
    const DecodeOutcome outcome = runDecoder(c, buffer, flush, false, [&](AVFrame *) {
        FrameDecoded *frame = buildFrame(c);
        if (!frame)
            return false;
        int32_t flags = CodecHandlerFlags::HandlerDefault;
        const bool accepted = c->notifyFrameDecoded(frame, &flags);
        if (flags & CodecHandlerFlags::HandlerTook)
            return accepted;
        if (!accepted) {
            delete frame;
            return false;
        }
        c->pushDecodedFrame(frame);
        return true;
    });
    if (outcome == DecodeOutcome::OpenFailed)
        return false;
    if (outcome == DecodeOutcome::AllocFailed) {
        TkCore::logError("%s", unableDecodeText(audio));
        if (flush && c->opened)
            avcodec_flush_buffers(c->codecContext);
        return false;
    }
    // The decoder is kept: an error is the buffer's (a damaged picture, parameter sets alone), and whoever decodes
    // is told apart from the call's result.
    c->setLastDecodeRefused(outcome == DecodeOutcome::DecodeError);
    if (outcome == DecodeOutcome::DecodeError)
        TkCore::logError("%s", decodeErrorText(audio));
    // Also needed when the handler stopped the drain early: the pictures left are dropped and the
    // decoder can take a new stream.
    if (flush && c->opened) {
        avcodec_flush_buffers(c->codecContext);
        c->draining = false;
    }
    return true;
}

// Sets size, rate, bit rate and pixel format from the first frame of an encoder that is not open
// yet; avcodec_open2 reads them, so they cannot follow it. params must not be null: encode puts
// its defaults there.
bool AVCodecModule::configureEncoder(AVCodecModuleContext *c, FrameDecoded *frame, ICodecModuleEncodeParams *params)
{
    AVCodecContext *cc = c->codecContext;
    const TkImage::PicturePixmap *picture = frame->pixmap();
    // The frame's own size goes first and the picture's is used when the frame has none.
    const int32_t width = frame->size().isNull() ? picture->width() : frame->width();
    const int32_t height = frame->size().isNull() ? picture->height() : frame->height();
    const int32_t rate = params->frameRate > 0 ? params->frameRate : DefaultFrameRate;
    // The bit rate grows with pixels a second: 1920 x 1080 at 25 fps gives 1920 * 1080 * 25 * 2 *
    // 0.07, about 7.26 Mbit/s. The product is computed in 64 bits, since large pictures overflow
    // 32.
    const long bitRate = long(double(int64_t(width) * height * rate * 2) * 0.07);
    TkCore::logDebug("[Codec::avcodec] Selected bitrate: %ld", bitRate);
    cc->bit_rate = bitRate;
    // Odd sizes are rounded up because 4:2:0 chroma covers two pixels each way: 641 becomes 642.
    // fillVideoFrame fills the extra column and line from the picture's edge.
    cc->width = width + (width & 1);
    cc->height = height + (height & 1);
    cc->time_base = AVRational{1, rate};
    cc->framerate = AVRational{rate, 1};
    cc->max_b_frames = 0;
    cc->gop_size = params->gopSize;
    // NV12 is converted to planar 4:2:0 on the way in.
    const TkImage::PixmapFormat format =
        picture->format().value() == TkImage::PixmapFormat::NV12 ? TkImage::PixmapFormat::YUV420P : picture->format();
    const int pixFmt = avPixelFormatFromPixmapFormat(format);
    if (pixFmt < 0) {
        TkCore::logError("[Codec::avcodec] Cannot fill the packet");
        return false;
    }
    cc->pix_fmt = AVPixelFormat(pixFmt);
    cc->thread_count = params->threadCount > 0 ? params->threadCount : 1;
    // Keeps the picture's size, not the rounded one, because encode compares it with the next
    // picture. Stored as 642, a 641 wide stream would reopen its encoder at every frame.
    c->encodedSize = TkCore::Size(picture->width(), picture->height());
    return true;
}

bool AVCodecModule::reopenEncoder(AVCodecModuleContext *c, ICodecModuleEncodeParams *)
{
    return replaceContext(c, nullptr);
}

bool AVCodecModule::fillVideoFrame(AVCodecModuleContext *c, FrameDecoded *frame)
{
    AVCodecContext *cc = c->codecContext;
    AVFrame *f = c->frame;
    // Each picture gets new buffers, since the encoder may still hold references to those of the
    // last one.
    av_frame_unref(f);
    f->format = cc->pix_fmt;
    f->width = cc->width;
    f->height = cc->height;
    int r = av_frame_get_buffer(f, FrameAlignment);
    if (r < 0) {
        TkCore::logError("[Codec::avcodec] Cannot allocate the frame buffers: %s", errorText(r).c_str());
        TkCore::logError("[Codec::avcodec] Cannot fill the packet");
        return false;
    }
    r = av_frame_make_writable(f);
    if (r < 0) {
        TkCore::logError("[Codec::avcodec] The AVFrame is not writable: %s", errorText(r).c_str());
        TkCore::logError("[Codec::avcodec] Cannot fill the packet");
        return false;
    }
    const TkImage::PicturePixmap *picture = frame->pixmap();
    const TkImage::PixmapFormat target(pixmapFormatFromAVPixelFormat(&cc->pix_fmt));
    const int pw = picture->width();
    const int ph = picture->height();
    if (picture->format().value() == TkImage::PixmapFormat::NV12) {
        copyPlanePadded(f->data[0], f->linesize[0], f->width, f->height, picture->planeData(0), picture->stride(0), pw,
                        ph, 1);
        // Split the interleaved chroma, then pad like any plane.
        const int cw = (pw + 1) / 2;
        const int ch = (ph + 1) / 2;
        const int dw = (f->width + 1) / 2;
        const int dh = (f->height + 1) / 2;
        const uint8_t *uv = picture->planeData(1);
        if (uv) {
            for (int y = 0; y < std::min(ch, dh); ++y) {
                const uint8_t *s = uv + size_t(y) * picture->stride(1);
                for (int x = 0; x < std::min(cw, dw); ++x) {
                    // NV12 stores the pairs U first, so even bytes go to plane 1 and odd bytes to
                    // plane 2.
                    f->data[1][size_t(y) * f->linesize[1] + x] = s[2 * x];
                    f->data[2][size_t(y) * f->linesize[2] + x] = s[2 * x + 1];
                }
            }
            for (int p = 1; p <= 2; ++p)
                copyPlanePadded(f->data[p], f->linesize[p], dw, dh, f->data[p], f->linesize[p], std::min(cw, dw),
                                std::min(ch, dh), 1);
        }
    } else {
        // A format with one plane is packed and padded by whole pixels; separate planes are padded
        // byte by byte.
        const int unit = std::max(1, target.planeCount() == 1 ? target.bytesPerPixel() : 1);
        for (int p = 0; p < target.planeCount() && p < 4; ++p) {
            const uint8_t *src = picture->planeData(p);
            if (!src)
                continue;
            copyPlanePadded(f->data[p], f->linesize[p], target.planeLineSize(p, f->width),
                            target.planeLineCount(p, f->height), src, picture->stride(p), picture->planeLineSize(p),
                            picture->planeLineCount(p), unit);
        }
    }
    // Counts frames in a time base of one frame, so the input's own time stamps are not used:
    // frame 50 at 25 fps lies at 2 s.
    f->pts = c->frameCounter++;
    return true;
}

// Takes out every packet that is ready, gives each to the handler and queues those it accepts but
// does not take. Running dry and reaching the end of the stream both count as success; packets
// delivered before an error stay delivered.
bool AVCodecModule::drainPackets(AVCodecModuleContext *c, bool untilEnd)
{
    AVCodecContext *cc = c->codecContext;
    const bool audio = c->dataType.isAudio();
    for (;;) {
        const int r = avcodec_receive_packet(cc, c->packet);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return true;
        if (r < 0) {
            TkCore::logError("[Codec::avcodec] Cannot to encode the video frame: %s", errorText(r).c_str());
            TkCore::logError(audio ? "[Codec::avcodec] Unable to encode audio frame"
                                   : "[Codec::avcodec] Unable to encode video frame");
            return false;
        }
        // At least one byte is asked for, because malloc(0) may return null and would look like a
        // failure. The block comes from malloc because the buffer is told to release it with free.
        void *block = std::malloc(size_t(std::max(c->packet->size, 1)));
        if (!block) {
            av_packet_unref(c->packet);
            return false;
        }
        std::memcpy(block, c->packet->data, size_t(c->packet->size));
        auto *buffer = new FrameBuffer(FrameBuffer::adopt, c->dataType, c->packet->size, block, &std::free);
        buffer->setKeyFrame(c->packet->flags & AV_PKT_FLAG_KEY);
        if (c->packet->pts != AV_NOPTS_VALUE && cc->time_base.den > 0) {
            // Turns encoder ticks into nanoseconds in floating point, since the product can pass
            // 64 bits. Tick 30 at 1/25 is 1200000000 ns, stored as 1 s and 200000 us; a negative
            // time becomes 0.
            const long double nanos =
                (long double)c->packet->pts * cc->time_base.num * NanosPerSecond / cc->time_base.den;
            const uint64_t ns = nanos > 0 ? uint64_t(nanos) : 0;
            buffer->setTimestamp(TkCore::Timeval(int64_t(ns / NanosPerSecond), int64_t(ns % NanosPerSecond / 1000)));
        }
        av_packet_unref(c->packet);
        int32_t flags = CodecHandlerFlags::HandlerDefault;
        const bool accepted = c->notifyFrameEncoded(buffer, &flags);
        if (!(flags & CodecHandlerFlags::HandlerTook)) {
            if (accepted)
                c->pushEncodedFrame(buffer);
            else
                delete buffer;
        }
        (void)untilEnd;
    }
}

// Encodes one frame, or with params->flush drains the encoder and needs no frame. Packets reach
// the handler or the context's queue, not the caller directly, and a true result may come with no
// packet yet because the encoder can hold frames back.
bool AVCodecModule::encode(ICodecModuleContext *context, FrameDecoded *frame, ICodecModuleEncodeParams *params)
{
    auto *c = dynamic_cast<AVCodecModuleContext *>(context);
    if (!c)
        return false;
    ICodecModuleEncodeParams defaults;
    if (!params)
        params = &defaults;
    const bool flush = params->flush;
    const bool audio = c->dataType.isAudio();
    if (!flush) {
        // Nothing to encode: a frame without a picture or sample is refused.
        const bool usable = frame && (audio ? (frame->audioSample() && frame->audioSample()->data())
                                            : (frame->pixmap() && frame->pixmap()->planeData(0)));
        if (!usable) {
            TkCore::logError("[Codec::avcodec] Cannot fill the packet");
            return false;
        }
    }
    if (!audio && !flush) {
        const TkCore::Size size = frame->pixmap()->size();
        // A new picture size, or frames after a drain, need a fresh encoder.
        if (c->opened && (size != c->encodedSize || c->draining)) {
            if (!c->draining) {
                // On a size change the old encoder still holds frames; they are drained to the
                // handler first, as replacing the context would lose them. After an earlier flush
                // this was already done.
                avcodec_send_frame(c->codecContext, nullptr);
                if (c->packet)
                    drainPackets(c, true);
            }
            if (!reopenEncoder(c, params))
                return false;
        }
        if (!c->opened && !configureEncoder(c, frame, params))
            return false;
    }
    // An encoder that was told the stream ended takes no more frames. Audio needs no
    // configureEncoder afterwards: setupCodecContext already gave it rate, layout and format.
    if (audio && !flush && c->draining) {
        if (!reopenEncoder(c, params))
            return false;
    }
    if (!c->opened && !open(c))
        return false;
    if (!c->packet && !(c->packet = allocAVPacket())) {
        TkCore::logError("[Codec::avcodec] Cannot fill the packet");
        return false;
    }

    int r = 0;
    if (flush) {
        // A repeated flush sends no second end of stream and only collects what is left.
        if (!c->draining) {
            r = avcodec_send_frame(c->codecContext, nullptr);
            c->draining = true;
        }
    } else {
        if (!c->frame && !(c->frame = av_frame_alloc())) {
            TkCore::logError("[Codec::avcodec] Cannot fill the packet");
            return false;
        }
        if (audio) {
            AVCodecContext *cc = c->codecContext;
            TkAudio::AudioSample *sample = frame->audioSample();
            AVFrame *f = c->frame;
            av_frame_unref(f);
            f->nb_samples = sample->sampleCount();
            f->format = cc->sample_fmt;
            av_channel_layout_copy(&f->ch_layout, &cc->ch_layout);
            f->sample_rate = cc->sample_rate;
            f->quality = params->quality;
            // Refuses a sample block smaller than its sample count calls for, which the encoder
            // would read past: 160 mono samples of 16 bits need 320 bytes.
            const int needed =
                av_samples_get_buffer_size(nullptr, cc->ch_layout.nb_channels, f->nb_samples, cc->sample_fmt, 0);
            r = (needed <= 0 || needed > sample->byteSize())
                    ? AVERROR(EINVAL)
                    : avcodec_fill_audio_frame(f, cc->ch_layout.nb_channels, cc->sample_fmt, sample->data(),
                                               sample->byteSize(), 0);
            if (r < 0) {
                TkCore::logError("[Codec::avcodec] Unable to fill audio frame");
                TkCore::logError("[Codec::avcodec] Cannot fill the packet");
                return false;
            }
            // Audio time stamps count samples, so frames of different lengths still follow each
            // other without a gap.
            f->pts = c->frameCounter;
            c->frameCounter += f->nb_samples;
        } else if (!fillVideoFrame(c, frame)) {
            return false;
        }
        r = avcodec_send_frame(c->codecContext, c->frame);
        // Drops the frame's pointers. For audio they lead into the caller's sample, which
        // libavcodec copied while sending, so the sample is needed no longer than this call.
        av_frame_unref(c->frame);
    }
    if (r < 0 && r != AVERROR_EOF) {
        TkCore::logError("[Codec::avcodec] Cannot to encode the video frame: %s", errorText(r).c_str());
        TkCore::logError(audio ? "[Codec::avcodec] Unable to encode audio frame"
                               : "[Codec::avcodec] Unable to encode video frame");
        return false;
    }
    return drainPackets(c, flush);
}
