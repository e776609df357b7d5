/*
 * Converts between a volume level and the x position of the knob's centre, and paints the bar from
 * the stored pair. The knob position depends on the width, so a resize derives it again from the
 * level. Mouse and wheel input emit volumeMoved; setVolume and setMuted only store and repaint, so
 * a receiver can call setVolume without causing a signal loop.
 */
#include "gui/widgets/timebar/QVolumeWidget.h"

#include "toolkit/core/UtilityFunctions.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

using namespace TvVolumeWidget;

QVolumeWidget::QVolumeWidget(QWidget *parent, Qt::WindowFlags flags) : QFrame(parent, flags)
{
    setFrameShadow(QFrame::Plain);
    setFrameShape(QFrame::NoFrame);
}

QVolumeWidget::~QVolumeWidget() = default;

short QVolumeWidget::levelOfKnob(int knob) const
{
    return static_cast<short>(
        TkCore::interpolate(float(knob), float(kKnobMargin), float(width() - kKnobMargin), 0.0f, float(kMaximumLevel)));
}

short QVolumeWidget::knobOfLevel(short level) const
{
    return static_cast<short>(TkCore::interpolate(float(level), 0.0f, float(kMaximumLevel), float(kKnobMargin),
                                                  float(width() - kKnobMargin)));
}

void QVolumeWidget::setVolume(short volume)
{
    m_volume = volume;
    m_knob = knobOfLevel(volume);
    update();
}

void QVolumeWidget::setMuted(bool muted)
{
    m_muted = muted;
    update();
}

void QVolumeWidget::pointAt(int x)
{
    int k = x;
    if (k <= kKnobMargin - 1)
        k = kKnobMargin;
    // With a width of 100 the centre stays within 6 to 94: x = -20 gives 6, x = 300 gives 94.
    if (k > width() - kKnobMargin)
        k = width() - kKnobMargin;
    m_knob = static_cast<short>(k);
    const short level = levelOfKnob(k);
    // Neighbouring pixels can share a level, so the signal waits for a real change while the knob
    // still follows the pointer.
    if (level != m_volume) {
        m_volume = level;
        emit volumeMoved(level);
    }
    update();
}

void QVolumeWidget::mousePressEvent(QMouseEvent *event)
{
    pointAt(static_cast<int>(event->position().x()));
}

void QVolumeWidget::mouseMoveEvent(QMouseEvent *event)
{
    pointAt(static_cast<int>(event->position().x()));
}

void QVolumeWidget::wheelEvent(QWheelEvent *event)
{
    short level = m_volume;
    if (event->angleDelta().y() > 0) {
        if (level == kMaximumLevel)
            return;
        // Saturates at the top: 118 becomes 125, not 128. At the limit itself the early return
        // sends no signal.
        level = level > kMaximumLevel - kWheelStep ? kMaximumLevel : short(level + kWheelStep);
    } else {
        if (level == 0)
            return;
        level = level < kWheelStep ? short(0) : short(level - kWheelStep);
    }
    m_volume = level;
    m_knob = knobOfLevel(level);
    update();
    emit volumeMoved(level);
}

void QVolumeWidget::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    m_knob = knobOfLevel(m_volume);
    update();
}

void QVolumeWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const int w = width();
    const int mid = height() / 2;
    // Muting draws the knob at the left end but leaves m_knob alone, so unmuting shows the old
    // position again.
    const int kx = m_muted ? kKnobMargin : m_knob;
    painter.fillRect(QRect(0, mid - 1, m_knob, 3), m_muted ? Qt::darkGray : Qt::white);
    painter.fillRect(QRect(m_knob, mid - 1, w - m_knob, 3), Qt::darkGray);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(kx - kKnobMargin, mid - 6, 12, 12));
}
