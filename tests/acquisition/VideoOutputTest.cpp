// The video output family interface, the frame a renderer is handed and the
// QImage wrapper of decoded pictures.
#include "acquisition/QPicturePixmapImage.h"
#include "acquisition/VideoFrame.h"
#include "media/modules/IVideoOutputModule.h"
#include "media/types/PicturePixmap.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Written against the operations' own names.
class NamedOutput : public IVideoOutputModule
{
public:
    // Overrides no pixmap-keeping operation, so a test that calls one through a context sees the
    // base class's answer.
    NamedOutput() : IVideoOutputModule("named-output", nullptr) {}
    bool supports() const override { return true; }
    IVideoOutputModuleContext *createContext(Window window, VideoOutputContextOptions *options) override
    {
        // The pointer is only borrowed. Tests compare it, by address or with null, and never read
        // through it, so it may outlive the options.
        lastOptions = options;
        // The caller owns the returned context; the tests put it straight into a unique_ptr. The
        // context also keeps a pointer to this module.
        return new IVideoOutputModuleContext(this, window);
    }
    TkImage::PixmapFormat preferredPixmapFormat(IVideoOutputModuleContext *) override
    {
        return TkImage::PixmapFormat::RGB24;
    }
    // Returns the member itself, not a temporary, so the reference stays valid as long as the
    // module and its address can be compared.
    const TkCore::Size &windowSize(IVideoOutputModuleContext *) override { return size; }
    bool prepare(IVideoOutputModuleContext *, const TkCore::Size &s) override
    {
        calls.push_back("prepare " + std::to_string(s.width) + "x" + std::to_string(s.height));
        return true;
    }
    void unlockPixmap(IVideoOutputModuleContext *) override { calls.push_back("unlock"); }
    bool display(IVideoOutputModuleContext *, int32_t flags) override
    {
        calls.push_back("display " + std::to_string(flags));
        return true;
    }

    TkCore::Size size{320, 200};
    VideoOutputContextOptions *lastOptions = nullptr;
    // Log of prepare, unlock and display in call order. The format and size queries leave no
    // entry.
    std::vector<std::string> calls;
};

// Written against the earlier names, as the registry's stand-ins are.
class EarlierNamedOutput : public IVideoOutputModule
{
public:
    // Overrides none of supports, prepare or windowSize, so those calls can succeed only if the
    // base class passes them on to the overrides below.
    EarlierNamedOutput() : IVideoOutputModule("earlier-output", nullptr) {}
    bool firstQuery() const override { return true; }
    bool secondQuery() const override { return true; }
    IVideoOutputModuleContext *createContext(Window window, int32_t flags) override
    {
        // Hands the flags to the context, where the test reads them back through flags().
        return new IVideoOutputModuleContext(this, window, flags);
    }
    TkImage::PixmapFormat preferredFormat(IVideoOutputModuleContext *) override { return TkImage::PixmapFormat::BGRA; }
    // Returns by value, unlike windowSize in the class above, so a test can compare only the value
    // and not an address.
    TkCore::Size outputSize(IVideoOutputModuleContext *) override { return TkCore::Size(640, 360); }
    bool createSurface(IVideoOutputModuleContext *, const TkCore::Size &s) override
    {
        surface = s;
        return true;
    }
    bool display(IVideoOutputModuleContext *, bool flag) override
    {
        displayed = flag ? 1 : 0;
        return true;
    }

    TkCore::Size surface;
    // Starts at -1 so that "never called" differs from a call with false (0) or true (1).
    int displayed = -1;
};

} // namespace

TEST(VideoOutputModule, BaseOperationsAnswerNothingAndKeepNoPixmaps)
{
    NamedOutput module;
    // The module is declared before the context so that it is destroyed after it; the context
    // points back to the module. The other module tests keep the same order.
    std::unique_ptr<IVideoOutputModuleContext> context(module.createContext(IVideoOutputModule::Window(42), nullptr));
    ASSERT_TRUE(context);
    EXPECT_FALSE(context->keepsPixmaps());
    EXPECT_EQ(context->lockPixmap(), nullptr);
    EXPECT_FALSE(context->showPixmap(nullptr, 0));
    EXPECT_FALSE(context->clear());
    EXPECT_EQ(context->window(), IVideoOutputModule::Window(42));
    EXPECT_EQ(context->videoOutputModule(), &module);
    EXPECT_EQ(context->verbosity(), 0);
}

