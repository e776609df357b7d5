#pragma once
// The built-in descriptions of the four Axis device classes.

#include <cstdint>

namespace TkDevice
{

// A constant text of TkCore::Properties lines and its length in *length.
const char *axisCameraDefaultText(uint32_t *length);
const char *axisVideoEncoderDefaultText(uint32_t *length);
const char *axisSpeakerDefaultText(uint32_t *length);
const char *axisIONetworkModuleDefaultText(uint32_t *length);

} // namespace TkDevice
