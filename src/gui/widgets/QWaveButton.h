// A round button drawn by itself: a coloured disc with an icon, and an
// animated wave around or behind it.
#pragma once

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QRectF>

class QAbstractAnimation;
class QAnimationGroup;

namespace TvWaveButton
{
constexpr int kAnimationMsecs = 2000;
constexpr int kIconInset = 5;
// Object name of the running animation group (tests drive its time).
constexpr const char *kGroupName = "waveAnimation";
} // namespace TvWaveButton

class QWaveButton : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(float fWaveDiameter READ waveDiameter WRITE setWaveDiameter)
    Q_PROPERTY(float fWaveAlpha READ waveAlpha WRITE setWaveAlpha)

public:
    enum WaveType { Ripple = 0, Pulse = 1, Fade = 2 };

    // The colour name comes without the number sign ("4E67A1").
    QWaveButton(const QIcon &icon, const QString &colorName, QWidget *parent = nullptr);
    ~QWaveButton() override;

    // False while animating (the type stays).
    bool setWaveType(int type);
    int waveType() const { return m_waveType; }
    void setDiscRatio(float ratio);

    float waveDiameter() const { return m_waveDiameter; }
    void setWaveDiameter(float diameter);
    float waveAlpha() const { return m_waveAlpha; }
    void setWaveAlpha(float alpha);

    bool isAnimating() const { return m_animating; }
    QRectF discRect() const { return m_discRect; }
    QRectF iconRect() const { return m_iconRect; }
    QRectF waveRect() const { return m_waveRect; }
    QRectF secondRingRect() const { return m_secondRingRect; }
    QColor color() const { return m_color; }
    QAnimationGroup *animationGroup() const { return m_group; }

Q_SIGNALS:
    void clicked();

public Q_SLOTS:
    void startAnimation();
    void stopAnimation();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QBrush discBrush(bool halfOpacity, qreal opacity) const;
    QColor colorAt(qreal opacity) const;

    int m_waveType = Ripple;
    float m_discRatio = 0;
    float m_startDiameter = 0;
    bool m_pressed = false;
    QAnimationGroup *m_group = nullptr;
    bool m_animating = false;
    bool m_secondRing = false;
    float m_waveDiameter = 0;
    float m_waveAlpha = 1.0f;
    QRectF m_discRect;
    QRectF m_iconRect;
    QRectF m_waveRect;
    QRectF m_secondRingRect;
    QColor m_color;
    QIcon m_icon;
};
