#pragma once
// The counting lines of a stream cell, relative to the cell (0 to 1): drawn
// with the mouse, shown with the two crossing counters the analysis hands back.

#include "toolkit/core/GeometryF.h"

#include <QList>
#include <QWidget>

class QStreamLinesView : public QWidget
{
    Q_OBJECT
public:
    explicit QStreamLinesView(QWidget *parent = nullptr);

    const QList<TkCore::CrossLineF> &lines() const { return m_lines; }
    void setLines(const QList<TkCore::CrossLineF> &lines);
    const TkCore::CrossLineF &currentLine() const { return m_current; }

signals:
    // The list was replaced or a line was drawn.
    void linesChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    TkCore::PointF relative(const QMouseEvent *event) const;

    TkCore::CrossLineF m_current;
    QList<TkCore::CrossLineF> m_lines;
};
