// The stream identifier copied by the devices page reaches other programs:
// under a real X server, xclip reads the clipboard while the page's program
// still owns the selection.

#include "gui/config/views/QConfigDevices.h"
#include "support/CaseReport.h"
#include "support/Peer.h"
#include "support/XcbSanitizerOptions.h"
#include "support/gui/XServerEnvironment.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QToolButton>

#include <atomic>
#include <string>
#include <thread>

namespace
{

// What another program pastes from the clipboard selection. xclip waits for
// the owner's answer, which needs this program's event loop running.
std::string pastedByAnotherProgram()
{
    std::string output;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        TvTest::runCommand("timeout 10 xclip -o -selection clipboard", &output);
        done = true;
    });
    (void)QTest::qWaitFor([&] { return done.load(); }, 15000);
    reader.join();
    return output;
}

TEST(ConfigDevicesX11, CopiedStreamIdIsPastedByAnotherProgram)
{
    ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay();
    QConfigDevices page;
    page.resize(1000, 700);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.showForm(QConfigDevices::PageStream, false, false, QConfigDevices::FormCamera, false);
    page.setStreamId(QStringLiteral("{5c1d-stream-7}"));
    auto *copy = page.findChild<QToolButton *>(QStringLiteral("streamIdCopyButton"));
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->isVisible());
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::clipboard()->ownsClipboard(); }, 5000));
    EXPECT_EQ(pastedByAnotherProgram(), "{5c1d-stream-7}");
    // The clipboard, not the mouse selection, receives it.
    EXPECT_NE(QGuiApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("{5c1d-stream-7}"));
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    ::testing::AddGlobalTestEnvironment(
        new TvTest::XServerEnvironment("test_gui_config_views_devices_x11", "1280x800x24"));
    return RUN_ALL_TESTS();
}
