/*
 * Shows a short text in a box that follows the parent's top-right corner. A changed text or
 * selection emits displayChanged, which runs the virtual updateDisplay; that measures the text and
 * passes the width to place, which sizes and moves the box. Painting copies a cached pixmap that
 * is redrawn only when it no longer matches.
 */
#include "gui/stream/QOverlayInfo.h"

#include "gui/stream/StreamViewConstants.h"

#include <QEvent>
#include <QPainter>

using namespace StreamViewConstants;

QOverlayInfo::QOverlayInfo(QWidget *parent) : QWidget(parent)
{
    setPalette(QPalette(QColor(Qt::transparent)));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QOverlayInfo::displayChanged, this, &QOverlayInfo::updateDisplay);
}

void QOverlayInfo::setText(const QString &text)
{
    m_text = text;
    emit displayChanged();
}

int QOverlayInfo::fitWidth(int wanted, int available, int current)
{
    if (wanted > available)
        return available;
    // A current width of 0 means the box was never placed. Growth is taken at once; only a small
    // shrink keeps the old width.
    if (current != 0 && current > wanted && current - wanted < InfoShrinkThreshold)
        return current;
    return wanted;
}

void QOverlayInfo::place(int wanted, int distance, int xWithoutParent)
{
    const int h = fontMetrics().height() + 2;
    int w = wanted;
    int x = xWithoutParent;
    int y = 0;
    int parentWidth = 0;
    if (QWidget *parent = parentWidget()) {
        parentWidth = parent->width();
        w = fitWidth(wanted, parentWidth - 2 * distance, m_width);
        x = parentWidth - w - distance;
        y = distance;
    }
    // The parent's width is compared too because x depends on it: with parent 400, distance 5 and
    // width 100, x is 295, and a wider parent moves the box though its size stays.
    if (w != m_width || h != m_height || parentWidth != m_parentWidth) {
        m_width = w;
        m_height = h;
        m_parentWidth = parentWidth;
        setGeometry(x, y, w, h);
    }
    // Needed even when the geometry stays, since the text may have changed within the same width.
    update();
}

void QOverlayInfo::updateDisplay()
{
    place(fontMetrics().horizontalAdvance(m_text) + 2, m_margin, 0);
}

void QOverlayInfo::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty())
        return;
    // The box is painted again with every picture of the cell beneath it: its
    // text is laid out and drawn only when it, the box or its font changes.
    const qreal ratio = devicePixelRatioF();
    if (m_drawn.isNull() || m_drawnText != m_text || m_drawn.deviceIndependentSize().toSize() != size() ||
        m_drawn.devicePixelRatio() != ratio) {
        // The pixmap is sized in device pixels, so 100 by 20 at ratio 1.5 becomes 150 by 30.
        // Setting the ratio lets the drawing below use widget coordinates.
        m_drawn = QPixmap((QSizeF(size()) * ratio).toSize());
        m_drawn.setDevicePixelRatio(ratio);
        QPainter box(&m_drawn);
        box.fillRect(rect(), QColor(QString::fromLatin1(InfoBoxColor)));
        box.setFont(font());
        box.setPen(Qt::white);
        box.drawText(QRect(QPoint(1, 1), QPoint(width() - 2, height() - 2)), Qt::AlignLeft, m_text);
        m_drawnText = m_text;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_drawn);
}

void QOverlayInfo::changeEvent(QEvent *event)
{
    // A new font can leave text and size equal, so paintEvent would keep the old drawing unless
    // the pixmap is dropped.
    if (event->type() == QEvent::FontChange)
        m_drawn = QPixmap();
    QWidget::changeEvent(event);
}

QMediaInfosView::QMediaInfosView(QWidget *parent) : QOverlayInfo(parent)
{
    setMargin(MediaInfosMargin);
}

void QMediaInfosView::setSelected(bool selected)
{
    m_selected = selected;
    emit displayChanged();
}

void QMediaInfosView::updateDisplay()
{
    const int extra = m_selected ? MediaInfosSelectedExtra + 2 : 2;
    place(fontMetrics().horizontalAdvance(m_text) + extra, MediaInfosMargin, m_selected ? MediaInfosSelectedExtra : 0);
}

void QMediaInfosView::paintEvent(QPaintEvent *event)
{
    QOverlayInfo::paintEvent(event);
}
