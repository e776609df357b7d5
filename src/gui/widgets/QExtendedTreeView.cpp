/*
 * Turns pointer moves and leaving into signals.
 */
#include "gui/widgets/QExtendedTreeView.h"

#include <QMouseEvent>

QExtendedTreeView::QExtendedTreeView(QWidget *parent) : QTreeView(parent)
{
    setAttribute(Qt::WA_MouseTracking);
}

QExtendedTreeView::~QExtendedTreeView() = default;

void QExtendedTreeView::mouseMoveEvent(QMouseEvent *event)
{
    // The base handler is not called, so its own handling of moves, such as drag selection, does
    // not run.
    emit itemHovered(event->position().toPoint(), event->globalPosition().toPoint());
}

void QExtendedTreeView::leaveEvent(QEvent *)
{
    emit mouseLeaved();
}
