/*
 * Defines the frame, the wrapper that shares it and the lookup of its decoded pictures. Picture
 * properties live in the frame's buffer and descriptive ones in its metadata; Frame mostly
 * forwards to these two, answering with defaults when there is no buffer. FrameObject pairs a
 * shared frame with a shared list of decoded pictures keyed by FrameDecodedIdentifier, so copies
 * of it see the same frame and the same pictures. DecodedPictureWatch travels with the frame as a
 * separate shared counter.
 */
#pragma once
// What acquisition hands to the rest of the program: one compressed frame with
// its metadata, or a status frame without picture. Frames travel between
// threads through QSharedPointer<FrameObject>; the object also keeps the
// pictures decoded from its frame, so a snapshot reuses the displayed one.

#include "devices/model/DeviceEventType.h"
#include "media/modules/StreamIdentifier.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameDecoded.h"
#include "media/types/FrameMeta.h"
#include "toolkit/core/Block8.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/Timeval.h"

#include <QList>
#include <QSharedPointer>

#include <atomic>
#include <cstdint>

// What the consumers of one acquisition attempt made of its video frames: how many they tried to decode and
// how many gave a picture. Shared by the frames of the attempt; counted from any thread.
class DecodedPictureWatch
{
public:
    // Each attempt raises the first counter and only a successful one the second: ten calls with
    // three pictures give 10 and 3. Relaxed order is enough to keep the counts exact, but it
    // orders no other data between threads.
    void noteDecode(bool picture)
    {
        m_decodes.fetch_add(1, std::memory_order_relaxed);
        if (picture)
            m_pictures.fetch_add(1, std::memory_order_relaxed);
    }
    // The two counters are read separately, so while decoders are running the pair may not belong
    // to the same moment.
    int64_t decodes() const { return m_decodes.load(std::memory_order_relaxed); }
    int64_t pictures() const { return m_pictures.load(std::memory_order_relaxed); }

private:
    std::atomic<int64_t> m_decodes{0};
    std::atomic<int64_t> m_pictures{0};
};

// Owns up to two buffers and one metadata object through raw pointers. Status decides what kind of
// frame it is, and it is fixed at construction along with the type.
class Frame
{
public:
    enum Type : int32_t { TypeMedia = 1, TypeEvent = 2 };
    enum Status : int32_t { StatusError = 0, StatusValid = 1, StatusTwo = 2, StatusEnd = 3 };

    // A status frame: no buffer, metadata stamped now.
    Frame(int32_t type, int32_t status);
    // Status 1; owns both; a null meta gets one stamped now.
    Frame(int32_t type, FrameBuffer *buffer, FrameMeta *meta);
    // A copy would hold the same raw pointers, and both destructors would delete them.
    Frame(const Frame &) = delete;
    Frame &operator=(const Frame &) = delete;
    virtual ~Frame();

    int32_t type() const { return m_type; }
    int32_t status() const { return m_status; }
    bool isError() const { return m_status == StatusError; }
    bool isValid() const { return m_status == StatusValid; }
    bool isStatusTwo() const { return m_status == StatusTwo; }
    bool isEnd() const { return m_status == StatusEnd; }
    // An error frame of an access whose peer never answered (refused, unreachable, silent).
    bool isNoAnswer() const { return m_noAnswer; }
    // Nothing ties this flag to the status; the caller sets it only where it makes sense.
    void setNoAnswer(bool noAnswer) { m_noAnswer = noAnswer; }
    // An error frame of an attempt ended while its data came and none of it decoded: the peer answers and sends.
    bool isUndecoded() const { return m_undecoded; }
    void setUndecoded(bool undecoded) { m_undecoded = undecoded; }

    // Needs both the valid status and a buffer, so a status frame is neither video, audio nor
    // metadata. The same holds for a valid frame built with a null buffer.
    bool isVideo() const { return isValid() && m_buffer && m_buffer->dataType().isVideo(); }
    bool isAudio() const { return isValid() && m_buffer && m_buffer->dataType().isAudio(); }
    bool isMetadata() const { return isValid() && m_buffer && m_buffer->dataType().isData(); }

    // The frame keeps ownership, so the pointer is good only as long as the frame lives. It is
    // null for a status frame.
    FrameBuffer *frameBuffer() const { return m_buffer; }
    const uint8_t *data() const { return m_buffer ? m_buffer->data() : nullptr; }
    int32_t size() const { return m_buffer ? m_buffer->size() : 0; }
    DataType dataType() const { return m_buffer ? m_buffer->dataType() : DataType(); }
    bool isIntraOnly() const { return m_buffer && m_buffer->isIntraOnly(); }
    bool isKeyFrame() const { return m_buffer && m_buffer->isKeyFrame(); }
    // Stored in the buffer and not in the frame, so it has no effect without one; setMark() and
    // setPacketTime() work the same way.
    void setKeyFrame(bool key);
    bool isSyncFrame() const { return isIntraOnly() || isKeyFrame(); }
    // The mark is kept in the buffer's "from video stream" flag, so changing either one changes
    // the other.
    bool hasMark() const { return m_buffer && m_buffer->isFromVideoStream(); }
    void setMark(bool mark);
    // This time belongs to the buffer, while frameTime() belongs to the metadata. Setting one
    // leaves the other as it was.
    TkCore::Timeval packetTime() const { return m_buffer ? m_buffer->timestamp() : TkCore::Timeval(); }
    void setPacketTime(const TkCore::Timeval &time);

