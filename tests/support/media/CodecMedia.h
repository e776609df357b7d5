#pragma once
// What the codec tests share: media made by ffmpeg, H.264 streams cut into
// NAL units, and the registry with the real codec and H.264 modules.

#include "media/modules/codecs/DecoderThreads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class FrameBuffer;
class FrameMeta;
class IModule;
namespace TkThreading
{
class IModuleThreading;
}
namespace TkImage
{
class PicturePixmap;
}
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
// its picture's time (1000 s + index x pictureMicros, 40 ms unless told).
struct Packetized {
    std::vector<FrameBuffer *> frames;
    std::vector<FrameMeta *> metas;
    ~Packetized();
};
void packetizeUnits(const std::vector<Bytes> &units, Packetized &out, bool flush = true, int32_t packetType = 3,
                    int64_t pictureMicros = 40000);

// A machine of the given CPUs on which a picture decodes in decodeMs of CPU (the measured time where 0).
class FakeMachine : public DecoderThreads::Machine
{
public:
    FakeMachine(int cpus, double decodeMs) : m_cpus(cpus), m_decodeMs(decodeMs) {}
    int cpuCount() const override { return m_cpus; }
    double decodeMs(double measuredMs) const override { return m_decodeMs > 0 ? m_decodeMs : measuredMs; }

private:
    int m_cpus;
    double m_decodeMs;
};

// A machine of 8 CPUs where a picture decodes in 30 ms of CPU on one thread: a stream above 1080p at 30 fps in
// one slice opens on 2 frame threads and stays on them.
const DecoderThreads::Machine &eightCpuMachine();
// The avcodec module of a program on that machine: a factory of the module table's row, for a suite that
// replaces it.
IModule *createAVCodecOnEightCpus(TkThreading::IModuleThreading *threading);

// The MD5 of a 4:2:0 picture's packed planes, as ffmpeg's framemd5 gives it.
std::string md5Of(const TkImage::PicturePixmap &picture);

// What a decode of a whole stream gave: its pictures ("WxH:md5"), the module's lines on its threads ("3 frame
// threads for 3840x2160 at 30.0 fps", "one thread for …", in order), the lines logged at error level or above
// and the threads libavcodec ran at the end.
struct DecodeRun {
    std::vector<std::string> pictures;
    std::vector<std::string> threads;
    std::vector<std::string> errors;
    std::string activeKind;
    int activeThreads = 0;
};
// Decodes the buffers to the stream's end (a flush) through an avcodec module on that machine.
DecodeRun decodeStream(const std::vector<const FrameBuffer *> &buffers, int32_t codec,
                       const DecoderThreads::Machine &machine);

// Gives the program registry the real depacketizers and codecs for the tests
// of one suite and disposes them afterwards.
class RealCodecRegistry : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
};

} // namespace CodecMedia
