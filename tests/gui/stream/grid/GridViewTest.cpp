// The grid of cells: layouts by rows and by mosaic pattern, the filler,
// preview placeholders, borders, selection, the active cell, the analysis
// overlays, showing one cell alone, broadcasts, the handler and unknown
// description types.
#include "GridTestSupport.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QMediaGridViewHandler.h"
#include "model/MosaicPattern.h"
#include "support/QtMessageCapture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QSignalSpy>

#include <memory>
#include <vector>

using GridTest::TestCell;

namespace
{

// A widget's cell and spans in a grid layout as one value, so that a test compares the four
// numbers in a single expectation.
struct Position {
    int row, column, rowSpan, columnSpan;
    bool operator==(const Position &o) const
    {
        return row == o.row && column == o.column && rowSpan == o.rowSpan && columnSpan == o.columnSpan;
    }
};

// Google Test prints a failed comparison through this operator and finds it because it sits in the
// same namespace as Position. Row span comes before column span: a cell at row 0, column 2 with
// single spans prints as "(0,2 1x1)".
std::ostream &operator<<(std::ostream &os, const Position &p)
{
    return os << "(" << p.row << "," << p.column << " " << p.rowSpan << "x" << p.columnSpan << ")";
}

// A widget the layout does not hold has index -1, and the start value {-1, -1, 0, 0} is returned
// untouched. Tests rely on that: a row of -1 means "not placed".
Position positionOf(QGridLayout *layout, QWidget *widget)
{
    const int index = layout->indexOf(widget);
    Position p{-1, -1, 0, 0};
    if (index >= 0)
        layout->getItemPosition(index, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
    return p;
}

// Keeps the addresses of the events, not copies, so a test can check that the very same event
// object came through. The pointers may be used only while the test's own events are alive.
class RecordingHandler : public QMediaGridViewHandler
{
public:
    void gridViewFocused(QFocusEvent *event) override { focused.push_back(event); }
    void gridViewResized(QResizeEvent *event) override { resized.push_back(event); }
    std::vector<QFocusEvent *> focused;
    std::vector<QResizeEvent *> resized;
};

} // namespace

class MediaGrid : public ::testing::Test
{
protected:
    // The expected cell sizes in the tests are fractions of this 1280 x 720. The grid is not shown
    // here, so a test that asks about visibility has to call show() first.
    MediaGrid() : grid(0) { grid.resize(1280, 720); }

    // Names continue from the number of cells made so far: two calls with 2 and 1 give A, B and
    // then C. The grid is the cells' parent and owns them, while the vector holds plain pointers,
    // so a test that deletes the cells through the grid must also clear the vector.
    std::vector<TestCell *> addCells(int n)
    {
        std::vector<TestCell *> made;
        for (int i = 0; i < n; ++i) {
            auto *cell = new TestCell(QString(QLatin1Char(char('A' + cells.size()))), &journal, &grid);
            cells.push_back(cell);
            made.push_back(cell);
            grid.addMediaView(cell);
        }
        return made;
    }

    // The description has to be set before relayout(), which takes just the two mode flags and
    // works from the description the grid already has.
    void layOut(const QMediaGridViewDescription &description, bool miniMode = false, bool preview = false)
    {
        grid.setDescription(description);
        grid.relayout(miniMode, preview);
    }

    // A 3 x 3 pattern whose first cell spans 2 x 2, then five single cells.
    static QSharedPointer<MosaicPattern> bigFirstPattern()
    {
        // The spans cover the pattern exactly: 2 x 2 plus five single cells make 9 of 9 positions.
        // Row 1 gets no stretch on purpose, so a test can tell a row left alone from one that was
        // set.
        auto pattern = MosaicPattern::create(3, 3);
        pattern->addCell({2, 2});
        for (int i = 0; i < 5; ++i)
            pattern->addCell({1, 1});
        pattern->setRowStretch(0, 2);
        pattern->setRowStretch(2, 1);
        return pattern;
    }

    // Type 4 is the type that lays out by pattern. The description takes the pattern by shared
    // pointer, so the caller need not keep its own.
    static QMediaGridViewDescription patterned(const QSharedPointer<MosaicPattern> &pattern)
    {
        QMediaGridViewDescription d(4);
        d.setPattern(pattern);
        return d;
    }

