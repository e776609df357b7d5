/*
 * Supplies the default behaviour of codecs and the two result queues that each context owns. Calls
 * on a context go to its module, which returns results through pushDecodedFrame and
 * pushEncodedFrame; the take and flush calls then drain them oldest first. The base decode and
 * encode refuse all input, so a codec overrides the directions it handles, while decodeToQueue is
 * built on decode. Queueing a result does not notify the handler; the notify calls are a separate
 * path.
 */
#include "media/modules/ICodecModule.h"

#include "media/types/FrameBuffer.h"
#include "media/types/FrameDecoded.h"

ICodecModule::~ICodecModule() = default;

bool ICodecModule::decode(ICodecModuleContext *, FrameBuffer *, ICodecModuleDecodeParams *, FrameDecoded **)
{
    return false;
}

bool ICodecModule::decodeToQueue(ICodecModuleContext *context, FrameBuffer *buffer, ICodecModuleDecodeParams *params)
{
    // A null buffer counts as success with nothing queued, so decode is not reached with null from
    // here.
    if (!buffer)
        return true;
    FrameDecoded *frame = nullptr;
    if (!decode(context, buffer, params, &frame))
        return false;
    // Decoding may succeed without yielding a frame, so a true result does not promise that
    // hasDecodedFrame() is true.
    if (frame)
        context->pushDecodedFrame(frame);
    return true;
}

bool ICodecModule::flushDecoder(ICodecModuleContext *context, FrameDecodedRawList *list)
{
    // Only frames already queued are handed out; the decoder itself is not asked for more. With
    // three frames queued and a list given, the three are appended oldest first and the queue ends
    // empty; without a list they are deleted.
    while (context->hasDecodedFrame()) {
        FrameDecoded *frame = nullptr;
        context->takeDecodedFrame(&frame);
        if (list)
            list->append(frame);
        else
            delete frame;
    }
    return true;
}

bool ICodecModule::encode(ICodecModuleContext *, FrameDecoded *, ICodecModuleEncodeParams *)
{
    return false;
}

bool ICodecModule::flushEncoder(ICodecModuleContext *context, FrameBufferList *list)
{
    while (context->hasEncodedFrame()) {
        FrameBuffer *buffer = nullptr;
        context->takeEncodedFrame(&buffer);
        if (list)
            list->append(buffer);
        else
            delete buffer;
    }
    return true;
}

ICodecModule::ReleaseFunction ICodecModule::releaseFunction() const
{
    return nullptr;
}

ICodecModuleHandler::~ICodecModuleHandler() = default;

// Leaves the flags word as the module preset it, so HandlerTook stays unset and the frame remains
// the module's.
bool ICodecModuleHandler::onFrameDecoded(ICodecModuleContext *, FrameDecoded *, int32_t *)
{
    return true;
}

bool ICodecModuleHandler::onFrameEncoded(ICodecModuleContext *, FrameBuffer *, int32_t *)
{
    return true;
}

ICodecModuleContext::ICodecModuleContext(IModule *module)
    : IModuleContext(module, 0), m_encodedQueue(new FrameBufferQueue()), m_decodedQueue(new FrameDecodedRawQueue())
{
}

ICodecModuleContext::~ICodecModuleContext()
{
    // Frames that were not taken still belong to the context, so they are deleted one by one
    // before their queue.
    while (!m_decodedQueue->isEmpty()) {
        delete m_decodedQueue->head();
        m_decodedQueue->dequeue();
    }
    delete m_decodedQueue;
    while (!m_encodedQueue->isEmpty()) {
        delete m_encodedQueue->head();
        m_encodedQueue->dequeue();
    }
    delete m_encodedQueue;
}

bool ICodecModuleContext::supports(const DataType &type, int32_t flags) const
{
    return codecModule()->supports(type, flags);
}

bool ICodecModuleContext::supportsOption(int32_t family, int32_t flags) const
{
    return codecModule()->supportsOption(family, flags);
}

bool ICodecModuleContext::decode(FrameBuffer *buffer, ICodecModuleDecodeParams *params, FrameDecoded **result)
{
    return codecModule()->decode(this, buffer, params, result);
}

bool ICodecModuleContext::decodeToQueue(FrameBuffer *buffer, ICodecModuleDecodeParams *params)
{
    return codecModule()->decodeToQueue(this, buffer, params);
}

bool ICodecModuleContext::flushDecoder(FrameDecodedRawList *list)
{
    return codecModule()->flushDecoder(this, list);
}

bool ICodecModuleContext::encode(FrameDecoded *frame, ICodecModuleEncodeParams *params)
{
    return codecModule()->encode(this, frame, params);
}

bool ICodecModuleContext::flushEncoder(FrameBufferList *list)
{
    return codecModule()->flushEncoder(this, list);
}

ICodecModule::ReleaseFunction ICodecModuleContext::releaseFunction() const
{
    return codecModule()->releaseFunction();
}

bool ICodecModuleContext::notifyFrameDecoded(FrameDecoded *frame, int32_t *flags)
{
    // Without a handler the flags word is not written, so the caller must set it before the call
    // if it reads it afterwards.
    return m_handler ? m_handler->onFrameDecoded(this, frame, flags) : true;
}

bool ICodecModuleContext::notifyFrameEncoded(FrameBuffer *buffer, int32_t *flags)
{
    return m_handler ? m_handler->onFrameEncoded(this, buffer, flags) : true;
}

void ICodecModuleContext::pushDecodedFrame(FrameDecoded *frame)
{
    m_decodedQueue->enqueue(frame);
}

void ICodecModuleContext::pushEncodedFrame(FrameBuffer *buffer)
{
    m_encodedQueue->enqueue(buffer);
}

void ICodecModuleContext::takeDecodedFrame(FrameDecoded **result)
{
    // On an empty queue *result is left unwritten, so callers should preset their pointer to null,
    // as flushDecoder does.
    if (m_decodedQueue->isEmpty())
        return;
    FrameDecoded *frame = m_decodedQueue->head();
    m_decodedQueue->dequeue();
    // Passing null drops the oldest frame instead of leaking it, as it has already left the queue.
    if (result)
        *result = frame;
    else
        delete frame;
}

void ICodecModuleContext::takeEncodedFrame(FrameBuffer **result)
{
    if (m_encodedQueue->isEmpty())
        return;
    FrameBuffer *buffer = m_encodedQueue->head();
    m_encodedQueue->dequeue();
    if (result)
        *result = buffer;
    else
        delete buffer;
}

bool ICodecModuleContext::hasDecodedFrame() const
{
    return !m_decodedQueue->isEmpty();
}

bool ICodecModuleContext::hasEncodedFrame() const
{
    return !m_encodedQueue->isEmpty();
}
