// Horizontal volume slider from 0 to 125; drawn greyed while the sound is off.
#pragma once

#include <QFrame>

namespace TvVolumeWidget
{
constexpr short kMaximumLevel = 125;
// The knob's centre stays this far from both ends.
constexpr int kKnobMargin = 6;
constexpr short kWheelStep = 10;
} // namespace TvVolumeWidget

class QVolumeWidget : public QFrame
{
    Q_OBJECT

public:
    explicit QVolumeWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~QVolumeWidget() override;

    short volume() const { return m_volume; }
    short knob() const { return m_knob; }
    bool isMuted() const { return m_muted; }
    void setVolume(short volume);
    void setMuted(bool muted);

Q_SIGNALS:
    void volumeMoved(short volume);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    short levelOfKnob(int knob) const;
    short knobOfLevel(short level) const;
    void pointAt(int x);

    short m_knob = 0;
    short m_volume = 0;
    bool m_muted = true;
};
