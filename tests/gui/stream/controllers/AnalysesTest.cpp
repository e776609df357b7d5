// The analyses a cell runs for the display flags 8, 32, 64 and 128 with the
// program's real analysers ("anpr2" reads no text yet): lines first (counters
// back in the view through 1204, block grid kept so motion is skipped), motion
// alone, the plate pass's thumbnails, areas and report folder, and the
// performance steps.
#include "CellTestSupport.h"

#include "acquisition/render/VideoOutputParams.h"
#include "app/events/ServerEvents.h"
#include "app/paths/AppPaths.h"
#include "gui/stream/QStreamLinesView.h"
#include "gui/stream/QStreamOverlayView.h"
#include "media/types/PicturePixmap.h"
#include "support/QUserEvent.h"
#include "support/TempDir.h"
#include "toolkit/core/Block8.h"
#include "toolkit/core/Chrono.h"
#include "toolkit/core/LicensePlate.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using namespace CellTest;

// Records the plate pictures posted to the application object.
class PlateEvents : public QObject
{
public:
    // A filter on the application object is offered the events of other objects too, which is why
    // eventFilter compares the watched object first. The destructor takes it out again, so
    // recording lasts as long as the test's own object.
    PlateEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~PlateEvents() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance() && int(event->type()) == QUserEvent::ServerPlateFrame)
            pictures.push_back(static_cast<QServerPlateFrameEvent *>(event)->picture);
        // False lets the event go on to its usual receiver: the filter records and does not
        // consume.
        return false;
    }
    std::vector<QSharedPointer<TkImage::PicturePixmap>> pictures;
};

// Changes the frame in place and hands the same pointer back, so callers pass a copy and the
// shared test pictures stay without a plate.
QSharedPointer<FrameObject> withPlate(const QSharedPointer<FrameObject> &frame)
{
    // Read in a 1280 x 720 frame; the cell's pictures are 640 x 360.
    frame->frame()->addLicensePlate(TkCore::LicensePlate(TkCore::Size(1280, 720), TkCore::Rect(0, 0, 1280, 720),
                                                         TkCore::Rect(200, 100, 260, 50), TkCore::String("AB123CD")));
    return frame;
}

class Analyses : public CellFixture
{
protected:
    void SetUp() override
    {
        CellFixture::SetUp();
        // The old folder has to be read before it is replaced, as TearDown puts this value back
        // for the tests that follow.
        savedReports = getReportsDirectory();
        AppPathsTesting::setReportsDirectory(QDir(QString::fromStdString(reports.path())));
    }
    void TearDown() override
    {
        AppPathsTesting::setReportsDirectory(savedReports);
        CellFixture::TearDown();
    }

