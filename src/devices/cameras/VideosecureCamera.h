#pragma once
// Videosecure camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class VideosecureCamera : public Camera
{
public:
    VideosecureCamera() = default;
    VideosecureCamera(const VideosecureCamera &other) = default;
    ~VideosecureCamera() override = default;

    Device *clone() const override { return new VideosecureCamera(*this); }
    const char *brandName() const override { return "Videosecure"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    // Over RTSP only, where the path names the stream.
    StreamVariantList streamVariants(const DeviceContext *context) const override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
};

} // namespace TkDevice
