/*
 * Edits the maps of the media list, each a picture or a geographic tile map with media items
 * placed on it. Choosing a row leads through updateForm to showMapImage, which builds a style, the
 * object that draws the map and holds its placed items, and fills the view from the map. Saving
 * goes the other way: fillMapImageFromForm writes the view into a copy or a new map, storeMap
 * commits it, and only then do the program's own objects, the picture file and the lists change.
 * Deleting likewise commits first and then cleans up whatever refers to the map. m_style is owned
 * here and replaced through setMapStyle, and m_shownMap remembers which map the form currently
 * shows.
 */
#include "gui/config/QConfigMapsImageController.h"

#include "app/controller/ApplicationController.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "gui/config/QConfigDialogController.h"
#include "gui/config/QConfigMediaPageController.h"
#include "gui/config/views/QConfigMapsImage.h"
#include "gui/main/views/MapStyleSetup.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QMapBoxCreditDialog.h"
#include "gui/main/views/QSelectMapDialog.h"
#include "gui/media/QMediaViewHelper.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "gui/models/QMapImageItemDataModel.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/widgets/QIconLineEdit.h"
#include "gui/widgets/maps/QImageMapStyle.h"
#include "gui/widgets/maps/QMapWidget.h"
#include "gui/widgets/maps/QOSMMapStyle.h"
#include "gui/widgets/maps/QOpenStreetMapSlippyMap.h"
#include "model/MapImage.h"
#include "support/QError.h"

#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

#include <sys/stat.h>

namespace MapsPage
{

constexpr char SaveInstance[] = "config_save_map_image";
constexpr char SaveNewInstance[] = "config_savenewMapImage";
constexpr char DeleteInstance[] = "config_delete_map_image";
// Centre of a picture, where items placed on an image map start.
constexpr float PictureCentre = 0.5f;
// Position mode of a device or stream carrying its own geographic position.
constexpr int OwnPositionMode = MapImageItem::PosModeGeographic;

// The style's tile map is a child of the widget: it goes with the style.
void deleteStyle(QAbstractMapStyle *style)
{
    // The tile map is reached through the style, so it must be deleted while the style still
    // exists.
    if (auto *tiles = qobject_cast<QOSMMapStyle *>(style))
        delete tiles->tileMap();
    delete style;
}

} // namespace MapsPage

QConfigMapsImageController::QConfigMapsImageController(QConfigDialogController *owner)
    : QObject(nullptr), m_owner(owner)
{
}

// The widget must not keep a pointer to a style about to be deleted. It is detached only if it
// still draws this controller's style; another one set meanwhile is left alone.
QConfigMapsImageController::~QConfigMapsImageController()
{
    if (m_view && m_view->mapWidget() && m_view->mapWidget()->getMapStyle() == m_style)
        m_view->mapWidget()->setMapStyle(nullptr);
    MapsPage::deleteStyle(m_style);
}

void QConfigMapsImageController::setView(QConfigMapsImage *view, QApplicationGUIModels *models)
{
    m_view = view;
    m_models = models;
    if (!m_view)
        return;
    // Gives the widget an empty picture map from the start, so the form has a style before any row
    // is chosen.
    setMapStyle(StyleImage);

    m_listProxy = MediaPageSupport::createProxy(ListKindMask, mediaModel(), this);
    m_mediaProxy = MediaPageSupport::createProxy(MediaKindMask, mediaModel(), this);
    m_view->setListModel(m_listProxy);
    m_view->setMediaModel(m_mediaProxy);

    connect(m_view->filterLineEdit(), &QLineEdit::textChanged, this,
            &QConfigMapsImageController::updateMediaFilterChanged);
    connect(m_view->addButton(), &QPushButton::clicked, this, &QConfigMapsImageController::switchModeAddMedia);
    connect(m_view->removeButton(), &QPushButton::clicked, this, &QConfigMapsImageController::deleteSelectedMedia);
    // A Qt view gets a new selection model when its model is set, so this connection has to come
    // after setListModel.
    connect(m_view->listView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &QConfigMapsImageController::updateForm);
    connect(m_view->appendItemsButton(), &QPushButton::clicked, this, &QConfigMapsImageController::appendSelectedItems);
    connect(m_view->deleteItemButton(), &QPushButton::clicked, this, &QConfigMapsImageController::deleteSelectedItem);
    connect(m_view->selectMapButton(), &QPushButton::clicked, this, &QConfigMapsImageController::showMapDialog);
    connect(m_view->cancelButton(), &QPushButton::clicked, this, &QConfigMapsImageController::cancelForm);
    connect(m_view->saveButton(), &QPushButton::clicked, this, &QConfigMapsImageController::saveForm);
    connect(m_view->createButton(), &QPushButton::clicked, this, &QConfigMapsImageController::saveNewForm);
}

