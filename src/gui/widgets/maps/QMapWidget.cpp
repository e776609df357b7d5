/*
 * Passes the widget's events to the installed style and repaints after those that can change the
 * view. Items, selection and view belong to the style; this class keeps only a pointer to it, and
 * the methods that use it check it first. Repaints come from two sides: update() after a forwarded
 * call, and the style's dataChanged signal.
 */
#include "gui/widgets/maps/QMapWidget.h"

#include "gui/widgets/maps/QAbstractMapStyle.h"

#include <QPainter>

QMapWidget::QMapWidget(QWidget *parent) : QWidget(parent)
{
    // Moves arrive without a pressed button too, so the style can follow the pointer.
    setAttribute(Qt::WA_MouseTracking, true);
    setMouseTracking(true);
}

QMapWidget::~QMapWidget() = default;

void QMapWidget::setMapStyle(QAbstractMapStyle *newStyle)
{
    // Without this the replaced style would go on repainting the widget. Installing the same style
    // again also ends with a single connection.
    if (style)
        disconnect(style, &QAbstractMapStyle::dataChanged, this, qOverload<>(&QWidget::update));
    style = newStyle;
    if (style)
        connect(style, &QAbstractMapStyle::dataChanged, this, qOverload<>(&QWidget::update));
    update();
}

QAbstractMapStyle *QMapWidget::getMapStyle() const
{
    return style;
}

QList<QMapImageItem> QMapWidget::getItems() const
{
    return style ? style->getItems() : QList<QMapImageItem>();
}

void QMapWidget::addItem(const QMapImageItem &item)
{
    if (!style)
        return;
    style->addItem(item);
    update();
}

void QMapWidget::clearItems()
{
    if (!style)
        return;
    style->clearItems();
    update();
}

void QMapWidget::deleteSelectedItem()
{
    if (!style)
        return;
    style->deleteSelectedItem();
    update();
}

void QMapWidget::updateSelectedItemDirection(float value)
{
    if (!style)
        return;
    style->setSelectedItemDirection(value);
    update();
}

void QMapWidget::updateSelectedItemRadius(float value)
{
    if (!style)
        return;
    style->setSelectedItemRadius(value);
    update();
}

void QMapWidget::updateSelectedItemAngle(float value)
{
    if (!style)
        return;
    style->setSelectedItemAngle(value);
    update();
}

void QMapWidget::paintEvent(QPaintEvent *event)
{
    if (!style)
        return;
    QPainter painter(this);
    style->paint(&painter, event);
}

void QMapWidget::resizeEvent(QResizeEvent *event)
{
    // The style goes first, so slots on resized() run when it has already been told of the new
    // size.
    if (style)
        style->resizeEvent(event);
    QWidget::resizeEvent(event);
    emit resized();
}

void QMapWidget::mousePressEvent(QMouseEvent *event)
{
    if (!style)
        return;
    style->mousePressEvent(event);
    update();
}

void QMapWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!style)
        return;
    style->mouseMoveEvent(event);
    update();
}

void QMapWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!style)
        return;
    style->mouseReleaseEvent(event);
    update();
}

void QMapWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // No update() here: a style that changes its view on a double click must ask for the repaint
    // through dataChanged.
    if (style)
        style->mouseDoubleClickEvent(event);
}

void QMapWidget::contextMenuEvent(QContextMenuEvent *event)
{
    if (style)
        style->contextMenuEvent(event);
}

void QMapWidget::wheelEvent(QWheelEvent *event)
{
    // With the wheel off the style does not see the event, so its zoom stays as it is.
    if (!style || !wheelEnabled)
        return;
    style->wheelEvent(event);
    update();
}
