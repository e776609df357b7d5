/*
 * Lays items out in wrapping rows. One routine, arrangeItems(), serves both passes:
 * heightForWidth() runs it to measure and setGeometry() runs it to place, so the two cannot
 * disagree about where rows break. Gaps are settled in steps: the constructor's value, then the
 * parent's default, then the style's choice for the single item.
 */
#include "gui/widgets/QFlowLayout.h"

#include <QApplication>
#include <QWidget>

QFlowLayout::QFlowLayout(int margin, int horizontalSpacing, int verticalSpacing)
    : m_horizontalSpacing(horizontalSpacing), m_verticalSpacing(verticalSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

QFlowLayout::QFlowLayout(QWidget *parent, int margin, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), m_horizontalSpacing(horizontalSpacing), m_verticalSpacing(verticalSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

// takeAt() answers null once the list is empty, which ends the loop. Deleting a widget's item
// leaves the widget itself to its parent.
QFlowLayout::~QFlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void QFlowLayout::addItem(QLayoutItem *item)
{
    // The layout owns the item from here on, until takeAt() hands it back to the caller.
    m_items.append(item);
}

int QFlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *QFlowLayout::itemAt(int index) const
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.at(index);
}

QLayoutItem *QFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

Qt::Orientations QFlowLayout::expandingDirections() const
{
    return {};
}

bool QFlowLayout::hasHeightForWidth() const
{
    return true;
}

int QFlowLayout::heightForWidth(int width) const
{
    // The rectangle's height of 0 does not matter, as rows are broken by width alone.
    return arrangeItems(QRect(0, 0, width, 0), true);
}

void QFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrangeItems(rect, false);
}

// Takes the largest width and height among the items, not their sum, since each may stand in a row
// of its own. Items of 80x20 and 50x30 with a margin of 9 give 80x30 plus 18 each way, so 98x48.
QSize QFlowLayout::minimumSize() const
{
    QSize size(-1, -1);
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    // The margin as the constructor set it: the left one stands for all four.
    const int margin = contentsMargins().left();
    size += QSize(2 * margin, 2 * margin);
    return size;
}

QSize QFlowLayout::sizeHint() const
{
    return minimumSize();
}

int QFlowLayout::horizontalGap() const
{
    if (m_horizontalSpacing >= 0)
        return m_horizontalSpacing;
    return defaultSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int QFlowLayout::verticalGap() const
{
    if (m_verticalSpacing >= 0)
        return m_verticalSpacing;
    return defaultSpacing(QStyle::PM_LayoutVerticalSpacing);
}

int QFlowLayout::defaultSpacing(QStyle::PixelMetric metric) const
{
    // Without a parent there is no style to ask; -1 tells itemGap() to choose for each item.
    QObject *owner = parent();
    if (!owner)
        return -1;
    if (owner->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(owner);
        return widget->style()->pixelMetric(metric, nullptr, widget);
    }
    // A layout's parent is either a widget or another layout, which this cast relies on.
    return static_cast<QLayout *>(owner)->spacing();
}

int QFlowLayout::itemGap(const QLayoutItem *item, int layoutGap, Qt::Orientation orientation) const
{
    if (layoutGap != -1)
        return layoutGap;
    // The gap between two push buttons, from the item's widget's style, or
    // from the application's style for a spacer or a nested layout.
    QWidget *widget = item->widget();
    QStyle *style = widget ? widget->style() : QApplication::style();
    if (!style)
        return 0;
    return style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, orientation, nullptr, widget);
}

// Walks the items with a pen at (x, y). For a rectangle 200 wide at 0, no margins, gaps of 10 and
// three items of 90x20, r is 199: the items start at 0 and 100, the third would end at 290 and
// moves to y = 30, and the height is 50.
int QFlowLayout::arrangeItems(const QRect &rect, bool measureOnly) const
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    const int x0 = rect.left() + left;
    const int r = rect.right() - right;
    int x = x0;
    int y = rect.top() + top;
    int rowHeight = 0;
    const int horizontal = horizontalGap();
    const int vertical = verticalGap();
    for (QLayoutItem *item : m_items) {
        const QSize hint = item->sizeHint();
        const int gx = itemGap(item, horizontal, Qt::Horizontal);
        const int gy = itemGap(item, vertical, Qt::Vertical);
        int next = x + hint.width() + gx;
        // A rowHeight of 0 means the row is still empty; an item wider than the row then stays
        // where it is instead of leaving a blank row above.
        if (x + hint.width() > r && rowHeight > 0) {
            x = x0;
            y = y + rowHeight + gy;
            // Computed again because x went back to the row's start.
            next = x + hint.width() + gx;
            rowHeight = 0;
        }
        if (!measureOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x = next;
        rowHeight = qMax(rowHeight, hint.height());
    }
    return y + rowHeight - rect.top() + bottom;
}
