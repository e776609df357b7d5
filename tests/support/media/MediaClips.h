#pragma once
// Media clips made by ffmpeg at run time and cut into frame buffers by the
// program's own walkers and packetizer; shared by the frame handler tests and
// the frame handler benchmark (no test framework here).

#include "media/types/FrameBuffer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace FhTest
{

using Bytes = std::vector<uint8_t>;

// Runs ffmpeg ("-nostdin -loglevel error -y" + arguments + output file) and returns the file's bytes.
Bytes makeMedia(const std::string &arguments, const std::string &extension);
// testsrc clips: 25 fps, the given size and frame count.
Bytes makeMjpeg(const std::string &size, int frames);
Bytes makeH264(const std::string &size, int frames);

// Whole JPEG pictures of a concatenated MJPEG stream, found by walking the marker segments.
std::vector<Bytes> splitJpegs(const Bytes &stream);
// Frame buffers ("JPEG") of the pictures, 40 ms apart.
std::vector<std::unique_ptr<FrameBuffer>> jpegBuffers(const std::vector<Bytes> &pictures);
// Frame buffers ("H264") cut by the H.264 packetizer from an Annex B stream.
std::vector<std::unique_ptr<FrameBuffer>> h264Buffers(const Bytes &stream);

} // namespace FhTest
