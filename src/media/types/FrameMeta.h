/*
 * Collects the values that describe a frame as a plain record. Setters replace a whole value, the
 * add methods append to a list, and no value is checked against another, for instance points
 * against the frame size. Copying goes member by member through the defaulted operations, so a new
 * member is covered without more code. There is no locking here, so threads sharing an object have
 * to arrange that themselves.
 */
#pragma once
// What is known about a frame besides its bytes. Copies share nothing.

#include "devices/model/DeviceEventType.h"
#include "toolkit/core/Block8.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/LicensePlate.h"
#include "toolkit/core/PointList.h"
#include "toolkit/core/RecognizedObject.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Timeval.h"
#include "toolkit/core/Vector.h"

#include <cstdint>

// The virtual destructor allows deletion through a FrameMeta pointer. Copying a derived object
// into a plain FrameMeta drops whatever the derived class adds.
class FrameMeta
{
public:
    FrameMeta() = default;
    FrameMeta(const FrameMeta &) = default;
    FrameMeta &operator=(const FrameMeta &) = default;
    virtual ~FrameMeta() = default;

    // Number of the frame in its stream.
    int32_t sequence() const { return m_sequence; }
    void setSequence(int32_t sequence) { m_sequence = sequence; }

    const TkCore::Timeval &timestamp() const { return m_timestamp; }
    void setTimestamp(const TkCore::Timeval &time) { m_timestamp = time; }
    void setTimestamp(int32_t seconds, int32_t microseconds) { m_timestamp.set(seconds, microseconds); }

    const TkCore::Size &frameSize() const { return m_frameSize; }
    void setFrameSize(const TkCore::Size &size) { m_frameSize = size; }

    // Both spare values are stored and handed back unchanged; no method of this class acts on
    // them.
    int32_t spare1() const { return m_spare1; }
    void setSpare1(int32_t value) { m_spare1 = value; }
    int32_t spare2() const { return m_spare2; }
    void setSpare2(int32_t value) { m_spare2 = value; }

    const TkCore::Block8 &blocks() const { return m_blocks; }
    // Blocks and flag are set in one call, so a flag from earlier blocks cannot remain beside new
    // ones.
    void setBlocks(const TkCore::Block8 &blocks, int32_t flag)
    {
        m_blocks = blocks;
        m_blocksFlag = flag;
    }
    int32_t blocksFlag() const { return m_blocksFlag; }
    int blockCount() const { return m_blocks.bitCount(); }
    int blockByteCount() const { return m_blocks.byteCount(); }
    // Take the length from blockByteCount, and ask for the pointer again after setBlocks.
    const unsigned char *blockData() const { return m_blocks.data(); }
    bool hasAnyBlock() const { return m_blocks.hasAnyBit(); }

    const TkCore::String &text() const { return m_text; }
    void setText(const TkCore::String &text) { m_text = text; }

    const TkCore::Vector<TkCore::LicensePlate> &licensePlates() const { return m_licensePlates; }
    // Lets a caller edit the plates in place; recognized objects have no such access and change
    // through their set and add methods.
    TkCore::Vector<TkCore::LicensePlate> &licensePlates() { return m_licensePlates; }
    void setLicensePlates(const TkCore::Vector<TkCore::LicensePlate> &plates) { m_licensePlates = plates; }
    void addLicensePlate(const TkCore::LicensePlate &plate) { m_licensePlates.append(plate); }

    const TkCore::Vector<TkCore::RecognizedObject> &recognizedObjects() const { return m_recognizedObjects; }
    void setRecognizedObjects(const TkCore::Vector<TkCore::RecognizedObject> &objects)
    {
        m_recognizedObjects = objects;
    }

    // Appends without looking for an equal object already in the list.
    void addRecognizedObject(const TkCore::RecognizedObject &object) { m_recognizedObjects.append(object); }
    const TkCore::StaticPointList &points() const { return m_points; }
    void setPoints(const TkCore::StaticPointList &points) { m_points = points; }

    bool isGhostFrame() const { return m_ghostFrame; }
    void setGhostFrame(bool ghost) { m_ghostFrame = ghost; }

    const TkDevice::DeviceEventTypeList &eventTypes() const { return m_eventTypes; }
    // Event types can be added one by one; dropping them takes the assignment of another
    // FrameMeta.
    void addEventType(TkDevice::DeviceEventType::Type type) { m_eventTypes.append(type); }

private:
    // Starts at 0, so a sequence of 0 can also mean that no number was set.
    int32_t m_sequence = 0;
    TkCore::Timeval m_timestamp;
    TkCore::Size m_frameSize;
    int32_t m_spare1 = 0;
    int32_t m_spare2 = 0;
    int32_t m_blocksFlag = 0;
    TkCore::Block8 m_blocks;
    TkCore::Vector<TkCore::LicensePlate> m_licensePlates;
    TkCore::String m_text;
    TkCore::Vector<TkCore::RecognizedObject> m_recognizedObjects;
    TkCore::StaticPointList m_points;
    bool m_ghostFrame = false;
    TkDevice::DeviceEventTypeList m_eventTypes;
};
