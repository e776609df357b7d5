// The signature state icon of a played file and the overview popup of the
// recordings list.
#include "gui/stream/QFrameOverview.h"
#include "gui/stream/QSignatureIcon.h"
#include "gui/widgets/QWaitingSpinner.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace
{

// The tool tips are compared as whole strings, so rewording one in QSignatureIcon means changing
// it here too. A new icon already carries the tip of state 0, before any setState call.
TEST(SignatureIcon, StatesSetIconAndToolTipCheckingShowsTheSpinner)
{
    QSignatureIcon icon;
    EXPECT_EQ(icon.size(), QSize(22, 22));
    EXPECT_TRUE(icon.spinner()->isHidden());
    EXPECT_FALSE(icon.spinner()->isSpinning());
    EXPECT_FALSE(icon.icon()->isHidden());
    EXPECT_EQ(icon.icon()->iconSize(), QSize(22, 22));
    EXPECT_EQ(icon.icon()->toolTip(), "The file authenticity has not been verified.");

    // State 1 is left out because it hides the icon and runs the spinner, whereas these three
    // states keep the icon shown and the spinner hidden.
    const struct {
        int state;
        const char *tip;
    } cases[] = {
        {2, "The file authenticity has been verified and validated."},
        {0, "The file authenticity has not been verified."},
        {3, "The file authenticity has not been validated."},
    };
    for (const auto &c : cases) {
        icon.setState(c.state);
        EXPECT_EQ(icon.icon()->toolTip(), c.tip) << c.state;
        EXPECT_FALSE(icon.icon()->isHidden()) << c.state;
        EXPECT_TRUE(icon.spinner()->isHidden()) << c.state;
    }

    // Copies of a QIcon share one cacheKey, so keeping the icon left by state 3 lets the end of
    // the test prove that the same icon came back, not just a similar one.
    const QIcon invalid = icon.icon()->icon();
    icon.setState(1);
    EXPECT_FALSE(icon.spinner()->isHidden());
    EXPECT_TRUE(icon.spinner()->isSpinning());
    EXPECT_TRUE(icon.icon()->isHidden());

    // 5 has no entry in the table. It must still end the spinning begun by state 1, and it falls
    // back to the icon and tip of state 3.
    icon.setState(5);
    EXPECT_TRUE(icon.spinner()->isHidden());
    EXPECT_FALSE(icon.spinner()->isSpinning());
    EXPECT_FALSE(icon.icon()->isHidden());
    EXPECT_EQ(icon.icon()->toolTip(), "The file authenticity has not been validated.");
    EXPECT_EQ(icon.icon()->icon().cacheKey(), invalid.cacheKey());
}

TEST(FrameOverview, AMissingPictureGivesTheGreyPlaceholderWithItsText)
{
    QFrameOverview overview;
    EXPECT_TRUE(overview.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(overview.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(overview.parentWidget(), nullptr);
    EXPECT_FALSE(overview.isVisible());

    overview.showOverviewPicture("/nonexistent/overview.jpg");
    EXPECT_TRUE(overview.isVisible());
    const QImage shown = overview.label()->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(160, 120));
    // Grey everywhere, the last row and column included, with dark text in the middle.
    for (const QPoint corner : {QPoint(0, 0), QPoint(159, 0), QPoint(0, 119), QPoint(159, 119)})
        EXPECT_EQ(shown.pixelColor(corner), QColor(180, 180, 180)) << corner.x() << "," << corner.y();
    // The background has a qGray value of 180, so a limit of 120 counts text pixels and leaves the
    // grey out.
    int dark = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            dark += qGray(shown.pixel(x, y)) < 120 ? 1 : 0;
    EXPECT_GT(dark, 50);
    // Two lines of text: dark pixels above and below the middle line.
    int above = 0, below = 0;
    // The bands are rows 30 to 57 and 62 to 89, placed evenly about the middle of the 120 rows.
    // Rows 58 to 61 count for neither.
    for (int x = 0; x < 160; ++x) {
        for (int y = 30; y < 58; ++y)
            above += qGray(shown.pixel(x, y)) < 120 ? 1 : 0;
        for (int y = 62; y < 90; ++y)
            below += qGray(shown.pixel(x, y)) < 120 ? 1 : 0;
    }
    EXPECT_GT(above, 10);
    EXPECT_GT(below, 10);
}

TEST(FrameOverview, AnEmptyPathKeepsThePreviousPictureAndShowsTheWindow)
{
    TvTest::TempDir dir;
    const QString path = QString::fromStdString(dir.path() + "/overview.png");
    // 40 x 30 cannot be mistaken for the 160 x 120 placeholder, and PNG is lossless, so the red
    // can be compared exactly.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path));

    QFrameOverview overview;
    // With nothing shown before, an empty path leaves the label without a pixmap; the placeholder
    // is for a path that fails to load.
    overview.showOverviewPicture("");
    EXPECT_TRUE(overview.isVisible());
    EXPECT_TRUE(overview.label()->pixmap().isNull());
    overview.showOverviewPicture(path);
    // Hidden first, so that the visibility checked below can come from the second empty call
    // alone.
    overview.hide();
    overview.showOverviewPicture("");
    EXPECT_TRUE(overview.isVisible());
    EXPECT_EQ(overview.label()->pixmap().size(), QSize(40, 30));
    EXPECT_EQ(overview.label()->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
}

TEST(FrameOverview, MoveFramePlacesTheWindowBesideThePointer)
{
    QFrameOverview overview;
    // The expected position is the second point moved by 20 and 10: 300 + 20 and 200 + 10. The
    // first point leaves no trace in the result.
    overview.moveFrame(QPoint(1, 1), QPoint(300, 200));
    EXPECT_EQ(overview.pos(), QPoint(320, 210));
}

} // namespace
