#pragma once
// Codec module on libavcodec: decodes H.264, H.265, VP8, VP9, MPEG-4, H.263,
// JPEG, MJPEG, MxPEG and G.711, and encodes video and G.711 audio.

#include "media/modules/ICodecModule.h"
#include "media/modules/codecs/DecoderThreads.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/Timeval.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

struct AVBufferPool;
struct AVCodec;
struct AVCodecContext;
struct AVDictionary;
struct AVFrame;
struct AVPacket;

class AVCodecModulePrivate : public IModulePrivate
{
public:
    explicit AVCodecModulePrivate(IModule *module);
    ~AVCodecModulePrivate() override;

    // Serialises every open and close of the module's codecs.
    TkThreading::IMutex *codecLock = nullptr;
};

// The CPU time libavcodec's frame threads spend a picture. Each thread asks for a picture's buffer as it starts
// on it: what it used between two of its starts is one picture's decode (its waits for references take none).
class FrameThreadClock
{
public:
    // From a frame thread, with that thread's CPU time.
    void pictureStarts(double threadCpuMs);
    // The CPU time of the pictures measured since the last restart, and their count.
    std::pair<double, int> measured();
    // The sums start again.
    void restart();
    // The threads are gone: nothing measured is kept.
    void reset();

private:
    std::mutex m_lock;
    std::vector<std::pair<std::thread::id, double>> m_lastStart;
    double m_cpuMs = 0;
    int m_pictures = 0;
};

class AVCodecModuleContext : public ICodecModuleContext
{
public:
    AVCodecModuleContext(IModule *module, const DataType &type, const AVCodec *codec, AVCodecContext *codecContext,
                         AVDictionary *options, int32_t flags);
    ~AVCodecModuleContext() override;

    DataType dataType;
    const AVCodec *codec = nullptr;
    AVCodecContext *codecContext = nullptr;
    AVDictionary *options = nullptr;
    AVPacket *packet = nullptr;
    AVFrame *frame = nullptr;
    bool opened = false;
    int32_t frameCounter = 0;

    // Flags of creation, kept to rebuild the encoder after a size change.
    int32_t createFlags = 0;
    // Decoder: a drain was started by a flush and not yet ended.
    bool draining = false;
    // Time of the last buffer given, for frames that come out while draining.
    int64_t lastPts = 0;
    // An unmapped decoded format is logged once per stream.
    bool formatLogged = false;
    // Encoder: the picture size it was configured for.
    TkCore::Size encodedSize;

    // Decoder threads: the number of this stream in the module's log lines, the count and kind it runs with,
    // and whether they were settled. A large stream on one thread (its parameter sets silent, or their estimate
    // low) or on frame threads is timed, and opened again at a key picture that starts a decoder afresh with
    // the count its measured decode needs; one thread measured fast enough, or slice threads, settle it.
    int streamNumber = 0;
    int threadCount = 1;
    DecoderThreads::Kind threadKind = DecoderThreads::Kind::Single;
    bool threadsSettled = false;
    bool threadsLogged = false;
    bool timing = false;
    double timedCpuMs = 0;
    int timedPictures = 0;
    int timedBuffers = 0;
    double firstBufferTime = 0;
    double lastBufferTime = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    // While timed: the stream's last parameter sets, for the decoder opened again, and what its frame threads use.
    DecoderThreads::ParameterSets parameterSets;
    FrameThreadClock frameClock;

    // A pool of blocks of bytes bytes for the copies of a decoded plane (null when none can be made).
    AVBufferPool *planePool(int plane, size_t bytes);

private:
    // Copies of decoded planes reuse blocks freed with earlier pictures: a fresh block per frame
    // costs page faults whenever the C library hands it back to the system in between.
    static constexpr int PooledPlanes = 4;
    AVBufferPool *m_planePools[PooledPlanes] = {};
    size_t m_planeBlockSizes[PooledPlanes] = {};
};

class AVCodecModule : public ICodecModule
{
public:
    // machine: what the decoder threads are planned from (null: this machine).
    explicit AVCodecModule(TkThreading::IModuleThreading *threading, const DecoderThreads::Machine *machine = nullptr);
    ~AVCodecModule() override;

    int32_t capabilities() const override;
    bool onInitialize() override;
    void onDispose() override;

    ICodecModuleContext *createContext(const DataType &type, int32_t flags) override;
    bool supports(const DataType &type, int32_t flags) const override;
    bool supportsOption(int32_t family, int32_t flags) const override;
    bool decode(ICodecModuleContext *context, FrameBuffer *buffer, ICodecModuleDecodeParams *params,
                FrameDecoded **result) override;
    bool decodeToQueue(ICodecModuleContext *context, FrameBuffer *buffer, ICodecModuleDecodeParams *params) override;
    bool encode(ICodecModuleContext *context, FrameDecoded *frame, ICodecModuleEncodeParams *params) override;

    // Time stamps carried through libavcodec: seconds x 10^9 plus microseconds.
    static int64_t ptsFromTime(const TkCore::Timeval &time);
    static TkCore::Timeval timeFromPts(int64_t pts);

private:
    friend class AVCodecModuleContext;
    void lockCodec();
    void unlockCodec();
    bool open(AVCodecModuleContext *context);
    // Decoder threads from the parameter sets of the first key picture, before the first open.
    void planThreads(AVCodecModuleContext *c, FrameBuffer *buffer);
    // At a key picture after the timed ones: the threads the measured decode needs; true when the decoder
    // must be drained and opened again with them.
    bool settleThreads(AVCodecModuleContext *c, FrameBuffer *buffer, DecoderThreads::Plan *plan);
    bool reopenDecoder(AVCodecModuleContext *c, const DecoderThreads::Plan &plan);
    // plan null: the threads of creation.
    bool replaceContext(AVCodecModuleContext *c, const DecoderThreads::Plan *plan);
    // Sends the buffer (or the end of stream with flush); frames come out through emit.
    enum class DecodeOutcome { Ok, OpenFailed, AllocFailed, DecodeError };
    template <typename Emit>
    DecodeOutcome runDecoder(AVCodecModuleContext *c, FrameBuffer *buffer, bool flush, bool oneFrame, Emit emit);
    // Opens the decoder (its threads planned first) and its frame and packet.
    DecodeOutcome prepareDecoder(AVCodecModuleContext *c, FrameBuffer *buffer);
    // The packet for the buffer; false when there is nothing to send.
    bool fillPacket(AVCodecModuleContext *c, FrameBuffer *buffer);
    // A timed buffer's decode: its CPU time and the span of stream time it covers.
    void addDecodeTime(AVCodecModuleContext *c, const FrameBuffer &buffer, double cpuMs);
    // Builds the decoded frame; null when its format has no mapping.
    FrameDecoded *buildFrame(AVCodecModuleContext *c);
    bool configureEncoder(AVCodecModuleContext *c, FrameDecoded *frame, ICodecModuleEncodeParams *params);
    bool reopenEncoder(AVCodecModuleContext *c, ICodecModuleEncodeParams *params);
    bool fillVideoFrame(AVCodecModuleContext *c, FrameDecoded *frame);
    bool drainPackets(AVCodecModuleContext *c, bool untilEnd);

    std::mutex m_fallbackLock;
    const DecoderThreads::Machine *m_machine;
};
