/*
 * Turns vertical mouse drags into a signed value and paints the track, the plus and minus marks
 * and the handle. A press stores how far from the centre the mouse took hold, a drag turns the
 * pointer into a handle offset and emits sliderMoved, and a release zeroes both offsets and
 * reports 0. Painting reads the same handle offset, so the mouse code calls update() after
 * changing it.
 */
#include "gui/widgets/QMagneticSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

namespace
{

struct SliderMarks {
    bool set = false;
    QRect plusVertical;
    QRect plusHorizontal;
    QRect minus;
    QRect track;
};

SliderMarks g_marks;
const QColor g_markColor(Qt::darkGray);

} // namespace

QMagneticSlider::QMagneticSlider(QWidget *parent, Qt::WindowFlags flags) : QFrame(parent, flags)
{
    setFrameShadow(QFrame::Plain);
    setFrameShape(QFrame::NoFrame);
}

QMagneticSlider::~QMagneticSlider() = default;

// A null rectangle until some slider has been painted.
QRect QMagneticSlider::trackRect()
{
    return g_marks.track;
}

void QMagneticSlider::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    // Keeps the handle from jumping to the pointer: at height 200 a press at 110 stores 10, and a
    // drag to 90 then puts the handle's centre at 80.
    m_grabOffset = qint16(event->position().toPoint().y() - height() / 2);
}

void QMagneticSlider::mouseMoveEvent(QMouseEvent *event)
{
    // Only drags move the handle, also with mouse tracking on.
    if (event->buttons() == Qt::NoButton)
        return;
    int y = event->position().toPoint().y() - m_grabOffset;
    if (y <= TvMagneticSlider::kTopStop - 1)
        y = TvMagneticSlider::kTopStop;
    if (y > height() - TvMagneticSlider::kBottomStop)
        y = height() - TvMagneticSlider::kBottomStop;
    // Positive above the centre, because y grows downwards. At height 200 the travel is 82, so a
    // handle at 59 has offset 41 and reports 50; multiplying by 100 first keeps the integer
    // division from losing the fraction.
    m_handleOffset = qint16(height() / 2 - y);
    const int travel = (height() - TvMagneticSlider::kTravelMargin) / 2;
    // Too short to slide: nothing but 0 can be reported.
    const int value = travel > 0 ? m_handleOffset * 100 / travel : 0;
    update();
    Q_EMIT sliderMoved(value);
}

void QMagneticSlider::mouseReleaseEvent(QMouseEvent *)
{
    m_grabOffset = 0;
    m_handleOffset = 0;
    update();
    Q_EMIT sliderMoved(0);
}

void QMagneticSlider::paintEvent(QPaintEvent *)
{
    const int halfWidth = width() / 2;
    const int halfHeight = height() / 2;
    if (!g_marks.set) {
        g_marks.set = true;
        g_marks.plusVertical = QRect(halfWidth - 1, 2, 2, 8);
        g_marks.plusHorizontal = QRect(halfWidth - 4, 5, 8, 2);
        g_marks.minus = QRect(halfWidth - 4, height() - 7, 8, 2);
        g_marks.track = QRect(halfWidth - 5, 12, 10, height() - 24);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The radius is half the track's length, so the colour runs from white at the centre to the
    // mark colour at both ends.
    QRadialGradient gradient(QPointF(halfWidth, halfHeight), (height() - 24) / 2);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, g_markColor);

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(g_markColor);
    painter.drawRect(g_marks.plusVertical);
    painter.drawRect(g_marks.plusHorizontal);
    painter.restore();

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(g_markColor);
    painter.drawRect(g_marks.minus);
    painter.restore();

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRect(g_marks.track);
    painter.restore();

    painter.save();
    painter.setPen(QPen(QColor(QStringLiteral("#4F4F4E")), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(halfWidth - 10, halfHeight - 7 - m_handleOffset, 20, 14), 5, 5, Qt::AbsoluteSize);
    painter.restore();
}
