/*
 * Draws one text turned by 0, 90, 180 or 270 degrees inside a frame. Measuring and eliding work
 * along the reading direction, and width and height are exchanged for the two quarter turns.
 * Setters that can alter the needed size call updateGeometry, so that layouts ask for the size
 * hints again, while the painter is moved and rotated only in paintEvent.
 */
#include "gui/widgets/rotated/QRotatedLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

QRotatedLabel::QRotatedLabel(QWidget *parent, Qt::WindowFlags flags) : QFrame(parent, flags) {}

QRotatedLabel::QRotatedLabel(const QString &text, QWidget *parent, Qt::WindowFlags flags)
    : QFrame(parent, flags), m_text(text)
{
}

QRotatedLabel::~QRotatedLabel() = default;

void QRotatedLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void QRotatedLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    // Alignment does not enter the size hints, so a repaint is enough.
    update();
}

void QRotatedLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    // minimumSizeHint depends on the mode: the full text without eliding, three dots with it.
    updateGeometry();
    update();
}

void QRotatedLabel::setRotation(int degrees)
{
    switch (degrees) {
    case NoRotation:
    case Clockwise:
    case UpsideDown:
    case CounterClockwise:
        m_rotation = Rotation(degrees);
        updateGeometry();
        update();
        break;
    // Angles are not reduced, so 450 or -90 leaves the current turn unchanged.
    default:
        break;
    }
}

QSize QRotatedLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    QSize text = metrics.size(0, m_text);
    // Only the text is turned, before the margins are added, because those belong to the unturned
    // widget. A text of 80 by 16 with margins of 2 on each side needs 84 by 20 flat and 20 by 84
    // upright.
    if (isVertical())
        text.transpose();
    return text + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize QRotatedLabel::minimumSizeHint() const
{
    if (m_elideMode == Qt::ElideNone)
        return sizeHint();
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    QSize text(metrics.horizontalAdvance(QStringLiteral("...")), metrics.height());
    if (isVertical())
        text.transpose();
    return text + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

// Starts at (0, 0) because paintEvent has already moved the painter's origin to the corner where
// the turned text begins.
QRect QRotatedLabel::turnedContents() const
{
    QRect contents = contentsRect();
    if (isVertical())
        return QRect(0, 0, contents.height(), contents.width());
    return QRect(0, 0, contents.width(), contents.height());
}

QString QRotatedLabel::shownText() const
{
    if (m_elideMode == Qt::ElideNone)
        return m_text;
    return QFontMetrics(font()).elidedText(m_text, m_elideMode, turnedContents().width());
}

void QRotatedLabel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect contents = contentsRect();
    painter.translate(contents.topLeft());
    // Each turn first moves the origin to the corner that becomes the text's top left: top right
    // for 90 degrees, bottom right for 180, bottom left for 270. Without the shift the rotated
    // text would fall outside the contents.
    switch (m_rotation) {
    case Clockwise:
        painter.translate(contents.width(), 0);
        painter.rotate(90);
        break;
    case UpsideDown:
        painter.translate(contents.width(), contents.height());
        painter.rotate(180);
        break;
    case CounterClockwise:
        painter.translate(0, contents.height());
        painter.rotate(270);
        break;
    case NoRotation:
        break;
    }
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(turnedContents(), int(m_alignment), shownText());
}

void QRotatedLabel::changeEvent(QEvent *event)
{
    // Both changes can alter the text's measured size, so the size hints are out of date.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
    QFrame::changeEvent(event);
}