TEST(VideoOutputModule, ContextForwardsEveryOperationToItsModule)
{
    NamedOutput module;
    VideoOutputContextOptions options;
    std::unique_ptr<IVideoOutputModuleContext> context(module.createContext(7, &options));
    EXPECT_EQ(module.lastOptions, &options);
    EXPECT_EQ(context->preferredPixmapFormat(), TkImage::PixmapFormat(TkImage::PixmapFormat::RGB24));
    // Compares addresses, not values: the context must pass on the module's own reference, and a
    // copy of equal size would fail.
    EXPECT_EQ(&context->windowSize(), &module.size);
    EXPECT_TRUE(context->prepare(TkCore::Size(160, 90)));
    context->unlockPixmap();
    EXPECT_TRUE(context->display(VideoOutputDisplay::Centered));
    // Checks order as well as arguments. Centered arrives as 1, so the flags reach the module as a
    // number and are not reduced to a bool.
    EXPECT_EQ(module.calls, (std::vector<std::string>{"prepare 160x90", "unlock", "display 1"}));
}

TEST(VideoOutputModule, ModulesWrittenAgainstTheEarlierNamesServeTheOperations)
{
    EarlierNamedOutput module;
    std::unique_ptr<IVideoOutputModuleContext> viaFlags(module.createContext(IVideoOutputModule::Window(3), 5));
    ASSERT_TRUE(viaFlags);
    EXPECT_EQ(viaFlags->flags(), 5);

    EXPECT_TRUE(module.supports());
    EXPECT_TRUE(viaFlags->keepsPixmaps());
    EXPECT_EQ(viaFlags->preferredPixmapFormat(), TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA));
    EXPECT_EQ(viaFlags->windowSize(), TkCore::Size(640, 360));
    EXPECT_TRUE(viaFlags->prepare(TkCore::Size(64, 48)));
    EXPECT_EQ(module.surface, TkCore::Size(64, 48));
    // Bit 0 of 2 (binary 10) is clear, so the module gets false; plain conversion to bool would
    // give true. With 3 (binary 11) the bit is set and it gets true.
    viaFlags->display(int32_t(2));
    EXPECT_EQ(module.displayed, 0) << "only bit 0 of the display flags is read";
    viaFlags->display(int32_t(3));
    EXPECT_EQ(module.displayed, 1);
}

TEST(VideoOutputModule, RegistryFormOfCreationReachesModulesWrittenAgainstTheOptions)
{
    NamedOutput module;
    // The base reference matters. The createContext override in NamedOutput hides the base
    // overload that takes flags, so on the module itself a literal 0 would convert to a null
    // options pointer and the flags form would not be tested.
    IVideoOutputModule &asRegistered = module;
    std::unique_ptr<IVideoOutputModuleContext> context(asRegistered.createContext(IVideoOutputModule::Window(9), 0));
    ASSERT_TRUE(context);
    // The field starts null, so a non-null value shows that the options override ran and was given
    // an options object, although the caller passed only flags.
    EXPECT_NE(module.lastOptions, nullptr);
    EXPECT_EQ(context->window(), IVideoOutputModule::Window(9));
}

TEST(VideoFrame, NewFrameHasNoPictureNoAccelerationAndIsNotRepeated)
{
    VideoFrame frame(nullptr, {});
    EXPECT_EQ(frame.accelerationKind(), 0);
    EXPECT_FALSE(frame.isRepeated());
    EXPECT_FALSE(frame.isQtRendering());
    EXPECT_TRUE(frame.frame().isNull());
    EXPECT_TRUE(frame.decodedFrame().isNull());
    EXPECT_TRUE(frame.outputContext().isNull());
    // With no frame set, the packet time must still be readable and come back null.
    EXPECT_TRUE(frame.packetTime().isNull());
}

