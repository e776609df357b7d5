// A vertical spring-loaded slider: the further the handle is dragged from the
// centre, the larger the value; on release it snaps back and reports 0.
#pragma once

#include <QFrame>

namespace TvMagneticSlider
{
// The handle's centre stays this far from the top and the bottom.
constexpr int kTopStop = 19;
constexpr int kBottomStop = 17;
// (height - kTravelMargin) / 2 pixels make a value of 100.
constexpr int kTravelMargin = 36;
} // namespace TvMagneticSlider

class QMagneticSlider : public QFrame
{
    Q_OBJECT

public:
    explicit QMagneticSlider(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~QMagneticSlider() override;

    int handleOffset() const { return m_handleOffset; }
    // The marks' geometry, shared by every slider, fixed at the first paint.
    static QRect trackRect();

Q_SIGNALS:
    void sliderMoved(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    qint16 m_grabOffset = 0;
    qint16 m_handleOffset = 0;
};
