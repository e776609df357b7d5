#pragma once
// Reader of the Dahua event stream: one record per part ("Heartbeat" or
// "Code=...;action=...;index=..." with an optional trailing "data={...}"),
// and the reader of the record's JSON data.

#include "devices/model/DeviceProtocol.h"
#include "toolkit/core/Boolean.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/RecognizedObject.h"
#include "toolkit/core/Stack.h"
#include "toolkit/core/Vector.h"
#include "toolkit/system/JsonHandler.h"

namespace TkDevice
{

// Object type codes of a recognised object.
constexpr int DahuaObjectOther = 16777216;
constexpr int DahuaObjectHuman = 33554432;
constexpr int DahuaObjectVehicle = 67108864;
constexpr int DahuaObjectFace = 83886080;
// Bounding boxes are given in a 0..8192 frame.
constexpr int DahuaObjectFrame = 8192;
// FaceRecognition records arrive this late after the face was seen.
constexpr int DahuaFaceRecognitionDelayMs = 2000;

// The fields of one record that the handler reads.
struct DahuaEventRecord {
    TkCore::String code;
    TkCore::String action;
    TkCore::String index;
    TkCore::String data;
};

// Splits a record: fields at ";" and each at "="; the data value is all
// that follows the first field beginning "data=", so JSON holding ";" or "="
// stays whole. A read key without a value piece reads as empty.
DahuaEventRecord parseDahuaEventRecord(const TkCore::String &text);
// The event type of a record's code and action; 0 for none.
DeviceEventType::Type dahuaEventType(const TkCore::String &code, const TkCore::String &action);

class DahuaDeviceEventDataHandler : public TkCore::JSONDefaultHandler
{
public:
    DahuaDeviceEventDataHandler() = default;
    ~DahuaDeviceEventDataHandler() override = default;

    void startObject(const TkCore::String &name) override;
    void endObject(const TkCore::String &name) override;
    void keyValue(const TkCore::String &key, const TkCore::String &value) override;
    void arrayValue(int index, const TkCore::String &name, const TkCore::String &value) override;
    void fatalError(const TkCore::JSONParseException &exception) override;

    const TkCore::String &itemName() const { return m_itemName; }
    const TkCore::Vector<TkCore::RecognizedObject> &objects() const { return m_objects; }

private:
    TkCore::String m_itemName;
    TkCore::Vector<TkCore::RecognizedObject> m_objects;
    TkCore::Stack<TkCore::String> m_openObjects;
    TkCore::String m_objectId;
    TkCore::String m_objectType;
    TkCore::Rect m_box;
    TkCore::String m_groupId;
    TkCore::String m_groupName;
    TkCore::String m_personId;
    TkCore::String m_personName;
    TkCore::String m_personAge;
    int m_personSex = 0;
    TkCore::Boolean m_glass;
    TkCore::Boolean m_mask;
    TkCore::Boolean m_beard;
};

class DahuaDeviceEventHandler : public IDeviceEventStreamHandler
{
public:
    explicit DahuaDeviceEventHandler(const DeviceContext *context) : IDeviceEventStreamHandler(context) {}
    ~DahuaDeviceEventHandler() override = default;

    // One part; the format is not read. Always 1.
    int processEventStream(const TkCore::String &piece, const TkCore::String &format) override;
};

} // namespace TkDevice
