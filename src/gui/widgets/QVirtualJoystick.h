// An on-screen joystick: drag the stick from the centre, turn the wheel while
// dragging for a third axis; it springs back on release.
#pragma once

#include <QFrame>

namespace TvJoystick
{
constexpr int kMinimumSize = 50;
// The drawing is a square of this many logical units.
constexpr int kDrawingSize = 150;
constexpr int kMaxValue = 100;
} // namespace TvJoystick

class QVirtualJoystick : public QFrame
{
    Q_OBJECT

public:
    explicit QVirtualJoystick(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~QVirtualJoystick() override;

    int heightForWidth(int width) const override;

    int stickX() const { return m_stickX; }
    int stickY() const { return m_stickY; }
    int xValue() const { return m_xValue; }
    int yValue() const { return m_yValue; }
    int zValue() const { return m_zValue; }

Q_SIGNALS:
    void joystickMoved(int x, int y, int z);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    qint16 m_stickX = 0;
    qint16 m_stickY = 0;
    qint16 m_xValue = 0;
    qint16 m_yValue = 0;
    qint16 m_zValue = 0;
    bool m_dragging = false;
    qint16 m_grabX = 0;
    qint16 m_grabY = 0;
};
