// The video output family interface, the frame a renderer is handed and the
// QImage wrapper of decoded pictures.
#include "acquisition/render/QPicturePixmapImage.h"
#include "acquisition/render/VideoFrame.h"
#include "media/modules/IVideoOutputModule.h"
#include "media/modules/ModulesController.h"
#include "media/types/PicturePixmap.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Records every call it gets through its context.
class NamedOutput : public IVideoOutputModule
{
public:
    // The threading may be null: tests that build the module themselves pass none.
    explicit NamedOutput(TkThreading::IModuleThreading *threading = nullptr)
        : IVideoOutputModule("named-output", threading)
    {
    }
    // The registry test looks this kind up with VideoLookupOptions(2) and finds it, while
    // VideoLookupOptions(1) matches nothing.
    int32_t kind() const override { return 2; }
    bool supports() const override { return true; }
    IVideoOutputModuleContext *createContext(Window window, VideoOutputContextOptions *options) override
    {
        // Kept only to compare the address. The options belong to the caller and are not read
        // through this pointer.
        lastOptions = options;
        s_createdWithOptions = options != nullptr;
        // The caller owns the new context; the tests put it in a unique_ptr at once.
        return new IVideoOutputModuleContext(this, window);
    }
    TkImage::PixmapFormat preferredPixmapFormat(IVideoOutputModuleContext *) override
    {
        return TkImage::PixmapFormat::RGB24;
    }
    // Returns the member itself, so a test can compare addresses and notice a copy made on the
    // way.
    const TkCore::Size &windowSize(IVideoOutputModuleContext *) override { return size; }
    void updateGeometry(IVideoOutputModuleContext *) override { calls.push_back("updateGeometry"); }
    bool prepare(IVideoOutputModuleContext *, const TkCore::Size &s) override
    {
        calls.push_back("prepare " + std::to_string(s.width) + "x" + std::to_string(s.height));
        return true;
    }
    TkImage::PicturePixmap *lockPixmap(IVideoOutputModuleContext *) override
    {
        // Calls that matter for order leave a text entry, while the plain queries for format and
        // size leave none.
        calls.push_back("lock");
        return &surface;
    }
    void unlockPixmap(IVideoOutputModuleContext *) override { calls.push_back("unlock"); }
    bool display(IVideoOutputModuleContext *, int32_t flags) override
    {
        calls.push_back("display " + std::to_string(flags));
        return true;
    }
    // The pixmap is only looked at and not deleted, since the forwarding test passes one from its
    // stack.
    bool showPixmap(IVideoOutputModuleContext *, TkImage::PicturePixmap *pixmap, int32_t flags) override
    {
        calls.push_back("show " + std::to_string(pixmap->width()) + " " + std::to_string(flags));
        return true;
    }
    bool clear(IVideoOutputModuleContext *) override
    {
        calls.push_back("clear");
        return true;
    }

    // Static because the registry builds its own instance, which the test cannot reach to read
    // lastOptions.
    static bool s_createdWithOptions;
    TkCore::Size size{320, 200};
    // Part of the module, so the pointer given out by lockPixmap() is valid as long as the module
    // lives.
    TkImage::PicturePixmapDefault surface{TkImage::PixmapFormat(TkImage::PixmapFormat::RGB24), 8, 8};
    VideoOutputContextOptions *lastOptions = nullptr;
    std::vector<std::string> calls;
};

bool NamedOutput::s_createdWithOptions = false;

} // namespace

TEST(VideoOutputModule, ContextHoldsItsWindowAndModuleAndKeepsNoPixmapsByDefault)
{
    NamedOutput module;
    // Declared after the module and therefore destroyed before it, because the context points back
    // to its module.
    std::unique_ptr<IVideoOutputModuleContext> context(module.createContext(IVideoOutputModule::Window(42), nullptr));
    ASSERT_TRUE(context);
    EXPECT_FALSE(context->keepsPixmaps()) << "the caller deletes pictures given to showPixmap";
    EXPECT_EQ(context->window(), IVideoOutputModule::Window(42));
    EXPECT_EQ(context->videoOutputModule(), &module);
    EXPECT_EQ(context->verbosity(), 0);
}

