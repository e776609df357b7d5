// The frame handler's analysis hooks, driven against recording analysers.
#include "support/acquisition/FrameHandlerTestSupport.h"

#include "media/types/JPEGUtils.h"
#include "support/LogCapture.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace
{

using TkImage::PixmapFormat;

// Tests in this suite share one small grey picture and read the outcome from FhTest::recorder(),
// where the recording analysers note what they were given. The recorder's switches, such as
// motionFails, steer those analysers from outside, so a test sets them before it calls the
// handler. Each handler is local to its test or loop pass, because it keeps its analysers between
// calls.
class FrameHandlerAnalysis : public FhTest::RegistryTest
{
protected:
    QSharedPointer<FrameDecoded> picture = FhTest::solidPicture(PixmapFormat::GRAY, 320, 240, {0x40});
};

TEST_F(FrameHandlerAnalysis, MotionCapabilityFollowsTheModeBits)
{
    // The two low mode bits are scaled by 512 and added to 257: flags 3 give 257 + 3 * 512 = 1793.
    // The last row sets bit 4 as well and still expects 257 + 2 * 512 = 1281, so bits above the
    // low two must not reach the capability.
    const struct {
        uint32_t flags;
        int32_t capability;
    } cases[] = {{0, 257}, {1, 769}, {2, 1281}, {3, 1793}, {4 | 2, 1281}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        // A handler carried over from the previous case would already hold an analyser, and the
        // lookup this case expects in the log could be missing.
        FrameHandler handler("QStreamViewController");
        IVideoAnalyserModuleComputeParams params;
        params.flags = c.flags;
        TvTest::LogCapture log;
        ASSERT_TRUE(handler.analyse(picture, params));
        EXPECT_TRUE(
            log.contains("[Modules] Looking for video analyser module with caps: " + std::to_string(c.capability)));
        EXPECT_EQ(FhTest::recorder().motionPictureSize, TkCore::Size(320, 240));
        // The analyser is kept: a second pass asks the registry nothing.
        log.clear();
        ASSERT_TRUE(handler.analyse(picture, params));
        EXPECT_EQ(log.count("[Modules] Looking for video analyser module"), 0);
    }
}

// A failed compute must not leave its context behind: the handler returns false, lets go of the
// analyser, and the next call has to ask the registry for a new one.
TEST_F(FrameHandlerAnalysis, FailingAnalyserIsDroppedAndCreatedAgain)
{
    FrameHandler handler("QStreamViewController");
    IVideoAnalyserModuleComputeParams params;
    FhTest::recorder().motionFails = true;
    EXPECT_FALSE(handler.analyse(picture, params));
    EXPECT_EQ(handler.analyser(), nullptr);
    FhTest::recorder().motionFails = false;
    // Capturing starts after the failing pass, so the single lookup counted below belongs to the
    // second call alone.
    TvTest::LogCapture log;
    EXPECT_TRUE(handler.analyse(picture, params));
    EXPECT_NE(handler.analyser(), nullptr);
    EXPECT_EQ(log.count("[Modules] Looking for video analyser module"), 1);
}

// Follows the chain of analyseMotion: the motion analyser works on the input picture and leaves a
// mask of moving pixels, and the tracker then works on that mask instead of on the picture.
TEST_F(FrameHandlerAnalysis, MotionThenTrackingOnTheMovingPixels)
{
    FrameHandler handler("QStreamViewController");
    IVideoAnalyserModuleComputeParams params;
    TvTest::LogCapture log;
    ASSERT_TRUE(handler.analyseMotion(picture, params));
    const std::vector<std::string> texts = log.texts();
    std::vector<std::string> lookups;
    // Takes the text after the last space of each lookup message, so a line ending in "caps: 1281"
    // yields "1281". This relies on the number being the last word of the message.
    for (const std::string &t : texts)
        if (t.find("Looking for video analyser module with caps: ") != std::string::npos)
            lookups.push_back(t.substr(t.rfind(' ') + 1));
    // The order matters here. The tracker (4) is looked up before the motion analyser (1281),
    // although it computes second, so both contexts are in place before the first compute.
    EXPECT_EQ(lookups, (std::vector<std::string>{"4", "1281"}));
    EXPECT_TRUE(params.flags & IVideoAnalyserModuleComputeParams::FlagMovingPixels);
    EXPECT_EQ(FhTest::recorder().motionComputes, 1);
    EXPECT_EQ(FhTest::recorder().trackerComputes, 1);
    // Has to be fatal and come first: the comparison below would also hold for two null pointers.
    ASSERT_NE(FhTest::recorder().maskLeft, nullptr);
    // Compares addresses, so the tracker must receive the very pixmap the motion analyser left and
    // not a copy.
    EXPECT_EQ(FhTest::recorder().trackerPicture, FhTest::recorder().maskLeft);
    EXPECT_STREQ(handler.tracker()->module()->name(), "harris-detector");
    EXPECT_STREQ(handler.analyser()->module()->name(), "zipfian-estimation");
}

// A motion pass that succeeds without leaving a mask is no failure of analyseMotion: it still
// returns true, reports the missing pixmap as a critical Qt message and does not run the tracker.
TEST_F(FrameHandlerAnalysis, MotionWithoutMovingPixelsSkipsTracking)
{
    FrameHandler handler("QStreamViewController");
    IVideoAnalyserModuleComputeParams params;
    FhTest::recorder().motionLeavesMask = false;
    QtMessageCapture messages;
    EXPECT_TRUE(handler.analyseMotion(picture, params));
    EXPECT_EQ(messages.count(QtCriticalMsg, QStringLiteral("[FrameHandler] Missing moving pixels pixmap ")), 1);
    EXPECT_EQ(FhTest::recorder().trackerComputes, 0);
}

TEST_F(FrameHandlerAnalysis, FailuresDropOnlyTheFailingContext)
{
    // When motion fails the tracker never gets to compute, yet it is kept, since it was already
    // created before the motion analyser ran. When tracking fails, the analyser that has just
    // succeeded stays.
    const struct {
        const char *name;
        bool motionFails;
        bool trackerFails;
        bool keepsAnalyser;
        bool keepsTracker;
    } cases[] = {{"motion", true, false, false, true}, {"tracking", false, true, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FrameHandler handler("QStreamViewController");
        IVideoAnalyserModuleComputeParams params;
        // Both switches are written in every pass, because the recorder outlives the loop body and
        // the motion failure of the first case would otherwise reach the second.
        FhTest::recorder().motionFails = c.motionFails;
        FhTest::recorder().trackerFails = c.trackerFails;
        EXPECT_FALSE(handler.analyseMotion(picture, params));
        EXPECT_EQ(handler.analyser() != nullptr, c.keepsAnalyser);
        EXPECT_EQ(handler.tracker() != nullptr, c.keepsTracker);
    }
}

// Adds a temporary directory and the two paths that matter for reports: the folder the caller
// passes in, and the sub-folder below it that the handler manages. Keeping them apart lets the
// tests show that cleaning stops at the sub-folder.
class FrameHandlerReport : public FrameHandlerAnalysis
{
protected:
    TvTest::TempDir dir;
    std::string configured() const { return dir.file("reports"); }
    std::string folder() const { return configured() + "/" + FrameHandler::ReportFolderName; }
};

// An empty directory turns off only the report. The analyser is still created, still gets the
// handler as its encoder and still computes once.
TEST_F(FrameHandlerReport, EmptyDirectorySwitchesTheReportOff)
{
    FrameHandler handler("QStreamViewController");
    IVideoAnalyserModuleComputeParams params;
    ASSERT_TRUE(handler.analyseWithReport(picture, params, TkCore::String("")));
    EXPECT_FALSE(FhTest::recorder().reportEnabled);
    EXPECT_EQ(FhTest::recorder().reportEncoder, &handler);
    EXPECT_EQ(FhTest::recorder().reportComputes, 1);
    EXPECT_STREQ(handler.reportAnalyser()->module()->name(), "anpr2");
}

TEST_F(FrameHandlerReport, ReportGoesIntoAFreshSubFolder)
{
    FrameHandler handler("QStreamViewController");
    IVideoAnalyserModuleComputeParams params;
    const TkCore::String directory(configured().c_str());
    ASSERT_TRUE(handler.analyseWithReport(picture, params, directory));
    EXPECT_TRUE(FhTest::recorder().reportEnabled);
    EXPECT_EQ(FhTest::recorder().reportDirectory, folder());
    // The analyser wrote its picture through the handler as pixmap encoder.
    const std::string jpeg = TvTest::readFile(folder() + "/original.jpg");
    TkCore::Size size;
    // Parsing the size out of the file's bytes shows that a real JPEG was written, and 320x240
    // ties it to the input picture.
    ASSERT_TRUE(JPEGUtils::size(reinterpret_cast<const uint8_t *>(jpeg.data()), jpeg.size(), size));
    EXPECT_EQ(size, TkCore::Size(320, 240));

    // Leftovers of an earlier report go; the configured folder's own files stay.
    dir.write("reports/" + std::string(FrameHandler::ReportFolderName) + "/stale.html", "old");
    dir.write("reports/notes.txt", "kept");
    FhTest::recorder().reportEnabled = false;
    ASSERT_TRUE(handler.analyseWithReport(picture, params, directory));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder() + "/stale.html")));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder() + "/original.jpg")));
    EXPECT_EQ(TvTest::readFile(configured() + "/notes.txt"), "kept");
}

