#pragma once
// What the codec tests share: media made by ffmpeg, H.264 streams cut into
// NAL units, and the registry with the real codec and H.264 modules.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class FrameBuffer;
class FrameMeta;
class H264PacketizerModuleContext;

namespace CodecMedia
{

using Bytes = std::vector<uint8_t>;

// Runs ffmpeg with input and encoding arguments into a file of the given
// extension and returns its bytes (empty when ffmpeg failed).
Bytes make(const std::string &arguments, const std::string &extension);
// An H.264 elementary stream of testsrc pictures.
Bytes makeH264(const std::string &size, int frames, const std::string &extra = "");
// An H.265 elementary stream of testsrc pictures (libx265; x265Params joined to its -x265-params).
Bytes makeH265(const std::string &size, int frames, const std::string &x265Params = "");
// NAL units of an Annex B stream, without start codes.
std::vector<Bytes> splitAnnexB(const Bytes &stream);
// For every unit, the index of the picture it belongs to (parameter sets go
// with the next picture, an H.265 suffix SEI or end of sequence with the last).
// packetType is PacketType::H264 or PacketType::H265.
std::vector<int> pictureIndexes(const std::vector<Bytes> &units, int32_t packetType = 3);

// Feeds units one per packet to the H.264 or H.265 depacketizer, each with
// its picture's time (1000 s + index x 40 ms).
struct Packetized {
    std::vector<FrameBuffer *> frames;
    std::vector<FrameMeta *> metas;
    ~Packetized();
};
void packetizeUnits(const std::vector<Bytes> &units, Packetized &out, bool flush = true, int32_t packetType = 3);

// Gives the program registry the real depacketizers and codecs for the tests
// of one suite and disposes them afterwards.
class RealCodecRegistry : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
};

} // namespace CodecMedia