TEST(VideoFrame, AccelerationKindFromThePreference)
{
    // Matching is exact and case-sensitive: "directdraw" gives 2 but "DirectDraw" gives 0. "none"
    // and "auto" also give 0, the kind a new frame has.
    const struct {
        const char *mode;
        int32_t kind;
    } cases[] = {{"vdpau", 1}, {"directdraw", 2}, {"direct2d", 3},   {"direct3d11", 4},
                 {"none", 0},  {"auto", 0},       {"DirectDraw", 0}, {"", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(VideoFrame::accelerationKindFromMode(QString::fromLatin1(c.mode)), c.kind) << c.mode;
}

TEST(VideoFrame, PacketTimeComesFromTheFrame)
{
    auto *buffer = new FrameBuffer(DataType::video(DataType::VideoJPEG), 16);
    auto frame = FrameObject::create(new Frame(Frame::TypeMedia, buffer, new FrameMeta));
    frame->frame()->setPacketTime(TkCore::Timeval(1700000000, 250000));
    VideoFrame video(nullptr, {});
    video.setFrame(frame);
    EXPECT_EQ(video.packetTime().seconds(), 1700000000);
    EXPECT_EQ(video.packetTime().microseconds(), 250000);
}

namespace
{

// Fills a picture with one repeated pixel. The size of pixel must equal the format's bytes per
// pixel, and only plane 0 is written, so this suits single-plane formats alone. The returned
// pointer owns the picture.
QSharedPointer<TkImage::PicturePixmap> filledPixmap(int32_t format, int32_t width, int32_t height,
                                                    const std::vector<uint8_t> &pixel)
{
    auto *pixmap = new TkImage::PicturePixmapDefault(TkImage::PixmapFormat(format), width, height);
    // Rows are found through the stride, since they may be padded. In RGB24, pixel (4, 2) starts
    // at 2 * stride + 12.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            std::memcpy(pixmap->data() + y * pixmap->stride(0) + x * int32_t(pixel.size()), pixel.data(), pixel.size());
    return QSharedPointer<TkImage::PicturePixmap>(pixmap);
}

} // namespace

TEST(QPicturePixmapImage, WrapsTheSinglePlaneFormatsWithoutCopying)
{
    const struct {
        int32_t format;
        std::vector<uint8_t> pixel;
        QImage::Format imageFormat;
        // qRgb takes red, green, blue, while BGRA stores blue first: bytes 10 20 30 must read as
        // red 0x30, green 0x20, blue 0x10. RGB24 keeps the order. The three values differ so that
        // a swap shows.
        QRgb expected;
    } cases[] = {
        {TkImage::PixmapFormat::GRAY, {0x80}, QImage::Format_Grayscale8, qRgb(0x80, 0x80, 0x80)},
        {TkImage::PixmapFormat::BGRA, {0x10, 0x20, 0x30, 0xFF}, QImage::Format_RGB32, qRgb(0x30, 0x20, 0x10)},
        {TkImage::PixmapFormat::RGB24, {0x10, 0x20, 0x30}, QImage::Format_RGB888, qRgb(0x10, 0x20, 0x30)},
    };
    for (const auto &c : cases) {
        auto pixmap = filledPixmap(c.format, 5, 3, c.pixel);
        std::unique_ptr<QPicturePixmapImage> image(QPicturePixmapImage::fromPixmap(pixmap));
        ASSERT_TRUE(image) << c.format;
        EXPECT_EQ(image->format(), c.imageFormat);
        EXPECT_EQ(image->size(), QSize(5, 3));
        EXPECT_EQ(image->constBits(), pixmap->data()) << "the image shows the picture's own memory";
        // Width 5 in RGB24 needs 15 bytes a row, not a multiple of four, so the image must take
        // the picture's stride instead of Qt's usual 32-bit row alignment.
        EXPECT_EQ(image->bytesPerLine(), pixmap->stride(0));
        // The last pixel of the last row; a wrong stride or pixel size would show up here.
        EXPECT_EQ(image->pixel(4, 2), c.expected) << c.format;
    }
}

TEST(QPicturePixmapImage, GivesNoImageForWhatItCannotWrap)
{
    EXPECT_EQ(QPicturePixmapImage::fromPixmap({}), nullptr);
    // ARGB and BGR24 have the same pixel sizes as the accepted BGRA and RGB24, so the choice must
    // rest on the exact format and not on bytes per pixel.
    for (int32_t format : {TkImage::PixmapFormat::YUV420P, TkImage::PixmapFormat::ARGB, TkImage::PixmapFormat::NV12,
                           TkImage::PixmapFormat::BGR24}) {
        QSharedPointer<TkImage::PicturePixmap> pixmap(
            new TkImage::PicturePixmapDefault(TkImage::PixmapFormat(format), 8, 8));
        EXPECT_EQ(QPicturePixmapImage::fromPixmap(pixmap), nullptr) << format;
    }
}

TEST(QPicturePixmapImage, CopiesOfTheImageKeepThePictureAlive)
{
    // Declared outside the block so that it outlives both the wrapper and the shared pointer.
    QImage copy;
    {
        auto pixmap = filledPixmap(TkImage::PixmapFormat::BGRA, 4, 4, {0, 0, 0xFF, 0xFF});
        std::unique_ptr<QPicturePixmapImage> image(QPicturePixmapImage::fromPixmap(pixmap));
        ASSERT_TRUE(image);
        // Keeps only the QImage part of the wrapper. QImage copies share their pixel data, so
        // nothing is duplicated here, and the picture's lifetime must hang on that shared data; a
        // pointer held only as a member of the wrapper would be released at the closing brace.
        copy = *image;
    }
    // Both the wrapper and the caller's pointer are gone: the copy still reads the picture.
    EXPECT_EQ(copy.pixel(3, 3), qRgb(0xFF, 0, 0));
}
