#pragma once
// One of the four coloured strips along the edges of a selected media cell.

#include <QColor>
#include <QWidget>

class QMediaBorderView : public QWidget
{
    Q_OBJECT
public:
    enum Edge { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    QMediaBorderView(int edge, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    const QColor &color() const { return m_color; }
    int edge() const { return m_edge; }

signals:
    void displayChanged();

private slots:
    void updateDisplay();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int m_edge = Top;
    int m_parentHeight = 0;
    int m_parentWidth = 0;
};