void QConfigMapsImageController::setViewEnabled(bool enabled)
{
    if (m_view)
        m_view->setEnabled(enabled);
}

QStandardItemModel *QConfigMapsImageController::mediaModel() const
{
    return m_models ? m_models->getMediaModel() : nullptr;
}

QAbstractMapStyle *QConfigMapsImageController::currentStyle() const
{
    return m_style;
}

void QConfigMapsImageController::setProgress(int value)
{
    if (m_view)
        MediaPageSupport::setProgress(m_view->progressBar(), value);
}

// Empty while a tile map is shown, as only the picture style has a file.
QString QConfigMapsImageController::stylePicturePath() const
{
    auto *image = qobject_cast<QImageMapStyle *>(m_style);
    return image ? image->getImagePath() : QString();
}

// Replaces the style by a new, empty one and wires its signals to the view and this controller.
// Whatever the old style held is lost, so callers fill the new one afterwards. A type that is
// neither picture nor tiles leaves the widget without a style.
void QConfigMapsImageController::setMapStyle(int type)
{
    if (!m_view)
        return;
    QConfigMapsImage *view = m_view;
    QMapWidget *widget = view->mapWidget();
    QAbstractMapStyle *style = nullptr;
    if (type == StyleImage) {
        style = new QImageMapStyle(widget);
    } else if (type == StyleTiles) {
        auto *tiles = new QOSMMapStyle(widget);
        MapStyleSetup::configureSlippyStyle(tiles);
        connect(tiles, &QOSMMapStyle::showCredit, this, &QConfigMapsImageController::showMapCredit);
        style = tiles;
    }
    if (style) {
        connect(style, &QAbstractMapStyle::dataChanged, view, &QConfigMapsImage::notifyChanged);
        connect(style, &QAbstractMapStyle::displayChanged, this, &QConfigMapsImageController::onDisplayChanged);
        connect(style, &QAbstractMapStyle::itemModified, view, &QConfigMapsImage::notifyItemChanged);
        connect(style, &QAbstractMapStyle::itemSelected, view, &QConfigMapsImage::updateItemInfo);
        connect(style, &QAbstractMapStyle::itemDeselected, view, &QConfigMapsImage::disableItemInfo);
    }
    // The old style is deleted last, after the widget and m_style have both moved to the new one,
    // so neither points to a dead object in between.
    QAbstractMapStyle *previous = m_style;
    widget->setMapStyle(style);
    m_style = style;
    MapsPage::deleteStyle(previous);
}

void QConfigMapsImageController::applyMapStyle(int type)
{
    setMapStyle(type);
    if (m_view)
        m_view->updateMap();
}

void QConfigMapsImageController::updateMediaFilterChanged(const QString &text)
{
    if (m_view)
        MediaPageSupport::applyListFilter(m_listProxy, m_view->listView(), text);
}

// Loads the map only if the current row really differs. Comparing row and column is not enough in
// a tree: row 0 under two parents differs only in its internal pointer.
void QConfigMapsImageController::updateForm(const QModelIndex &current, const QModelIndex &previous)
{
    if (current.row() != previous.row() || current.column() != previous.column() ||
        current.internalPointer() != previous.internalPointer() || current.model() != previous.model())
        showMapImage(current);
}

