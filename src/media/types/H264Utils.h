#pragma once
// H.264 helpers without state, safe on any thread.

#include <cstddef>
#include <cstdint>

class FrameBuffer;

namespace H264Utils
{

enum NalUnitType : uint8_t {
    NalSlice = 1,
    NalSliceDataPartitionA = 2,
    NalSliceDataPartitionB = 3,
    NalSliceDataPartitionC = 4,
    NalSliceIdr = 5,
    NalSei = 6,
    NalSps = 7,
    NalPps = 8,
    NalAccessUnitDelimiter = 9,
};

// A frame is key when a decoder can start from it: an SPS comes before an IDR
// slice. Units in front of the first slice (delimiters, SEI, parameter sets)
// are passed over; three- and four-byte start codes are accepted; the frame
// must begin with a start code.
bool isKeyFrame(const FrameBuffer &frame);
bool isKeyFrameData(const uint8_t *data, size_t size);

} // namespace H264Utils
