#pragma once
// Foxstream video-analysis server: its analysed cameras as video channels read
// through the server's TCP protocol of `fox` texts (and its HTTP interface when
// it has one), picture and alarm URLs for the "foxstream" access, and the
// alarm reader of an event context.

#include "devices/io/AnalysisServerLimits.h"
#include "devices/model/DeviceKinds.h"
#include "toolkit/core/String.h"
#include "toolkit/system/JsonHandler.h"

#include <cstddef>
#include <cstdint>

namespace TkNetwork
{
class TcpSocket;
}

namespace TkDevice
{

namespace FoxstreamAnswers
{
// Follows a TCP answer as its bytes arrive and says when its root element is
// complete (its end tag, or a self-closed root tag). Declarations, comments
// and '>' inside quoted attribute values are skipped.
class CompletionScanner
{
public:
    // data holds every byte received so far (earlier ones unchanged).
    bool feed(const char *data, size_t size);
    bool isComplete() const { return m_complete; }

private:
    size_t m_position = 0;
    int64_t m_depth = 0;
    bool m_complete = false;
};

// Reads one answer until the scanner calls it complete, the peer closes or the
// time-out passes (what came is the answer); false on a socket error before
// anything came or when the answer passes the cap.
bool readAnswer(TkNetwork::TcpSocket &socket, TkCore::String *answer, int timeoutMs, int64_t maxBytes);
} // namespace FoxstreamAnswers

// The "/api/system_info.php" answer: firmware, serial number and model.
class FoxboxSystemInfosHandler : public TkCore::JSONDefaultHandler
{
public:
    explicit FoxboxSystemInfosHandler(TkCore::Properties *properties) : m_properties(properties) {}
    ~FoxboxSystemInfosHandler() override = default;

    void keyValue(const TkCore::String &key, const TkCore::String &value) override;
    void endDocument() override;

private:
    TkCore::Properties *m_properties;
    TkCore::String m_modelPrefix = "";
    TkCore::String m_hardware = "1.0";
};

class FoxstreamAnalysisServer : public AnalysisServer
{
public:
    // httpPort: the port of the server's HTTP interface, which the loader probes (80).
    explicit FoxstreamAnalysisServer(int httpPort = AnalysisServerLimits::FoxstreamHttpPort);
    FoxstreamAnalysisServer(const FoxstreamAnalysisServer &other) = default;
    ~FoxstreamAnalysisServer() override = default;

    Device *clone() const override { return new FoxstreamAnalysisServer(*this); }
    const char *brandName() const override { return "Foxstream"; }
    bool hasStreamSelector(const DeviceContext *context, int kind) const override;
    // Only the server's own protocol carries its pictures.
    bool supportsStreamingProtocol(int protocol) const override;
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    IDeviceEventStreamHandler *createEventStreamHandler(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    bool loadPropertiesFromDevice(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;

    int httpPort() const { return m_httpPort; }

private:
    // False (nothing sent) while a password in clear to the web port or the
    // device port is not allowed; credentials-free devices always pass.
    bool passwordAllowed(const TkCore::Url &url) const;
    // Step 1-4 of the loader; false only when the information answer is not JSON.
    bool probeHttp(const TkCore::Url &url, DeviceProperties *properties, bool *hasHttp);
    bool exchangeTcp(const TkCore::Url &url, DeviceProperties *properties, bool hasHttp);

    int m_httpPort;
};

} // namespace TkDevice
