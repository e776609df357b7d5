#pragma once
// The maps page: a map's name, its background (a picture or a tile view
// chosen in the map dialog) and the items placed on it, edited through the
// shared functions of the member-list pages. The controller owns the map
// widget's style: each new style replaces and deletes the previous one.

#include <QModelIndex>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <cstdint>

class AbstractModel;
class DatabaseInstance;
class MapImage;
class QAbstractMapStyle;
class QApplicationGUIModels;
class QConfigDialogController;
class QConfigMapsImage;
class QDeviceSortFilterProxyModel;
class QError;
class QStandardItemModel;

class QConfigMapsImageController : public QObject
{
    Q_OBJECT

public:
    static constexpr int ListKindMask = 0x0400;
    static constexpr int MediaKindMask = 0x747f;
    // Map styles of setMapStyle; another value leaves the widget without style.
    static constexpr int StyleImage = 0;
    static constexpr int StyleTiles = 1;
    // Progress of a save in a user session once the picture is in place.
    static constexpr int ProgressPicture = 70;

    explicit QConfigMapsImageController(QConfigDialogController *owner);
    ~QConfigMapsImageController() override;

    void setView(QConfigMapsImage *view, QApplicationGUIModels *models);
    void setViewEnabled(bool enabled);

    // index: a row of the map list (a proxy index, possibly invalid).
    void showMapImage(const QModelIndex &listIndex);
    // After a purge: the current map shown again, unless the form shows it
    // already, without unsaved edits, and the purge took no item from it
    // (changed: the maps it took items from).
    void showMapImageAfterPurge(const QList<const AbstractModel *> &changed);
    // The deletion on an instance the caller opened; index: a row of the media model.
    bool deleteMapImage(DatabaseInstance &instance, const QModelIndex &sourceIndex, QError *error);
    bool fillMapImageFromForm(const QSharedPointer<MapImage> &map, QError *error);
    void setMapStyle(int type);
    void applyMapStyle(int type);
    // The chosen picture written as the map's picture file; true without copy
    // when the source is that file already.
    bool copyMapPicture(const QSharedPointer<MapImage> &map, const QString &sourcePath);

    QDeviceSortFilterProxyModel *listProxyModel() const { return m_listProxy; }
    QDeviceSortFilterProxyModel *mediaProxyModel() const { return m_mediaProxy; }
    QAbstractMapStyle *currentStyle() const;

public Q_SLOTS:
    void updateMediaFilterChanged(const QString &text);
    void switchModeAddMedia();
    void deleteSelectedMedia();
    void clearForm();
    void updateForm(const QModelIndex &current, const QModelIndex &previous);
    void cancelForm();
    void saveForm();
    void saveNewForm();
    void appendSelectedItems();
    void deleteSelectedItem();
    void showMapDialog();
    void showMapCredit();

private Q_SLOTS:
    void onDisplayChanged();

private:
    QStandardItemModel *mediaModel() const;
    void setProgress(int value);
    // The map's rows written in one transaction under that instance (no statement
    // in a user session, where a new map takes the next identifier); true once committed.
    bool storeMap(const char *instanceName, const QSharedPointer<MapImage> &map, bool insert, QError *error);
    // After the commit: the chosen picture written as the map's picture file.
    void finishStoring(const QSharedPointer<MapImage> &map, QError *error);
    // The session upload, the progress bar's end and the message or the saved state.
    void endSave(bool stored, QError &error);
    // The picture of the image style on the widget; empty for another style.
    QString stylePicturePath() const;
    // The map's picture file decoded; the last one decoded is kept and used
    // again while the file is the same one, unchanged.
    QPixmap mapPicture(const QString &path);

    // Guarded: the dialog may take its pages away before the controller goes.
    QPointer<QConfigMapsImage> m_view;
    QApplicationGUIModels *m_models = nullptr;
    QDeviceSortFilterProxyModel *m_listProxy = nullptr;
    QDeviceSortFilterProxyModel *m_mediaProxy = nullptr;
    QConfigDialogController *m_owner;
    // The style on the map widget; owned.
    QAbstractMapStyle *m_style = nullptr;
    // The map the form was last filled from; none in add mode or without a form.
    QWeakPointer<MapImage> m_shownMap;
    // The last picture file decoded, with what tells that file and its content apart.
    struct PictureFile {
        QString path;
        bool userSession = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = -1;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const PictureFile &other) const = default;
    };
    PictureFile m_pictureFile;
    QPixmap m_picture;
};
