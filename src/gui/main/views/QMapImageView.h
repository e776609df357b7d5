#pragma once
// A grid cell showing a map: an image map (a still picture with placed items)
// or a slippy map of tiles with a switch between default and satellite tiles
// in its lower right corner.

#include "gui/stream/QAbstractMediaView.h"

class QAbstractMapStyle;
class QMapImageItem;
class QMapWidget;
class QPushButton;

class QMapImageView : public QAbstractMediaView
{
    Q_OBJECT
public:
    // 0 image map, 1 slippy map; another kind shows no map.
    QMapImageView(int kind, QWidget *parent = nullptr);
    ~QMapImageView() override;

    QMapWidget *getMapWidget() const { return m_mapWidget; }
    int getMapKind() const { return m_mapKind; }
    QAbstractMapStyle *getMapStyle() const { return m_mapStyle; }
    QPushButton *getSwitchButton() const { return m_switchButton; }
    const QString &getMapTitle() const { return m_mapTitle; }

    void setMapKind(int kind);
    void setMapStyle(QAbstractMapStyle *style);
    void setMapTitle(const QString &title) { m_mapTitle = title; }
    void setMapImage(const QString &path, const QPixmap &pixmap);
    void setMapPosition(double latitude, double longitude, int zoom);
    void setMapType(int type);
    void addMapItem(const QMapImageItem &item);
    void clearMapItems();

public slots:
    void updateSwitchButtonPosition();
    void onPressedSwitchButton();
    void showMapCredit();

private:
    void installStyle(QAbstractMapStyle *style);

    QString m_mapTitle;
    QMapWidget *m_mapWidget;
    int m_mapKind = -1;
    QAbstractMapStyle *m_mapStyle = nullptr;
    QPushButton *m_switchButton;
};