    // Deletes the previous one.
    void setSourceBuffer(FrameBuffer *buffer);
    // This and the next three accessors choose by the same test, so data, size and type come from
    // one buffer. Use them together and do not mix them with data() or size(), which ignore the
    // source buffer.
    FrameBuffer *sourceBuffer() const { return m_sourceBuffer ? m_sourceBuffer : m_buffer; }
    const uint8_t *sourceData() const { return m_sourceBuffer ? m_sourceBuffer->data() : data(); }
    int32_t sourceSize() const { return m_sourceBuffer ? m_sourceBuffer->size() : size(); }
    DataType sourceDataType() const { return m_sourceBuffer ? m_sourceBuffer->dataType() : dataType(); }

    const StreamIdentifier &streamIdentifier() const { return m_identifier; }
    // Keeps the instance.
    void setStreamIdentifier(int32_t streamId, int32_t contextId);
    void setStreamIdentifier(const StreamIdentifier &identifier) { m_identifier.assign(identifier); }
    int32_t streamId() const { return m_identifier.streamId(); }
    int32_t contextId() const { return m_identifier.contextId(); }

    // Not null, since a missing meta is replaced at construction. The frame owns it, and the
    // references returned by the accessors below point into it, so they must not outlive the
    // frame.
    FrameMeta *frameMeta() const { return m_meta; }
    const TkCore::Timeval &frameTime() const { return m_meta->timestamp(); }
    void setFrameTime(const TkCore::Timeval &time) { m_meta->setTimestamp(time); }
    int32_t metaSequence() const { return m_meta->sequence(); }
    void setMetaSequence(int32_t sequence) { m_meta->setSequence(sequence); }
    const TkCore::Size &frameSize() const { return m_meta->frameSize(); }
    void setFrameSize(const TkCore::Size &size) { m_meta->setFrameSize(size); }
    bool isGhost() const { return m_meta->isGhostFrame(); }
    void setGhost(bool ghost) { m_meta->setGhostFrame(ghost); }
    // Kept in the general text field of the metadata, so anything else that writes that text
    // changes the mode. An empty text means no mode.
    const TkCore::String &transformationMode() const { return m_meta->text(); }
    void setTransformationMode(const TkCore::String &mode) { m_meta->setText(mode); }
    bool hasTransformationMode() const { return !m_meta->text().isEmpty(); }
    int64_t position() const { return m_position; }
    void setPosition(int64_t position) { m_position = position; }
    // Position 0 counts as a real position; only negative values, such as the initial -1, mean
    // none.
    bool hasPosition() const { return m_position >= 0; }

    bool hasMotionBlocks() const { return m_meta->blockCount() > 0; }
    const TkCore::Block8 &motionBlocks() const { return m_meta->blocks(); }
    void setMotionBlocks(const TkCore::Block8 &blocks, int32_t flag) { m_meta->setBlocks(blocks, flag); }
    int motionBlockBitCount() const { return m_meta->blockCount(); }
    int motionBlockByteCount() const { return m_meta->blockByteCount(); }
    const unsigned char *motionBlocksData() const { return m_meta->blockData(); }
    // Looks at the content of the blocks, while hasMotionBlocks() goes by their count alone.
    bool hasMotion() const { return m_meta->hasAnyBlock(); }
    int32_t motionBlocksFlag() const { return m_meta->blocksFlag(); }

    const TkCore::Vector<TkCore::LicensePlate> &licensePlates() const { return m_meta->licensePlates(); }
    void setLicensePlates(const TkCore::Vector<TkCore::LicensePlate> &plates) { m_meta->setLicensePlates(plates); }
    void addLicensePlate(const TkCore::LicensePlate &plate) { m_meta->addLicensePlate(plate); }
    const TkCore::Vector<TkCore::RecognizedObject> &recognizedObjects() const { return m_meta->recognizedObjects(); }
    void setRecognizedObjects(const TkCore::Vector<TkCore::RecognizedObject> &objects)
    {
        m_meta->setRecognizedObjects(objects);
    }
    void addRecognizedObject(const TkCore::RecognizedObject &object) { m_meta->addRecognizedObject(object); }
    const TkCore::StaticPointList &points() const { return m_meta->points(); }
    void setPoints(const TkCore::StaticPointList &points) { m_meta->setPoints(points); }
    bool hasPoints() const { return m_meta->points().count() > 0; }
    const TkDevice::DeviceEventTypeList &eventTypes() const { return m_meta->eventTypes(); }
    void addEventType(TkDevice::DeviceEventType::Type type) { m_meta->addEventType(type); }
    void addEventTypes(const TkDevice::DeviceEventTypeList &types);