// Each operation is called once on the context, and the record in the module then shows that it
// arrived with its arguments intact and in the same order.
TEST(VideoOutputModule, ContextForwardsEveryOperationToItsModule)
{
    NamedOutput module;
    VideoOutputContextOptions options;
    std::unique_ptr<IVideoOutputModuleContext> context(module.createContext(7, &options));
    EXPECT_EQ(module.lastOptions, &options);
    EXPECT_EQ(context->preferredPixmapFormat(), TkImage::PixmapFormat(TkImage::PixmapFormat::RGB24));
    // Compares addresses, not values: the reference has to pass through the context without a
    // temporary copy.
    EXPECT_EQ(&context->windowSize(), &module.size);
    context->updateGeometry();
    EXPECT_TRUE(context->prepare(TkCore::Size(160, 90)));
    EXPECT_EQ(context->lockPixmap(), &module.surface);
    context->unlockPixmap();
    // Recorded as "display 1", so this also fixes the number the module receives for Centered.
    EXPECT_TRUE(context->display(VideoOutputDisplay::Centered));
    // Lives on the stack, so nothing along the way may take ownership of it.
    TkImage::PicturePixmapDefault own(TkImage::PixmapFormat(TkImage::PixmapFormat::RGB24), 4, 2);
    EXPECT_TRUE(context->showPixmap(&own, 0));
    EXPECT_TRUE(context->clear());
    // Comparing the whole list also catches a call that is forwarded twice or leads to another
    // one. The entry "show 4 0" holds the pixmap's width and the flags.
    EXPECT_EQ(module.calls, (std::vector<std::string>{"updateGeometry", "prepare 160x90", "lock", "unlock", "display 1",
                                                      "show 4 0", "clear"}));
}

TEST(VideoOutputModule, RegistryCreatesContextsWithAnOptionRecord)
{
    static const ModuleRow rows[] = {{ModuleFamily::VideoOutput, "DirectXModule", ModuleCondition::VideoOutputEnabled,
                                      "[Modules] named output", &createModule<NamedOutput>}};
    ModulesController registry;
    registry.setModuleTable(rows);
    // Fatal, because without a registered module the lookups below say nothing about options or
    // kinds.
    ASSERT_TRUE(registry.registerModules(TkCore::Properties()));
    // The flag is static and may still be true from an earlier test that passed options.
    NamedOutput::s_createdWithOptions = false;
    std::unique_ptr<IVideoOutputModuleContext> context(
        registry.createVideoOutputContext(IVideoOutputModule::Window(9), VideoLookupOptions(2), 5));
    ASSERT_TRUE(context);
    EXPECT_TRUE(NamedOutput::s_createdWithOptions);
    EXPECT_EQ(context->window(), IVideoOutputModule::Window(9));
    // The name is the one the module gives its base class, not the identifier in the table row.
    EXPECT_STREQ(context->module()->name(), "named-output");
    // The lookup does not fall back to a module of another kind: NamedOutput has kind 2, so asking
    // for kind 1 gives null.
    EXPECT_EQ(registry.createVideoOutputContext(IVideoOutputModule::Window(9), VideoLookupOptions(1), 0), nullptr)
        << "no module of the preferred kind";
    // The context refers to its module, so it has to go before the registry disposes of the
    // modules.
    context.reset();
    registry.disposeModules();
}

TEST(VideoFrame, NewFrameHasNoPictureNoAccelerationAndIsNotRepeated)
{
    // Neither a view nor an output context is needed to build a frame; both may be null.
    VideoFrame frame(nullptr, {});
    EXPECT_EQ(frame.accelerationKind(), 0);
    EXPECT_FALSE(frame.isRepeated());
    EXPECT_FALSE(frame.isQtRendering());
    EXPECT_TRUE(frame.frame().isNull());
    EXPECT_TRUE(frame.decodedFrame().isNull());
    EXPECT_TRUE(frame.outputContext().isNull());
    EXPECT_TRUE(frame.packetTime().isNull());
}

