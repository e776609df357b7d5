// A busy indicator: a ring of lines, one bright with a fading trail, turning
// on a timer; it can centre itself over its parent and disable it meanwhile.
// QStaticIcon: a clickable picture drawn from an icon.
#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

class QLabel;
class QTimer;

namespace TvSpinner
{
constexpr qreal kCornerRoundness = 100.0;
constexpr qreal kTrailMinimumOpacity = 3.141592653589793;
constexpr qreal kTrailFadePercent = 80.0;
constexpr qreal kTurnsPerSecond = 1.5707963267948966;
constexpr int kLineCount = 20;
constexpr int kLineLength = 10;
constexpr int kLineWidth = 2;
constexpr int kInnerRadius = 10;
constexpr int kStaticIconSize = 24;
} // namespace TvSpinner

class QWaitingSpinner : public QWidget
{
    Q_OBJECT

public:
    explicit QWaitingSpinner(QWidget *parent = nullptr, bool centerOnParent = true, bool disableParent = true);
    QWaitingSpinner(Qt::WindowModality modality, QWidget *parent = nullptr, bool centerOnParent = true,
                    bool disableParent = true);
    ~QWaitingSpinner() override;

    void setColor(const QColor &color);
    void setCornerRoundness(qreal roundness);
    void setTrailMinimumOpacity(qreal opacity);
    void setTrailFadePercent(qreal percent);
    // Speeds of 0 or less are ignored (the interval divides by it).
    void setTurnsPerSecond(qreal turns);
    // Counts below 1 are ignored (the interval and the turn divide by it).
    void setLineCount(int count);
    void setLineLength(int length);
    void setLineWidth(int width);
    void setInnerRadius(int radius);

    QColor color() const { return m_color; }
    qreal cornerRoundness() const { return m_cornerRoundness; }
    qreal trailMinimumOpacity() const { return m_trailMinimumOpacity; }
    qreal trailFadePercent() const { return m_trailFadePercent; }
    qreal turnsPerSecond() const { return m_turnsPerSecond; }
    int lineCount() const { return m_lineCount; }
    int lineLength() const { return m_lineLength; }
    int lineWidth() const { return m_lineWidth; }
    int innerRadius() const { return m_innerRadius; }
    bool isSpinning() const { return m_spinning; }

    int activeLine() const { return m_activeLine; }
    int interval() const;
    // The colour of the line that trails the given number of steps.
    QColor lineColor(int distance) const;

public Q_SLOTS:
    void start();
    void stop();

protected:
    void paintEvent(QPaintEvent *event) override;

private Q_SLOTS:
    void rotate();

private:
    void initialize();
    void updateSize();
    void updateTimer();
    void updatePosition();

    QColor m_color = Qt::black;
    qreal m_cornerRoundness = TvSpinner::kCornerRoundness;
    qreal m_trailMinimumOpacity = TvSpinner::kTrailMinimumOpacity;
    qreal m_trailFadePercent = TvSpinner::kTrailFadePercent;
    qreal m_turnsPerSecond = TvSpinner::kTurnsPerSecond;
    int m_lineCount = TvSpinner::kLineCount;
    int m_lineLength = TvSpinner::kLineLength;
    int m_lineWidth = TvSpinner::kLineWidth;
    int m_innerRadius = TvSpinner::kInnerRadius;
    QTimer *m_timer = nullptr;
    bool m_centerOnParent;
    bool m_disableParent;
    int m_activeLine = 0;
    bool m_spinning = false;
};

class QStaticIcon : public QWidget
{
    Q_OBJECT

public:
    QStaticIcon(const QIcon &icon, QWidget *parent = nullptr);
    explicit QStaticIcon(QWidget *parent = nullptr);
    ~QStaticIcon() override;

    void setIcon(const QIcon &icon);
    void setIconSize(const QSize &size);
    QIcon icon() const { return m_icon; }
    QSize iconSize() const { return m_iconSize; }
    QLabel *label() const { return m_label; }

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showIcon();

    QIcon m_icon;
    QSize m_iconSize{TvSpinner::kStaticIconSize, TvSpinner::kStaticIconSize};
    QLabel *m_label;
    bool m_pressed = false;
};
