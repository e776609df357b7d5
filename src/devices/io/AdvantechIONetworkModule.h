#pragma once
// Advantech ADAM IO network module: two XML documents list its digital
// outputs and inputs, a form POST to the same paths sets a value, and the
// event stream is those documents polled.

#include "devices/model/DeviceKinds.h"
#include "devices/model/DeviceProtocol.h"
#include "toolkit/core/Properties.h"
#include "toolkit/core/StringList.h"
#include "toolkit/system/XmlHandler.h"

namespace TkDevice
{

namespace Advantech
{
constexpr const char *OutputPath = "/digitaloutput/all/value";
constexpr const char *InputPath = "/digitalinput/all/value";
constexpr const char *FormContentType = "application/x-www-form-urlencoded";
constexpr const char *InputGroupId = "ADAM6000InputRestAPI";
constexpr const char *OutputGroupId = "ADAM6000OutputRestAPI";
constexpr int EventLoopIntervalMs = 250;
constexpr int ProviderCode = 131;
// Channels a module's documents may declare together; real modules have a few dozen.
constexpr int MaxChannels = 256;
} // namespace Advantech

class AdvantechIONetworkModule : public IONetworkModule
{
public:
    AdvantechIONetworkModule() = default;
    AdvantechIONetworkModule(const AdvantechIONetworkModule &other) = default;
    ~AdvantechIONetworkModule() override = default;

    Device *clone() const override { return new AdvantechIONetworkModule(*this); }
    const char *brandName() const override { return "Advantech"; }
    // The polled document of an event context with its events flag; empty otherwise.
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool activateIOOutput(const DeviceContext *context, int duration) override;
    bool deactivateIOOutput(const DeviceContext *context, int duration) override;
    IDeviceEventStreamHandler *createEventStreamHandler(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    bool loadPropertiesFromDevice(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;

private:
    bool switchOutput(const DeviceContext *context, int value);
    // GET of a document with Basic authentication; the caller frees *body.
    bool fetchDocument(const char *path, char **body);
    const char *documentPathOf(const DeviceContext *context) const;
};

// Declares a channel for each DO or DI element of a document, after those
// already in the property set.
class AdvantechIOPortChannelsHandler : public TkCore::XmlDefaultHandler
{
public:
    explicit AdvantechIOPortChannelsHandler(TkCore::Properties *properties);

    void startElement(const TkCore::String &namespaceUri, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &namespaceUri, const TkCore::String &localName,
                    const TkCore::String &qName) override;
    void characters(const TkCore::String &text) override;
    void fatalError(const TkCore::XmlParseException &exception) override;

    bool failed() const { return m_failed; }
    const TkCore::StringList &ids() const { return m_ids; }

private:
    TkCore::Properties *m_properties;
    TkCore::String m_idText;
    TkCore::StringList m_ids;
    TkCore::String m_text;
    int m_baseIndex;
    int m_count = 0;
    bool m_failed = false;
    bool m_capLogged = false;
};

// Makes an input event for each listed DO or DI element of a polled document.
class AdvantechDeviceEventParserHandler : public IDeviceEventListParserHandler, public TkCore::XmlDefaultHandler
{
public:
    explicit AdvantechDeviceEventParserHandler(const DeviceChannelIdList &channelIds);

    void startElement(const TkCore::String &namespaceUri, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &namespaceUri, const TkCore::String &localName,
                    const TkCore::String &qName) override;
    void characters(const TkCore::String &text) override;
    void fatalError(const TkCore::XmlParseException &exception) override;

    bool failed() const { return m_failed; }

private:
    TkCore::String m_text;
    TkCore::String m_idText;
    DeviceChannelIdList m_channelIds;
    bool m_isInput = false;
    int m_value = -1;
    bool m_failed = false;
};

class AdvantechDeviceEventHandler : public IDeviceEventStreamHandler
{
public:
    explicit AdvantechDeviceEventHandler(const DeviceChannelIdList &channelIds)
        : IDeviceEventStreamHandler(nullptr), m_channelIds(channelIds)
    {
    }
    ~AdvantechDeviceEventHandler() override = default;

    // 1 when the document parsed without a fatal error.
    int processEventStream(const TkCore::String &piece, const TkCore::String &format) override;

private:
    DeviceChannelIdList m_channelIds;
};

} // namespace TkDevice
