#pragma once
// Base of the map styles: the items placed on the map, the selection, the
// pointer state of a gesture and the item drawing. The map widget forwards its
// events here; the concrete styles draw their background and convert between
// map coordinates and widget pixels.
#include "gui/widgets/maps/QMapImageItem.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointF>

#include <functional>

class QContextMenuEvent;
class QIcon;
class QMapWidget;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QResizeEvent;
class QWheelEvent;

class QAbstractMapStyle : public QObject
{
    Q_OBJECT
public:
    // Loads a camera's overview picture from its path. The application
    // replaces it with one that deciphers the user-session files.
    using PictureLoader = std::function<QImage(const QString &path)>;
    static void setPictureLoader(PictureLoader loader);
    // A loader for pictures stored enciphered under key (the user-session
    // files); a file that does not decipher gives no picture.
    static PictureLoader decipheringPictureLoader(quint64 key);
    static QImage loadPicture(const QString &path);

    explicit QAbstractMapStyle(QMapWidget *widget);
    ~QAbstractMapStyle() override;

    virtual void reset();
    virtual bool hasMap() const;
    virtual int getZoom() const;
    virtual bool isFieldOfViewVisible() const;
    virtual void paint(QPainter *painter, QPaintEvent *event);
    virtual void resizeEvent(QResizeEvent *event);
    virtual void mousePressEvent(QMouseEvent *event);
    virtual void mouseMoveEvent(QMouseEvent *event);
    virtual void mouseReleaseEvent(QMouseEvent *event);
    virtual void mouseDoubleClickEvent(QMouseEvent *event);
    virtual void contextMenuEvent(QContextMenuEvent *event);
    virtual void wheelEvent(QWheelEvent *event);
    virtual QPoint mapToWidget(double x, double y) const = 0;
    virtual QPointF widgetToMap(int x, int y) const = 0;

    void setLabelsVisible(bool visible) { labelsVisible = visible; }
    QList<QMapImageItem> &getItems() { return items; }
    void addItem(const QMapImageItem &item);
    void clearItems();
    void deleteSelectedItem();
    bool hasSelectedItem() const { return selectedIndex != -1; }
    // The selected item; without a selection an empty item (callers should check hasSelectedItem).
    const QMapImageItem &getSelectedItem() const;
    void setSelectedItemDirection(float value);
    void setSelectedItemRadius(float value);
    void setSelectedItemAngle(float value);
    bool isItemAt(const QPoint &pos, const QMapImageItem &item, bool withLabel) const;
    int getWidth() const;
    int getHeight() const;
    QMapWidget *getWidget() const { return widget; }
    int getZoomFactor() const { return zoomFactor; }
    QPoint getPanOffset() const { return panOffset; }
    int getRadiusScale() const { return radiusScale; }

    // Copies every field except the widget.
    QAbstractMapStyle &operator=(const QAbstractMapStyle &other);

    // Draws the icon of an item in a disc at (x, y); not used by the paint.
    void drawIconItem(QPainter *painter, int x, int y, const QIcon &icon);

signals:
    void itemContextMenuRequested(const QMapImageItem &item, const QPoint &pos);
    void itemActivated(const QMapImageItem &item);
    void itemModified(const QMapImageItem &item);
    void itemSelected(const QMapImageItem &item);
    void itemDeselected();
    void mapImageActivated();
    void dataChanged();
    void displayChanged();

protected:
    void drawItemGlyph(QPainter *painter, const QMapImageItem &item, int x, int y);
    void drawLabel(QPainter *painter, const QMapImageItem &item, int x, int y);
    void drawThumbnail(QPainter *painter, const QMapImageItem &item, int x, int y);
    bool selectedIndexValid() const { return selectedIndex >= 0 && selectedIndex < items.size(); }

    QMapWidget *widget;
    bool labelsVisible = false;
    QPoint panOffset;
    QPoint lastDragPos;
    QPoint mousePos;
    int radiusScale = 0;
    int zoomFactor = 1;
    bool pressed = false;
    bool itemGrabbed = false;
    int selectedIndex = -1;
    QColor itemColor;
    QColor selectedItemColor;
    QColor currentColor;
    QList<QMapImageItem> items;
};
