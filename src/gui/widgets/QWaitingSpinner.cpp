/*
 * Shows a turning ring of lines while work goes on, and holds a small clickable icon widget as
 * well. Starting the spinner shows it, may disable the parent and runs the timer; each timeout
 * advances the active line and asks for a repaint, which colours every line by its distance behind
 * the active one. Size and timer interval are derived from the settings, so the setters they
 * depend on recompute them. The icon widget is independent: it shows a pixmap in a label and emits
 * clicked on a left release inside after a press.
 */
#include "gui/widgets/QWaitingSpinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

QWaitingSpinner::QWaitingSpinner(QWidget *parent, bool centerOnParent, bool disableParent)
    : QWidget(parent), m_centerOnParent(centerOnParent), m_disableParent(disableParent)
{
    initialize();
}

QWaitingSpinner::QWaitingSpinner(Qt::WindowModality modality, QWidget *parent, bool centerOnParent, bool disableParent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), m_centerOnParent(centerOnParent),
      m_disableParent(disableParent)
{
    initialize();
    // Modality takes effect only on a hidden window, and initialize() has just hidden this one.
    setWindowModality(modality);
    setAttribute(Qt::WA_TranslucentBackground);
}

QWaitingSpinner::~QWaitingSpinner() = default;

void QWaitingSpinner::initialize()
{
    // The timer is a child of the spinner, which deletes it, and it must exist before
    // updateTimer() runs.
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &QWaitingSpinner::rotate);
    updateSize();
    updateTimer();
    hide();
}

int QWaitingSpinner::interval() const
{
    // One tick moves one line, so a turn takes as many ticks as there are lines. The defaults, 20
    // lines at about 1.57 turns a second, give 31 ms after truncation.
    return int(1000 / (m_lineCount * m_turnsPerSecond));
}

void QWaitingSpinner::updateSize()
{
    // The defaults give (10 + 10) * 2 = 40 pixels, just enough for the ring's outer diameter.
    const int size = (m_innerRadius + m_lineLength) * 2;
    setFixedSize(size, size);
}

void QWaitingSpinner::updateTimer()
{
    m_timer->setInterval(interval());
}

void QWaitingSpinner::updatePosition()
{
    if (parentWidget() && m_centerOnParent)
        move(parentWidget()->width() / 2 - width() / 2, parentWidget()->height() / 2 - height() / 2);
}

void QWaitingSpinner::setColor(const QColor &color)
{
    m_color = color;
}

void QWaitingSpinner::setCornerRoundness(qreal roundness)
{
    // The value is a percentage, because painting passes it with Qt::RelativeSize; 100 rounds the
    // line ends fully.
    m_cornerRoundness = qBound(0.0, roundness, 100.0);
}

void QWaitingSpinner::setTrailMinimumOpacity(qreal opacity)
{
    m_trailMinimumOpacity = opacity;
}

void QWaitingSpinner::setTrailFadePercent(qreal percent)
{
    m_trailFadePercent = percent;
}

void QWaitingSpinner::setTurnsPerSecond(qreal turns)
{
    // The negated test also rejects NaN, which a plain comparison with <= 0 would let through.
    if (!(turns > 0))
        return;
    m_turnsPerSecond = turns;
    updateTimer();
}

void QWaitingSpinner::setLineCount(int count)
{
    if (count < 1)
        return;
    // The old index could lie beyond a smaller count.
    m_activeLine = 0;
    m_lineCount = count;
    updateTimer();
}

void QWaitingSpinner::setLineLength(int length)
{
    m_lineLength = length;
    updateSize();
}

void QWaitingSpinner::setLineWidth(int width)
{
    m_lineWidth = width;
    updateSize();
}

void QWaitingSpinner::setInnerRadius(int radius)
{
    m_innerRadius = radius;
    updateSize();
}

