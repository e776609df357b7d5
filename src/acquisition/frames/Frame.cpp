/*
 * Implements the lifetime of a frame and the ways to wrap it for sharing. A frame owns its raw
 * buffers and metadata and reports its count and size to the memory statistics when built and
 * again, negated, when destroyed. The create() functions put it under a shared pointer together
 * with a list of decoded pictures, which addDecoded() fills and decoded() searches.
 */
#include "acquisition/frames/Frame.h"

#include "media/types/FrameMemory.h"

namespace
{
// Both constructors rely on this to leave m_meta non-null, as the accessors use it unchecked.
FrameMeta *stampedMeta()
{
    auto *meta = new FrameMeta();
    meta->setTimestamp(TkCore::Timeval::now());
    return meta;
}
} // namespace

Frame::Frame(int32_t type, int32_t status) : m_type(type), m_status(status), m_meta(stampedMeta())
{
    reportFrameMemory(FrameMemoryAcquisition, 1, 0);
}

Frame::Frame(int32_t type, FrameBuffer *buffer, FrameMeta *meta)
    : m_type(type), m_status(StatusValid), m_meta(meta ? meta : stampedMeta()), m_buffer(buffer)
{
    reportFrameMemory(FrameMemoryAcquisition, 1, buffer ? buffer->size() : 0);
}

// The size is read before the buffer is deleted, and it has to equal the size reported at
// construction for the totals to balance. The source buffer is in neither figure.
Frame::~Frame()
{
    const int64_t bytes = m_buffer ? m_buffer->size() : 0;
    delete m_meta;
    delete m_buffer;
    delete m_sourceBuffer;
    reportFrameMemory(FrameMemoryAcquisition, -1, -bytes);
}

void Frame::setKeyFrame(bool key)
{
    if (m_buffer)
        m_buffer->setKeyFrame(key);
}

void Frame::setMark(bool mark)
{
    if (m_buffer)
        m_buffer->setFromVideoStream(mark);
}

void Frame::setPacketTime(const TkCore::Timeval &time)
{
    if (m_buffer)
        m_buffer->setTimestamp(time);
}

// Takes ownership. Setting the current buffer again must do nothing, or it would be deleted while
// still in use. A null drops the source, and the source accessors fall back to the main buffer.
void Frame::setSourceBuffer(FrameBuffer *buffer)
{
    if (buffer == m_sourceBuffer)
        return;
    delete m_sourceBuffer;
    m_sourceBuffer = buffer;
}

void Frame::setStreamIdentifier(int32_t streamId, int32_t contextId)
{
    m_identifier.setStreamId(streamId);
    m_identifier.setContextId(contextId);
}

void Frame::addEventTypes(const TkDevice::DeviceEventTypeList &types)
{
    for (const auto type : types)
        m_meta->addEventType(type);
}

// Returns the first match in list order. A null result can mean a missing entry or a stored null
// picture; only the found flag tells them apart.
QSharedPointer<FrameDecoded> FrameDecodedList::find(const FrameDecodedIdentifier &identifier, bool *found) const
{
    for (const FrameDecodedObject &entry : *this) {
        if (entry.identifier == identifier) {
            if (found)
                *found = true;
            return entry.decoded;
        }
    }
    if (found)
        *found = false;
    return {};
}

FrameObject::FrameObject(const QSharedPointer<Frame> &frame)
    : FrameWrapper(frame), m_frame(frame), m_decoded(QSharedPointer<FrameDecodedList>::create())
{
}

FrameObject::FrameObject(const QSharedPointer<Frame> &frame, const QSharedPointer<FrameDecodedList> &list)
    : FrameWrapper(frame), m_frame(frame), m_decoded(list)
{
}

// Takes ownership of the raw frame, so the same pointer must not be passed twice.
QSharedPointer<FrameObject> FrameObject::create(Frame *frame)
{
    return QSharedPointer<FrameObject>::create(QSharedPointer<Frame>(frame));
}

QSharedPointer<FrameObject> FrameObject::create(const QSharedPointer<Frame> &frame)
{
    return QSharedPointer<FrameObject>::create(frame);
}

QSharedPointer<FrameObject> FrameObject::create(Frame *frame, const FrameDecodedList &list)
{
    return create(QSharedPointer<Frame>(frame), list);
}

// Copies the given list, so pictures added later do not reach the caller's list.
QSharedPointer<FrameObject> FrameObject::create(const QSharedPointer<Frame> &frame, const FrameDecodedList &list)
{
    return QSharedPointer<FrameObject>::create(frame, QSharedPointer<FrameDecodedList>::create(list));
}

// Shares the frame but starts with an empty picture list, unlike the copy constructor, which
// shares the list too.
QSharedPointer<FrameObject> FrameObject::clone() const
{
    return create(m_frame);
}

QSharedPointer<FrameObject> FrameObject::createStatusFrame(int32_t streamId, int32_t type)
{
    auto *frame = new Frame(type, Frame::StatusEnd);
    frame->setStreamIdentifier(streamId, 1);
    return create(frame);
}

QSharedPointer<FrameObject> FrameObject::createStatusTwoFrame(int32_t streamId, int32_t type)
{
    auto *frame = new Frame(type, Frame::StatusTwo);
    frame->setStreamIdentifier(streamId, 1);
    return create(frame);
}

// Does not replace an entry with the same identifier: a second one goes behind the first, and
// decoded() keeps returning the first.
void FrameObject::addDecoded(const FrameDecodedIdentifier &identifier, const QSharedPointer<FrameDecoded> &decoded)
{
    m_decoded->append(FrameDecodedObject(identifier, decoded));
}

QSharedPointer<FrameDecoded> FrameObject::decoded(const FrameDecodedIdentifier &identifier) const
{
    return m_decoded->find(identifier);
}