    QStringList plateFolders() const
    {
        return QDir(QString::fromStdString(reports.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    TvTest::TempDir reports;
    QDir savedReports;
};

TEST_F(Analyses, LinesRunFirstWriteTheirCountersBackAndTheirGridMakesMotionSkip)
{
    makeCell();
    view->getOverlayView()->showLinesView();
    QStreamLinesView *lines = view->getOverlayView()->getLinesView();
    TkCore::CrossLineF line(0.1f, 0.5f, 0.9f, 0.5f);
    // Two different values other than 0, so that counters that were reset or swapped on the way
    // back would be noticed.
    line.startValue = 3;
    line.endValue = 4;
    lines->setLines({line});
    setVideoOutputFlags(VideoOutputFlag::MotionBlocks | VideoOutputFlag::LineCrossing);
    auto first = copyOf(jpegFrames()[0]);
    feed(first);
    EXPECT_TRUE(first->frame()->hasMotionBlocks()) << "the lines pass stored its block grid";
    EXPECT_EQ(first->frame()->motionBlocks().bitCount(), 1024);
    EXPECT_TRUE(controller->getLastVideoFrame());
    // The counters come back to the view as an event, so the queue must run before the lines are
    // read.
    processEvents();
    EXPECT_EQ(controller->linesEventsApplied(), 1);
    ASSERT_EQ(lines->lines().size(), 1);
    // Nothing crossed: the counters handed in come back.
    EXPECT_EQ(lines->lines().first().startValue, 3);
    EXPECT_EQ(lines->lines().first().endValue, 4);
}

TEST_F(Analyses, MotionAloneMarksBlocksAndServerBlocksAreKept)
{
    makeCell();
    setVideoOutputFlags(VideoOutputFlag::MotionBlocks);
    auto own = copyOf(jpegFrames()[0]);
    feed(own);
    EXPECT_EQ(own->frame()->motionBlocks().bitCount(), 1024);

    // 64 bits against the 1024 of the cell's own grid: the size alone tells whether the server's
    // blocks were replaced, and bit 5 whether they were altered.
    TkCore::Block8 server(64);
    server.setBit(5, true);
    auto carried = copyOf(jpegFrames()[1]);
    carried->frame()->setMotionBlocks(server, 1);
    feed(carried);
    EXPECT_EQ(carried->frame()->motionBlocks().bitCount(), 64) << "the server's blocks are not replaced";
    EXPECT_TRUE(carried->frame()->motionBlocks().testBit(5));
    EXPECT_TRUE(controller->getLastVideoFrame());
}

TEST_F(Analyses, PlateThumbnailFollowsThe260By75RuleOnlyWhileTheLockIsFree)
{
    PlateEvents events;
    makeCell();
    setVideoOutputFlags(VideoOutputFlag::LicensePlates);
    // A locked overview posts no picture, but the lock is still asked for; that question is the
    // first of the two counted below.
    playback.plateLocked = true;
    feed(withPlate(copyOf(jpegFrames()[0])));
    processEvents();
    EXPECT_TRUE(events.pictures.empty());

    playback.plateLocked = false;
    feed(withPlate(copyOf(jpegFrames()[1])));
    processEvents();
    ASSERT_EQ(events.pictures.size(), 1u);
    // 260 x 50 in 1280 x 720 is 130 x 25 in 640 x 360; times min(260/130, 75/25) = 2.
    EXPECT_EQ(events.pictures[0]->width(), 260);
    EXPECT_EQ(events.pictures[0]->height(), 50);
    EXPECT_EQ(events.pictures[0]->format().value(), TkImage::PixmapFormat::BGRA);
    EXPECT_EQ(playback.calls().count(QStringLiteral("isPlateOverviewLocked")), 2);

    // A frame without plate asks nothing.
    feed(copyOf(jpegFrames()[2]));
    EXPECT_EQ(playback.calls().count(QStringLiteral("isPlateOverviewLocked")), 2);
}

TEST_F(Analyses, PlateReadingRunsOnlyWithAreasAndReportsIntoItsOwnFolder)
{
    // All rows write into the same temporary folder, which is not emptied between them. The row
    // that leaves a report folder therefore has to be the last, or the empty checks of later rows
    // would fail.
    const struct {
        const char *name;
        uint32_t flags;
        bool areas;
        bool reader;
        bool folder;
    } cases[] = {
        {"no area", VideoOutputFlag::LicensePlates | VideoOutputFlag::AnalysisReports, false, false, false},
        {"areas without reports", VideoOutputFlag::LicensePlates, true, true, false},
        {"areas with reports", VideoOutputFlag::LicensePlates | VideoOutputFlag::AnalysisReports, true, true, true},
    };
    for (const auto &c : cases) {
        makeCell();
        setVideoOutputFlags(c.flags);
        if (c.areas)
            controller->setPlateSearchAreas({TkCore::RectF(0.25f, 0.25f, 0.5f, 0.5f)});
        auto frame = copyOf(jpegFrames()[0]);
        // The sequence number becomes part of the report folder's name, so the pattern below looks
        // for 17 followed by a hexadecimal part.
        frame->frame()->setMetaSequence(17);
        feed(frame);
        EXPECT_EQ(controller->frameHandler().reportAnalyser() != nullptr, c.reader) << c.name;
        EXPECT_TRUE(controller->getLastVideoFrame()) << c.name;
        const QStringList folders = plateFolders();
        if (c.folder) {
            ASSERT_EQ(folders.size(), 1) << c.name;
            const QRegularExpression pattern(QStringLiteral("^plate_17_(0x)?[0-9a-f]+$"));
            EXPECT_TRUE(pattern.match(folders.first()).hasMatch()) << folders.first().toStdString();
        } else {
            EXPECT_TRUE(folders.isEmpty()) << c.name;
        }
        // The row's cell is let go and the events it left are handled before makeCell runs again,
        // so no row works on the previous one's analyser.
        controller.reset();
        processEvents();
    }
}

TEST_F(Analyses, PerformanceStepsAreDecodeAnalysisAndRender)
{
    makeCell();
    TkCore::PerfMeasure perf(8);
    perf.start();
    QSharedPointer<FrameObject> frame = copyOf(jpegFrames()[0]);
    // The frame goes straight to onFrame because the measuring object has to be passed along with
    // it.
    controller->onFrame(nullptr, frame, &perf);
    std::vector<std::string> steps;
    // lastStep is the index of the last step and not a count, hence the <=: four labels mean an
    // index of 3. The motion step is listed although this test switches on no display flag.
    for (int i = 0; i <= perf.lastStep(); ++i)
        steps.emplace_back(perf.stepLabel(i));
    EXPECT_EQ(steps, (std::vector<std::string>{"decode", "motion detection", "filter", "render"}));
}

} // namespace
