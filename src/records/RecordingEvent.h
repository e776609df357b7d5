#pragma once
// One event recorded by a recording server (or found in a local recorded
// file), and the program's table of event type bits: which bits exist, their
// order in the type filter and which device event types map onto them.
// Shared, never copied.

#include "toolkit/core/Boolean.h"
#include "toolkit/core/RecognizedObject.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Timeval.h"
#include "toolkit/core/VideoTransformation.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <cstdint>
#include <sys/time.h>

class RecordingEvent
{
public:
    // Event type bits, one per event.
    static constexpr int TypeMotion = 0x2;
    static constexpr int TypeLicensePlate = 0x80;
    static constexpr int TypeObject = 0x20000;
    static constexpr int TypeBookMark = 0x40000;
    static constexpr int TypeFaceDetection = 0x400000;
    static constexpr int TypeFaceRecognition = 0x40000000;
    // Rows of the type table, and the bits the type filter offers.
    static constexpr int TypeTableSize = 28;
    static constexpr int FilterTypeCount = 27;

    struct TypeRow {
        int bit;
        // The device layer's event type; 0 when no device type maps onto the bit.
        int deviceEventType;
    };

    virtual ~RecordingEvent();

    static QSharedPointer<RecordingEvent> create(int deviceId);

    uint32_t getId() const { return id; }
    void setId(uint32_t value) { id = value; }
    int getDeviceId() const { return deviceId; }
    uint32_t getRemoteStreamId() const { return remoteStreamId; }
    void setRemoteStreamId(uint32_t value) { remoteStreamId = value; }
    uint32_t getOriginStreamId() const { return originStreamId; }
    void setOriginStreamId(uint32_t value) { originStreamId = value; }
    uint32_t getOverviewStreamId() const { return overviewStreamId; }
    void setOverviewStreamId(uint32_t value) { overviewStreamId = value; }
    int getProviderType() const { return providerType; }
    void setProviderType(int value) { providerType = value; }
    const TkCore::Timeval &getFirstFrameTime() const { return firstFrameTime; }
    void setFirstFrameTime(const timeval &value) { firstFrameTime = TkCore::Timeval(value); }
    void setFirstFrameTime(const TkCore::Timeval &value) { firstFrameTime = value; }
    const TkCore::Timeval &getLastFrameTime() const { return lastFrameTime; }
    void setLastFrameTime(const timeval &value) { lastFrameTime = TkCore::Timeval(value); }
    void setLastFrameTime(const TkCore::Timeval &value) { lastFrameTime = value; }
    int getType() const { return type; }
    void setType(int value) { type = value; }
    // Plate numbers and object data are one text.
    const QString &getData() const { return data; }
    const QString &getLicensePlateNumbers() const { return data; }
    void setData(const QString &value) { data = value; }
    void setLicensePlateNumbers(const QString &value) { data = value; }
    const QString &getSubtypeName() const { return subtypeName; }
    void setSubtypeName(const QString &value) { subtypeName = value; }
    const QString &getSource() const { return source; }
    void setSource(const QString &value) { source = value; }
    const TkCore::Temperature &getTemperature() const { return temperature; }
    void setTemperature(const TkCore::Temperature &value) { temperature = value; }
    const TkCore::Boolean &getTemperatureAbnormal() const { return temperatureAbnormal; }
    void setTemperatureAbnormal(const TkCore::Boolean &value) { temperatureAbnormal = value; }
    const TkCore::Boolean &getFaceMask() const { return faceMask; }
    void setFaceMask(const TkCore::Boolean &value) { faceMask = value; }
    const TkCore::RecognizedObject &getRecognizedObject() const { return recognizedObject; }
    void setPersonName(const TkCore::String &name) { recognizedObject.setPersonName(name); }
    int getSubtype() const { return subtype; }
    void setSubtype(int value) { subtype = value; }

    // Same id on the same device.
    bool operator==(const RecordingEvent &other) const { return id == other.id && deviceId == other.deviceId; }
    // Earlier first frame time.
    bool operator<(const RecordingEvent &other) const;
    // Later first frame time first; empty pointers go last.
    static bool greaterThan(const QSharedPointer<RecordingEvent> &a, const QSharedPointer<RecordingEvent> &b);

    // The bits of the type filter, in its order.
    static const int *getEventTypes(int &count);
    // The whole table, in bit order.
    static const TypeRow *getTypeTable(int &count);
    // 0 for a device type without a bit.
    static int typeFromDeviceEventType(int deviceEventType);
    static bool isFaceEventType(int type) { return type == TypeFaceDetection || type == TypeFaceRecognition; }
    static bool isFaceRecognitionType(int type) { return type == TypeFaceRecognition; }

private:
    explicit RecordingEvent(int deviceId);
    RecordingEvent(const RecordingEvent &) = delete;
    RecordingEvent &operator=(const RecordingEvent &) = delete;

    uint32_t id = 0;
    int32_t deviceId = 0;
    uint32_t remoteStreamId = 0;
    uint32_t originStreamId = 0;
    uint32_t overviewStreamId = 0;
    int32_t providerType = 0;
    TkCore::Timeval firstFrameTime;
    TkCore::Timeval lastFrameTime;
    int32_t type = TypeMotion;
    QString data;
    QString subtypeName;
    QString source;
    TkCore::Temperature temperature;
    TkCore::Boolean temperatureAbnormal;
    TkCore::Boolean faceMask;
    TkCore::RecognizedObject recognizedObject;
    int32_t subtype = 0;
};

class RecordingEventList : public QList<QSharedPointer<RecordingEvent>>
{
public:
    RecordingEventList() = default;
    virtual ~RecordingEventList();
    static QSharedPointer<RecordingEventList> create();
};
