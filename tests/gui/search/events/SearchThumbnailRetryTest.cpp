// A thumbnail whose download failed is not asked of the server again while
// the overview list repaints, only after the next search start (the search
// button), end to end against the fake recording server.

#include "SearchPeerBench.h"
#include "gui/models/QSearchEventIconCache.h"

#include <QListView>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace SearchPeerTest;

namespace
{

constexpr const char kPicturePath[] = "/stream/image.jpg";
constexpr int kEvents = 3;

std::string motionEvents()
{
    QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recording_events>\n");
    for (int i = 0; i < kEvents; ++i)
        out += QStringLiteral("<recording_event id=\"%1\" stream_id=\"11\" first_frame_time=\"%2,0\" "
                              "last_frame_time=\"%3,0\" type=\"2\" origin_stream_id=\"0\" overview_stream_id=\"11\" "
                              "provider_type=\"axis\" subtype=\"0\" data=\"\" source=\"camera\"/>\n")
                   .arg(701 + i)
                   .arg(kBegin + 60 * i)
                   .arg(kBegin + 60 * i + 5)
                   .toUtf8();
    return (out + "</recording_events>\n").toStdString();
}

class SearchThumbnailRetry : public SearchPeerBench
{
protected:
    QListView *list() const { return view->getEventListView()->getListView(); }
    // Repaints the list for ms of real time (the thumbnail timer runs meanwhile).
    void repaintFor(int ms)
    {
        waitUntil(
            [&] {
                list()->viewport()->repaint();
                return false;
            },
            ms);
    }
};

TEST_F(SearchThumbnailRetry, AFailedPictureIsAskedAgainOnlyAfterTheNextSearchStart)
{
    ASSERT_TRUE(peer->answer(kPicturePath, 500, "no picture", "text/plain"));
    ASSERT_TRUE(peer->answer(kEventsPath, 200, motionEvents()));
    modes->setSearchMode(2);
    drain();
    view->getOverviewAction()->trigger();
    bool changed = false;
    search->selectStream(server->getStreams()->at(0), &changed);
    drain();
    view->getSearchButton()->click();
    drain();
    ASSERT_EQ(results->rowCount(), kEvents);
    ASSERT_TRUE(list()->isVisible());

    // Every tile asks once, and every answer fails.
    QSearchEventIconCache *cache = panel->getIconCache();
    const auto allFailed = [&] {
        for (int row = 0; row < results->rowCount(); ++row) {
            auto *item = dynamic_cast<QSearchEventItem *>(results->item(row));
            if (!item || !cache->hasFailedPrefix(item->getSearchEvent()->getPictureKey(QSize(-1, -1))))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(waitUntil([&] {
        list()->viewport()->repaint();
        return allFailed();
    }));
    const size_t asked = peer->requestsTo(kPicturePath).size();
    EXPECT_EQ(asked, size_t(kEvents));
    // Repaints over three thumbnail timer periods ask nothing more.
    repaintFor(1600);
    EXPECT_EQ(peer->requestsTo(kPicturePath).size(), asked);

    // The next search start forgets the failures: the tiles ask again.
    view->getSearchButton()->click();
    drain();
    ASSERT_TRUE(waitUntil([&] {
        list()->viewport()->repaint();
        return peer->requestsTo(kPicturePath).size() >= asked + kEvents;
    }));
}

} // namespace
