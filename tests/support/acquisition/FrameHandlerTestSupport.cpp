#include "support/acquisition/FrameHandlerTestSupport.h"

#include "support/acquisition/LivePeers.h"

#include "media/modules/ModuleProperties.h"
#include "media/modules/ModuleTable.h"
#include "media/modules/ModulesController.h"
#include "toolkit/core/Properties.h"

namespace FhTest
{

QSharedPointer<FrameDecoded> solidPicture(const TkImage::PixmapFormat &format, int32_t width, int32_t height,
                                          const std::vector<uint8_t> &fill)
{
    auto *pixmap = new TkImage::PicturePixmapDefault(format, width, height);
    // A plane beyond the end of fill is zeroed: with fill {16, 128} and three planes, plane 2 gets
    // 0.
    for (int p = 0; p < pixmap->planeCount(); ++p)
        std::memset(pixmap->planeData(p), p < int(fill.size()) ? fill[size_t(p)] : 0, pixmap->planeSize(p));
    QSharedPointer<FrameDecoded> picture(new FrameDecoded(DataType::video(DataType::VideoH264)));
    picture->setSize(width, height);
    picture->setSubsampling(format.subsampling());
    // The timestamp is fixed, so two pictures made here cannot be told apart by their time.
    picture->setTimestamp(TkCore::Timeval(77, 5));
    picture->setPixmap(pixmap);
    return picture;
}

Recorder &recorder()
{
    // Built on the first call and shared from then on. SetUp assigns a fresh Recorder to it, so
    // the address stays the same while the values reset.
    static Recorder r;
    return r;
}

namespace
{

// Motion detection that leaves a moving-pixel mask when asked for one.
class RecordingMotion : public IVideoAnalyserModule
{
public:
    explicit RecordingMotion(TkThreading::IModuleThreading *t) : IVideoAnalyserModule("zipfian-estimation", t) {}
    // 1793 is 1024 + 512 + 256 + 1, so it contains the bits of 257, 769 and 1281 too.
    int32_t capabilities() const override { return 1793; }
    IVideoAnalyserModuleContext *createContext() override { return new IVideoAnalyserModuleContext(this); }
    bool compute(IVideoAnalyserModuleContext *, TkImage::PicturePixmap *picture,
                 IVideoAnalyserModuleComputeParams &params) override
    {
        Recorder &r = recorder();
        // The call is recorded before the failure check, so a compute told to fail still counts.
        ++r.motionComputes;
        r.motionFlags = params.flags;
        r.motionPictureSize = picture->size();
        if (r.motionFails)
            return false;
        // A mask needs both the caller's flag and motionLeavesMask. A compute that leaves none
        // does not clear maskLeft, which then still holds the address from an earlier one.
        if ((params.flags & IVideoAnalyserModuleComputeParams::FlagMovingPixels) && r.motionLeavesMask) {
            auto *mask = new TkImage::PicturePixmapGrey(picture->width(), picture->height());
            params.pixmaps.set(IVideoAnalyserPixmapList::MovingPixels, mask);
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
    IVideoAnalyserModuleContext *createContext() override { return new IVideoAnalyserModuleContext(this); }
    bool compute(IVideoAnalyserModuleContext *, TkImage::PicturePixmap *picture,
                 IVideoAnalyserModuleComputeParams &) override
    {
        Recorder &r = recorder();
        ++r.trackerComputes;
        // The address alone is kept, enough to check which picture object reached the tracker.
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
    IVideoAnalyserModuleContext *createContext() override { return new IVideoAnalyserModuleContext(this); }
    bool compute(IVideoAnalyserModuleContext *context, TkImage::PicturePixmap *picture,
                 IVideoAnalyserModuleComputeParams &) override
    {
        Recorder &r = recorder();
        ++r.reportComputes;
        r.reportEnabled = context->reportEnabled();
        // A null c_str() is turned into "" because a std::string must not be built from a null
        // pointer.
        r.reportDirectory = context->reportDirectory().c_str() ? context->reportDirectory().c_str() : "";
        r.reportEncoder = context->pixmapEncoder();
        // With a report folder of /tmp/r the picture goes to /tmp/r/original.jpg. The file is
        // written before reportFails is looked at, so a failing compute can leave one as well.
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
    // Accepts any pair of formats, so a test's choice of pixel format does not rule this filter
    // out.
    bool supports(const TkImage::PixmapFormat &, const TkImage::PixmapFormat &) const override { return true; }
    IVideoFilterModuleContext *createContext() override { return new IVideoFilterModuleContext(this); }
    bool filterToNew(IVideoFilterModuleContext *, TkImage::PicturePixmap *input, const IVideoFilterParams &params,
                     TkImage::PicturePixmap **output) override
    {
        Recorder &r = recorder();
        ++r.fisheyeFilters;
        // Mode and features are those of the latest request; fisheyeFilters tells how many came.
        // The output is a plain copy of the input, so its pixels show no dewarping.
        r.fisheyeMode = params.fisheyeMode();
        r.fisheyeFeatures = params.features;
        *output = new TkImage::PicturePixmapDefault(*input);
        return true;
    }
};

// The real filters come from registerRealModules; these rows are the suite's own.
const AcqTest::ModuleReplacement Replacements[] = {
    {"FisheyeCorrectionFilterModule", &createModule<RecordingFisheye>},
    {"ZipfianEstimationMotionDetectionModule", &createModule<RecordingMotion>},
    {"HarrisDetectorObjectTrackingModule", &createModule<RecordingTracker>},
    {"ANPR2Module", &createModule<RecordingReport>},
};

} // namespace

void RegistryTest::SetUpTestSuite()
{
    // The real table has to be registered first, because replaceModules then disposes those
    // modules, changes the factories of the four rows and registers again. A failed ASSERT returns
    // at once, leaving the rows as they were.
    std::string why;
    ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    TkCore::Properties properties;
    // registerRealModules registers with empty properties, so the zipfian row is switched on here,
    // for the second registration.
    properties.setString(ModuleProperties::ZipfianEnabled, "true");
    ASSERT_TRUE(AcqTest::replaceModules(Replacements, properties));
}

void RegistryTest::TearDownTestSuite()
{
    // Registers again with empty properties, so the zipfian setting does not carry over to the
    // next suite.
    AcqTest::restoreModules(Replacements);
}

} // namespace FhTest