// The words are matched exactly and in lower case: "directdraw" gives 2 but "DirectDraw" gives 0,
// the same result as "none" and "auto".
TEST(VideoFrame, AccelerationKindFromThePreference)
{
    const struct {
        const char *mode;
        int32_t kind;
    } cases[] = {{"vdpau", 1}, {"directdraw", 2}, {"direct2d", 3},   {"direct3d11", 4},
                 {"none", 0},  {"auto", 0},       {"DirectDraw", 0}, {"", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(VideoFrame::accelerationKindFromMode(QString::fromLatin1(c.mode)), c.kind) << c.mode;
}

// A new video frame has a null packet time, so the value read at the end can only come from the
// media frame passed to setFrame().
TEST(VideoFrame, PacketTimeComesFromTheFrame)
{
    auto *buffer = new FrameBuffer(DataType::video(DataType::VideoJPEG), 16);
    // The buffer and the meta data go into the frame, and the frame into the shared object; the
    // test deletes none of them itself.
    auto frame = FrameObject::create(new Frame(Frame::TypeMedia, buffer, new FrameMeta));
    frame->frame()->setPacketTime(TkCore::Timeval(1700000000, 250000));
    VideoFrame video(nullptr, {});
    video.setFrame(frame);
    EXPECT_EQ(video.packetTime().seconds(), 1700000000);
    EXPECT_EQ(video.packetTime().microseconds(), 250000);
}

namespace
{

// Fills a picture with one repeated pixel. The length of pixel is taken as the bytes per pixel, so
// it must fit the format: 1 for GRAY, 3 for RGB24, 4 for BGRA. Only the first plane is written.
QSharedPointer<TkImage::PicturePixmap> filledPixmap(int32_t format, int32_t width, int32_t height,
                                                    const std::vector<uint8_t> &pixel)
{
    auto *pixmap = new TkImage::PicturePixmapDefault(TkImage::PixmapFormat(format), width, height);
    // Rows start a stride apart, which may be more than the width in bytes: five RGB24 pixels fill
    // 15 bytes, and any padding after them stays untouched.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            std::memcpy(pixmap->data() + y * pixmap->stride(0) + x * int32_t(pixel.size()), pixel.data(), pixel.size());
    return QSharedPointer<TkImage::PicturePixmap>(pixmap);
}

} // namespace

TEST(QPicturePixmapImage, WrapsTheSinglePlaneFormatsWithoutCopying)
{
    // The expected colours follow the byte order in memory. The BGRA bytes 10 20 30 FF form the
    // little-endian word 0xFF302010, whose red is 0x30, while RGB24 is read byte by byte, so its
    // red is 0x10.
    const struct {
        int32_t format;
        std::vector<uint8_t> pixel;
        QImage::Format imageFormat;
        QRgb expected;
    } cases[] = {
        {TkImage::PixmapFormat::GRAY, {0x80}, QImage::Format_Grayscale8, qRgb(0x80, 0x80, 0x80)},
        {TkImage::PixmapFormat::BGRA, {0x10, 0x20, 0x30, 0xFF}, QImage::Format_RGB32, qRgb(0x30, 0x20, 0x10)},
        {TkImage::PixmapFormat::RGB24, {0x10, 0x20, 0x30}, QImage::Format_RGB888, qRgb(0x10, 0x20, 0x30)},
    };
    for (const auto &c : cases) {
        auto pixmap = filledPixmap(c.format, 5, 3, c.pixel);
        std::unique_ptr<QPicturePixmapImage> image(QPicturePixmapImage::create(pixmap));
        ASSERT_TRUE(image) << c.format;
        EXPECT_EQ(image->format(), c.imageFormat);
        EXPECT_EQ(image->size(), QSize(5, 3));
        EXPECT_EQ(image->constBits(), pixmap->data()) << "the image shows the picture's own memory";
        // The image has to step by the picture's stride. Were Qt to choose the line length itself,
        // it would round to four bytes, for example 15 up to 16.
        EXPECT_EQ(image->bytesPerLine(), pixmap->stride(0));
        // The last pixel of the 5 x 3 picture, so reading it depends on both the width and the
        // line length.
        EXPECT_EQ(image->pixel(4, 2), c.expected) << c.format;
    }
}

TEST(QPicturePixmapImage, GivesNoImageForWhatItCannotWrap)
{
    EXPECT_EQ(QPicturePixmapImage::create({}), nullptr);
    // Being packed in one plane is not enough: ARGB and BGR24 are refused just like the planar
    // YUV420P and NV12.
    for (int32_t format : {TkImage::PixmapFormat::YUV420P, TkImage::PixmapFormat::ARGB, TkImage::PixmapFormat::NV12,
                           TkImage::PixmapFormat::BGR24}) {
        QSharedPointer<TkImage::PicturePixmap> pixmap(
            new TkImage::PicturePixmapDefault(TkImage::PixmapFormat(format), 8, 8));
        EXPECT_EQ(QPicturePixmapImage::create(pixmap), nullptr) << format;
    }
}

TEST(QPicturePixmapImage, CopiesOfTheImageKeepThePictureAlive)
{
    // Declared outside the block so that it outlives the wrapper and the shared pointer.
    QImage copy;
    {
        // The bytes 0, 0, FF, FF are blue, green, red and alpha, so the picture is plain red.
        auto pixmap = filledPixmap(TkImage::PixmapFormat::BGRA, 4, 4, {0, 0, 0xFF, 0xFF});
        std::unique_ptr<QPicturePixmapImage> image(QPicturePixmapImage::create(pixmap));
        ASSERT_TRUE(image);
        // Copies only the QImage part, which shares the pixels instead of duplicating them. The
        // picture must therefore be held by the shared image data; a member of the wrapper would
        // release it too early.
        copy = *image;
    }
    // Both the wrapper and the caller's pointer are gone: the copy still reads the picture.
    EXPECT_EQ(copy.pixel(3, 3), qRgb(0xFF, 0, 0));
}
