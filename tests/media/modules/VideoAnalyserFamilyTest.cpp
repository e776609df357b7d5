// The analyser family's context settings and its in/out record.
#include "media/modules/IVideoAnalyserModule.h"
#include "media/types/PicturePixmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

int g_deleted = 0;

class CountedPicture : public TkImage::PicturePixmapGrey
{
public:
    CountedPicture() : TkImage::PicturePixmapGrey(4, 4) {}
    ~CountedPicture() override { ++g_deleted; }
};

class EchoAnalyser : public IVideoAnalyserModule
{
public:
    EchoAnalyser() : IVideoAnalyserModule("echo", nullptr) {}
    IVideoAnalyserModuleContext *createContext() override { return new IVideoAnalyserModuleContext(this); }
    bool compute(IVideoAnalyserModuleContext *context, TkImage::PicturePixmap *picture,
                 IVideoAnalyserModuleComputeParams &params) override
    {
        seenContext = context;
        params.pixmaps.set(IVideoAnalyserPixmapList::Illustrated, picture);
        return true;
    }
    IVideoAnalyserModuleContext *seenContext = nullptr;
};

class Encoder : public IPixmapEncoder
{
public:
    void encode(TkImage::PicturePixmap *, const TkCore::String &) override {}
};

std::vector<TkCore::Point> points(const TkCore::LinkedList<TkCore::Point> &list)
{
    return std::vector<TkCore::Point>(list.begin(), list.end());
}

} // namespace

TEST(VideoAnalyserContext, ForwardsToItsModuleAndKeepsTheReportSettings)
{
    EchoAnalyser module;
    std::unique_ptr<IVideoAnalyserModuleContext> context(module.createContext());
    EXPECT_EQ(context->verbosity(), 0);
    EXPECT_EQ(context->pixmapEncoder(), nullptr);
    EXPECT_FALSE(context->reportEnabled());
    EXPECT_TRUE(context->reportDirectory().isEmpty());

    Encoder encoder;
    context->setPixmapEncoder(&encoder);
    context->setReport(true, TkCore::String("/tmp/reports/analysis"));
    EXPECT_EQ(context->pixmapEncoder(), &encoder);
    EXPECT_TRUE(context->reportEnabled());
    EXPECT_STREQ(context->reportDirectory().c_str(), "/tmp/reports/analysis");
    context->setReport(false, TkCore::String());
    EXPECT_FALSE(context->reportEnabled());
    EXPECT_TRUE(context->reportDirectory().isEmpty());

    IVideoAnalyserModuleComputeParams params;
    auto *picture = new CountedPicture;
    EXPECT_TRUE(context->compute(picture, params));
    EXPECT_EQ(module.seenContext, context.get());
    EXPECT_EQ(params.pixmaps.at(IVideoAnalyserPixmapList::Illustrated), picture);
}

TEST(VideoAnalyserRecord, StartsEmptyAndOwnsItsPictures)
{
    g_deleted = 0;
    {
        IVideoAnalyserModuleComputeParams params;
        EXPECT_EQ(params.ignoredBlocks, nullptr);
        EXPECT_EQ(params.smoothingRadius, 0);
        EXPECT_EQ(params.pixelThreshold, 0);
        EXPECT_EQ(params.blockPixelThreshold, 0);
        EXPECT_EQ(params.blockCount, 0);
        EXPECT_EQ(params.flags, 0u);
        EXPECT_EQ(params.movingPixels(), nullptr);
        for (int i = -1; i <= IVideoAnalyserPixmapList::Count; ++i)
            EXPECT_EQ(params.pixmaps.at(i), nullptr) << i;

        // Storing into an entry deletes what was there; the same picture again is kept.
        auto *first = new CountedPicture;
        params.pixmaps.set(IVideoAnalyserPixmapList::MovingPixels, first);
        params.pixmaps.set(IVideoAnalyserPixmapList::MovingPixels, first);
        EXPECT_EQ(g_deleted, 0);
        EXPECT_EQ(params.movingPixels(), first);
        params.pixmaps.set(IVideoAnalyserPixmapList::MovingPixels, new CountedPicture);
        EXPECT_EQ(g_deleted, 1);
        // Out of range: the list does not take it, and it does not leak.
        params.pixmaps.set(IVideoAnalyserPixmapList::Count, new CountedPicture);
        EXPECT_EQ(g_deleted, 2);

        params.pixmaps.set(IVideoAnalyserPixmapList::Illustrated, new CountedPicture);
        params.pixmaps.clear();
        EXPECT_EQ(g_deleted, 4);
        EXPECT_EQ(params.movingPixels(), nullptr);

        params.pixmaps.set(0, new CountedPicture);
        params.pixmaps.set(1, new CountedPicture);
        params.pixmaps.set(2, new CountedPicture);
    }
    EXPECT_EQ(g_deleted, 7) << "the record deletes its three pictures";
}

TEST(VideoAnalyserRecord, LinesCopyAllFourFields)
{
    IVideoAnalyserLine line;
    EXPECT_EQ(line.firstCount, 0);
    EXPECT_EQ(line.secondCount, 0);
    EXPECT_EQ(line.start, TkCore::Point(0, 0));
    line.firstCount = 3;
    line.secondCount = 7;
    line.start = TkCore::Point(1, 2);
    line.end = TkCore::Point(30, 40);
    IVideoAnalyserLine copy(line);
    IVideoAnalyserLine assigned;
    assigned = line;
    for (const IVideoAnalyserLine *l : {&copy, &assigned}) {
        EXPECT_EQ(l->firstCount, 3);
        EXPECT_EQ(l->secondCount, 7);
        EXPECT_EQ(l->start, TkCore::Point(1, 2));
        EXPECT_EQ(l->end, TkCore::Point(30, 40));
    }
}

TEST(VideoAnalyserRecord, AppendingAMovingObjectAddsItsTrajectoryAndTakesItsPoints)
{
    IVideoAnalyserMovingObject object;
    object.trajectory.append(TkCore::Point(1, 1));
    object.previousPoint = TkCore::Point(9, 9);
    IVideoAnalyserMovingObject other;
    other.trajectory.append(TkCore::Point(5, 6));
    other.trajectory.append(TkCore::Point(4, 5));
    other.previousPoint = TkCore::Point(4, 5);
    other.currentPoint = TkCore::Point(5, 6);
    object.append(other);
    EXPECT_EQ(points(object.trajectory),
              (std::vector<TkCore::Point>{TkCore::Point(1, 1), TkCore::Point(5, 6), TkCore::Point(4, 5)}));
    EXPECT_EQ(object.previousPoint, TkCore::Point(4, 5));
    EXPECT_EQ(object.currentPoint, TkCore::Point(5, 6));
    EXPECT_EQ(points(other.trajectory).size(), 2u) << "the other object keeps its own";
}
