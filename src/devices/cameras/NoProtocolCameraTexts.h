#pragma once
// Default configuration texts of the brand cameras that carry no protocol.

#include <cstdint>

namespace TkDevice
{

struct CameraDefaultText {
    uint32_t length;
    const char *bytes;
};

extern const CameraDefaultText kUniviewCameraDefaults;
extern const CameraDefaultText kImouCameraDefaults;
extern const CameraDefaultText kVideosecureCameraDefaults;
extern const CameraDefaultText kMilesightCameraDefaults;
extern const CameraDefaultText kACTiCameraDefaults;
extern const CameraDefaultText kZavioCameraDefaults;
extern const CameraDefaultText kTruVisionCameraDefaults;
extern const CameraDefaultText kHuntCameraDefaults;
extern const CameraDefaultText kIPCCameraDefaults;
extern const CameraDefaultText kReolinkCameraDefaults;
extern const CameraDefaultText kPlanetCameraDefaults;
extern const CameraDefaultText kAMTKCameraDefaults;
extern const CameraDefaultText kCastelCameraDefaults;
extern const CameraDefaultText kSiemensCameraDefaults;
extern const CameraDefaultText kAVTechCameraDefaults;

} // namespace TkDevice