void QWaitingSpinner::start()
{
    updatePosition();
    m_spinning = true;
    show();
    if (parentWidget() && m_disableParent)
        parentWidget()->setEnabled(false);
    // A second start while running leaves the timer and the active line alone, so the rotation
    // doesn't jump.
    if (!m_timer->isActive()) {
        m_timer->start();
        m_activeLine = 0;
    }
}

void QWaitingSpinner::stop()
{
    m_spinning = false;
    hide();
    if (parentWidget() && m_disableParent)
        parentWidget()->setEnabled(true);
    if (m_timer->isActive()) {
        m_timer->stop();
        m_activeLine = 0;
    }
}

void QWaitingSpinner::rotate()
{
    ++m_activeLine;
    if (m_activeLine >= m_lineCount)
        m_activeLine = 0;
    update();
}

QColor QWaitingSpinner::lineColor(int distance) const
{
    QColor color = m_color;
    if (distance == 0)
        return color;
    const qreal minimumAlpha = m_trailMinimumOpacity / 100.0;
    // With 20 lines and 80 percent this is ceil(19 * 0.8) = 16, so distances 17 to 19 get the
    // minimum opacity.
    const int threshold = int(std::ceil((m_lineCount - 1) * m_trailFadePercent / 100.0));
    if (distance > threshold) {
        color.setAlphaF(float(minimumAlpha));
        return color;
    }
    const qreal alphaDiff = color.alphaF() - minimumAlpha;
    // Dividing by threshold + 1 keeps the last fading line above the minimum. For opaque black and
    // the defaults each step takes about 0.057, leaving about 0.088 at distance 16.
    const qreal gradient = alphaDiff / (threshold + 1);
    color.setAlphaF(float(qBound(0.0, color.alphaF() - gradient * distance, 1.0)));
    return color;
}

void QWaitingSpinner::paintEvent(QPaintEvent *)
{
    // Repositioning on each paint lets the spinner follow a parent that was resized while it
    // turns.
    updatePosition();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::transparent);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_activeLine >= m_lineCount)
        m_activeLine = 0;
    painter.setPen(Qt::NoPen);
    const int centre = m_innerRadius + m_lineLength;
    for (int i = 0; i < m_lineCount; ++i) {
        painter.save();
        painter.translate(centre, centre);
        painter.rotate(qreal(i * 360) / m_lineCount);
        painter.translate(m_innerRadius, 0);
        int distance = m_activeLine - i;
        if (distance < 0)
            distance += m_lineCount;
        painter.setBrush(lineColor(distance));
        painter.drawRoundedRect(QRect(0, -(m_lineWidth / 2), m_lineLength, m_lineWidth), m_cornerRoundness,
                                m_cornerRoundness, Qt::RelativeSize);
        painter.restore();
    }
}

// Delegating first creates the label that showIcon() fills.
QStaticIcon::QStaticIcon(const QIcon &icon, QWidget *parent) : QStaticIcon(parent)
{
    m_icon = icon;
    showIcon();
}

QStaticIcon::QStaticIcon(QWidget *parent) : QWidget(parent), m_label(new QLabel)
{
    setContentsMargins(0, 0, 0, 0);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the label to the layout gives it this widget as parent, which then owns it.
    layout->addWidget(m_label);
}

QStaticIcon::~QStaticIcon() = default;

void QStaticIcon::setIcon(const QIcon &icon)
{
    m_icon = icon;
    showIcon();
}

void QStaticIcon::setIconSize(const QSize &size)
{
    m_iconSize = size;
    showIcon();
}

void QStaticIcon::showIcon()
{
    m_label->setPixmap(m_icon.pixmap(m_iconSize, QIcon::Normal, QIcon::Off));
}

void QStaticIcon::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_pressed = true;
}

void QStaticIcon::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging out disarms the click and dragging back in arms it again.
    m_pressed = rect().contains(event->position().toPoint());
}

void QStaticIcon::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (rect().contains(event->position().toPoint()) && m_pressed) {
        m_pressed = false;
        Q_EMIT clicked();
    }
}
