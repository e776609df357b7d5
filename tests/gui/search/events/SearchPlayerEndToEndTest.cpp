// The panel's own player (grid 1) end to end: an external-events result
// selected in the shown result list is played from the fake's recorded video
// (pictures made by ffmpeg) through the real access, demux and canvas of the
// player's cell, paused on its first picture or played over its whole seconds.
// The fake's replay log is the evidence of what each play asked for, the
// cell's grabbed pixels of what it showed.

#include "SearchPeerBench.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QStreamView.h"
#include "support/TempDir.h"
#include "support/media/MediaClips.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fstream>

using namespace SearchPeerTest;

namespace
{

enum class Shown { Nothing, Red, Blue, Other };

// Two events of the fake's server: a 2 s motion event on channel 11 shown by
// its own stream, and a foxstream event on channel 12 whose origin is stream 5.
std::string externalEvents()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recording_events>\n"
                          "<recording_event id=\"601\" stream_id=\"11\" first_frame_time=\"%1,0\" "
                          "last_frame_time=\"%2,0\" type=\"2\" origin_stream_id=\"0\" overview_stream_id=\"11\" "
                          "provider_type=\"axis\" subtype=\"0\" data=\"\" source=\"camera\"/>\n"
                          "<recording_event id=\"602\" stream_id=\"12\" first_frame_time=\"%3,500000\" "
                          "last_frame_time=\"%4,0\" type=\"2\" origin_stream_id=\"5\" overview_stream_id=\"12\" "
                          "provider_type=\"foxstream\" subtype=\"0\" data=\"\" source=\"camera\"/>\n"
                          "</recording_events>\n")
        .arg(kBegin + 60)
        .arg(kBegin + 62)
        .arg(kBegin + 120)
        .arg(kBegin + 122)
        .toStdString();
}

class SearchPlayer : public SearchPeerBench
{
protected:
    void SetUp() override
    {
        SearchPeerBench::SetUp();
        if (HasFatalFailure())
            return;
        serveReplay();
        ASSERT_TRUE(peer->answer(kEventsPath, 200, externalEvents()));
        searchInMode(5);
        ASSERT_EQ(results->rowCount(), 2);
        ASSERT_EQ(rowEvent(0)->getRecordingEvent()->getId(), 601u);
    }
    // Recorded video as the server plays it: a red first picture, then blue
    // ones, 40 ms apart in real time and in frame time, up to the asked end.
    void serveReplay()
    {
        std::string frames;
        for (const char *colour : {"0xD02020", "0x2020D0", "0x2020D0", "0x2020D0"}) {
            const FhTest::Bytes picture =
                FhTest::makeMedia(std::string("-f lavfi -i color=c=") + colour + ":s=160x120 -frames:v 1", "jpg");
            ASSERT_FALSE(picture.empty());
            const std::string file = dir.file("frame" + std::to_string(frames.size()) + ".jpg");
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char *>(picture.data()), std::streamsize(picture.size()));
            frames += std::string(frames.empty() ? "" : ",") + DeviceTest::DevicePeer::quoted(file);
        }
        ASSERT_TRUE(peer->route(std::string("{\"path\":\"") + kVideoPath + "\",\"replay\":{\"frames\":[" + frames +
                                "],\"frame_ms\":40,\"step_us\":40000,\"until_endtime\":true}}"));
    }
    QSharedPointer<SearchEvent> rowEvent(int row) const
    {
        auto *item = dynamic_cast<QSearchEventItem *>(results->item(row));
        return item ? item->getSearchEvent() : nullptr;
    }
    QLabel *label() const { return view->getPlayStatusLabel(); }
    // The colour at the centre of the player cell's canvas.
    Shown shown() const
    {
        QMediaGridView *player = view->getEventPlayerGridView();
        auto *cell =
            player && player->getCellCount() > 0 ? dynamic_cast<QStreamView *>(player->getFirstMediaView()) : nullptr;
        if (!cell || !cell->getImageCanvas() || !cell->getImageCanvas()->canvasWidget())
            return Shown::Nothing;
        QWidget *canvas = cell->getImageCanvas()->canvasWidget();
        const QImage image = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (image.isNull())
            return Shown::Nothing;
        const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
        if (c.red() > 140 && c.green() < 90 && c.blue() < 90)
            return Shown::Red;
        if (c.blue() > 140 && c.red() < 90 && c.green() < 90)
            return Shown::Blue;
        return Shown::Other;
    }
    bool waitShown(Shown wanted, int ms = 20000)
    {
        return waitUntil([&] { return shown() == wanted; }, ms);
    }
    // The next replay request after the first `after`.
    bool nextReplay(size_t after, DeviceTest::ReplayRequest *out)
    {
        if (!waitUntil([&] { return peer->replays().size() > after; }))
            return false;
        *out = peer->replays()[after];
        return true;
    }

    TvTest::TempDir dir;
};

