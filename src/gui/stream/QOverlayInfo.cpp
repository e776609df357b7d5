#include "gui/stream/QOverlayInfo.h"

#include "gui/stream/StreamViewConstants.h"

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
    if (w != m_width || h != m_height || parentWidth != m_parentWidth) {
        m_width = w;
        m_height = h;
        m_parentWidth = parentWidth;
        setGeometry(x, y, w, h);
    }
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
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QString::fromLatin1(InfoBoxColor)));
    painter.setPen(Qt::white);
    painter.drawText(QRect(QPoint(1, 1), QPoint(width() - 2, height() - 2)), Qt::AlignLeft, m_text);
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
