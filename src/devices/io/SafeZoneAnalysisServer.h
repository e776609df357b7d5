/*
 * Pairs a JSON handler with the device class that uses it. The device class runs the handler over
 * the stream list while loading properties, checks hasError(), and only then turns streams() into
 * channels. A handler serves one parse, as neither its error flag nor its map is ever reset.
 */
#pragma once
// SafeZone video-analysis server over HTTP: its analysed streams as video
// channels, one event group, and the metadata stream URL of an event context.

#include "devices/model/DeviceKinds.h"
#include "toolkit/core/Map.h"
#include "toolkit/core/String.h"
#include "toolkit/system/JsonHandler.h"

namespace TkDevice
{

// The "/getListVideoStreamsProperties" answer: analyticsId to stream name.
class JSONGetListVideoStreamsPropertiesHandler : public TkCore::JSONDefaultHandler
{
public:
    JSONGetListVideoStreamsPropertiesHandler() = default;
    ~JSONGetListVideoStreamsPropertiesHandler() override = default;

    void startObject(const TkCore::String &name) override;
    void endObject(const TkCore::String &name) override;
    void keyValue(const TkCore::String &key, const TkCore::String &value) override;
    void error(const TkCore::JSONParseException &exception) override;
    void fatalError(const TkCore::JSONParseException &exception) override;

    // Must be checked before streams() is used, since the map can hold entries even when the
    // answer was bad.
    bool hasError() const { return m_error; }
    const TkCore::Map<TkCore::String, TkCore::String> &streams() const { return m_streams; }

private:
    bool m_error = false;
    bool m_capLogged = false;
    // Id and name of the object being read; startObject() and endObject() both clear them.
    TkCore::String m_currentId;
    TkCore::String m_currentName;
    // Keyed by analyticsId, so a repeated id yields one channel.
    TkCore::Map<TkCore::String, TkCore::String> m_streams;
};

// Copying relies on the default copy constructor, which clone() uses; a member added here must be
// copyable that way.
class SafeZoneAnalysisServer : public AnalysisServer
{
public:
    SafeZoneAnalysisServer();
    SafeZoneAnalysisServer(const SafeZoneAnalysisServer &other) = default;
    ~SafeZoneAnalysisServer() override = default;

    Device *clone() const override { return new SafeZoneAnalysisServer(*this); }
    const char *brandName() const override { return "SafeZone"; }
    bool hasStreamSelector(const DeviceContext *context, int kind) const override;
    bool supportsStreamingProtocol(int protocol) const override;
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    IDeviceEventStreamHandler *createEventStreamHandler(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    bool loadPropertiesFromDevice(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;
};

} // namespace TkDevice