// Loads the current row again directly, without the comparison in updateForm, since the row is the
// same and it is the unsaved edits that must go.
void QConfigMapsImageController::cancelForm()
{
    if (m_view)
        showMapImage(m_view->listView()->currentIndex());
}

// Fills the form from the map of a list row and discards what was edited. An invalid index or a
// row that is not a map leaves the form's contents alone, but still resets the item details and
// Save and switches to edit mode.
void QConfigMapsImageController::showMapImage(const QModelIndex &listIndex)
{
    if (!m_view)
        return;
    m_view->setRemoveEnabled(true);
    m_view->setAddEnabled(true);
    // Forgotten at the start and set again on the last line, so m_shownMap names a map only once
    // the form is completely filled.
    m_shownMap.clear();
    QMediaStreamItem *item =
        MediaPageSupport::mediaItemAt(mediaModel(), MediaPageSupport::sourceIndex(m_listProxy, listIndex));
    const QSharedPointer<MapImage> map = item ? item->getMapImage() : QSharedPointer<MapImage>();
    if (map) {
        m_view->showForm();
        m_view->showMapView();
        m_view->setName(map->getName());
        if (map->getType() == MapImage::TypeImage) {
            // Every map gets a fresh style, even after one of the same type, so nothing of the
            // previous map remains in it.
            setMapStyle(StyleImage);
            const QString path = TsHelper::getMapImageFilePath(map);
            const QPixmap picture = mapPicture(path);
            if (picture.isNull())
                qWarning("[QSelectMapDialog] Bad image for map image (%s)", qUtf8Printable(path));
            if (auto *image = qobject_cast<QImageMapStyle *>(m_style))
                image->setImage(path, picture);
        } else if (map->getType() == MapImage::TypeGeographic) {
            setMapStyle(StyleTiles);
            if (auto *tiles = qobject_cast<QOSMMapStyle *>(m_style)) {
                tiles->updateSize();
                tiles->setPosition(map->getCurrentLatitude(), map->getCurrentLongitude(), map->getCurrentZoom());
                tiles->setMapType(map->getBackground());
            }
        }
        // Comes after the style was replaced, so the items below are added to the map now on
        // display. Items without a target are passed over.
        m_view->clearMapItems();
        for (const QSharedPointer<MapImageItem> &placed : *map->getItems()) {
            if (placed && placed->hasTarget())
                m_view->addMapItem(QMapImageItemDataModel::createMapImageItem(placed));
        }
    }
    m_view->setItemInfo(false, QMapImageItem());
    // Filling the form can raise the style's change signals, which are wired to the view's notify
    // slots. Save is therefore switched off after the filling, not before it.
    m_view->setSaveEnabled(false);
    m_view->switchModeEdit();
    m_shownMap = map;
}

// Brings the form up to date after a deletion elsewhere removed items from maps. The reload is
// skipped only if a row is current, Save is off, the form already shows that row's map, and the
// map is not among the changed objects.
void QConfigMapsImageController::showMapImageAfterPurge(const QList<const AbstractModel *> &changed)
{
    if (!m_view || !m_view->listView()->selectionModel())
        return;
    const QModelIndex current = m_view->listView()->selectionModel()->currentIndex();
    // An enabled Save stands for unsaved edits; with them the form is always loaded again.
    if (current.isValid() && !m_view->isSaveEnabled()) {
        QMediaStreamItem *item =
            MediaPageSupport::mediaItemAt(mediaModel(), MediaPageSupport::sourceIndex(m_listProxy, current));
        const QSharedPointer<MapImage> map = item ? item->getMapImage() : QSharedPointer<MapImage>();
        // The form shows that map as it stands: nothing to show again.
        if (map && !m_shownMap.isNull() && m_shownMap == map && !changed.contains(map.data()))
            return;
    }
    // Unsaved edits go as well: they may place the deleted item.
    showMapImage(current);
}