TEST_F(FrameHandlerReport, LinksAreRemovedNotFollowed)
{
    // Outside files that links in the report folder point to.
    dir.write("outside/precious.txt", "precious");
    dir.write("outside-dir/inner.txt", "inner");
    // symlink() does not create parent folders, so the report folder has to exist before the links
    // are put into it.
    QDir().mkpath(QString::fromStdString(folder()));
    ASSERT_EQ(::symlink(dir.file("outside/precious.txt").c_str(), (folder() + "/link.txt").c_str()), 0);
    // A link to a directory is the harder case: a recursive removal that walked through it would
    // delete inner.txt outside the report folder.
    ASSERT_EQ(::symlink(dir.file("outside-dir").c_str(), (folder() + "/linked-dir").c_str()), 0);
    FrameHandler handler("QStreamViewController");
    IVideoAnalyserModuleComputeParams params;
    ASSERT_TRUE(handler.analyseWithReport(picture, params, TkCore::String(configured().c_str())));
    // isSymLink() looks at the link itself, while an existence check would follow it and answer
    // for the target.
    EXPECT_FALSE(QFileInfo(QString::fromStdString(folder() + "/link.txt")).isSymLink());
    EXPECT_FALSE(QFileInfo(QString::fromStdString(folder() + "/linked-dir")).isSymLink());
    EXPECT_EQ(TvTest::readFile(dir.file("outside/precious.txt")), "precious");
    EXPECT_EQ(TvTest::readFile(dir.file("outside-dir/inner.txt")), "inner");
}

