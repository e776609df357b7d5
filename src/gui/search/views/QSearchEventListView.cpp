/*
 * Shows search results either as a table or as a thumbnail list, two views stacked in one layout
 * with one visible at a time. The list tells its handler about scrolling from two sources, wheel
 * turns and scroll bar movement. A separate widget at the end derives its height from its width to
 * hold a given ratio.
 */
#include "gui/search/views/QSearchEventListView.h"

#include "gui/search/views/SearchViewsConstants.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

QSearchEventListListView::QSearchEventListListView(QWidget *parent) : QListView(parent)
{
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &QSearchEventListListView::onScrollBarMoved);
}

QSearchEventListListView::~QSearchEventListListView() = default;

void QSearchEventListListView::refreshItems()
{
    // Invalid indexes name no particular cell, so the whole visible area is repainted without the
    // model having to signal a change.
    dataChanged(QModelIndex(), QModelIndex());
}

void QSearchEventListListView::wheelEvent(QWheelEvent *event)
{
    // Reported before the scrolling happens, and also when the list cannot move further. If the
    // bar then moves to a value other than 0, onScrollBarMoved reports again, so the handler must
    // cope with two calls for one turn.
    if (!event->angleDelta().isNull() && m_handler)
        m_handler->listViewScrolled();
    QAbstractScrollArea::wheelEvent(event);
}

void QSearchEventListListView::onScrollBarMoved(int value)
{
    // Back at the top nothing new came into sight that a wheel turn would not report.
    if (value != 0 && m_handler)
        m_handler->listViewScrolled();
}

QSearchEventListView::QSearchEventListView(QWidget *parent) : QWidget(parent)
{
    setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_treeView = new QTreeView(this);
    m_treeView->setRootIsDecorated(false);
    m_treeView->hide();
    layout->addWidget(m_treeView);

    m_listView = new QSearchEventListListView(this);
    m_listView->setFlow(QListView::TopToBottom);
    m_listView->setViewMode(QListView::ListMode);
    m_listView->setIconSize(QSize(SearchViews::ThumbnailWidth, SearchViews::ThumbnailHeight));
    m_listView->setResizeMode(QListView::Fixed);
    // The list takes one item's size for all of them, so every row must really have the same size.
    m_listView->setUniformItemSizes(true);
    m_listView->setSpacing(1);
    m_listView->setWrapping(false);
    m_listView->show();
    layout->addWidget(m_listView);
}

QSearchEventListView::~QSearchEventListView() = default;

void QSearchEventListView::setModels(QAbstractItemModel *tableModel, QAbstractItemModel *listModel)
{
    m_treeView->setModel(tableModel);
    m_listView->setModel(listModel);
}

// Details and overview share the list view. An unknown mode leaves the current view showing.
void QSearchEventListView::setViewMode(int mode)
{
    if (mode == SearchViews::DisplayModeTable) {
        m_listView->hide();
        m_treeView->show();
    } else if (mode == SearchViews::DisplayModeDetails || mode == SearchViews::DisplayModeOverview) {
        m_listView->show();
        m_treeView->hide();
    }
}

void QSearchEventListView::setIconSize(const QSize &size)
{
    m_listView->setIconSize(size);
}

QAspectRatioWidget::QAspectRatioWidget(QWidget *parent, float ratio) : QWidget(parent), m_ratio(ratio) {}

QAspectRatioWidget::~QAspectRatioWidget() = default;

void QAspectRatioWidget::resizeEvent(QResizeEvent *event)
{
    const int w = event->size().width();
    const int h = event->size().height();
    // Avoids dividing by a zero height and fixing the height at 0 for a zero width.
    if (w == 0 || h == 0) {
        QWidget::resizeEvent(event);
        return;
    }
    const double quotient = double(w) / double(h);
    const double wanted = double(m_ratio);
    // Setting the height causes another resize, which ends here once the ratio fits. With a ratio
    // of 1.5, 300 x 100 gives 3.0 and becomes 300 x 200. The tolerance absorbs the fraction cut
    // off by int().
    if (std::fabs(quotient - wanted) > double(SearchViews::AspectRatioTolerance))
        setFixedHeight(int(double(w) / wanted));
}
