/*
 * Turns mouse drags on a drawn stick into x and y values and wheel turns into z, and emits all
 * three through joystickMoved. A press stores where the stick was grabbed, moves subtract that
 * offset and derive the values, and release zeroes everything and reports it. The wheel counts
 * only between press and release, because it checks the flag those two handlers set. Painting
 * reads just the stick offset, in a coordinate system centred on the widget.
 */
#include "gui/widgets/QVirtualJoystick.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QWheelEvent>

namespace
{

// One disc of the stick or its base, shaded from the colour at from to the colour at to.
void paintShadedDisc(QPainter &painter, const QPointF &from, const QPointF &to, const QColor &atFrom,
                     const QColor &atTo, const QRectF &rect)
{
    // Saving and restoring the painter puts the caller's brush back after the gradient.
    painter.save();
    QLinearGradient fill(from, to);
    fill.setColorAt(0, atFrom);
    fill.setColorAt(1, atTo);
    painter.setBrush(fill);
    painter.drawEllipse(rect);
    painter.restore();
}

} // namespace

QVirtualJoystick::QVirtualJoystick(QWidget *parent, Qt::WindowFlags flags) : QFrame(parent, flags)
{
    setLayout(new QHBoxLayout);
    setMinimumSize(TvJoystick::kMinimumSize, TvJoystick::kMinimumSize);
    setFrameShadow(QFrame::Plain);
    setFrameShape(QFrame::NoFrame);
}

QVirtualJoystick::~QVirtualJoystick() = default;

int QVirtualJoystick::heightForWidth(int width) const
{
    return width;
}

void QVirtualJoystick::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    m_dragging = true;
    const QPoint position = event->position().toPoint();
    // Keeping the press offset from the centre stops the stick from jumping to the pointer. In a
    // widget 200 wide, a press at x 110 stores 10; a move to 160 then gives px 150, stick 50 and
    // value 50.
    m_grabX = qint16(position.x() - width() / 2);
    m_grabY = qint16(position.y() - height() / 2);
}

void QVirtualJoystick::mouseMoveEvent(QMouseEvent *event)
{
    // Only drags move the handle, also with mouse tracking on.
    if (event->buttons() == Qt::NoButton)
        return;
    const QPoint position = event->position().toPoint();
    // A half size of at least 1 keeps the divisions below defined for a size of 0 or 1.
    const int halfWidth = qMax(1, width() / 2);
    const int halfHeight = qMax(1, height() / 2);
    // Bounding to the widget holds the stick at the edge when the pointer is dragged outside.
    const int px = qBound(0, position.x() - m_grabX, width());
    const int py = qBound(0, position.y() - m_grabY, height());
    m_stickX = qint16(px - width() / 2);
    m_stickY = qint16(py - height() / 2);
    m_xValue = qint16(m_stickX * 100 / halfWidth);
    m_yValue = qint16(m_stickY * 100 / halfHeight);
    update();
    Q_EMIT joystickMoved(m_xValue, m_yValue, m_zValue);
}

void QVirtualJoystick::mouseReleaseEvent(QMouseEvent *)
{
    // The state is cleared before the signal, so a slot that reads the getters also finds zeros.
    m_dragging = false;
    m_stickX = m_stickY = 0;
    m_xValue = m_yValue = m_zValue = 0;
    m_grabX = m_grabY = 0;
    update();
    Q_EMIT joystickMoved(0, 0, 0);
}

void QVirtualJoystick::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    // A horizontal wheel turn carries no vertical delta.
    const int delta = angle.x() != 0 && angle.y() == 0 ? 0 : angle.y();
    if (!m_dragging || delta == 0) {
        // An ignored wheel event goes on to the parent, so a surrounding scroll area can still use
        // it.
        event->ignore();
        return;
    }
    // The delta is in eighths of a degree and a step is 15 degrees: 120 gives 1 step.
    const int steps = (delta / 8) / 15;
    // Turning against the current sign stops at 0 first: from 7, one step down gives 0 and the
    // next gives -1.
    if ((steps < 0 && m_zValue > 0) || (steps > 0 && m_zValue < 0))
        m_zValue = 0;
    else
        m_zValue = qint16(qBound(-TvJoystick::kMaxValue, m_zValue + steps, TvJoystick::kMaxValue));
    Q_EMIT joystickMoved(m_xValue, m_yValue, m_zValue);
    event->accept();
}

void QVirtualJoystick::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Translating before scaling keeps the shift in widget pixels. The drawing then spans -75 to
    // 75 around the centre; a 300 pixel square gets scale 2.
    painter.translate(width() / 2, height() / 2);
    const qreal scale = qMin(width(), height()) / qreal(TvJoystick::kDrawingSize);
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    const QPalette &colors = palette();

    painter.setBrush(QColor(240, 240, 240));
    painter.drawEllipse(QRectF(-75, -75, 150, 150));

    struct Arrow {
        QPointF corners[3];
    };
    const Arrow arrows[] = {
        {{QPointF(-65, -5), QPointF(-70, 0), QPointF(-65, 5)}},
        {{QPointF(65, -5), QPointF(70, 0), QPointF(65, 5)}},
        {{QPointF(5, 65), QPointF(0, 70), QPointF(-5, 65)}},
        {{QPointF(5, -65), QPointF(0, -70), QPointF(-5, -65)}},
    };
    for (const Arrow &arrow : arrows) {
        // The gradient is centred on the arrow's tip, the middle corner.
        QRadialGradient gradient(arrow.corners[1], 5);
        gradient.setColorAt(0, colors.color(QPalette::Mid));
        gradient.setColorAt(1, colors.color(QPalette::Text));
        painter.setBrush(gradient);
        painter.drawPolygon(arrow.corners, 3);
    }

    // A drag past the drawing's edge still draws the stick on the base.
    const qreal sx = qBound(-TvJoystick::kMaxValue, int(m_stickX), TvJoystick::kMaxValue);
    const qreal sy = qBound(-TvJoystick::kMaxValue, int(m_stickY), TvJoystick::kMaxValue);

    paintShadedDisc(painter, QPointF(0, 75), QPointF(0, -75), colors.color(QPalette::Window),
                    colors.color(QPalette::Window), QRectF(-60, -60, 120, 120));

    painter.save();
    // The shadow sits 5 units below the handle and is 3 units larger in radius, so its fading rim
    // shows mostly underneath.
    QRadialGradient shadow(QPointF(sx, sy + 5), 43);
    shadow.setColorAt(0, colors.color(QPalette::Shadow));
    shadow.setColorAt(0.87, colors.color(QPalette::Shadow));
    shadow.setColorAt(1, colors.color(QPalette::Window));
    painter.setBrush(shadow);
    painter.drawEllipse(QRectF(sx - 43, sy - 38, 86, 86));
    painter.restore();

    paintShadedDisc(painter, QPointF(sx, sy - 40), QPointF(sx, sy + 40), colors.color(QPalette::Light),
                    colors.color(QPalette::Dark), QRectF(sx - 40, sy - 40, 80, 80));

    // The gradient starts 40 units above this disc, so only its second half falls on it. The next,
    // slightly smaller disc leaves a rim 2 units wide.
    paintShadedDisc(painter, QPointF(sx, sy - 60), QPointF(sx, sy + 20), colors.color(QPalette::Dark),
                    colors.color(QPalette::Light), QRectF(sx - 20, sy - 20, 40, 40));

    paintShadedDisc(painter, QPointF(sx, sy - 62), QPointF(sx, sy + 18), colors.color(QPalette::Dark),
                    colors.color(QPalette::Button), QRectF(sx - 18, sy - 18, 36, 36));
}
