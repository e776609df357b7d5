// Pixel formats of the FFmpeg glue: matched by FFmpeg's names, NV12 included.

#include "media/modules/FFmpegGlue.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace
{

using TkImage::PixmapFormat;

TEST(FFmpegGluePixelFormats, EveryFormatMapsByNameBothWays)
{
    const struct {
        int32_t pixmap;
        const char *name;
        AVPixelFormat av;
    } cases[] = {
        {PixmapFormat::GRAY, "gray", AV_PIX_FMT_GRAY8},
        {PixmapFormat::BGRA, "bgra", AV_PIX_FMT_BGRA},
        {PixmapFormat::ARGB, "argb", AV_PIX_FMT_ARGB},
        {PixmapFormat::RGBA, "rgba", AV_PIX_FMT_RGBA},
        {PixmapFormat::ABGR, "abgr", AV_PIX_FMT_ABGR},
        {PixmapFormat::RGB24, "rgb24", AV_PIX_FMT_RGB24},
        {PixmapFormat::BGR24, "bgr24", AV_PIX_FMT_BGR24},
        {PixmapFormat::YUV420P, "yuv420p", AV_PIX_FMT_YUV420P},
        {PixmapFormat::YUV422P, "yuv422p", AV_PIX_FMT_YUV422P},
        {PixmapFormat::YUV444P, "yuv444p", AV_PIX_FMT_YUV444P},
        {PixmapFormat::YUVJ420, "yuvj420p", AV_PIX_FMT_YUVJ420P},
        {PixmapFormat::YUVJ422, "yuvj422p", AV_PIX_FMT_YUVJ422P},
        {PixmapFormat::YUVJ444, "yuvj444p", AV_PIX_FMT_YUVJ444P},
        {PixmapFormat::NV12, "nv12", AV_PIX_FMT_NV12},
    };
    for (const auto &c : cases) {
        const int av = avPixelFormatFromPixmapFormat(c.pixmap);
        EXPECT_EQ(av, int(c.av)) << c.name;
        EXPECT_STREQ(av_get_pix_fmt_name(AVPixelFormat(av)), c.name);
        EXPECT_STREQ(avPixelFormatName(c.pixmap), c.name);
        EXPECT_EQ(pixmapFormatFromAVPixelFormat(&c.av).value(), c.pixmap) << c.name;
    }
}

TEST(FFmpegGluePixelFormats, FormatsWithoutCounterpart)
{
    for (int32_t pixmap : {int32_t(PixmapFormat::None), 15, -1}) {
        EXPECT_EQ(avPixelFormatFromPixmapFormat(pixmap), -1) << pixmap;
        EXPECT_EQ(avPixelFormatName(pixmap), nullptr) << pixmap;
    }
    for (AVPixelFormat av : {AV_PIX_FMT_NONE, AV_PIX_FMT_NV21, AV_PIX_FMT_PAL8, AV_PIX_FMT_YUV420P10LE}) {
        EXPECT_TRUE(pixmapFormatFromAVPixelFormat(&av).isNull()) << av;
    }
    EXPECT_TRUE(pixmapFormatFromAVPixelFormat(nullptr).isNull());
}

} // namespace
