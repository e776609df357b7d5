#pragma once
// Item of the media lists: wraps one configuration object (or is a plain text
// entry), shows its title, icon or thumbnail and tool tip, carries its type and
// identifier for the proxies, and follows the object's changes.

#include "model/QMediaItemsIdentifier.h"

#include <QObject>
#include <QSharedPointer>
#include <QStandardItem>
#include <QString>

class CycleStreamDevice;
class MapImage;
class MosaicMedia;
class NamedDevice;
class NamedProgramDevice;
class NamedStreamDevice;
class WindowGroup;

class QMediaStreamItem : public QObject, public QStandardItem
{
    Q_OBJECT

public:
    static constexpr int TypeRole = Qt::UserRole + 1;
    static constexpr int IdRole = Qt::UserRole + 2;

    // Item types: single bits, so that a category is a mask of several.
    static constexpr int MediaTypeText = 1;
    static constexpr int MediaTypeMosaic = 2;
    static constexpr int MediaTypeCamera = 4;
    static constexpr int MediaTypeServer = 8;
    static constexpr int MediaTypeCycle = 16;
    static constexpr int MediaTypeWindowGroup = 32;
    static constexpr int MediaTypeOther = 64;
    static constexpr int MediaTypeMapImage = 128;
    static constexpr int MediaTypeJoystick = 256;
    static constexpr int MediaTypeStream = 512;
    static constexpr int MediaTypeProgram = 1024;

    // Size of the stream thumbnails asked of the overview folder.
    static constexpr int ThumbnailWidth = 192;
    static constexpr int ThumbnailHeight = 120;
    // Larger thumbnail files are not read: they take the fallback icon.
    static constexpr qint64 MaxThumbnailFileSize = 8 * 1024 * 1024;

    explicit QMediaStreamItem(const QString &text);
    explicit QMediaStreamItem(const QSharedPointer<NamedDevice> &device);
    explicit QMediaStreamItem(const QSharedPointer<NamedStreamDevice> &stream);
    explicit QMediaStreamItem(const QSharedPointer<MosaicMedia> &mosaic);
    explicit QMediaStreamItem(const QSharedPointer<CycleStreamDevice> &cycle);
    explicit QMediaStreamItem(const QSharedPointer<WindowGroup> &windowGroup);
    explicit QMediaStreamItem(const QSharedPointer<MapImage> &mapImage);
    explicit QMediaStreamItem(const QSharedPointer<NamedProgramDevice> &program);
    ~QMediaStreamItem() override;

    // Tells these rows from plain ones without a cast (scans of the whole model).
    static constexpr int ItemType = QStandardItem::UserType + 1;
    int type() const override { return ItemType; }

    QSharedPointer<NamedDevice> getNamedDevice() const { return m_device; }
    QSharedPointer<NamedStreamDevice> getNamedStreamDevice() const { return m_stream; }
    QSharedPointer<MosaicMedia> getMosaicMedia() const { return m_mosaic; }
    QSharedPointer<CycleStreamDevice> getCycleStreamDevice() const { return m_cycle; }
    QSharedPointer<WindowGroup> getWindowGroup() const { return m_windowGroup; }
    QSharedPointer<MapImage> getMapImage() const { return m_mapImage; }
    QSharedPointer<NamedProgramDevice> getNamedProgramDevice() const { return m_program; }
    // The held container without taking a reference: scans of the whole model
    // touch neither the reference counts nor the objects of other rows.
    MosaicMedia *mosaicMediaData() const { return m_mosaic.data(); }
    CycleStreamDevice *cycleStreamDeviceData() const { return m_cycle.data(); }
    WindowGroup *windowGroupData() const { return m_windowGroup.data(); }
    MapImage *mapImageData() const { return m_mapImage.data(); }

    bool isTextItem() const { return !m_text.isEmpty(); }
    static int getDeviceItemType(const QSharedPointer<NamedDevice> &device);
    // TypeUnknown and id 0 for a text entry, which names no object.
    QMediaItemsIdentifierEntry getIdentifierEntry() const;

    QMediaStreamItem *clone() const override;
    bool operator<(const QStandardItem &other) const override;

    // The file's bytes, decrypted while a user session is active; empty when
    // missing, unreadable or above the size cap.
    static QByteArray readThumbnailFile(const QString &path);

public Q_SLOTS:
    void updateItemDisplay();

private:
    enum class Kind { Mosaic, Cycle, WindowGroup, MapImage, Device, Stream, Program, None };
    Kind kind() const;
    void connectObject(QObject *object);
    void setThumbnailOr(const QString &path, const QString &fallbackIcon);

    QString m_text;
    QSharedPointer<NamedDevice> m_device;
    QSharedPointer<NamedStreamDevice> m_stream;
    QSharedPointer<MosaicMedia> m_mosaic;
    QSharedPointer<CycleStreamDevice> m_cycle;
    QSharedPointer<WindowGroup> m_windowGroup;
    QSharedPointer<MapImage> m_mapImage;
    QSharedPointer<NamedProgramDevice> m_program;
};