// Returns the picture of a path and keeps the last one read, so showing the same map again need
// not read and decode it. The kept picture is used only if path, session state, device, inode,
// size and both times all match. A file that exists but cannot be decoded is remembered too, as a
// null picture.
QPixmap QConfigMapsImageController::mapPicture(const QString &path)
{
    PictureFile file;
    file.path = path;
    // Part of the key, so that a picture read during a user session is not reused outside one, or
    // the other way round.
    file.userSession = isUserSessionActive();
    struct stat info = {};
    if (!path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode)) {
        file.device = quint64(info.st_dev);
        file.inode = quint64(info.st_ino);
        file.size = qint64(info.st_size);
        // Seconds and nanoseconds are joined into one number: 5 s and 20 ns give 5000000020. Two
        // writes within one second can thus still be told apart.
        file.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        file.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    }
    if (file.size >= 0 && file == m_pictureFile)
        return m_picture;
    QPixmap picture;
    if (!picture.loadFromData(QMediaViewHelper::readMapImageFile(path)))
        picture = QPixmap();
    // Without a file there is nothing to tell a later one by: it is read each time.
    m_pictureFile = file.size >= 0 ? file : PictureFile();
    m_picture = file.size >= 0 ? picture : QPixmap();
    return picture;
}

void QConfigMapsImageController::switchModeAddMedia()
{
    clearForm();
}