TEST_F(FrameHandlerReport, SubFolderThatIsALinkIsReplacedByAFolder)
{
    dir.write("elsewhere/keep.txt", "keep");
    // Creates the configured folder only. The sub-folder's name must stay free, as the link takes
    // its place on the next line.
    QDir().mkpath(QString::fromStdString(configured()));
    ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), folder().c_str()), 0);
    FrameHandler handler("QStreamViewController");
    IVideoAnalyserModuleComputeParams params;
    ASSERT_TRUE(handler.analyseWithReport(picture, params, TkCore::String(configured().c_str())));
    // Built after the pass, because QFileInfo may cache what it reads about a path.
    const QFileInfo info(QString::fromStdString(folder()));
    // Needed next to isDir(), which is also true for a link that points to a directory.
    EXPECT_FALSE(info.isSymLink());
    EXPECT_TRUE(info.isDir());
    EXPECT_EQ(TvTest::readFile(dir.file("elsewhere/keep.txt")), "keep");
}

// The report analyser follows the same rule as the others: a failed compute returns false and
// drops the context. The configured folder did not exist before the call, so the handler has
// created it even though the analysis failed.
TEST_F(FrameHandlerReport, FailingReportAnalyserIsDropped)
{
    FrameHandler handler("QStreamViewController");
    IVideoAnalyserModuleComputeParams params;
    FhTest::recorder().reportFails = true;
    EXPECT_FALSE(handler.analyseWithReport(picture, params, TkCore::String(configured().c_str())));
    EXPECT_EQ(handler.reportAnalyser(), nullptr);
    // The configured folder is never removed.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(configured())).isDir());
}

} // namespace
