#pragma once
// Picture size of a baseline JPEG frame.

#include "toolkit/core/Geometry.h"

#include <cstddef>
#include <cstdint>

class FrameBuffer;

class JPEGUtils
{
public:
    JPEGUtils() = default;
    virtual ~JPEGUtils() = default;

    // True with the width and height of the first SOF0 segment; otherwise false
    // and the size is left alone. Progressive and extended frames give false.
    static bool size(const FrameBuffer &frame, TkCore::Size &size);
    static bool size(const uint8_t *data, size_t length, TkCore::Size &size);
};
