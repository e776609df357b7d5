#pragma once
// The areas of a stream cell to which plate reading is restricted, relative
// to the cell (0 to 1): a left drag adds one, a right click removes the last
// one under the pointer.

#include "toolkit/core/GeometryF.h"

#include <QList>
#include <QWidget>

class QStreamOverlayViewEventHandler;

class QStreamLicensePlateView : public QWidget
{
    Q_OBJECT
public:
    explicit QStreamLicensePlateView(QWidget *parent = nullptr);

    const QList<TkCore::RectF> &areas() const { return m_areas; }
    void setSelectionEnabled(bool enabled);
    bool isSelectionEnabled() const { return m_blockSelectionMode; }
    void clearSelection();
    // The stream view, which hands each mouse event this view uses on to the
    // cell controller; not owned.
    void setEventHandler(QStreamOverlayViewEventHandler *handler) { m_handler = handler; }

    static QString hintText();

signals:
    void areaSelectionChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    TkCore::PointF relative(const QMouseEvent *event) const;

    QList<TkCore::RectF> m_areas;
    bool m_blockSelectionMode = false;
    QStreamOverlayViewEventHandler *m_handler = nullptr;
    Qt::MouseButton m_button = Qt::NoButton;
    TkCore::PointF m_pressPoint;
    TkCore::PointF m_currentPoint;
};