// Empties the page for a new map: no row current, no map shown, a blank picture style. It is also
// the last step of a successful deletion.
void QConfigMapsImageController::clearForm()
{
    if (!m_view)
        return;
    QTreeView *list = m_view->listView();
    if (list->selectionModel()) {
        list->selectionModel()->clearSelection();
        // Changing the current index calls updateForm at once, and through it showMapImage with an
        // invalid index, which enables Add and Remove and switches to edit mode. The lines below
        // undo that, so they have to stay after this one.
        list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    m_shownMap.clear();
    m_view->setAddEnabled(false);
    m_view->setRemoveEnabled(false);
    m_view->switchModeAddMapImage();
    if (m_style)
        m_style->reset();
    setMapStyle(StyleImage);
}

// Lets the operator choose another picture or area. If the dialog is cancelled, the page's own
// style is left untouched.
void QConfigMapsImageController::showMapDialog()
{
    if (!m_view)
        return;
    QSelectMapDialog dialog(m_view);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (m_style) {
        // The dialog copies the style into its own, items included.
        dialog.setInitialStyle(m_style);
        dialog.getMapWidget()->setEditable(false);
        dialog.updateConfirmButton();
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int type = dialog.isImageMode() ? StyleImage : StyleTiles;
    // This replaces m_style, so the cast of m_style to the target type must follow it. The choice
    // is then copied into the new style rather than the dialog's style being taken over, which
    // keeps the signals connected by setMapStyle.
    applyMapStyle(type);
    QAbstractMapStyle *chosen = dialog.getMapWidget()->getMapStyle();
    if (type == StyleTiles) {
        auto *from = qobject_cast<QOSMMapStyle *>(chosen);
        auto *to = qobject_cast<QOSMMapStyle *>(m_style);
        if (from && to)
            *to = *from;
    } else {
        auto *from = qobject_cast<QImageMapStyle *>(chosen);
        auto *to = qobject_cast<QImageMapStyle *>(m_style);
        if (from && to)
            *to = *from;
    }
    m_view->mapWidget()->update();
}

void QConfigMapsImageController::showMapCredit()
{
    if (!m_view)
        return;
    QMapBoxCreditDialog dialog(m_view->mapWidget());
    dialog.setModal(true);
    dialog.exec();
}

void QConfigMapsImageController::onDisplayChanged()
{
    if (!m_view)
        return;
    // Without a style the field of view counts as visible, so no warning appears. The same flag
    // goes to the item details together with the selected item, or with an empty item if none is
    // selected.
    const bool visible = !m_style || m_style->isFieldOfViewVisible();
    m_view->angleWarningLabel()->setVisible(!visible);
    if (m_style && m_style->hasSelectedItem())
        m_view->setItemInfo(visible, m_style->getSelectedItem());
    else
        m_view->setItemInfo(visible, QMapImageItem());
    m_view->notifyChanged();
}

// Places the rows selected in the media tree on the map. A row without a media item records an
// error but does not stop the rows after it; Save is switched on here only if no error was
// recorded.
void QConfigMapsImageController::appendSelectedItems()
{
    if (!m_view || !m_mediaProxy)
        return;
    QError error;
    QItemSelectionModel *selection = m_view->mediaView()->selectionModel();
    const QModelIndexList selected = selection ? selection->selectedRows(0) : QModelIndexList();
    for (const QModelIndex &index : selected) {
        QMediaStreamItem *item =
            MediaPageSupport::mediaItemAt(mediaModel(), MediaPageSupport::sourceIndex(m_mediaProxy, index));
        if (!item) {
            error = tr("Problem to find the current item.");
            continue;
        }
        QMapImageItem placed;
        if (const QSharedPointer<NamedDevice> device = item->getNamedDevice())
            placed = QMapImageItemDataModel::createMapImageItem(device);
        else if (const QSharedPointer<NamedStreamDevice> stream = item->getNamedStreamDevice())
            placed = QMapImageItemDataModel::createMapImageItem(stream);
        else if (const QSharedPointer<MapImage> map = item->getMapImage())
            placed = QMapImageItemDataModel::createMapImageItem(map);
        else if (const QSharedPointer<MosaicMedia> mosaic = item->getMosaicMedia())
            placed = QMapImageItemDataModel::createMapImageItem(mosaic);
        else if (const QSharedPointer<NamedProgramDevice> program = item->getNamedProgramDevice())
            placed = QMapImageItemDataModel::createMapImageItem(program);
        // A media item of none of the kinds above gets no placement, and type 0 is taken as that
        // sign. It is passed over without a message.
        if (placed.getType() == 0)
            continue;
        // On a tile map, x is the longitude and y the latitude, and an item starts at the map's
        // current position unless it carries its own geographic one.
        if (auto *tiles = qobject_cast<QOSMMapStyle *>(m_style)) {
            if (placed.getPositionMode() != MapsPage::OwnPositionMode)
                placed.setPosition(float(tiles->getLongitude()), float(tiles->getLatitude()));
        } else {
            // Picture positions are fractions of its size, so 0.5 and 0.5 put the item in the
            // middle whatever the picture's dimensions.
            placed.setPosition(MapsPage::PictureCentre, MapsPage::PictureCentre);
        }
        m_view->addMapItem(placed);
    }
    if (error.hasError())
        MediaPageSupport::showError(m_view, error.message());
    else
        m_view->setSaveEnabled(true);
    m_view->showMapView();
}

void QConfigMapsImageController::deleteSelectedItem()
{
    if (!m_style)
        return;
    m_style->deleteSelectedItem();
    m_view->mapWidget()->update();
}

// Writes the form into the given map and returns false with a message at the first invalid field.
// By then earlier fields are already written, so callers pass a clone or a new map, never the live
// one.
bool QConfigMapsImageController::fillMapImageFromForm(const QSharedPointer<MapImage> &map, QError *error)
{
    const QString name = m_view->name();
    // A name of exactly MaxNameLength characters still passes; one more is refused.
    if (name.size() > MediaPageSupport::MaxNameLength) {
        *error = tr("The field name is too long.");
        return false;
    }
    map->setName(name);
    if (auto *image = qobject_cast<QImageMapStyle *>(m_style)) {
        map->setType(MapImage::TypeImage);
        const QString path = image->getImagePath();
        if (path.isEmpty()) {
            *error = tr("No map is selected");
            return false;
        }
        // Checked before anything is stored, because the picture is copied only after the commit,
        // when a missing file could no longer stop the save.
        if (!QFileInfo::exists(path)) {
            *error = tr("Unable to find the map image file");
            return false;
        }
    } else if (auto *tiles = qobject_cast<QOSMMapStyle *>(m_style)) {
        map->setType(MapImage::TypeGeographic);
        map->setBackground(tiles->getMapType());
        map->setLatitude(tiles->getLatitude());
        map->setLongitude(tiles->getLongitude());
        map->setZoom(tiles->getZoom());
    }
    map->clearItems();
    for (const QMapImageItem &placed : m_view->mapItems()) {
        const QSharedPointer<MapImageItem> shown = QMapImageItemDataModel::getMapImageItem(placed);
        if (!shown)
            continue;
        // The shown item belongs to the stored map: the copy being filled takes
        // a copy, so that nothing changes in memory before the commit.
        const QSharedPointer<MapImageItem> copy = shown->clone();
        QMapImageItemDataModel::updateMapImageItem(placed, copy);
        map->addItem(copy);
    }
    return true;
}

// Copies the chosen picture to the path belonging to the map. It runs after storeMap and, for an
// existing map, after the saved values were applied, since the destination is worked out from the
// map.
bool QConfigMapsImageController::copyMapPicture(const QSharedPointer<MapImage> &map, const QString &sourcePath)
{
    const QString destination = TsHelper::getMapImageFilePath(map);
    // The form still shows the map's own stored picture, so there is nothing to copy.
    if (QFileInfo(destination).absoluteFilePath() == QFileInfo(sourcePath).absoluteFilePath())
        return true;
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    // readAll reports no failure itself and may return only part of the file. Without this check a
    // cut picture would replace the good one.
    if (source.error() != QFileDevice::NoError)
        return false;
    // Written whole beside the old picture and renamed over it; enciphered in a user session.
    QError error;
    return ApplicationController::writePictureFile(bytes, destination, error);
}

// Writes the map within one transaction and returns true only once that has ended well. In a user
// session no map is written to the database here; endSave uploads the session's configuration
// later.
bool QConfigMapsImageController::storeMap(const char *instanceName, const QSharedPointer<MapImage> &map, bool insert,
                                          QError *error)
{
    MediaPageSupport::Transaction transaction(QString::fromLatin1(instanceName));
    const MediaPageSupport::Transaction::Begin begun = transaction.begin();
    if (begun != MediaPageSupport::Transaction::Begin::Begun) {
        *error = begun == MediaPageSupport::Transaction::Begin::NotOpened ? tr("Cannot open the database.")
                                                                          : tr("Cannot update database.");
        return false;
    }
    bool ok = true;
    if (MediaPageSupport::isUserSession()) {
        // The session's configuration numbers its new maps itself.
        if (insert)
            map->setId(MediaPageSupport::largestId(getMapImageList()) + 1);
    } else {
        DatabaseController *database = transaction.database();
        QSharedPointer<MapImage> written = map;
        // The map is saved before its items, and the items are not tried if the map fails.
        ok = database->saveMapImage(written, insert) && database->saveMapImageItems(map);
        if (!ok)
            *error = insert ? tr("Cannot add map in database.") : tr("Cannot update map in database.");
    }
    // The transaction is ended on failure too. If a write had already failed, its more precise
    // message is kept; the general one is set only when the ending itself fails.
    if (!transaction.end(ok)) {
        if (ok)
            *error = tr("Cannot update database.");
        return false;
    }
    return true;
}

void QConfigMapsImageController::finishStoring(const QSharedPointer<MapImage> &map, QError *error)
{
    // A failed copy sets a message but does not take back the stored map. Tile maps have no
    // picture and pass straight through.
    if (qobject_cast<QImageMapStyle *>(m_style) && !copyMapPicture(map, stylePicturePath()))
        *error = tr("Error to copy the picture.");
    setProgress(ProgressPicture);
}

// Common end of both saves. The session upload runs for a stored map even if its picture could not
// be copied. Any message stops the method before Save is switched off and the list is sorted.
void QConfigMapsImageController::endSave(bool stored, QError &error)
{
    // The upload's message is shown like any other; the saves do not look at its status.
    if (stored && MediaPageSupport::isUserSession())
        MediaPageSupport::saveUserSession(&error);
    setProgress(MediaPageSupport::ProgressDone);
    if (error.hasError()) {
        MediaPageSupport::showError(m_view, error.message());
        return;
    }
    // Nothing stored and no message means there was nothing to save, for instance when the current
    // row is not a map.
    if (!stored)
        return;
    m_view->setSaveEnabled(false);
    MediaPageSupport::sortMediaModel(mediaModel());
}

void QConfigMapsImageController::saveForm()
{
    if (!m_view)
        return;
    QError error;
    setProgress(MediaPageSupport::ProgressStart);
    bool stored = false;
    QMediaStreamItem *item = MediaPageSupport::mediaItemAt(
        mediaModel(), MediaPageSupport::sourceIndex(m_listProxy, m_view->listView()->currentIndex()));
    const QSharedPointer<MapImage> live = item ? item->getMapImage() : QSharedPointer<MapImage>();
    if (!item) {
        error = tr("Problem to find the current item.");
    } else if (live) {
        // All edits go into a clone. The live map, which the rest of the program shares, changes
        // only in applySaved after the commit, so a refused field or failed write leaves it as it
        // was.
        const QSharedPointer<MapImage> copy = live->clone();
        const bool filled = fillMapImageFromForm(copy, &error);
        setProgress(MediaPageSupport::ProgressFilled);
        stored = filled && storeMap(MapsPage::SaveInstance, copy, false, &error);
        if (stored) {
            MediaPageSupport::applySaved(live, copy, getMapImageList());
            setProgress(MediaPageSupport::ProgressUpdated);
            // Given the live map, which by now holds the saved values, so the picture path fits
            // the stored state.
            finishStoring(live, &error);
        }
    }
    endSave(stored, error);
}

// Stores the form as a new map, whichever row is current. If the form is not shown, nothing is
// stored and no message appears.
void QConfigMapsImageController::saveNewForm()
{
    if (!m_view)
        return;
    QError error;
    setProgress(MediaPageSupport::ProgressStart);
    bool stored = false;
    const QSharedPointer<MapImage> map = MapImage::create();
    if (m_view->isFormShown()) {
        const bool filled = fillMapImageFromForm(map, &error);
        setProgress(MediaPageSupport::ProgressFilled);
        stored = filled && storeMap(MapsPage::SaveNewInstance, map, true, &error);
    }
    if (stored) {
        // Only a committed map joins the program: a rolled-back insert leaves no trace.
        if (const QSharedPointer<MapImageList> &list = getMapImageList())
            list->append(map);
        setProgress(MediaPageSupport::ProgressUpdated);
        // The picture has to be in place before the new row is made current below, because that
        // selection loads the map, picture included, through showMapImage.
        finishStoring(map, &error);
        // The map is stored: its row joins the lists even when its picture could not be copied.
        if (QStandardItemModel *media = mediaModel()) {
            GUIModelController::appendMapImage(media, map);
            // The new map's row is the last one: with 12 rows after the append its index is 11.
            const QModelIndex row = media->index(media->rowCount() - 1, 0);
            // The list shows a filtered view of the media model. If the filter hides the new row,
            // the mapped index is invalid and the selection stays where it was.
            const QModelIndex listRow = m_listProxy ? m_listProxy->mapFromSource(row) : QModelIndex();
            if (listRow.isValid())
                m_view->listView()->selectionModel()->setCurrentIndex(listRow, QItemSelectionModel::ClearAndSelect);
        }
    }
    endSave(stored, error);
}

// Deletes the map of the current row. Opening and closing the database is done here, around
// deleteMapImage, so the connection is closed whether or not the deletion succeeds. A current row
// that is not a map ends the method without a message.
void QConfigMapsImageController::deleteSelectedMedia()
{
    if (!m_view)
        return;
    QError error;
    const QModelIndex source = MediaPageSupport::sourceIndex(m_listProxy, m_view->listView()->currentIndex());
    QMediaStreamItem *item = MediaPageSupport::mediaItemAt(mediaModel(), source);
    if (!item) {
        error = tr("Problem to find the current item.");
    } else if (item->getMapImage()) {
        DatabaseInstance instance(QString::fromLatin1(MapsPage::DeleteInstance));
        DatabaseController *database = instance.getController();
        if (!database || !database->open()) {
            error = tr("Cannot open the database.");
        } else {
            deleteMapImage(instance, source, &error);
            database->close();
        }
    } else {
        return;
    }
    if (error.hasError()) {
        MediaPageSupport::showError(m_view, error.message());
        return;
    }
    clearForm();
}

// Deletes in a fixed order: database rows, references in window groups and other maps, picture
// file, model row, then the shared list. The database must already be open. In a user session the
// database keeps its rows, and the configuration is uploaded at the end instead.
bool QConfigMapsImageController::deleteMapImage(DatabaseInstance &instance, const QModelIndex &index, QError *error)
{
    const bool userSession = MediaPageSupport::isUserSession();
    setProgress(MediaPageSupport::ProgressStart);
    // A plain index may go stale while the purges below change the model; the persistent one
    // follows its row, or becomes invalid if the row disappears.
    const QPersistentModelIndex row(index);
    QMediaStreamItem *item = MediaPageSupport::mediaItemAt(mediaModel(), index);
    // This shared pointer keeps the map alive after its model row is removed and it is taken out
    // of the list.
    const QSharedPointer<MapImage> map = item ? item->getMapImage() : QSharedPointer<MapImage>();
    if (!map) {
        *error = tr("Problem to find the current item.");
        setProgress(MediaPageSupport::ProgressDone);
        return false;
    }
    const uint32_t id = map->getId();
    DatabaseController *database = instance.getController();
    bool result = database && database->transaction();
    if (result) {
        // Items are deleted before the map they belong to, and the map is not tried if that fails.
        // A user session skips both.
        bool ok = userSession || (database->deleteMapImageItems(id) && database->deleteMapImage(id));
        // commit is called in either case and learns from ok whether the deletions worked. The
        // second test keeps the result false after a failed deletion, whatever commit returns.
        result = database->commit(ok) && ok;
    }
    if (result) {
        // The purges wait for the commit, so a deletion the database refused leaves window groups
        // and other maps untouched.
        m_owner->purgeMapImageFromWindowGroups(int(id));
        m_owner->purgeMapImageFromMapImages(int(id));
        if (map->getType() == MapImage::TypeImage) {
            const QString path = TsHelper::getMapImageFilePath(map);
            // A file already gone is no error. One that cannot be removed makes the result false,
            // yet the row and the list entry still go, since the map's deletion is already
            // committed.
            if (QFileInfo::exists(path) && !QFile::remove(path)) {
                qDebug("[GUI] Cannot delete map image");
                result = false;
            }
        }
        // Row and parent come from the persistent index, which still fits if rows above were
        // removed meanwhile.
        if (row.isValid() && mediaModel())
            mediaModel()->removeRow(row.row(), row.parent());
        const QSharedPointer<MapImageList> &list = getMapImageList();
        const QSharedPointer<MapImage> taken = list ? list->takeById(id) : QSharedPointer<MapImage>();
        // Other holders of the same pointer are left with a map without items, so those items are
        // no longer kept through it.
        if (taken)
            taken->clearItems();
        else
            result = false;
        // The upload runs only if every earlier step succeeded. Its own message is kept, and the
        // general one fills in only if it gave none.
        if (result && userSession) {
            // The upload's own message tells the operator what failed.
            result = MediaPageSupport::saveUserSession(error);
            if (!result && !error->hasError())
                *error = tr("Cannot update database.");
            setProgress(MediaPageSupport::ProgressDone);
            return result;
        }
    }
    if (!result)
        *error = tr("Cannot update database.");
    setProgress(MediaPageSupport::ProgressDone);
    return result;
}
