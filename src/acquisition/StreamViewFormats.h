#pragma once
// The two header texts by which a stream view tells the recording server which
// input formats the client accepts ("video/MJPEG;video/H264;" and the like).
// The application, above this library, owns the format lists and installs the
// providers at start-up; without a provider a text is empty.

#include "toolkit/core/String.h"

#include <functional>

namespace StreamViewFormats
{
using TextProvider = std::function<TkCore::String()>;

// Thread-safe; empty providers give empty texts.
void setProviders(const TextProvider &video, const TextProvider &audio);
TextProvider videoProvider();
TextProvider audioProvider();

TkCore::String supportedVideoFormatsText();
TkCore::String supportedAudioFormatsText();
} // namespace StreamViewFormats