TEST_F(SearchPlayer, ASelectedEventShowsItsFirstPicturePausedAndPlayRunsItsWholeSeconds)
{
    // Selected: the first picture, paused, from the event's own stream.
    const size_t searches = peer->requestsTo(kEventsPath).size();
    size_t before = peer->replays().size();
    selectRow(0);
    DeviceTest::ReplayRequest asked;
    ASSERT_TRUE(nextReplay(before, &asked));
    EXPECT_EQ(asked.id, "11");
    EXPECT_FALSE(asked.live);
    EXPECT_EQ(asked.seconds, kBegin + 60);
    EXPECT_EQ(asked.microseconds, 0);
    EXPECT_EQ(asked.frameCount, 1);
    // The search player always asks for the analysis overlay; only a foxstream event names its origin.
    EXPECT_EQ(asked.analyzeType, "foxstream");
    EXPECT_EQ(asked.analyzeStreamId, 0);
    ASSERT_TRUE(waitShown(Shown::Red));
    EXPECT_EQ(label()->text(), QStringLiteral("Stop"));
    EXPECT_FALSE(panel->getPlayStateTimer().isActive());
    // The search itself is left alone by the player.
    EXPECT_FALSE(search->isSearching());
    EXPECT_EQ(results->rowCount(), 2);

    // Play: from the first frame time to the last, the pictures after the first shown.
    before = peer->replays().size();
    QElapsedTimer played;
    played.start();
    view->getPlayEventButton()->click();
    EXPECT_EQ(label()->text(), QStringLiteral("Play"));
    EXPECT_TRUE(panel->getPlayStateTimer().isActive());
    EXPECT_EQ(panel->getPlayStateTimer().interval(), 2000);
    ASSERT_TRUE(nextReplay(before, &asked));
    EXPECT_EQ(asked.id, "11");
    EXPECT_EQ(asked.seconds, kBegin + 60);
    EXPECT_EQ(asked.frameCount, 0);
    EXPECT_EQ(asked.speed, 1);
    EXPECT_TRUE(asked.hasEnd);
    EXPECT_EQ(asked.endSeconds, kBegin + 62);
    ASSERT_TRUE(waitShown(Shown::Blue, 1900)) << "no picture after the first while playing";

    // After the event's two seconds: "Stop", and the first picture paused again.
    before = peer->replays().size();
    ASSERT_TRUE(waitUntil([&] { return label()->text() == QStringLiteral("Stop"); }, 10000));
    EXPECT_GE(played.elapsed(), 1900);
    EXPECT_FALSE(panel->getPlayStateTimer().isActive());
    ASSERT_TRUE(nextReplay(before, &asked));
    EXPECT_EQ(asked.seconds, kBegin + 60);
    EXPECT_EQ(asked.frameCount, 1);
    ASSERT_TRUE(waitShown(Shown::Red));
    QTest::qWait(300);
    EXPECT_EQ(shown(), Shown::Red) << "the paused picture stays";
    // No play restarted the search.
    EXPECT_EQ(peer->requestsTo(kEventsPath).size(), searches);
    EXPECT_EQ(results->rowCount(), 2);
}

TEST_F(SearchPlayer, PlayDuringPlaybackRestartsFromTheFirstFrameWithTheFullDuration)
{
    selectRow(0);
    ASSERT_TRUE(waitShown(Shown::Red));
    view->getPlayEventButton()->click();
    ASSERT_TRUE(waitShown(Shown::Blue, 1900));
    QTest::qWait(800);
    ASSERT_EQ(label()->text(), QStringLiteral("Play"));
    const size_t before = peer->replays().size();
    view->getPlayEventButton()->click();
    EXPECT_GT(panel->getPlayStateTimer().remainingTime(), 1500);
    DeviceTest::ReplayRequest asked;
    ASSERT_TRUE(nextReplay(before, &asked));
    EXPECT_EQ(asked.seconds, kBegin + 60);
    EXPECT_EQ(asked.frameCount, 0);
    EXPECT_EQ(asked.endSeconds, kBegin + 62);
    EXPECT_EQ(label()->text(), QStringLiteral("Play"));
}

TEST_F(SearchPlayer, AFoxstreamEventIsPlayedWithItsOriginsOverlay)
{
    const size_t before = peer->replays().size();
    selectRow(1);
    DeviceTest::ReplayRequest asked;
    ASSERT_TRUE(nextReplay(before, &asked));
    EXPECT_EQ(asked.id, "12");
    EXPECT_EQ(asked.seconds, kBegin + 120);
    EXPECT_EQ(asked.microseconds, 500000);
    EXPECT_EQ(asked.analyzeType, "foxstream");
    EXPECT_EQ(asked.analyzeStreamId, 5);
    EXPECT_TRUE(waitShown(Shown::Red));
}

TEST_F(SearchPlayer, StopWithNothingSelectedStopsThePlayerAndShowsNothingNew)
{
    selectRow(0);
    ASSERT_TRUE(waitShown(Shown::Red));
    const size_t before = peer->replays().size();
    view->getPlayEventButton()->click();
    DeviceTest::ReplayRequest asked;
    ASSERT_TRUE(nextReplay(before, &asked));
    ASSERT_EQ(asked.frameCount, 0);
    clearSelection();
    const size_t afterClear = peer->replays().size();
    view->getStopEventButton()->click();
    EXPECT_EQ(label()->text(), QStringLiteral("Stop"));
    EXPECT_FALSE(panel->getPlayStateTimer().isActive());
    // The playing request ends at the client's side; nothing else is asked.
    ASSERT_TRUE(waitUntil([&] {
        const auto videos = peer->requestsTo(kVideoPath);
        return !videos.empty() && videos.back().endedMs != -1;
    }));
    QTest::qWait(300);
    EXPECT_EQ(peer->replays().size(), afterClear);
}

} // namespace