    QGridLayout *layout() const { return grid.getGridLayout(); }

    // Declared before the grid, hence destroyed after it: the cells die with the grid as its
    // children and hold a pointer to this journal until then.
    QStringList journal;
    QMediaGridView grid;
    std::vector<TestCell *> cells;
};

TEST_F(MediaGrid, ConstructionGivesAFramelessGridWithClickFocus)
{
    EXPECT_EQ(grid.getGridIndex(), 0);
    EXPECT_EQ(grid.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(grid.focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(layout()->spacing(), 0);
    EXPECT_EQ(layout()->contentsMargins(), QMargins());
    EXPECT_EQ(grid.getCellCount(), 0);
    EXPECT_EQ(grid.getFirstMediaView(), nullptr);
    // With no cells there is none that is hidden, so the answer for an empty grid is true.
    EXPECT_TRUE(grid.areAllCellsVisible());
    EXPECT_EQ(grid.getSelectedMediaView(), nullptr);
}

// Two cells in one row would each be as high as the grid. A filler in a second row halves that
// height, so the cells keep the grid's proportions; the tiny mode does without it.
TEST_F(MediaGrid, TwoSquareCellsTakeHalfTheGridAndAFillerRowUnlessTiny)
{
    addCells(2);
    layOut(QMediaGridViewDescription(0));
    // Two columns and two rows, the second being the filler's: 1280 / 2 by 720 / 2. With false as
    // the last argument, two lines down, the answer is the whole grid.
    EXPECT_EQ(grid.getCellSize(0, 2, true), QSize(640, 360));
    EXPECT_EQ(grid.getCellSize(1, 2, true), QSize(640, 360));
    EXPECT_EQ(grid.getCellSize(1, 2, false), QSize(1280, 720));
    EXPECT_EQ(positionOf(layout(), cells[0]), (Position{0, 0, 1, 1}));
    EXPECT_EQ(positionOf(layout(), cells[1]), (Position{0, 1, 1, 1}));
    ASSERT_NE(grid.getFiller(), nullptr);
    EXPECT_EQ(positionOf(layout(), grid.getFiller()), (Position{1, 0, 1, 1}));
    // The filler has to claim height to hold the second row open, but it must not push for width,
    // which would upset the columns.
    EXPECT_EQ(grid.getFiller()->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(grid.getFiller()->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);

    // A QPointer turns null when its widget is destroyed. No events are processed between the
    // layout and the check, so the old filler must be deleted at once and not by a deferred
    // delete.
    QPointer<QWidget> oldFiller = grid.getFiller();
    layOut(QMediaGridViewDescription(0), true);
    EXPECT_TRUE(oldFiller.isNull());
    EXPECT_EQ(grid.getFiller(), nullptr);

    // Three cells complete no single row of two alone: no filler.
    addCells(1);
    layOut(QMediaGridViewDescription(0));
    EXPECT_EQ(grid.getFiller(), nullptr);
    // Index 2 with two columns: row 2 / 2 = 1, column 2 % 2 = 0, the place the filler had before.
    EXPECT_EQ(positionOf(layout(), cells[2]), (Position{1, 0, 1, 1}));
}

// The same five cells are laid out three times in a row, so each layout also has to replace the
// positions of the one before.
TEST_F(MediaGrid, RowsLayoutsFollowTheDescription)
{
    addCells(5);
    QMediaGridViewDescription columns(1);
    columns.setColumns(2);
    layOut(columns);
    // Five cells in two columns need three rows, and index 4 falls on row 4 / 2 = 2, column 0. The
    // cell height is then 720 / 3 = 240.
    EXPECT_EQ(positionOf(layout(), cells[4]), (Position{2, 0, 1, 1}));
    EXPECT_EQ(grid.getCellSize(0, 5, true), QSize(640, 240));
    QMediaGridViewDescription rows(2);
    rows.setRows(1);
    layOut(rows);
    // A single row for five cells means five columns, each 1280 / 5 = 256 wide and as high as the
    // grid.
    EXPECT_EQ(positionOf(layout(), cells[4]), (Position{0, 4, 1, 1}));
    EXPECT_EQ(grid.getCellSize(0, 5, true), QSize(256, 720));
    // Best fit on 1280 x 720 for 5 cells: 3 by 2.
    layOut(QMediaGridViewDescription(3));
    // Three columns give cells with a ratio of about 1.19, two columns about 2.67; the first is
    // closer to the 1.78 aimed at. The width below is an integer division, 1280 / 3 = 426, so two
    // pixels of the grid are left over.
    EXPECT_EQ(positionOf(layout(), cells[3]), (Position{1, 0, 1, 1}));
    EXPECT_EQ(grid.getCellSize(0, 5, true), QSize(426, 360));
}

// Each pattern cell goes to the first position, row by row, where its spans are free. The large
// cell covers columns 0 and 1 of the first two rows, so the next two cells land in column 2 and
// the fourth starts row 2.
TEST_F(MediaGrid, APatternPlacesItsCellsAtTheFirstFreePositionsWithItsRowStretches)
{
    addCells(6);
    layOut(patterned(bigFirstPattern()));
    EXPECT_EQ(positionOf(layout(), cells[0]), (Position{0, 0, 2, 2}));
    EXPECT_EQ(positionOf(layout(), cells[1]), (Position{0, 2, 1, 1}));
    EXPECT_EQ(positionOf(layout(), cells[2]), (Position{1, 2, 1, 1}));
    EXPECT_EQ(positionOf(layout(), cells[3]), (Position{2, 0, 1, 1}));
    EXPECT_EQ(positionOf(layout(), cells[4]), (Position{2, 1, 1, 1}));
    EXPECT_EQ(positionOf(layout(), cells[5]), (Position{2, 2, 1, 1}));
    EXPECT_EQ(layout()->rowStretch(0), 2);
    EXPECT_EQ(layout()->rowStretch(1), 0);
    EXPECT_EQ(layout()->rowStretch(2), 1);
    // The unit is rounded down before it is multiplied by the span: 2 * 426 = 852 by 2 * 240 =
    // 480, not 1280 * 2 / 3 = 853.
    EXPECT_EQ(grid.getCellSize(0, 6, true), QSize(2 * (1280 / 3), 2 * (720 / 3)));
    EXPECT_EQ(grid.getCellSize(1, 6, true), QSize(1280 / 3, 720 / 3));
    EXPECT_EQ(grid.getFiller(), nullptr);

    // The next layout resets the stretches and leaves no old position behind.
    layOut(QMediaGridViewDescription(0));
    // QGridLayout keeps a row's stretch when its items are taken out, so the layout step has to
    // put the stretches back to 0 itself. Otherwise row 0 would stay favoured in the square
    // layout.
    EXPECT_EQ(layout()->rowStretch(0), 0);
    EXPECT_EQ(layout()->rowStretch(2), 0);
    EXPECT_EQ(positionOf(layout(), cells[0]), (Position{0, 0, 1, 1}));
    EXPECT_EQ(positionOf(layout(), cells[5]), (Position{1, 2, 1, 1}));
    // Six items for six cells: none was added a second time by the second layout, and two full
    // rows of three need no filler.
    EXPECT_EQ(layout()->count(), 6);
}

TEST_F(MediaGrid, FewerCellsThanThePatternLeavePositionsEmptyAndBeyondItAreNotPlaced)
{
    addCells(2);
    layOut(patterned(bigFirstPattern()));
    // The pattern has six positions and the grid two cells. Without the preview flag the other
    // four stay empty, with no placeholder in them.
    EXPECT_EQ(layout()->count(), 2);
    EXPECT_EQ(positionOf(layout(), cells[1]), (Position{0, 2, 1, 1}));

    addCells(6);
    layOut(patterned(bigFirstPattern()));
    // There are now eight cells for six positions. Cells 6 and 7 stay in the grid's list but get
    // no place in the layout.
    EXPECT_EQ(layout()->count(), 6);
    EXPECT_EQ(positionOf(layout(), cells[6]).row, -1);
    // Past the pattern's cells the size comes from the square rule.
    EXPECT_EQ(grid.getCellSize(7, 8, true), QSize(1280 / 3, 720 / 3));

    // A null pattern places nothing.
    layOut(QMediaGridViewDescription(4));
    // The six items of the previous layout must be gone as well, so this also shows that the
    // layout is emptied before the pattern is looked at.
    EXPECT_EQ(layout()->count(), 0);
}

// No cell is added here, so whatever the layout holds was made by the preview.
TEST_F(MediaGrid, APreviewGivesEveryPatternPositionAPlaceholderAndReplacesThePreviousOnes)
{
    layOut(patterned(bigFirstPattern()), false, true);
    ASSERT_EQ(layout()->count(), 6);
    std::vector<QPointer<QWidget>> first;
    for (int i = 0; i < layout()->count(); ++i) {
        // The position checks below use the list filled here, which relies on the layout holding
        // its items in the order of the pattern's cells.
        QWidget *w = layout()->itemAt(i)->widget();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->styleSheet(), QStringLiteral("border: 1px solid black;"));
        first.emplace_back(w);
    }
    EXPECT_EQ(positionOf(layout(), first[0]), (Position{0, 0, 2, 2}));
    EXPECT_EQ(positionOf(layout(), first[5]), (Position{2, 2, 1, 1}));

    auto twoByTwo = MosaicPattern::create(2, 2);
    for (int i = 0; i < 4; ++i)
        twoByTwo->addCell({1, 1});
    layOut(patterned(twoByTwo), false, true);
    // Widgets removed with deleteLater() live on until their deferred delete event is handled.
    // Running those events here lets the pointers below turn null.
    GridTest::flushDeferredDeletes();
    for (const QPointer<QWidget> &w : first)
        EXPECT_TRUE(w.isNull());
    EXPECT_EQ(layout()->count(), 4);
    // Looks at the grid's children and not at the layout: an old placeholder taken out of the
    // layout but still owned by the grid would raise the count above 4.
    const auto placeholders = grid.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(placeholders.size(), 4);
}

TEST_F(MediaGrid, APatternCellThatDoesNotFitIsSkippedWithAWarning)
{
    // Written by hand: a 2 x 2 pattern whose second cell spans three columns
    // and whose third overlaps nothing free; the fourth fits.
    auto bad = MosaicPattern::create(2, 2);
    // Spans are given as columns, then rows. In a 2 x 2 pattern {3, 1} is too wide, {1, 3} too
    // high, and {0, 1} covers nothing; these three are the expected warnings.
    bad->addCell({1, 1});
    bad->addCell({3, 1});
    bad->addCell({1, 3});
    bad->addCell({1, 1});
    bad->addCell({0, 1});
    // There is no row -1; the layout run below has to get past this entry too.
    bad->setRowStretch(-1, 4);
    addCells(3);
    // The capture must exist before the layout runs, because the warnings are written during it.
    QtMessageCapture capture;
    layOut(patterned(bad));
    EXPECT_EQ(positionOf(layout(), cells[0]), (Position{0, 0, 1, 1}));
    // A skipped pattern cell does not use up a media cell: the second one moves on to the fourth
    // pattern cell and lands at column 1. The third then meets just the {0, 1} entry and stays
    // unplaced.
    EXPECT_EQ(positionOf(layout(), cells[1]), (Position{0, 1, 1, 1}));
    EXPECT_EQ(positionOf(layout(), cells[2]).row, -1);
    int warnings = 0;
    // Both the level and the text are checked, so unrelated messages caught during the layout do
    // not change the count.
    for (const auto &m : capture.messages())
        warnings += m.first == QtWarningMsg && m.second.contains(QLatin1String("does not fit")) ? 1 : 0;
    EXPECT_EQ(warnings, 3);
}

TEST_F(MediaGrid, BordersOnlyWithMoreThanOneCellAllShown)
{
    addCells(1);
    cells[0]->select();
    layOut(QMediaGridViewDescription(0));
    // The cell is selected, yet a cell on its own gets no border: the number of cells decides, not
    // the selection.
    EXPECT_FALSE(cells[0]->isBorderVisible());
    addCells(1);
    layOut(QMediaGridViewDescription(0));
    EXPECT_TRUE(cells[0]->isBorderVisible());
    EXPECT_TRUE(cells[1]->isBorderVisible());
    grid.showOnlyMediaView(cells[0]);
    layOut(QMediaGridViewDescription(0));
    // The grid still holds two cells, but one is shown alone, and that is enough to drop the
    // borders, on the hidden cell too.
    EXPECT_FALSE(cells[0]->isBorderVisible());
    EXPECT_FALSE(cells[1]->isBorderVisible());
}

TEST_F(MediaGrid, SelectingACellUnselectsTheOtherSilently)
{
    addCells(2);
    // The grid looks for the selected cell among the visible ones, and a child widget is not
    // visible until its parent is shown.
    grid.show();
    TestCell *a = cells[0];
    TestCell *b = cells[1];
    QSignalSpy aUnselected(a, &QAbstractMediaView::unselected);
    QSignalSpy bSelected(b, &QAbstractMediaView::selected);
    grid.selectMediaView(a);
    grid.selectMediaView(b);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    // The cell that loses its selection sends no signal; listeners hear just of the new one
    // through selected().
    EXPECT_EQ(aUnselected.count(), 0);
    EXPECT_EQ(bSelected.count(), 1);
    EXPECT_EQ(grid.getSelectedMediaView(), b);
    EXPECT_TRUE(grid.hasSelectedVisibleCell());

    // An already selected cell ends unselected like the others.
    grid.selectMediaView(b);
    EXPECT_FALSE(a->isSelected());
    EXPECT_FALSE(b->isSelected());
    // The second call on b ended with b unselected, so no further selected() may have been sent.
    EXPECT_EQ(bSelected.count(), 1);
    EXPECT_EQ(grid.getSelectedMediaView(), nullptr);

    // A cell outside the grid is not selected, but the others still lose theirs.
    TestCell outsider(QStringLiteral("X"));
    // Gives the grid a selection to lose; without it the last check would hold trivially.
    grid.selectMediaView(a);
    grid.selectMediaView(&outsider);
    EXPECT_FALSE(outsider.isSelected());
    EXPECT_FALSE(a->isSelected());
}

TEST_F(MediaGrid, TheSelectedCellIsTheLastSelectedVisibleOne)
{
    addCells(3);
    grid.show();
    // Selecting through the cell itself bypasses the grid's rule of one selected cell, so two are
    // selected at the same time.
    cells[0]->select();
    cells[2]->select();
    EXPECT_EQ(grid.getSelectedMediaView(), cells[2]);
    cells[2]->hide();
    // The hidden cell is passed over although it is still selected, and the search falls back to
    // the other one.
    EXPECT_EQ(grid.getSelectedMediaView(), cells[0]);
    EXPECT_FALSE(grid.areAllCellsVisible());

    QSignalSpy unselected0(cells[0], &QAbstractMediaView::unselected);
    grid.unselectSelectedMediaView();
    EXPECT_FALSE(cells[0]->isSelected());
    // Unselecting works on the cell that getSelectedMediaView() finds, so the hidden cell keeps
    // its selection. Unlike the clearing done by selectMediaView(), this one does send
    // unselected().
    EXPECT_TRUE(cells[2]->isSelected());
    EXPECT_EQ(unselected0.count(), 1);
    QSignalSpy unselected2(cells[2], &QAbstractMediaView::unselected);
    grid.unselectMediaView(cells[2]);
    grid.unselectMediaView(cells[2]);
    // The second call meets a cell that is already unselected and must not send the signal again.
    EXPECT_EQ(unselected2.count(), 1);
}

TEST_F(MediaGrid, SelectSingleMediaViewOnlyWithExactlyOneUnselectedCell)
{
    addCells(1);
    QSignalSpy selected(cells[0], &QAbstractMediaView::selected);
    grid.selectSingleMediaView();
    // The cell is selected by now. Repeating the call must neither send the signal again nor
    // toggle the selection off.
    grid.selectSingleMediaView();
    EXPECT_EQ(selected.count(), 1);
    addCells(1);
    // Clears the selection first, so that the refusal below can come only from there being two
    // cells.
    cells[0]->unselect(false);
    grid.selectSingleMediaView();
    EXPECT_FALSE(cells[0]->isSelected());
}

TEST_F(MediaGrid, TheActiveCellChangesModesWhereTheyDifferAndShowsTheOverlays)
{
    addCells(3);
    TestCell *a = cells[0];
    TestCell *b = cells[1];
    grid.setActiveCell(a, 1);
    EXPECT_EQ(a->getHighlightMode(), 1);
    // A cell's selection is cleared only when its mode changes. Cell a goes from 0 to 1; b is
    // already at the 0 wanted for inactive cells and is left alone.
    EXPECT_EQ(a->highlightClears, 1);
    EXPECT_EQ(b->highlightClears, 0);
    EXPECT_TRUE(grid.areAnalysisOverlaysShown());
    for (TestCell *cell : cells)
        EXPECT_TRUE(cell->overlaysVisible);

    journal.clear();
    grid.setActiveCell(b, 1);
    // Cells are visited in list order, and each one whose mode differs is cleared before it hears
    // of the new mode. A goes back to 0, B gets 1, C stays at 0 and so has no mode entries. The
    // overlays follow after the last mode change.
    EXPECT_EQ(journal, (QStringList{"A:clearHighlightSelection", "A:highlightModeChanged", "B:clearHighlightSelection",
                                    "B:highlightModeChanged", "A:setAnalysisOverlaysVisible",
                                    "B:setAnalysisOverlaysVisible", "C:setAnalysisOverlaysVisible"}));
    EXPECT_EQ(a->getHighlightMode(), 0);
    EXPECT_EQ(b->getHighlightMode(), 1);

    // The same call again changes no mode and clears nothing.
    const int clears = a->highlightClears + b->highlightClears + cells[2]->highlightClears;
    const int changes = a->modeChanges + b->modeChanges;
    grid.setActiveCell(b, 1);
    EXPECT_EQ(a->highlightClears + b->highlightClears + cells[2]->highlightClears, clears);
    EXPECT_EQ(a->modeChanges + b->modeChanges, changes);

    // Modes 0 and 2 leave the overlays alone.
    grid.setAnalysisOverlays(false, true);
    // Taken after the overlays were switched off, so the count covers just the two setActiveCell()
    // calls that follow.
    const int calls = a->overlayCalls;
    grid.setActiveCell(b, 2);
    grid.setActiveCell(b, 0);
    EXPECT_EQ(a->overlayCalls, calls);
    EXPECT_FALSE(grid.areAnalysisOverlaysShown());
    // Mode 3 switches the overlays on again, as mode 1 did above.
    grid.setActiveCell(a, 3);
    EXPECT_TRUE(grid.areAnalysisOverlaysShown());
}

TEST_F(MediaGrid, SuspendedOverlaysStayHiddenAndComeBackAsRemembered)
{
    addCells(2);
    // The second argument says whether the state is remembered. With false the cells show their
    // overlays, but areAnalysisOverlaysShown(), which reports the remembered state, does not
    // change.
    grid.setAnalysisOverlays(true, false);
    EXPECT_TRUE(cells[0]->overlaysVisible);
    EXPECT_FALSE(grid.areAnalysisOverlaysShown());
    grid.setAnalysisOverlays(true, true);
    EXPECT_TRUE(grid.areAnalysisOverlaysShown());

    grid.suspendAnalysisOverlays();
    EXPECT_FALSE(cells[0]->overlaysVisible);
    EXPECT_TRUE(grid.areAnalysisOverlaysSuspended());
    // While suspended, none of the next four calls may reach a cell's overlays, a second suspend
    // included. The highlight mode is not held back: cell 1 still gets mode 1.
    const int calls = cells[0]->overlayCalls;
    grid.suspendAnalysisOverlays();
    grid.setAnalysisOverlays(true, true);
    grid.reapplyAnalysisOverlays();
    grid.setActiveCell(cells[1], 1);
    EXPECT_EQ(cells[0]->overlayCalls, calls);
    EXPECT_EQ(cells[1]->getHighlightMode(), 1);

    grid.resumeAnalysisOverlays();
    EXPECT_TRUE(cells[0]->overlaysVisible);
    EXPECT_TRUE(cells[1]->overlaysVisible);
    grid.setAnalysisOverlays(false, true);
    // Shown but not remembered, so reapplying goes back to the hidden state remembered one call
    // earlier.
    grid.setAnalysisOverlays(true, false);
    grid.reapplyAnalysisOverlays();
    EXPECT_FALSE(cells[0]->overlaysVisible);
}

TEST_F(MediaGrid, ShowingOneCellAloneAndAllAgainWithTheFiller)
{
    addCells(2);
    layOut(QMediaGridViewDescription(0));
    grid.show();
    grid.showOnlyMediaView(cells[1]);
    EXPECT_FALSE(cells[0]->isVisible());
    EXPECT_TRUE(cells[1]->isVisible());
    EXPECT_FALSE(grid.getFiller()->isVisible());
    EXPECT_FALSE(grid.isAllCellsShown());
    // A new layout while one cell is alone must not bring the filler back into view beside it.
    layOut(QMediaGridViewDescription(0));
    EXPECT_FALSE(grid.getFiller()->isVisible());
    grid.showAllMediaViews();
    EXPECT_TRUE(cells[0]->isVisible());
    EXPECT_TRUE(grid.getFiller()->isVisible());
    EXPECT_TRUE(grid.areAllCellsVisible());
    grid.setFillerVisible(false);
    EXPECT_FALSE(grid.getFiller()->isVisible());

    // A pattern is used only while every cell is shown.
    addCells(4);
    grid.showOnlyMediaView(cells[0]);
    layOut(patterned(bigFirstPattern()));
    // The pattern would give this cell 2 x 2 positions. A span of 1 x 1 shows that the layout by
    // rows was used, even though the description is of type 4.
    EXPECT_EQ(positionOf(layout(), cells[0]), (Position{0, 0, 1, 1}));
}

TEST_F(MediaGrid, DeleteAllMediaViewsLeavesAnEmptyGridAllShownWithoutFiller)
{
    addCells(2);
    layOut(QMediaGridViewDescription(0));
    grid.showOnlyMediaView(cells[0]);
    std::vector<QPointer<QWidget>> watched{cells[0], cells[1], grid.getFiller()};
    grid.deleteAllMediaViews();
    // No events are processed before this check, so the cells and the filler must be destroyed
    // within the call itself.
    for (const auto &w : watched)
        EXPECT_TRUE(w.isNull());
    EXPECT_EQ(grid.getCellCount(), 0);
    EXPECT_EQ(grid.getFiller(), nullptr);
    // Showing one cell alone is a state of the grid that must end with its cells, or it would
    // carry over to the cells added next.
    EXPECT_TRUE(grid.isAllCellsShown());
    cells.clear();
}

TEST_F(MediaGrid, RemovingACellTakesEveryEntryAndKeepsTheCell)
{
    addCells(2);
    // The grid accepts the same cell twice and lists it twice, giving 3 entries. One removal then
    // has to take both, leaving 1.
    grid.addMediaView(cells[0]);
    EXPECT_EQ(grid.getCellCount(), 3);
    grid.removeMediaView(cells[0]);
    EXPECT_EQ(grid.getCellCount(), 1);
    EXPECT_EQ(grid.getFirstMediaView(), cells[1]);
    // Removal takes the cell off the list only. The grid stays its parent, so it will still delete
    // the cell in the end.
    EXPECT_EQ(cells[0]->parent(), &grid);
}

TEST_F(MediaGrid, BroadcastsVisitTheCellsInListOrder)
{
    addCells(3);
    grid.show();
    grid.notifyWindowMoved();
    grid.updateCellsStatistics(1000);
    grid.setCellsInfosMask(7);
    grid.setCellsMediaInfosVisible(true);
    grid.toggleCellsMediaInfos();
    grid.toggleCellsMediaInfos();
    grid.clearBlocksSelections();
    // The four calls on the information boxes cause two rounds of updates, not four, and
    // clearBlocksSelections() adds no clearHighlightSelection entry.
    EXPECT_EQ(journal,
              (QStringList{"A:windowMoved", "B:windowMoved", "C:windowMoved", "A:updateStatistics",
                           "B:updateStatistics", "C:updateStatistics", "A:updateMediaInfos", "B:updateMediaInfos",
                           "C:updateMediaInfos", "A:updateMediaInfos", "B:updateMediaInfos", "C:updateMediaInfos"}));
    for (TestCell *cell : cells) {
        EXPECT_EQ(cell->getInfosMask(), 7);
        EXPECT_EQ(cell->lastElapsed, 1000);
        // The two toggles cancel out, which leaves the boxes as setCellsMediaInfosVisible(true)
        // made them.
        EXPECT_TRUE(cell->getMediaInfosView()->isVisible());
    }
    cells[1]->select();
    grid.setBordersVisible(true);
    EXPECT_TRUE(cells[1]->getBorder(0)->isVisible());
    grid.setBordersVisible(false);
    EXPECT_FALSE(cells[1]->getBorder(0)->isVisible());
}

TEST_F(MediaGrid, FocusAndResizeReachTheHandlerWithTheEvent)
{
    QFocusEvent focus(QEvent::FocusIn);
    QResizeEvent resize(QSize(10, 10), QSize(5, 5));
    // Without a handler nothing happens.
    QApplication::sendEvent(&grid, &focus);
    // Sent with no handler set: the grid has to check for one before passing the event on.
    QApplication::sendEvent(&grid, &resize);
    RecordingHandler handler;
    grid.setHandler(&handler);
    EXPECT_EQ(grid.getHandler(), &handler);
    QApplication::sendEvent(&grid, &focus);
    QApplication::sendEvent(&grid, &resize);
    // Exactly one event each: those sent before the handler was set are not delivered later. The
    // assertion also guards the index access after it.
    ASSERT_EQ(handler.focused.size(), 1u);
    EXPECT_EQ(handler.focused[0], &focus);
    ASSERT_EQ(handler.resized.size(), 1u);
    EXPECT_EQ(handler.resized[0], &resize);
}

TEST_F(MediaGrid, CellCursorIsCrossOrArrow)
{
    QWidget widget;
    QMediaGridView::setCellCursor(&widget, true);
    EXPECT_EQ(widget.cursor().shape(), Qt::CrossCursor);
    QMediaGridView::setCellCursor(&widget, false);
    EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
    // Has no expectation of its own; the test passes if a null widget is simply ignored.
    QMediaGridView::setCellCursor(nullptr, true);
}

// The description answers 0 columns and 0 rows for these types, so the grid must not divide by its
// counts directly.
TEST_F(MediaGrid, AnUnknownDescriptionTypeLaysOutAsSquareAndNeverDividesByZero)
{
    for (const int type : {5, -1}) {
        for (const int n : {1, 2, 5}) {
            // Each round starts from an empty grid. The vector is cleared as well, since its
            // pointers are dead and cells.back() must be the last cell of this round.
            grid.deleteAllMediaViews();
            cells.clear();
            addCells(n);
            layOut(QMediaGridViewDescription(type));
            EXPECT_EQ(layout()->count(), n == 2 ? 3 : n) << type << " " << n;
            // The square rule worked out by hand: 5 cells give 3 columns and 2 rows, 1 cell gives
            // 1 and 1. Two cells give 2 columns and also 2 rows because of the filler, which is
            // the third item counted above.
            const int columns = n == 5 ? 3 : n;
            const int rows = n == 5 ? 2 : (n == 2 ? 2 : 1);
            EXPECT_EQ(positionOf(layout(), cells.back()), (Position{(n - 1) / columns, (n - 1) % columns, 1, 1}))
                << type << " " << n;
            EXPECT_EQ(grid.getCellSize(0, n, true), QSize(1280 / columns, 720 / rows)) << type << " " << n;
            // With no cells to share it, the size is that of the whole grid; the negative count
            // after the loops is treated alike.
            EXPECT_EQ(grid.getCellSize(0, 0, true), QSize(1280, 720)) << type << " " << n;
        }
    }
    EXPECT_EQ(grid.getCellSize(0, -3, true), QSize(1280, 720));
}
