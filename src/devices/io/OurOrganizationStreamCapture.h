#pragma once
// The stream capture source (product identifier 0x00200001): a video source of
// our own that serves its picture over HTTP or HTTPS at one fixed path.

#include "devices/model/Device.h"

namespace TkDevice
{

class OurOrganizationStreamCapture : public Device
{
public:
    static constexpr uint32_t ProductId = 0x00200001;
    static constexpr const char *StreamPath = "/stream";

    OurOrganizationStreamCapture() = default;
    OurOrganizationStreamCapture(const OurOrganizationStreamCapture &other) = default;
    ~OurOrganizationStreamCapture() override = default;

    Device *clone() const override { return new OurOrganizationStreamCapture(*this); }
    DeviceContext *createContext() const override { return new DeviceContext(); }
    const char *brandName() const override { return "Stream Capture"; }
    TkCore::String brand() const override { return TkCore::String("Stream Capture"); }
    bool hasAccessSettings() const override { return true; }
    int streamingProtocolCount() const override { return 1; }
    bool supportsStreamingProtocol(int protocol) const override;
    // "/stream" of the context's base URL whatever its request path; empty
    // for a context that is not video, and without a context.
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    // A capture has one stream.
    StreamVariantList streamVariants(const DeviceContext *) const override { return {}; }
    bool hasVideo() const override { return true; }
};

} // namespace TkDevice
