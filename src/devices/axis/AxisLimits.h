#pragma once
// Paths, query values and caps of the Axis driver, shared with its tests.

#include <cstdint>

namespace TkDevice
{

namespace AxisLimits
{
// Counts read from a device's parameters are capped here (with a warning), so
// that a wrong or hostile count cannot make the loader run for minutes or fill
// memory while it holds the device's lock.
constexpr int32_t MaxImageConfigs = 256;
constexpr int32_t MaxVideoSources = 256;
constexpr int32_t MaxAudioSources = 256;
constexpr int32_t MaxStreamProfiles = 1024;
constexpr int32_t MaxAudioConfigs = 256;
constexpr int32_t MaxMediaClips = 1024;
constexpr int32_t MaxPtzCameras = 64;
constexpr int64_t MaxIOPorts = 1024;
} // namespace AxisLimits

namespace AxisPaths
{
constexpr const char *Parameters = "/axis-cgi/admin/param.cgi";
constexpr const char *ParametersUpdate = "/axis-cgi/param.cgi";
constexpr const char *Applications = "/axis-cgi/applications/list.cgi";
constexpr const char *Ptz = "/axis-cgi/com/ptz.cgi";
constexpr const char *PtzConfig = "/axis-cgi/com/ptzconfig.cgi";
constexpr const char *ImageSize = "/axis-cgi/view/imagesize.cgi";
constexpr const char *IOPort = "/axis-cgi/io/port.cgi";
constexpr const char *MediaClip = "/axis-cgi/mediaclip.cgi";
constexpr const char *AudioTransmit = "/axis-cgi/audio/transmit.cgi";
constexpr const char *RtspMedia = "/axis-media/media.amp";
constexpr const char *Mjpeg = "/mjpg/video.mjpg";
constexpr const char *MjpegOfChannel = "/mjpg/%s/video.mjpg";
constexpr const char *PerimeterDefenderStream = "/local/AXISPerimeterDefender/cgi-bin/metadataStream.cgi";
constexpr const char *SafeZoneEdgeStream = "/local/SafeZoneEdge/cgi-bin/metadataStream.cgi";
} // namespace AxisPaths

namespace AxisAudio
{
constexpr int FormatPcmu = 458752;
constexpr int FormatG726 = 4522016;
} // namespace AxisAudio

} // namespace TkDevice
