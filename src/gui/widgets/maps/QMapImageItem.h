#pragma once
// One thing placed on a map, as the map styles keep, draw and report it, with
// an optional payload the caller uses to find its own model object again.
#include <QMetaType>
#include <QObject>
#include <QPointF>
#include <QString>

// Payload of an item; each item copy owns its own clone.
class QMapImageItemData
{
public:
    QMapImageItemData() = default;
    virtual ~QMapImageItemData();
    virtual QMapImageItemData *clone() const;

protected:
    QMapImageItemData(const QMapImageItemData &) = default;
    QMapImageItemData &operator=(const QMapImageItemData &) = default;
};

class QMapImageItem : public QObject
{
    Q_OBJECT
public:
    QMapImageItem();
    QMapImageItem(const QMapImageItem &other);
    QMapImageItem &operator=(const QMapImageItem &other);
    ~QMapImageItem() override;

    void setType(int value) { type = value; }
    void setPositionMode(int value) { positionMode = value; }
    void setName(const QString &value) { name = value; }
    // Positions pass through single precision, as the items are built from float settings.
    void setPosition(float px, float py);
    void setPosition(const QPointF &point);
    void setDirection(float value) { direction = value; }
    void setRadius(float value) { radius = value; }
    void setAngle(float value) { angle = value; }
    void setImagePath(const QString &value) { imagePath = value; }
    void setData(const QMapImageItemData &value);

    int getType() const { return type; }
    int getPositionMode() const { return positionMode; }
    const QString &getName() const { return name; }
    double getX() const { return x; }
    double getY() const { return y; }
    float getDirection() const { return direction; }
    float getRadius() const { return radius; }
    float getAngle() const { return angle; }
    const QString &getImagePath() const { return imagePath; }
    QMapImageItemData *getData() const { return data; }

private:
    friend class QAbstractMapStyle; // a dragged item takes the exact map position
    void copyFrom(const QMapImageItem &other);

    int type = 0;
    int positionMode = 1;
    QString name;
    double x = 0;
    double y = 0;
    float direction = 0;
    float radius = 0;
    float angle = 0;
    QString imagePath;
    QMapImageItemData *data = nullptr;
};

// Carried by value in signals (and so in queued connections and signal spies).
Q_DECLARE_METATYPE(QMapImageItem)
