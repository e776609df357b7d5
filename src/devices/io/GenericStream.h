#pragma once
// A device that is only an address: protocol, host, port, credentials and the
// request path of each stream, as the operator gave them. Made by the
// recording-server client for its generic-stream category and for local files.

#include "devices/model/Device.h"

namespace TkDevice
{

class GenericStream : public Device
{
public:
    GenericStream() = default;
    GenericStream(const GenericStream &other) = default;
    ~GenericStream() override = default;

    Device *clone() const override { return new GenericStream(*this); }
    DeviceContext *createContext() const override { return new DeviceContext(); }
    // No brand at all: null, not an empty text.
    const char *brandName() const override { return nullptr; }
    TkCore::String brand() const override { return TkCore::String(""); }
    bool hasAccessSettings() const override { return true; }
    bool hasAccessOption(int option) const override { return option == 0; }
    int streamingProtocolCount() const override { return 2; }
    bool supportsStreamingProtocol(int protocol) const override;
    // The base stream URL of the context with the context's request path;
    // empty for a context that is not video, and without a context.
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    // The operator's URL is the one stream there is.
    StreamVariantList streamVariants(const DeviceContext *) const override { return {}; }
    bool hasVideo() const override { return true; }
    bool hasVideoCapability(const DeviceContext *, int) const override { return false; }
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
};

} // namespace TkDevice
