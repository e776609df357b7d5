/*
 * Makes the clips, pictures and module registry that frame handler tests run on. The ffmpeg
 * command writes a clip to a temporary file, and the splitters cut its bytes into JPEG pictures or
 * packetized H.264 frames, wrapped in FrameBuffers with made-up timestamps. RegistryTest swaps
 * some module factories for its own before the modules are registered, and puts the rows of
 * moduleTable() back afterwards. The recording modules share one Recorder: they write what they
 * were asked into it and read from it whether to fail, so a test steers and checks them without
 * holding the module objects.
 */
#include "FrameHandlerTestSupport.h"

#include "media/modules/H264Packetizer.h"
#include "media/modules/ModuleProperties.h"
#include "media/modules/ModuleTable.h"
#include "media/modules/ModulesController.h"
#include "media/output/AVFilterModule.h"
#include "media/output/SwScaleModule.h"
#include "media/output/VideoDrawFilterModule.h"
#include "media/types/AnnexB.h"
#include "media/types/FrameMeta.h"
#include "media/types/JPEGMarkers.h"
#include "media/types/PacketBuffer.h"
#include "support/Peer.h"
#include "support/QIModuleThreading.h"
#include "support/TempDir.h"
#include "toolkit/core/Properties.h"

#include <cstring>

