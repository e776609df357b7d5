/*
 * Draws a round icon button and animates a wave in one of three styles. The animations write the
 * diameter and alpha properties by name, their setters request repaints, and painting turns the
 * values into circles for the current type. Painting also stores the disc rectangle that the mouse
 * handlers test against and the diameter from which a ripple starts, so a ripple should be started
 * after a paint with the current size and ratio.
 */
#include "gui/widgets/QWaveButton.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

QWaveButton::QWaveButton(const QIcon &icon, const QString &colorName, QWidget *parent)
    : QFrame(parent), m_color(QStringLiteral("#") + colorName), m_icon(icon)
{
    setLayout(new QHBoxLayout);
}

QWaveButton::~QWaveButton()
{
    // The group goes while the members its destroyed handler writes still exist. Deleting it
    // directly also drops the deferred deletion that stop() requests through DeleteWhenStopped.
    if (m_group) {
        m_group->stop();
        m_group->clear();
        delete m_group;
    }
}

bool QWaveButton::setWaveType(int type)
{
    // The running group was built for the current type, so the type can't change under it.
    if (m_animating)
        return false;
    m_waveType = type;
    return true;
}

void QWaveButton::setDiscRatio(float ratio)
{
    m_discRatio = ratio;
    update();
}

void QWaveButton::setWaveDiameter(float diameter)
{
    m_waveDiameter = diameter;
    update();
}

void QWaveButton::setWaveAlpha(float alpha)
{
    m_waveAlpha = alpha;
    // A ripple needs no repaint here, as its diameter animation runs in parallel and already asks
    // for one.
    if (m_waveType == Pulse || m_waveType == Fade)
        update();
}

void QWaveButton::startAnimation()
{
    if (m_animating)
        return;
    // The end values are computed from the width once, so a resize shows in them only after a
    // restart.
    const float w = float(width());
    auto animation = [this](const char *property) {
        // The string must match a Q_PROPERTY name of this class, since the animation finds the
        // setter through it.
        auto *a = new QPropertyAnimation(this, property);
        a->setDuration(TvWaveButton::kAnimationMsecs);
        return a;
    };
    QAnimationGroup *group = nullptr;
    if (m_waveType == Ripple) {
        group = new QParallelAnimationGroup(this);
        QPropertyAnimation *diameter = animation("fWaveDiameter");
        diameter->setStartValue(m_startDiameter);
        diameter->setEndValue(w);
        QPropertyAnimation *alpha = animation("fWaveAlpha");
        alpha->setStartValue(1.0f);
        alpha->setEndValue(0.5f);
        group->addAnimation(diameter);
        group->addAnimation(alpha);
    } else if (m_waveType == Pulse) {
        group = new QParallelAnimationGroup(this);
        // The pulse ends on its start values, so the loop repeats without a jump. A width of 102
        // gives diameters 30, 100 and 30.
        const float small = 0.3f * (w - 2);
        QPropertyAnimation *diameter = animation("fWaveDiameter");
        diameter->setKeyValueAt(0, small);
        diameter->setKeyValueAt(0.5, w - 2);
        diameter->setKeyValueAt(1, small);
        QPropertyAnimation *alpha = animation("fWaveAlpha");
        alpha->setKeyValueAt(0, 0.0f);
        alpha->setKeyValueAt(0.5, 1.0f);
        alpha->setKeyValueAt(1, 0.0f);
        group->addAnimation(diameter);
        group->addAnimation(alpha);
    } else if (m_waveType == Fade) {
        group = new QSequentialAnimationGroup(this);
        QPropertyAnimation *alpha = animation("fWaveAlpha");
        alpha->setKeyValueAt(0, 1.0f);
        alpha->setKeyValueAt(0.5, 0.3f);
        alpha->setKeyValueAt(1, 1.0f);
        group->addAnimation(alpha);
    }
    if (group) {
        group->setObjectName(QLatin1String(TvWaveButton::kGroupName));
        // A loop count of -1 repeats until the group is stopped.
        group->setLoopCount(-1);
        m_group = group;
        // Forget the group if it ever ends by itself and deletes itself.
        connect(group, &QObject::destroyed, this, [this, group] {
            // The comparison keeps a late signal from an old group from clearing the pointer to a
            // newer one.
            if (m_group == group)
                m_group = nullptr;
        });
        group->start(QAbstractAnimation::DeleteWhenStopped);
    }
    // An unknown type has no group but still counts as animating, which is why stopAnimation()
    // tests the pointer separately.
    m_animating = true;
}

