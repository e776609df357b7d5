#pragma once
// Codec family: decodes compressed frame buffers into pictures or audio
// samples and encodes them back. Results queue in the context.

#include "media/modules/IModule.h"
#include "media/modules/IModuleContext.h"
#include "media/types/DataType.h"
#include "media/types/FrameLists.h"

#include <cstdint>

class FrameBuffer;
class FrameDecoded;
class ICodecModuleContext;

// Request flags, also the codec capability bits.
namespace CodecFlags
{
constexpr int32_t Decode = 1;
constexpr int32_t Encode = 2;
constexpr int32_t HeaderOnly = 4;
constexpr int32_t Reserved = 8;
constexpr int32_t Scaled = 16;
} // namespace CodecFlags

// Handler protocol: the module presets the flags word to HandlerDefault; a
// handler that sets HandlerTook keeps the object and the module forgets it.
namespace CodecHandlerFlags
{
constexpr int32_t HandlerDefault = 16;
constexpr int32_t HandlerTook = 32;
} // namespace CodecHandlerFlags

class ICodecModuleDecodeParams
{
public:
    ICodecModuleDecodeParams() = default;
    ICodecModuleDecodeParams(const ICodecModuleDecodeParams &) = default;
    ICodecModuleDecodeParams &operator=(const ICodecModuleDecodeParams &) = default;
    virtual ~ICodecModuleDecodeParams() = default;

    bool headerOnly = false;
    bool grey = false;
    // Numerator in the high byte, denominator in the low byte; 0 = no scaling.
    int16_t scale = 0;
    bool preferYUV = true;
    bool forceOutput = false;
    bool flush = false;
};

class ICodecModuleEncodeParams
{
public:
    ICodecModuleEncodeParams() = default;
    ICodecModuleEncodeParams(const ICodecModuleEncodeParams &) = default;
    ICodecModuleEncodeParams &operator=(const ICodecModuleEncodeParams &) = default;
    virtual ~ICodecModuleEncodeParams() = default;

    // JPEG: 0 means 70.
    int32_t quality = 0;
    int32_t threadCount = 1;
    bool flush = false;
    int32_t frameRate = 24;
    int32_t gopSize = 10;
};

class ICodecModule : public IModule
{
public:
    using ReleaseFunction = void (*)(void *);

    ICodecModule(const char *name, TkThreading::IModuleThreading *threading) : IModule(name, threading) {}
    ~ICodecModule() override;

    virtual ICodecModuleContext *createContext(const DataType &type, int32_t flags) = 0;
    virtual bool supports(const DataType &type, int32_t flags) const = 0;
    // Pixel-format family (1 grey, 2 RGB, 3 YUV) produced or accepted.
    virtual bool supportsOption(int32_t family, int32_t flags) const = 0;
    virtual bool decode(ICodecModuleContext *context, FrameBuffer *buffer, ICodecModuleDecodeParams *params,
                        FrameDecoded **result);
    virtual bool decodeToQueue(ICodecModuleContext *context, FrameBuffer *buffer, ICodecModuleDecodeParams *params);
    virtual bool flushDecoder(ICodecModuleContext *context, FrameDecodedRawList *list);
    virtual bool encode(ICodecModuleContext *context, FrameDecoded *frame, ICodecModuleEncodeParams *params);
    virtual bool flushEncoder(ICodecModuleContext *context, FrameBufferList *list);
    // Frees the data of the buffers this module produces; null means free.
    virtual ReleaseFunction releaseFunction() const;
};

class ICodecModuleHandler
{
public:
    ICodecModuleHandler() = default;
    virtual ~ICodecModuleHandler();
    virtual bool onFrameDecoded(ICodecModuleContext *context, FrameDecoded *frame, int32_t *flags);
    virtual bool onFrameEncoded(ICodecModuleContext *context, FrameBuffer *buffer, int32_t *flags);
};

class ICodecModuleContext : public IModuleContext
{
public:
    explicit ICodecModuleContext(IModule *module);
    ~ICodecModuleContext() override;

    void setHandler(ICodecModuleHandler *handler) { m_handler = handler; }
    ICodecModuleHandler *handler() const { return m_handler; }

    bool supports(const DataType &type, int32_t flags) const;
    bool supportsOption(int32_t family, int32_t flags) const;
    bool decode(FrameBuffer *buffer, ICodecModuleDecodeParams *params, FrameDecoded **result);
    bool decodeToQueue(FrameBuffer *buffer, ICodecModuleDecodeParams *params);
    bool flushDecoder(FrameDecodedRawList *list);
    bool encode(FrameDecoded *frame, ICodecModuleEncodeParams *params);
    bool flushEncoder(FrameBufferList *list);
    ICodecModule::ReleaseFunction releaseFunction() const;

    // True when no handler is set.
    bool notifyFrameDecoded(FrameDecoded *frame, int32_t *flags);
    bool notifyFrameEncoded(FrameBuffer *buffer, int32_t *flags);

    // The context owns what is queued.
    void pushDecodedFrame(FrameDecoded *frame);
    void pushEncodedFrame(FrameBuffer *buffer);
    // The queue must not be empty; ownership passes through result (deleted when null).
    void takeDecodedFrame(FrameDecoded **result);
    void takeEncodedFrame(FrameBuffer **result);
    bool hasDecodedFrame() const;
    bool hasEncodedFrame() const;
    // Whether the decoder refused the last buffer given to decodeToQueue although it stays usable (a concealing
    // decoder recovers at the next key picture): the call succeeds, the buffer gave no picture of its own.
    bool lastDecodeRefused() const { return m_decodeRefused; }
    void setLastDecodeRefused(bool refused) { m_decodeRefused = refused; }

private:
    ICodecModule *codecModule() const { return static_cast<ICodecModule *>(module()); }

    ICodecModuleHandler *m_handler = nullptr;
    bool m_decodeRefused = false;
    FrameBufferQueue *m_encodedQueue;
    FrameDecodedRawQueue *m_decodedQueue;
};
