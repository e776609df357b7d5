#pragma once
// The widget a map is shown on: it holds one style (not owned), hands it every
// paint, resize, mouse, wheel and context-menu event and repaints after the
// events that can change the view.
#include "gui/widgets/maps/QMapImageItem.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QAbstractMapStyle;

class QMapWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QMapWidget(QWidget *parent = nullptr);
    ~QMapWidget() override;

    // The previous style is neither deleted nor reset; the caller deletes it.
    void setMapStyle(QAbstractMapStyle *style);
    QAbstractMapStyle *getMapStyle() const;
    void setEditable(bool value) { editable = value; }
    bool isEditable() const { return editable; }
    void setWheelEnabled(bool value) { wheelEnabled = value; }
    bool isWheelEnabled() const { return wheelEnabled; }
    QList<QMapImageItem> getItems() const;
    // Both act on the installed style's item list and repaint; without a style they do nothing.
    void addItem(const QMapImageItem &item);
    void clearItems();

public slots:
    void deleteSelectedItem();
    void updateSelectedItemDirection(float value);
    void updateSelectedItemRadius(float value);
    void updateSelectedItemAngle(float value);

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool editable = false;
    bool wheelEnabled = true;
    // Guarded: a caller that deletes its style before installing another leaves no dangling pointer.
    QPointer<QAbstractMapStyle> style;
};
