#pragma once
// H.265 helpers without state, safe on any thread.

#include <cstddef>
#include <cstdint>

class FrameBuffer;

namespace H265Utils
{

enum NalUnitType : uint8_t {
    NalBlaWLp = 16,
    NalBlaWRadl = 17,
    NalBlaNLp = 18,
    NalIdrWRadl = 19,
    NalIdrNLp = 20,
    NalCraNut = 21,
    NalVps = 32,
    NalSps = 33,
    NalPps = 34,
    NalAccessUnitDelimiter = 35,
    NalPrefixSei = 39,
    NalSuffixSei = 40,
};

// A frame is key when a decoder can start from it: its first slice is an IDR
// slice, or a CRA or BLA slice with VPS, SPS and PPS before it. Units in
// front of the first slice are passed over, as are units of other layers;
// three- and four-byte start codes are accepted; the frame must begin with a
// start code.
bool isKeyFrame(const FrameBuffer &frame);
bool isKeyFrameData(const uint8_t *data, size_t size);

} // namespace H265Utils
