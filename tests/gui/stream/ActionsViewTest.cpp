// The PTZ page: its controls at construction, the two arrangements of the PTZ
// grid, and the enabling and visibility operations.
#include "gui/stream/QStreamCtrlActionsView.h"
#include "gui/widgets/QGradientLines.h"
#include "gui/widgets/QMagneticSlider.h"
#include "gui/widgets/QVirtualJoystick.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <map>

namespace
{

// Checks the PTZ page mostly by comparing whole grid arrangements: a grid is read into a map from
// widget to cell and compared with a literal map, so a misplaced, missing or extra widget fails
// the same comparison. Spacers hold no widget and are therefore counted and located separately.
// The fixture gives each test a newly built page. Tests that read isVisible show the page first,
// because a child of a window that is not shown is never visible. Other tests switch controls off
// and on and check which ones follow.
struct Cell {
    int row, column, rowSpan, columnSpan;
    // Comparing two arrangement maps with == compares their values, and so needs this operator.
    bool operator==(const Cell &o) const
    {
        return row == o.row && column == o.column && rowSpan == o.rowSpan && columnSpan == o.columnSpan;
    }
};

// Lets a failed comparison print readable cells: {0, 3, 3, 1} appears as "(0,3 3x1)", that is row
// 0, column 3, three rows by one column.
std::ostream &operator<<(std::ostream &os, const Cell &c)
{
    return os << "(" << c.row << "," << c.column << " " << c.rowSpan << "x" << c.columnSpan << ")";
}

// Where each widget sits; absent when it is not in the grid.
std::map<QWidget *, Cell> arrangement(QGridLayout *grid)
{
    std::map<QWidget *, Cell> cells;
    for (int i = 0; i < grid->count(); ++i) {
        // Null for spacers and nested layouts, which are skipped so that the map holds widgets
        // only.
        QWidget *w = grid->itemAt(i)->widget();
        if (!w)
            continue;
        Cell c{};
        grid->getItemPosition(i, &c.row, &c.column, &c.rowSpan, &c.columnSpan);
        cells[w] = c;
    }
    return cells;
}

// Counts the spacers and also checks where they are: column 3 or 5, over three rows, whichever
// arrangement is in use. Moving the widgets must not move them, so in the joystick arrangement
// column 3 holds the zoom slider as well.
int spacers(QGridLayout *grid)
{
    int n = 0;
    for (int i = 0; i < grid->count(); ++i) {
        if (grid->itemAt(i)->spacerItem()) {
            Cell c{};
            grid->getItemPosition(i, &c.row, &c.column, &c.rowSpan, &c.columnSpan);
            // EXPECT, because ASSERT cannot be used in a function that returns a value; a wrong
            // position is reported and the count goes on.
            EXPECT_TRUE((c == Cell{0, 3, 3, 1}) || (c == Cell{0, 5, 3, 1})) << c;
            ++n;
        }
    }
    return n;
}

class ActionsView : public ::testing::Test
{
protected:
    QStreamCtrlActionsView view;
    std::array<QToolButton *, 4> arrows() const
    {
        return {view.getTiltUpButton(), view.getPanLeftButton(), view.getPanRightButton(), view.getTiltDownButton()};
    }
};

TEST_F(ActionsView, ConstructionState)
{
    view.resize(900, 200);
    view.show();
    // findChildren goes through all levels, so this also covers the widgets inside the scroll area
    // and the combo boxes.
    for (QWidget *w : view.findChildren<QWidget *>())
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(view.getJoystick()->isVisible());
    EXPECT_TRUE(view.getZoomSlider()->isVisible());
    for (QToolButton *b : arrows())
        EXPECT_TRUE(b->isVisible());
    // Both titles and the updating label start hidden although the page is shown; they appear only
    // after a call, as VisibilityOperations checks.
    EXPECT_FALSE(view.ptzTitle()->isVisible());
    EXPECT_FALSE(view.digitalZoomTitle()->isVisible());
    EXPECT_FALSE(view.updatingLabel()->isVisible());
    EXPECT_TRUE(view.digitalZoomPanel()->isVisible());
    EXPECT_EQ(view.ptzTitle()->text(), "PTZ\nControl");
    EXPECT_EQ(view.digitalZoomTitle()->text(), "Digital\nZoom");
    EXPECT_EQ(view.getStartGuardTourButton()->text(), "Start");
    EXPECT_EQ(view.getStopGuardTourButton()->text(), "Stop");
    EXPECT_EQ(view.getPresetComboBox()->count(), 0);
    EXPECT_EQ(view.getGuardTourComboBox()->count(), 0);
    EXPECT_EQ(view.getHomeButton()->iconSize(), QSize(16, 16));
    EXPECT_EQ(view.ptzGrid()->spacing(), 0);

    const auto cells = arrangement(view.ptzGrid());
    // A third arrangement, which neither layout method produces: joystick in columns 0 to 2,
    // slider in 4 and arrow pad in 6 to 8, with the spacers in the gaps at 3 and 5.
    const std::map<QWidget *, Cell> expected = {
        {view.getJoystick(), {0, 0, 3, 3}},       {view.getZoomSlider(), {0, 4, 3, 1}},
        {view.getZoomOutButton(), {0, 6, 1, 1}},  {view.getTiltUpButton(), {0, 7, 1, 1}},
        {view.getZoomInButton(), {0, 8, 1, 1}},   {view.getPanLeftButton(), {1, 6, 1, 1}},
        {view.getHomeButton(), {1, 7, 1, 1}},     {view.getPanRightButton(), {1, 8, 1, 1}},
        {view.getTiltDownButton(), {2, 7, 1, 1}}, {view.getSavePresetButton(), {2, 8, 1, 1}},
    };
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(spacers(view.ptzGrid()), 2);
}

TEST_F(ActionsView, JoystickAndArrowLayoutsAreStableWhenRepeated)
{
    view.show();
    // The arrows are absent from the grid, and the four buttons that remain close up into columns
    // 4 and 5, beside the slider.
    const std::map<QWidget *, Cell> joystick = {
        {view.getJoystick(), {0, 0, 3, 3}},      {view.getZoomSlider(), {0, 3, 3, 1}},
        {view.getZoomOutButton(), {0, 4, 1, 1}}, {view.getZoomInButton(), {0, 5, 1, 1}},
        {view.getHomeButton(), {1, 4, 1, 1}},    {view.getSavePresetButton(), {1, 5, 1, 1}},
    };
    // Joystick and slider are absent, and the pad starts at column 0 with the home button at its
    // centre.
    const std::map<QWidget *, Cell> arrowPad = {
        {view.getZoomOutButton(), {0, 0, 1, 1}},  {view.getTiltUpButton(), {0, 1, 1, 1}},
        {view.getZoomInButton(), {0, 2, 1, 1}},   {view.getPanLeftButton(), {1, 0, 1, 1}},
        {view.getHomeButton(), {1, 1, 1, 1}},     {view.getPanRightButton(), {1, 2, 1, 1}},
        {view.getTiltDownButton(), {2, 1, 1, 1}}, {view.getSavePresetButton(), {2, 2, 1, 1}},
    };
    // The second pass starts from the arrangement already in place, so leftover items or a third
    // spacer would show up there.
    for (int i = 0; i < 2; ++i) {
        view.useJoystickLayout();
        EXPECT_EQ(arrangement(view.ptzGrid()), joystick) << i;
        EXPECT_EQ(spacers(view.ptzGrid()), 2);
        EXPECT_TRUE(view.getJoystick()->isVisible());
        // Leaving the grid does not hide a widget: the arrows stay children of the page and would
        // be drawn at their old place unless hidden.
        for (QToolButton *b : arrows())
            EXPECT_TRUE(b->isHidden());
    }
    for (int i = 0; i < 2; ++i) {
        view.useArrowsLayout();
        EXPECT_EQ(arrangement(view.ptzGrid()), arrowPad) << i;
        EXPECT_EQ(spacers(view.ptzGrid()), 2);
        EXPECT_TRUE(view.getJoystick()->isHidden());
        EXPECT_TRUE(view.getZoomSlider()->isHidden());
        for (QToolButton *b : arrows())
            EXPECT_TRUE(b->isVisible());
    }
    // The loop above reached this layout from the construction state; this time it is reached from
    // the arrow pad and has to come out the same.
    view.useJoystickLayout();
    EXPECT_EQ(arrangement(view.ptzGrid()), joystick);
}

TEST_F(ActionsView, DisablingPtzForcesTheArrowPadEnablingChangesNoLayout)
{
    view.show();
    // Disabling has to start from the joystick, or the forced change to the arrow pad could not be
    // told from the layout already there.
    view.useJoystickLayout();
    const auto joystick = arrangement(view.ptzGrid());
    // PTZ is already enabled at this point, so the call must leave the chosen layout alone.
    view.setPTZEnabled(true);
    EXPECT_EQ(arrangement(view.ptzGrid()), joystick);
    view.setPTZEnabled(false);
    EXPECT_FALSE(view.ptzPanel()->isEnabled());
    EXPECT_TRUE(view.getJoystick()->isHidden());
    EXPECT_EQ(arrangement(view.ptzGrid()).count(view.getJoystick()), 0u);
    const auto arrowPad = arrangement(view.ptzGrid());
    // Enabling again does not bring the joystick back; a caller that wants it has to call
    // useJoystickLayout afterwards.
    view.setPTZEnabled(true);
    EXPECT_TRUE(view.ptzPanel()->isEnabled());
    EXPECT_EQ(arrangement(view.ptzGrid()), arrowPad);
}

TEST_F(ActionsView, GroupOperationsTouchTheirControlsOnly)
{
    using Setter = void (QStreamCtrlActionsView::*)(bool);
    // Each row pairs a setter, held as a member function pointer, with exactly the widgets it may
    // change. The home button belongs to the presets, not to pan or tilt.
    const struct {
        const char *name;
        Setter set;
        std::vector<QWidget *> widgets;
    } cases[] = {
        {"pan", &QStreamCtrlActionsView::setPanEnabled, {view.getPanLeftButton(), view.getPanRightButton()}},
        {"tilt", &QStreamCtrlActionsView::setTiltEnabled, {view.getTiltUpButton(), view.getTiltDownButton()}},
        {"zoom", &QStreamCtrlActionsView::setZoomEnabled, {view.getZoomInButton(), view.getZoomOutButton()}},
        {"presets",
         &QStreamCtrlActionsView::setPresetsEnabled,
         {view.getPresetComboBox(), view.getSavePresetButton(), view.getDeletePresetButton(), view.getRefreshButton(),
          view.getHomeButton()}},
        {"tours",
         &QStreamCtrlActionsView::setGuardToursEnabled,
         {view.getGuardTourComboBox(), view.getStartGuardTourButton(), view.getStopGuardTourButton()}},
        {"digital zoom", &QStreamCtrlActionsView::setDigitalZoomEnabled, {view.digitalZoomPanel()}},
    };
    // Every control the controller reaches; the digital-zoom buttons follow their panel.
    std::vector<QWidget *> all;
    for (const auto &c : cases)
        all.insert(all.end(), c.widgets.begin(), c.widgets.end());
    // Joystick and zoom slider are in no group, so they must stay enabled in every case, the zoom
    // one included. The digital-zoom up button is added to represent the contents of its panel.
    all.insert(all.end(), {view.getJoystick(), view.getZoomSlider(), view.getDigitalZoomUpButton()});
    for (const auto &c : cases) {
        (view.*c.set)(false);
        for (QWidget *w : all) {
            // A disabled parent makes its children report disabled too. In the "digital zoom" case
            // the up button is therefore expected to be off although only the panel is listed.
            const bool inGroup = std::find(c.widgets.begin(), c.widgets.end(), w) != c.widgets.end() ||
                                 (std::string(c.name) == "digital zoom" && w == view.getDigitalZoomUpButton());
            EXPECT_EQ(w->isEnabled(), !inGroup) << c.name << " " << w->metaObject()->className();
        }
        (view.*c.set)(true);
        // Everything has to be enabled again before the next case, since that case assumes that
        // only its own group is off.
        for (QWidget *w : all)
            EXPECT_TRUE(w->isEnabled()) << c.name;
    }
}

TEST_F(ActionsView, HiddenArrowsKeepTheirEnabledState)
{
    view.show();
    // Pan is disabled while its arrows are visible and tilt after the joystick layout has hidden
    // them, which covers both orders.
    view.setPanEnabled(false);
    view.useJoystickLayout();
    view.setTiltEnabled(false);
    view.useArrowsLayout();
    for (QToolButton *b : arrows()) {
        EXPECT_TRUE(b->isVisible());
        // Showing the arrows again must not enable them: left and right were disabled before
        // hiding, up and down during it, and all four are still off.
        EXPECT_FALSE(b->isEnabled());
    }
}

TEST_F(ActionsView, VisibilityOperations)
{
    view.show();
    // One call switches both titles together; neither has a setter of its own in these tests.
    view.setLabelsVisible(true);
    EXPECT_TRUE(view.ptzTitle()->isVisible());
    EXPECT_TRUE(view.digitalZoomTitle()->isVisible());
    view.setLabelsVisible(false);
    EXPECT_FALSE(view.ptzTitle()->isVisible());
    EXPECT_FALSE(view.digitalZoomTitle()->isVisible());
    view.setUpdatingVisible(true);
    EXPECT_TRUE(view.updatingLabel()->isVisible());
    view.setUpdatingVisible(false);
    EXPECT_FALSE(view.updatingLabel()->isVisible());
    view.setDigitalZoomVisible(false);
    EXPECT_FALSE(view.digitalZoomPanel()->isVisible());
    view.setDigitalZoomVisible(true);
    EXPECT_TRUE(view.digitalZoomPanel()->isVisible());
}

TEST_F(ActionsView, DigitalZoomPadHasNoCentreAndNoVerticalScrollBarEver)
{
    const auto cells = arrangement(view.digitalZoomGrid());
    // Six buttons in a grid of three by three: four directions plus zoom out and zoom in at the
    // top corners.
    EXPECT_EQ(cells.size(), 6u);
    // The centre cell, where the PTZ arrow pad has its home button, stays empty here.
    EXPECT_EQ(view.digitalZoomGrid()->itemAtPosition(1, 1), nullptr);
    EXPECT_EQ(cells.at(view.getDigitalZoomOutButton()), (Cell{0, 0, 1, 1}));
    EXPECT_EQ(cells.at(view.getDigitalZoomUpButton()), (Cell{0, 1, 1, 1}));
    EXPECT_EQ(cells.at(view.getDigitalZoomInButton()), (Cell{0, 2, 1, 1}));
    EXPECT_EQ(cells.at(view.getDigitalZoomLeftButton()), (Cell{1, 0, 1, 1}));
    EXPECT_EQ(cells.at(view.getDigitalZoomRightButton()), (Cell{1, 2, 1, 1}));
    EXPECT_EQ(cells.at(view.getDigitalZoomDownButton()), (Cell{2, 1, 1, 1}));

    EXPECT_EQ(view.scrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Far smaller than the controls need in either direction, so the content overflows both ways
    // and only the horizontal bar may appear.
    view.resize(120, 40);
    view.show();
    // Layout and scroll bar updates can still be queued after show(), so they are processed before
    // the bars are read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.scrollArea()->verticalScrollBar()->isVisible());
    EXPECT_TRUE(view.scrollArea()->horizontalScrollBar()->isVisible());
}

} // namespace