namespace FhTest
{

// The clip passes through a file, so its bytes are read back before the directory object goes out
// of scope. A command that exits with an error gives an empty result and no test failure: the
// caller has to check the size of what it got.
Bytes makeMedia(const std::string &arguments, const std::string &extension)
{
    TvTest::TempDir dir;
    const std::string path = dir.file("media." + extension);
    if (TvTest::runCommand("ffmpeg -nostdin -loglevel error -y " + arguments + " '" + path + "' 2>&1") != 0)
        return {};
    const std::string all = TvTest::readFile(path);
    return Bytes(all.begin(), all.end());
}

// The raw mjpeg format is nothing but JPEG files back to back, the layout splitJpegs() takes
// apart.
Bytes makeMjpeg(const std::string &size, int frames)
{
    return makeMedia("-f lavfi -i testsrc=size=" + size + ":rate=25 -frames:v " + std::to_string(frames) +
                         " -c:v mjpeg -pix_fmt yuvj420p -q:v 5 -f mjpeg",
                     "mjpeg");
}

// Key frames are at most 25 pictures apart, one second at this rate. Without B-frames the decoding
// order is also the display order, so the nth frame out is the nth picture of the source.
Bytes makeH264(const std::string &size, int frames)
{
    return makeMedia("-f lavfi -i testsrc=size=" + size + ":rate=25 -frames:v " + std::to_string(frames) +
                         " -c:v libx264 -g 25 -bf 0 -pix_fmt yuv420p -f h264",
                     "h264");
}

// Walks the marker segments by their lengths and does not search for the end marker from the
// start: a segment's payload, an embedded thumbnail for instance, may hold the same byte pairs. A
// damaged or cut picture ends the walk, and the complete pictures before it are still returned.
std::vector<Bytes> splitJpegs(const Bytes &stream)
{
    using namespace JPEGMarkers;
    std::vector<Bytes> pictures;
    const uint8_t *data = stream.data();
    const size_t size = stream.size();
    size_t pos = 0;
    while (pos + 2 <= size) {
        if (data[pos] != 0xFF || data[pos + 1] != SOI) {
            ++pos;
            continue;
        }
        const size_t start = pos;
        pos += 2;
        bool complete = false;
        // Marker segments up to the scan, then entropy-coded data up to EOI.
        while (pos + 2 <= size && !complete) {
            if (data[pos] != 0xFF || !skipFill(data, size, pos))
                return pictures;
            const uint8_t code = data[pos + 1];
            const size_t segment = segmentSize(data, size, pos);
            // A length of zero must end the walk: stepping on by it would examine the same marker
            // for ever.
            if (segment == 0)
                return pictures;
            pos += segment;
            if (code != SOS)
                continue;
            // Inside the scan data a 0xFF value is followed by a stuffed zero, so the EOI pair
            // cannot turn up there by chance. If the data runs out first, complete stays false and
            // the picture is dropped below.
            while (pos + 2 <= size) {
                if (data[pos] == 0xFF && data[pos + 1] == EOI) {
                    pos += 2;
                    complete = true;
                    break;
                }
                ++pos;
            }
        }
        if (!complete)
            break;
        pictures.emplace_back(stream.begin() + long(start), stream.begin() + long(pos));
    }
    return pictures;
}

// One buffer per picture, in order, 40 ms apart as at 25 fps: pictures 0, 1 and 2 are stamped 0,
// 40000 and 80000 microseconds past second 1000.
std::vector<std::unique_ptr<FrameBuffer>> jpegBuffers(const std::vector<Bytes> &pictures)
{
    std::vector<std::unique_ptr<FrameBuffer>> buffers;
    int index = 0;
    for (const Bytes &picture : pictures) {
        auto buffer = std::make_unique<FrameBuffer>(DataType::video(DataType::VideoJPEG), 0);
        buffer->append(picture.data(), picture.size());
        buffer->setTimestamp(TkCore::Timeval(1000, index++ * 40000));
        buffers.push_back(std::move(buffer));
    }
    return buffers;
}

namespace
{

// Takes ownership of both pointers it is handed: the meta is deleted at once and the frame goes
// into the caller's vector, which has to outlive the collector.
class Collector : public IPacketizerModuleHandler
{
public:
    explicit Collector(std::vector<std::unique_ptr<FrameBuffer>> &out) : m_out(out) {}
    bool onPacketized(FrameBuffer *frame, FrameMeta *meta) override
    {
        delete meta;
        m_out.emplace_back(frame);
        return true;
    }

private:
    std::vector<std::unique_ptr<FrameBuffer>> &m_out;
};

} // namespace

std::vector<std::unique_ptr<FrameBuffer>> h264Buffers(const Bytes &stream)
{
    std::vector<std::unique_ptr<FrameBuffer>> buffers;
    QIModuleThreading threading;
    H264PacketizerModule module(&threading);
    std::unique_ptr<IPacketizerModuleContext> context(module.createContext(PacketType(PacketType::H264)));
    Collector collector(buffers);
    context->setHandler(&collector);
    // One NAL unit per packet, without its start code.
    const uint8_t *data = stream.data();
    // The offsets used here lie just behind a start code, and the stream's size stands for "no
    // further unit". A stream without any start code therefore skips the loop and yields no
    // buffers.
    size_t begin = AnnexB::nextUnit(data, stream.size(), 0);
    int index = 0;
    while (begin < stream.size()) {
        const size_t next = AnnexB::nextUnit(data, stream.size(), begin);
        // Steps back over the 3-byte start code, then over zeros, which belong to a 4-byte start
        // code or to padding, as a NAL unit never ends in a zero byte. For 00 00 00 01 67 42 00 00
        // 00 01 68, begin is 4 and next is 10; end goes from 7 to 6, which leaves 67 42.
        size_t end = next == stream.size() ? next : next - 3;
        while (end > begin && data[end - 1] == 0)
            --end;
        PacketBuffer packet(PacketBuffer::wrap, PacketType(PacketType::H264), int32_t(end - begin), data + begin);
        // One millisecond per packet, not per picture. The remainder keeps the microseconds below
        // a second: packet 999 gets 999000 and packet 1000 gets 0 again, so these stamps do not
        // order a longer stream.
        packet.setTimestamp(TkCore::Timeval(1000, (index++ % 1000) * 1000));
        context->packetize(&packet);
        begin = next;
    }
    // Has to come while the collector still exists: a frame the packetizer is holding at the end
    // of the stream is delivered from within this call.
    context->flush();
    return buffers;
}

// One byte of fill per plane, and planes beyond the list are zeroed. For a YUV format {128, 128,
// 128} gives mid grey, while {128} alone leaves the chroma at 0, which is a strong colour and not
// grey.
QSharedPointer<FrameDecoded> solidPicture(const TkImage::PixmapFormat &format, int32_t width, int32_t height,
                                          const std::vector<uint8_t> &fill)
{
    auto *pixmap = new TkImage::PicturePixmapDefault(format, width, height);
    for (int p = 0; p < pixmap->planeCount(); ++p)
        std::memset(pixmap->planeData(p), p < int(fill.size()) ? fill[size_t(p)] : 0, pixmap->planeSize(p));
    QSharedPointer<FrameDecoded> picture(new FrameDecoded(DataType::video(DataType::VideoH264)));
    picture->setSize(width, height);
    picture->setSubsampling(format.subsampling());
    picture->setTimestamp(TkCore::Timeval(77, 5));
    picture->setPixmap(pixmap);
    return picture;
}

// One object for the whole program, created on first use. Nothing here resets it, so counts and
// failure switches carry over from one test to the next unless the test clears them.
Recorder &recorder()
{
    static Recorder r;
    return r;
}

namespace
{

// Shared by the three analyser modules below, so the Recorder holds the settings of whichever
// context was configured last.
class RecordingContext : public IVideoAnalyserModuleContext, public IVideoAnalyserReportSettings
{
public:
    using IVideoAnalyserModuleContext::IVideoAnalyserModuleContext;
    void setPixmapEncoder(IPixmapEncoder *encoder) override { recorder().reportEncoder = encoder; }
    void setReport(bool enabled, const TkCore::String &directory) override
    {
        recorder().reportEnabled = enabled;
        // A null text becomes an empty one, because std::string must not be built from a null
        // pointer.
        recorder().reportDirectory = directory.c_str() ? directory.c_str() : "";
    }
};

// Motion detection that leaves a moving-pixel mask when asked for one.
class RecordingMotion : public IVideoAnalyserModule
{
public:
    explicit RecordingMotion(TkThreading::IModuleThreading *t) : IVideoAnalyserModule("zipfian-estimation", t) {}
    int32_t capabilities() const override { return 1793; }
    IVideoAnalyserModuleContext *createContext() override { return new RecordingContext(this); }
    bool compute(IVideoAnalyserModuleContext *, TkImage::PicturePixmap *picture,
                 IVideoAnalyserModuleComputeParams &params) override
    {
        Recorder &r = recorder();
        ++r.motionComputes;
        r.motionFlags = params.flags;
        r.motionPictureSize = picture->size();
        // The call is counted and its arguments noted before this exit, so a test can also check a
        // computation that was made to fail.
        if (r.motionFails)
            return false;
        if ((params.flags & IVideoAnalyserModuleComputeParams::FlagMovingPixels) && r.motionLeavesMask) {
            auto *mask = new TkImage::PicturePixmapGrey(picture->width(), picture->height());
            params.pixmaps.set(IVideoAnalyserPixmapList::MovingPixels, mask);
            // Only the address is noted, for comparison; the mask itself travels with the
            // parameters.
            r.maskLeft = mask;
        }
        return true;
    }
};

class RecordingTracker : public IVideoAnalyserModule
{
public:
    explicit RecordingTracker(TkThreading::IModuleThreading *t) : IVideoAnalyserModule("harris-detector", t) {}
    int32_t capabilities() const override { return 6; }
    IVideoAnalyserModuleContext *createContext() override { return new RecordingContext(this); }
    bool compute(IVideoAnalyserModuleContext *, TkImage::PicturePixmap *picture,
                 IVideoAnalyserModuleComputeParams &) override
    {
        Recorder &r = recorder();
        ++r.trackerComputes;
        // Kept as an address to compare with, not as a copy of the picture.
        r.trackerPicture = picture;
        return !r.trackerFails;
    }
};

// Plate reading that writes the analysed picture into its report folder.
class RecordingReport : public IVideoAnalyserModule
{
public:
    explicit RecordingReport(TkThreading::IModuleThreading *t) : IVideoAnalyserModule("anpr2", t) {}
    int32_t capabilities() const override { return 8; }
    IVideoAnalyserModuleContext *createContext() override { return new RecordingContext(this); }
    bool compute(IVideoAnalyserModuleContext *, TkImage::PicturePixmap *picture,
                 IVideoAnalyserModuleComputeParams &) override
    {
        Recorder &r = recorder();
        ++r.reportComputes;
        if (r.reportEnabled && r.reportEncoder)
            r.reportEncoder->encode(picture, TkCore::String((r.reportDirectory + "/original.jpg").c_str()));
        return !r.reportFails;
    }
};

// Dewarping stand-in: a copy of the picture at the requested size's format, recording the request.
class RecordingFisheye : public IVideoFilterModule
{
public:
    explicit RecordingFisheye(TkThreading::IModuleThreading *t) : IVideoFilterModule("fisheye-correction", t) {}
    int32_t capabilities() const override { return 64; }
    bool supports(const TkImage::PixmapFormat &, const TkImage::PixmapFormat &) const override { return true; }
    IVideoFilterModuleContext *createContext() override { return new IVideoFilterModuleContext(this); }
    bool filterToNew(IVideoFilterModuleContext *, TkImage::PicturePixmap *input, const IVideoFilterParams &params,
                     TkImage::PicturePixmap **output) override
    {
        Recorder &r = recorder();
        ++r.fisheyeFilters;
        r.fisheyeMode = params.fisheyeMode();
        r.fisheyeFeatures = params.features;
        *output = new TkImage::PicturePixmapDefault(*input);
        return true;
    }
};

struct Replacement {
    const char *className;
    ModuleFactory factory;
};

// The first three rows name real modules and the others put a recording module under the class
// name of the one it stands in for. Each name has to match a row of moduleTable(), or the teardown
// finds no factory to put back.
const Replacement Replacements[] = {
    {"SwScaleModule", &createModule<SwScaleModule>},
    {"AVFilterModule", &createModule<AVFilterModule>},
    {"VideoDrawFilterModule", &createModule<VideoDrawFilterModule>},
    {"FisheyeCorrectionFilterModule", &createModule<RecordingFisheye>},
    {"ZipfianEstimationMotionDetectionModule", &createModule<RecordingMotion>},
    {"HarrisDetectorObjectTrackingModule", &createModule<RecordingTracker>},
    {"ANPR2Module", &createModule<RecordingReport>},
};

// Carries the answer from the suite's setup to its teardown, which are both static.
bool g_wasRegistered = false;

} // namespace

// The order matters: the lookup has to precede disposeModules(), which would hide that modules
// were there, and the factories have to be in place before registerModules() uses them.
void RegistryTest::SetUpTestSuite()
{
    ModulesController *registry = ModulesController::instance();
    // Another suite of this program may have registered its modules: give them back afterwards.
    g_wasRegistered = registry->findCodecModule(DataType::video(DataType::VideoJPEG), CodecFlags::Decode) != nullptr;
    registry->disposeModules();
    for (const Replacement &r : Replacements)
        ASSERT_TRUE(registry->setModuleFactory(r.className, r.factory)) << r.className;
    TkCore::Properties properties;
    properties.setString(ModuleProperties::ZipfianEnabled, "true");
    registry->registerModules(properties);
}

// The modules made by the replacement factories go first, then the factories are restored from
// moduleTable(). Registration is repeated with empty properties, and only if modules were found at
// setup.
void RegistryTest::TearDownTestSuite()
{
    ModulesController *registry = ModulesController::instance();
    registry->disposeModules();
    for (const Replacement &r : Replacements)
        for (const ModuleRow &row : moduleTable())
            if (std::strcmp(row.className, r.className) == 0)
                registry->setModuleFactory(row.className, row.factory);
    if (g_wasRegistered)
        registry->registerModules(TkCore::Properties());
}

} // namespace FhTest
