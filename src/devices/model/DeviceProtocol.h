#pragma once
// The per-brand protocol object to which a device forwards its network
// operations, and the two bases of event-stream reading.

#include "devices/model/ChannelTypes.h"
#include "devices/model/DeviceContext.h"
#include "devices/model/DeviceEvent.h"
#include "devices/model/DeviceProperties.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Vector.h"
#include "toolkit/system/Url.h"

namespace TkAudio
{
class AudioParameters;
}

namespace TkDevice
{

class IDeviceEventStreamHandler;

class DeviceProtocol
{
public:
    DeviceProtocol() = default;
    DeviceProtocol(const DeviceProtocol &) = delete;
    DeviceProtocol &operator=(const DeviceProtocol &) = delete;
    virtual ~DeviceProtocol() = default;

    // Reads the device itself into the tree.
    virtual bool loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) = 0;
    virtual TkCore::StreamUrl streamUrl(const DeviceContext *context);

    virtual bool ptzMove(const DeviceContext *context, float x, float y);
    virtual bool ptzMoveRelative(const DeviceContext *context, int pan, int tilt, int zoom);
    virtual bool ptzAreaZoom(const DeviceContext *context, float x1, float y1, float x2, float y2);
    virtual bool ptzContinuousStart(const DeviceContext *context, int pan, int tilt, int zoom);
    virtual bool ptzContinuousStop(const DeviceContext *context);
    virtual bool ptzGotoPreset(const DeviceContext *context, const TkCore::String &preset);
    virtual bool ptzSavePreset(const DeviceContext *context, const TkCore::String &preset);
    virtual bool ptzDeletePreset(const DeviceContext *context, const TkCore::String &preset);
    virtual bool startGuardTour(const DeviceContext *context, const TkCore::String &tour);
    virtual bool stopGuardTour(const DeviceContext *context, const TkCore::String &tour);

    virtual bool doorState(const DeviceContext *context, int32_t *mode, int32_t *door, int32_t *lock);
    virtual bool doorAccess(const DeviceContext *context);
    virtual bool doorLock(const DeviceContext *context);
    virtual bool doorUnlock(const DeviceContext *context);

    virtual bool activateIOOutput(const DeviceContext *context, int duration);
    virtual bool deactivateIOOutput(const DeviceContext *context, int duration);

    // A new request context for one event type; null in the base.
    virtual DeviceContext *createEventContext(int eventType);
    virtual IDeviceEventStreamHandler *createEventStreamHandler(const DeviceContext *context);

    virtual TkCore::Vector<TkAudio::AudioParameters> *audioOutputParameters(const DeviceContext *context, int format);
    virtual IAudioRequest *sendAudioOutput(const DeviceContext *context, int format);
    virtual bool playAudioPreset(const DeviceContext *context, const IAudioPreset &preset);

    virtual bool triggerProgram(const TkCore::String &programId);
    virtual bool activateProgram(const TkCore::String &programId);
    virtual bool deactivateProgram(const TkCore::String &programId);
};

// Reader of a device's event stream: parses received pieces into events that
// wait in its list until taken.
class IDeviceEventStreamHandler
{
public:
    explicit IDeviceEventStreamHandler(const DeviceContext *context) : m_context(context) {}
    IDeviceEventStreamHandler(const IDeviceEventStreamHandler &) = delete;
    IDeviceEventStreamHandler &operator=(const IDeviceEventStreamHandler &) = delete;
    // Deletes every event still queued, oldest first.
    virtual ~IDeviceEventStreamHandler();

    // format is "XML" or "JSON"; non-zero on success.
    virtual int processEventStream(const TkCore::String &piece, const TkCore::String &format) = 0;

    DeviceEventList *events() { return &m_events; }
    // Moves every queued event, oldest first, to the end of target.
    void takeEvents(DeviceEventList &target);
    const DeviceContext *context() const { return m_context; }

protected:
    DeviceEventList m_events;
    const DeviceContext *m_context;
};

// Mix-in of event parsers that append what they parse to a list.
class IDeviceEventListParserHandler
{
public:
    explicit IDeviceEventListParserHandler(const DeviceContext *context) : m_context(context) {}
    virtual ~IDeviceEventListParserHandler() { m_eventList = nullptr; }

    void setEventList(DeviceEventList *list) { m_eventList = list; }
    DeviceEventList *eventList() const { return m_eventList; }
    const DeviceContext *context() const { return m_context; }
    // The list takes the event; without a list the caller keeps it.
    bool addEvent(DeviceEvent *event);

protected:
    DeviceEventList *m_eventList = nullptr;
    const DeviceContext *m_context;
};

} // namespace TkDevice