void QWaveButton::stopAnimation()
{
    if (!m_animating)
        return;
    if (m_group) {
        QAnimationGroup *group = m_group;
        m_group = nullptr;
        // Stopping deletes the group later; delete it now, without its policy.
        QObject::disconnect(group, nullptr, this, nullptr);
        group->stop();
        group->clear();
        delete group;
    }
    m_animating = false;
    // These resets leave the idle look: no wave, an opaque disc for the fade, and no second ring
    // until the next ripple passes halfway.
    m_secondRing = false;
    m_waveDiameter = 0;
    m_waveAlpha = 1.0f;
    update();
}

QColor QWaveButton::colorAt(qreal opacity) const
{
    QColor color = m_color;
    // The clamp matters for the second ring, whose alpha sum can exceed 1: 0.75 + 0.5 is drawn as
    // 1.
    color.setAlphaF(float(qBound(0.0, opacity, 1.0)));
    return color;
}

QBrush QWaveButton::discBrush(bool halfOpacity, qreal opacity) const
{
    // A disabled button takes the palette colour and ignores both opacity arguments.
    if (!isEnabled())
        return palette().brush(QPalette::Mid);
    return QBrush(colorAt(halfOpacity ? 0.5 : opacity));
}

void QWaveButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const float w = float(width());
    const float h = float(height());
    const float d = m_waveDiameter;
    const float a = m_waveAlpha;
    QBrush disc;
    bool drawDisc = true;
    if (m_waveType == Ripple) {
        const float discDiameter = w * m_discRatio;
        m_startDiameter = discDiameter;
        m_discRect = QRectF((w - discDiameter) / 2, (w - discDiameter) / 2, discDiameter, discDiameter);
        m_waveRect = QRectF((w - d) / 2, (w - d) / 2, d, d);
        // The second ring runs half a cycle behind the first. With width 100 and a disc of 60,
        // halfway is 80: at d 90 the ring is 60 + 90 - 80 = 70, and after the loop restarts, d 70
        // gives 80 + 70 - 60 = 90. Both formulas give 80 at the restart, so the ring's size
        // carries on smoothly.
        const float halfway = (w + discDiameter) / 2;
        float ring = 0;
        float ringAlpha = 0;
        if (d >= halfway) {
            m_secondRing = true;
            ring = discDiameter + d - halfway;
            ringAlpha = a + 0.5f;
        } else if (m_secondRing) {
            ring = halfway + d - discDiameter;
            ringAlpha = a - 0.5f;
        }
        m_secondRingRect = QRectF((w - ring) / 2, (w - ring) / 2, ring, ring);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colorAt(a));
        painter.drawEllipse(m_waveRect);
        painter.setBrush(colorAt(ringAlpha));
        painter.drawEllipse(m_secondRingRect);
        disc = discBrush(m_pressed, 1.0);
    } else if (m_waveType == Pulse) {
        m_discRect = QRectF(1, 1, w - 2, h - 2);
        // Centres the wave in the disc, which is inset by 1: width 102 and d 30 give 1 + 70 / 2 =
        // 36.
        const float corner = 1 + (w - 2 - d) / 2;
        m_waveRect = QRectF(corner, corner, d, d);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colorAt(a));
        painter.drawEllipse(m_waveRect);
        // The disc is painted over the wave, so it turns half transparent during the animation to
        // let the wave show through.
        disc = discBrush(m_pressed || m_animating, 1.0);
    } else if (m_waveType == Fade) {
        m_discRect = QRectF(1, 1, w - 2, h - 2);
        disc = discBrush(m_pressed, a);
    } else {
        drawDisc = false;
    }
    if (drawDisc) {
        // A pen of width 0 is cosmetic and stays one pixel wide under any transform.
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(disc);
        painter.drawEllipse(m_discRect);
    }
    m_iconRect = m_discRect.adjusted(TvWaveButton::kIconInset, TvWaveButton::kIconInset, -TvWaveButton::kIconInset,
                                     -TvWaveButton::kIconInset);
    m_icon.paint(&painter, m_iconRect.toAlignedRect(), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

void QWaveButton::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    // The hit area is the disc's bounding rectangle as of the last paint.
    if (m_discRect.contains(event->position())) {
        m_pressed = true;
        update();
    }
}

void QWaveButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    // A click needs both the armed state and a release inside the disc rectangle.
    if (m_discRect.contains(event->position()) && m_pressed) {
        Q_EMIT clicked();
        m_pressed = false;
        update();
    }
}

void QWaveButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    // Leaving the disc area with the button held cancels the pressed look and the click; returning
    // restores both.
    m_pressed = m_discRect.contains(event->position());
    update();
}