    // Set by the acquisition that delivers the frame; a consumer's decoder reports to it.
    void setPictureWatch(const QSharedPointer<DecodedPictureWatch> &watch) { m_pictureWatch = watch; }
    // Null until an acquisition sets it, so check it before reporting a decode.
    const QSharedPointer<DecodedPictureWatch> &pictureWatch() const { return m_pictureWatch; }

private:
    QSharedPointer<DecodedPictureWatch> m_pictureWatch;
    int32_t m_type;
    int32_t m_status;
    StreamIdentifier m_identifier;
    FrameMeta *m_meta = nullptr;
    FrameBuffer *m_buffer = nullptr;
    // Null means the main buffer is also the source.
    FrameBuffer *m_sourceBuffer = nullptr;
    int64_t m_position = -1;
    bool m_noAnswer = false;
    bool m_undecoded = false;
};

// Key under which a decoded picture is stored: the same frame can be decoded in several variants,
// one entry for each.
class FrameDecodedIdentifier
{
public:
    FrameDecodedIdentifier() = default;
    FrameDecodedIdentifier(uint16_t kind, const TkCore::Size &size, bool flag)
        : m_kind(kind), m_size(size), m_flag(flag)
    {
    }
    virtual ~FrameDecodedIdentifier() = default;
    // All three parts have to match, so a picture of the same kind but another size, or with the
    // other flag, is not reused.
    bool operator==(const FrameDecodedIdentifier &other) const
    {
        return m_kind == other.m_kind && m_size == other.m_size && m_flag == other.m_flag;
    }
    // Kind 0 is reserved for a default-constructed key, whatever the size and flag are.
    bool isSet() const { return m_kind != 0; }

private:
    uint16_t m_kind = 0;
    TkCore::Size m_size;
    bool m_flag = false;
};

class FrameDecodedObject
{
public:
    FrameDecodedObject() = default;
    FrameDecodedObject(const FrameDecodedIdentifier &identifier, const QSharedPointer<FrameDecoded> &decoded)
        : identifier(identifier), decoded(decoded)
    {
    }
    virtual ~FrameDecodedObject() = default;
    FrameDecodedIdentifier identifier;
    QSharedPointer<FrameDecoded> decoded;
};

class FrameDecodedList : public QList<FrameDecodedObject>
{
public:
    virtual ~FrameDecodedList() = default;
    // The optional found receives true or false on every call, so it needs no preset value.
    QSharedPointer<FrameDecoded> find(const FrameDecodedIdentifier &identifier, bool *found = nullptr) const;
};

// Keeps the frame alive for code that only needs a raw pointer to it.
class FrameWrapper
{
public:
    FrameWrapper() = default;
    explicit FrameWrapper(const QSharedPointer<Frame> &frame) : m_wrapped(frame) {}
    virtual ~FrameWrapper() = default;
    // The pointer stays valid only while some shared owner exists, so do not store it beyond the
    // wrapper. This method is not virtual: through a FrameWrapper reference the caller gets the
    // raw pointer even if the object is a FrameObject.
    Frame *frame() const { return m_wrapped.data(); }

private:
    QSharedPointer<Frame> m_wrapped;
};

class FrameObject : public FrameWrapper
{
public:
    explicit FrameObject(const QSharedPointer<Frame> &frame);
    FrameObject(const QSharedPointer<Frame> &frame, const QSharedPointer<FrameDecodedList> &list);
    // Copies the shared pointers only, so a picture added through one copy is found through the
    // other. Use clone() for a separate list.
    FrameObject(const FrameObject &other) = default;
    ~FrameObject() override = default;

    static QSharedPointer<FrameObject> create(Frame *frame);
    static QSharedPointer<FrameObject> create(const QSharedPointer<Frame> &frame);
    static QSharedPointer<FrameObject> create(Frame *frame, const FrameDecodedList &list);
    static QSharedPointer<FrameObject> create(const QSharedPointer<Frame> &frame, const FrameDecodedList &list);
    QSharedPointer<FrameObject> clone() const;
    static QSharedPointer<FrameObject> createStatusFrame(int32_t streamId, int32_t type);
    static QSharedPointer<FrameObject> createStatusTwoFrame(int32_t streamId, int32_t type);

    // Hides the raw pointer of the wrapper: a copy of the shared pointer.
    QSharedPointer<Frame> frame() const { return m_frame; }
    void addDecoded(const FrameDecodedIdentifier &identifier, const QSharedPointer<FrameDecoded> &decoded);
    QSharedPointer<FrameDecoded> decoded(const FrameDecodedIdentifier &identifier) const;
    // Gives direct access to the shared list, so changes made through it show up in each copy. The
    // reference is valid only while one of them lives.
    FrameDecodedList &decodedList() { return *m_decoded; }

private:
    // Points to the same frame as the base class; both are set from one constructor argument and
    // have to stay in step.
    QSharedPointer<Frame> m_frame;
    // Shared by copies.
    QSharedPointer<FrameDecodedList> m_decoded;
};
