#pragma once
// The built-in descriptions of the HikVision camera and encoder.

#include <cstdint>

namespace TkDevice
{

// A constant text of TkCore::Properties lines and its length in *length.
const char *hikVisionCameraDefaultText(uint32_t *length);
const char *hikVisionEncoderDefaultText(uint32_t *length);

} // namespace TkDevice
