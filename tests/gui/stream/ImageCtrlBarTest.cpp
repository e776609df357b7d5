// The second control row: its controls at construction, the transformation
// icons, the export mode and the export row.
#include "gui/stream/QStreamCtrlImageCtrlBar.h"
#include "gui/widgets/QSplitDateTimeEdit.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace
{

// Most checks read isVisible(), which is true only when the widget and all its parents are shown,
// so they depend on the bar having been shown first. The export begin and end edits must start at
// the current time, and the quality list must start on its first entry.
TEST(ImageCtrlBar, ConstructionState)
{
    // One second of slack on each side keeps the time check steady: an edit that drops the
    // milliseconds would otherwise read slightly earlier than the moment just before construction.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QStreamCtrlImageCtrlBar bar;
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    bar.show();
    EXPECT_EQ(bar.transformationIconName(), "video_transfo_none");
    EXPECT_TRUE(bar.getTransformationMenu()->actions().isEmpty());
    EXPECT_TRUE(bar.getSearchModeMenu()->actions().isEmpty());
    EXPECT_EQ(bar.transformationButton()->popupMode(), QToolButton::InstantPopup);
    EXPECT_EQ(bar.searchModeButton()->text(), "Search mode");
    EXPECT_EQ(bar.searchModeButton()->minimumWidth(), 200);
    EXPECT_TRUE(bar.motionSearchPanel()->isVisible());
    EXPECT_TRUE(bar.getManualSearchPanel()->isVisible());
    EXPECT_TRUE(bar.getImageQualityPanel()->isVisible());
    EXPECT_FALSE(bar.exportPanel()->isVisible());
    // isHidden() reports the widget's own hidden state, so this button is hidden in its own right
    // and not merely through a hidden parent.
    EXPECT_TRUE(bar.getExcludeFromTimeBarButton()->isHidden());
    EXPECT_FALSE(bar.getExcludeFromTimeBarButton()->isEnabled());
    EXPECT_EQ(bar.getBackwardButton()->text(), "Backward");
    EXPECT_EQ(bar.getForwardButton()->text(), "Forward");
    EXPECT_EQ(bar.getResetButton()->text(), "Reset");
    EXPECT_TRUE(bar.getBackwardStepLabel()->text().isEmpty());
    EXPECT_EQ(bar.getNextEventButton()->toolTip(), "Next event");
    EXPECT_EQ(bar.getSaveExportButton()->toolTip(), "Save export");
    for (QSplitDateTimeEdit *edit : {bar.getExportBeginEdit(), bar.getExportEndEdit()}) {
        EXPECT_GE(edit->getDateTime(), before);
        EXPECT_LE(edit->getDateTime(), after);
    }
    QComboBox *quality = bar.getImageQualityComboBox();
    ASSERT_EQ(quality->count(), 3);
    EXPECT_EQ(quality->currentIndex(), 0);
    const char *texts[] = {"Auto quality", "Highest quality", "Lowest quality"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(quality->itemText(i), texts[i]);
        // The stored data is the row plus one, so row 0 "Auto quality" carries 1 and row 2 "Lowest
        // quality" carries 3. Code that mixes up index and data is off by one.
        EXPECT_EQ(quality->itemData(i).toInt(), i + 1);
    }
    const QMargins margins = bar.contentsMargins();
    EXPECT_EQ(margins, QMargins(5, 0, 5, 0));
}

TEST(ImageCtrlBar, TransformationIconTable)
{
    QStreamCtrlImageCtrlBar bar;
    // Several modes share an icon, for example 1 and 2 or 3 and 5, and -1 gives the same icon as
    // 12 and 13. Mode 0 comes last on purpose of order: the one bar is reused, so its "none" icon
    // must replace an earlier one and cannot be left over from construction.
    const struct {
        int mode;
        const char *icon;
    } cases[] = {
        {2, "video_transfo_crop_left"},      {1, "video_transfo_crop_left"},    {3, "video_transfo_crop_right"},
        {5, "video_transfo_crop_right"},     {4, "video_transfo_fish_pano"},    {6, "video_transfo_fish_pano"},
        {7, "video_transfo_fish_quad_view"}, {8, "video_transfo_fish_view_1"},  {9, "video_transfo_fish_view_2"},
        {10, "video_transfo_fish_view_3"},   {11, "video_transfo_fish_view_4"}, {12, "video_transfo_fish_ptz"},
        {13, "video_transfo_fish_ptz"},      {-1, "video_transfo_fish_ptz"},    {0, "video_transfo_none"},
    };
    for (const auto &c : cases) {
        bar.setTransformationIcon(c.mode);
        EXPECT_EQ(bar.transformationIconName(), c.icon) << c.mode;
    }
}

TEST(ImageCtrlBar, ExportModeFreezesTheFirstSizeAndKeepsTheMinimum)
{
    QStreamCtrlImageCtrlBar bar;
    bar.show();
    // Pending layout work has to run before the size is read, because that size is the reference
    // for all later checks.
    QCoreApplication::processEvents();
    const QSize normal = bar.modeContainer()->size();
    bar.setExportMode(true);
    // Equal minimum and maximum sizes pin the container, so swapping its panels cannot change the
    // size of the row.
    EXPECT_EQ(bar.modeContainer()->minimumSize(), normal);
    EXPECT_EQ(bar.modeContainer()->maximumSize(), normal);
    // Entering export mode a second time after a request for 40 more pixels must not take a new
    // reference size; the minimum stays at the first one.
    bar.modeContainer()->resize(normal + QSize(40, 0));
    bar.setExportMode(true);
    EXPECT_EQ(bar.modeContainer()->minimumSize(), normal);
    EXPECT_TRUE(bar.exportPanel()->isVisible());
    EXPECT_FALSE(bar.motionSearchPanel()->isVisible());
    EXPECT_FALSE(bar.getManualSearchPanel()->isVisible());
    EXPECT_FALSE(bar.getImageQualityPanel()->isVisible());

    bar.setExportMode(false);
    // 16777215 is Qt's default maximum widget size, so the container may grow again. The minimum
    // stays in place, which is why the width checked at the end cannot fall below the normal one.
    EXPECT_EQ(bar.modeContainer()->maximumSize(), QSize(16777215, 16777215));
    EXPECT_EQ(bar.modeContainer()->minimumSize(), normal);
    EXPECT_FALSE(bar.exportPanel()->isVisible());
    EXPECT_TRUE(bar.motionSearchPanel()->isVisible());
    EXPECT_TRUE(bar.getManualSearchPanel()->isVisible());
    EXPECT_TRUE(bar.getImageQualityPanel()->isVisible());
    QCoreApplication::processEvents();
    EXPECT_GE(bar.modeContainer()->width(), normal.width());
}

TEST(ImageCtrlBar, ExportRowReadsDateFromBeginToEndSaveCancel)
{
    QStreamCtrlImageCtrlBar bar;
    bar.resize(1200, 40);
    bar.show();
    bar.setExportMode(true);
    // Export mode has pinned the container to its earlier size. Lifting both limits and then
    // resizing the bar from 1200 to 1400 lets the layout spread the export row before positions
    // are compared.
    bar.modeContainer()->setMaximumSize(16777215, 16777215);
    bar.modeContainer()->setMinimumSize(0, 0);
    bar.resize(1400, 40);
    QCoreApplication::processEvents();

    QSplitDateTimeEdit *begin = bar.getExportBeginEdit();
    QSplitDateTimeEdit *end = bar.getExportEndEdit();
    // The row shows a single date, the one of the begin edit; the end edit contributes only its
    // time.
    EXPECT_FALSE(end->dateEdit()->isVisible());
    EXPECT_TRUE(end->splitTimeEdit()->isVisible());
    EXPECT_TRUE(begin->dateEdit()->isVisible());
    EXPECT_EQ(begin->dateEdit()->displayFormat(), "yyyy-MM-dd");
    EXPECT_TRUE(begin->calendarPopup());

    QLabel *from = nullptr;
    QLabel *to = nullptr;
    // The labels are found by their exact text, including the blanks around the word. The
    // assertions after the loop stop the test before a missing label could be dereferenced.
    for (QLabel *label : bar.exportPanel()->findChildren<QLabel *>()) {
        if (label->text() == " From ")
            from = label;
        if (label->text() == " To ")
            to = label;
    }
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    const std::vector<QWidget *> row = {
        begin->dateEdit(),          from, begin->splitTimeEdit(), to, end->splitTimeEdit(), bar.getSaveExportButton(),
        bar.getCancelExportButton()};
    // Starting at -1 lets the first widget sit at x = 0. Positions are mapped to the bar because
    // the widgets may have different parents, and each must be strictly to the right of the one
    // before.
    int previous = -1;
    for (size_t i = 0; i < row.size(); ++i) {
        const int x = row[i]->mapTo(&bar, QPoint(0, 0)).x();
        EXPECT_GT(x, previous) << i;
        previous = x;
    }
}

TEST(ImageCtrlBar, QualityChoiceCarriesTheIndexAndOperationsHideOrDisable)
{
    QStreamCtrlImageCtrlBar bar;
    bar.show();
    // The spy needs one exact signal, so qOverload names the variant that carries the int index.
    // The value received is therefore the row, 2, and not the stored data, 3.
    QSignalSpy changes(bar.getImageQualityComboBox(), qOverload<int>(&QComboBox::currentIndexChanged));
    bar.getImageQualityComboBox()->setCurrentIndex(2);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), 2);

    bar.setSearchMode(QIcon(), "Heat map");
    EXPECT_EQ(bar.searchModeButton()->text(), "Heat map");
    bar.hideExtractImageButton();
    EXPECT_TRUE(bar.getExtractImageButton()->isHidden());
    bar.disableSaveExportButton();
    EXPECT_FALSE(bar.getSaveExportButton()->isEnabled());
    bar.hideManualSearchPanel();
    EXPECT_TRUE(bar.getManualSearchPanel()->isHidden());
}

} // namespace
