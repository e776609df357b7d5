// The line edit with its clear button inside, and the tree view reporting
// pointer moves and leaves.
#include "WidgetTestHelpers.h"
#include "gui/widgets/QExtendedTreeView.h"
#include "gui/widgets/QIconLineEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolButton>

TEST(IconLineEdit, TheClearButtonFollowsTheTextAndClears)
{
    QIconLineEdit edit;
    // Shown first, because a child of a hidden widget is never visible and the later checks on the
    // button would fail.
    edit.show();
    QToolButton *button = edit.clearButton();
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(button->iconSize(), QSize(16, 16));
    EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(button->styleSheet(), "QToolButton { border: none; padding: 0px; }");
    edit.setText(QStringLiteral("abc"));
    EXPECT_TRUE(button->isVisible());
    // The click empties the text, and the empty text in turn hides the button.
    button->click();
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_FALSE(button->isVisible());
}

TEST(IconLineEdit, ButtonPlacementPaddingAndMinimumSize)
{
    QIconLineEdit edit;
    const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QSize hint = edit.clearButton()->sizeHint();
    // The padding keeps the text from running under the button: a hint 20 wide and a frame of 2
    // give 23px.
    EXPECT_EQ(edit.styleSheet(), QStringLiteral("QLineEdit { padding-right: %1px; } ").arg(hint.width() + frame + 1));
    EXPECT_GE(edit.minimumWidth(), hint.height() + 2 * frame + 2);
    EXPECT_GE(edit.minimumHeight(), hint.height() + 2 * frame + 2);
    // The minimum size has to hold against a smaller resize.
    edit.resize(1, 1);
    EXPECT_GE(edit.width(), hint.height() + 2 * frame + 2);
    edit.show();
    edit.resize(200, 41);
    QApplication::processEvents();
    // Measured from the last pixel column, 199. With a 20 by 20 hint and a frame of 2 the button
    // sits at x 177 and y 10, as 21 / 2 rounds down.
    EXPECT_EQ(edit.clearButton()->pos(), QPoint(199 - frame - hint.width(), (41 - hint.height()) / 2));
}

TEST(ExtendedTreeView, EveryMoveReportsItsPositionsAndEveryLeaveOnce)
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("one")));
    model.appendRow(new QStandardItem(QStringLiteral("two")));
    QExtendedTreeView view;
    view.setModel(&model);
    view.resize(200, 200);
    view.show();
    QApplication::processEvents();
    // Without tracking, Qt delivers moves only while a button is held, and hovering would go
    // unnoticed.
    EXPECT_TRUE(view.hasMouseTracking());
    QSignalSpy hovered(&view, &QExtendedTreeView::itemHovered);
    QSignalSpy left(&view, &QExtendedTreeView::mouseLeaved);
    QWidget *viewport = view.viewport();
    const QRect first = view.visualRect(model.index(0, 0));
    TvWidgetTest::move(viewport, first.center(), Qt::NoButton);
    TvWidgetTest::move(viewport, QPoint(150, 180), Qt::NoButton);
    ASSERT_EQ(hovered.count(), 2);
    EXPECT_EQ(hovered.at(0).at(0).toPoint(), first.center());
    EXPECT_EQ(hovered.at(1).at(0).toPoint(), QPoint(150, 180));
    // The first argument is in viewport coordinates, the second is the same point on the screen.
    EXPECT_EQ(hovered.at(1).at(1).toPoint(), viewport->mapToGlobal(QPoint(150, 180)));

    // A press then a move with the button held selects only the pressed row.
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    const QRect second = view.visualRect(model.index(1, 0));
    TvWidgetTest::press(viewport, first.center());
    TvWidgetTest::move(viewport, second.center(), Qt::LeftButton);
    // Dragging in extended selection normally selects a range, so one row shows that the view
    // holds this back, while the move is still reported.
    EXPECT_EQ(view.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(hovered.count(), 3);

    // The leave goes to the view, not to its viewport, and two in a row are not merged.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    QApplication::sendEvent(&view, &leave);
    EXPECT_EQ(left.count(), 2);
}
