// Cancel of the overview downloads while the recording server stalls: the
// stream form's "Update reference image" and the update-device dialog.
#include "DevicesStoreFixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

namespace
{

using ConfigTest::DevicesUpdateDialogTest;

class DevicesUpdateCancelTest : public DevicesUpdateDialogTest
{
protected:
    void SetUp() override
    {
        DevicesUpdateDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        serveOverviews(0);
        TvTest::ModalBoxFixture boxes;
        createServer(true, false);
        ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    }
    // The stream's overview answers nothing until the client goes; a download
    // left running fails after a few seconds and is asked for again, which the
    // tests see.
    void stall(int channel)
    {
        ASSERT_TRUE(server.route("{\"path\":\"" + overview(channel) + "\",\"stall\":true,\"stall_ms\":4000}"));
    }
    static std::string overview(int channel) { return "/overview/stream_" + std::to_string(channel) + ".jpg"; }
    bool asked(int channel) const { return !server.requestsTo(overview(channel)).empty(); }
    // Whether the peer saw the client give up that request (polled with a deadline, never a fixed wait).
    bool abandoned(int channel) const
    {
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            const std::vector<DeviceTest::LoggedRequest> requests = server.requestsTo(overview(channel));
            if (!requests.empty() && requests.back().endedMs >= 0)
                return true;
            QThread::msleep(20);
        }
        return false;
    }
    // Runs when the stalled request has reached the server, from the event loop the download leaves running.
    void whenAsked(int channel, std::function<void()> action)
    {
        auto *timer = new QTimer(page());
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, page(), [this, timer, channel, action] {
            if (!asked(channel))
                return;
            timer->stop();
            timer->deleteLater();
            action();
        });
        timer->start();
    }
};

TEST_F(DevicesUpdateCancelTest, ReferenceImageShownOrCancelledDuringTheStall)
{
    enum class Cancel { None, Button, Escape };
    struct Case {
        const char *name;
        Cancel cancel;
        QStringList boxes; // "title: text"
        bool pictureShown;
    };
    const QStringList aborted = {QStringLiteral("Error: Error to download the file. Check the server connection.")};
    const Case cases[] = {
        {"answered", Cancel::None, {}, true},
        {"Cancel pressed while the server stalls", Cancel::Button, aborted, false},
        {"Escape pressed while the server stalls", Cancel::Escape, aborted, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.reset());
        serveOverviews(0);
        const bool stalled = c.cancel != Cancel::None;
        if (stalled)
            stall(11);
        select(QStringLiteral("Gate"));
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageStream);
        page()->setOverviewImage(QString());
        TvTest::ModalBoxFixture boxes;
        bool cancelled = false;
        if (stalled) {
            whenAsked(11, [&] {
                auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
                ASSERT_NE(progress, nullptr);
                cancelled = true;
                if (c.cancel == Cancel::Escape) {
                    QTest::keyClick(progress, Qt::Key_Escape);
                    return;
                }
                QPushButton *cancel = progress->findChild<QPushButton *>();
                ASSERT_NE(cancel, nullptr);
                cancel->click();
            });
        }
        page()->updateReferenceImageButton()->setEnabled(true);
        page()->updateReferenceImageButton()->click();
        EXPECT_EQ(cancelled, stalled);
        QStringList shown;
        for (const TvTest::ModalBoxRecord &record : messageBoxes(boxes))
            shown << record.title + QStringLiteral(": ") + record.text;
        EXPECT_EQ(shown, c.boxes);
        EXPECT_EQ(page()->deleteOverviewButton()->isEnabled(), c.pictureShown);
        if (stalled) {
            EXPECT_TRUE(abandoned(11));
            // Aborted: neither asked again nor tried on the server's own path.
            EXPECT_EQ(server.requestsTo(overview(11)).size(), 1u);
        }
    }
}

TEST_F(DevicesUpdateCancelTest, UpdateDialogCancelledDuringADownloadStopsBeforeTheNextStream)
{
    ASSERT_TRUE(server.reset());
    serveOverviews(0);
    stall(12);
    select(QStringLiteral("Recorder"));
    TvTest::ModalBoxFixture boxes;
    QList<int> seen;
    bool pictureShown = false;
    // Cancel while the second stream's download stalls (user input is not excluded then).
    const auto cancelOnStall = [this](QUpdateDeviceDialog *dialog) { whenAsked(12, [dialog] { dialog->reject(); }); };
    const auto readPicture = [&pictureShown](QUpdateDeviceDialog *dialog) {
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            pictureShown |= !label->pixmap().isNull();
    };
    ASSERT_TRUE(runUpdateDialog(boxes, false, true, &seen, cancelOnStall, readPicture));
    EXPECT_TRUE(abandoned(12));
    EXPECT_EQ(server.requestsTo(overview(12)).size(), 1u) << "aborted, not asked again";
    EXPECT_FALSE(asked(13)) << "the loop stops before the next stream";
    // The first picture was shown before the cancel.
    EXPECT_EQ(seen, QList<int>({25}));
    EXPECT_TRUE(pictureShown);
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(
        shown.first().text,
        QStringLiteral("We have encountered at least one error during overview loading processus. Some thumbnails "
                       "may not have been updated."));
}

} // namespace
