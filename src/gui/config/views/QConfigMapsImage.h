#pragma once
// The maps page: the list of configured maps and the form of one map, its
// name, a live map view in which its items are placed, selected and oriented,
// and the add-item view listing the media that can be placed. The controller
// installs the map style and loads the map; the page keeps its widgets'
// states consistent with the mode it is in and relays the camera sliders to
// the item selected on the map.

#include "gui/widgets/maps/QMapImageItem.h"

#include <QList>
#include <QWidget>

class QAbstractItemModel;
class QFrame;
class QIconLineEdit;
class QLabel;
class QLineEdit;
class QMapWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTreeView;

class QConfigMapsImage : public QWidget
{
    Q_OBJECT
public:
    explicit QConfigMapsImage(QWidget *parent = nullptr);
    ~QConfigMapsImage() override;

    QTreeView *listView() const { return m_listView; }
    QTreeView *mediaView() const { return m_mediaView; }
    QIconLineEdit *filterLineEdit() const { return m_filterLineEdit; }
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *removeButton() const { return m_removeButton; }
    QPushButton *selectMapButton() const { return m_selectMapButton; }
    QPushButton *appendItemsButton() const { return m_appendButton; }
    QPushButton *deleteItemButton() const { return m_deleteItemButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *createButton() const { return m_createButton; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QLabel *angleWarningLabel() const { return m_angleWarningLabel; }
    QMapWidget *mapWidget() const { return m_mapWidget; }

    void setListModel(QAbstractItemModel *model);
    void setMediaModel(QAbstractItemModel *model);
    void setAddEnabled(bool enabled);
    void setRemoveEnabled(bool enabled);
    void showForm();
    bool isFormShown() const;
    void setSaveEnabled(bool enabled);
    // Save is on: the form holds edits not stored yet (whether or not the page itself is enabled).
    bool isSaveEnabled() const;
    void clearForm();
    void switchModeEdit();
    void setFormEnabled(bool enabled);
    QString name() const;
    void setName(const QString &name);
    void addMapItem(const QMapImageItem &item);
    void clearMapItems();
    QList<QMapImageItem> mapItems() const;
    // Shows the item's camera values on the sliders without writing them back.
    void setItemInfo(bool enabled, const QMapImageItem &item);

public slots:
    void notifyChanged();
    void notifyLineEditChanged(QString text);
    void notifyItemChanged(QMapImageItem item);
    void switchModeAddMapImage();
    void updateMap();
    void showMapView();
    void showAddItemView();
    void updateItemInfo(QMapImageItem item);
    void disableItemInfo();
    void updateDirectionSelectedItem(int value);
    void updateRadiusSelectedItem(int value);
    void updateAngleSelectedItem(int value);
    void showMapCredit();

private:
    QWidget *buildMapForm();

    QIconLineEdit *m_filterLineEdit;
    QTreeView *m_listView;
    QPushButton *m_removeButton;
    QPushButton *m_addButton;
    QStackedWidget *m_formStack;
    QLineEdit *m_nameLineEdit;
    QStackedWidget *m_mapFormStack;
    QFrame *m_mapFrame;
    QMapWidget *m_mapWidget;
    QPushButton *m_selectMapButton;
    QPushButton *m_addItemButton;
    QPushButton *m_deleteItemButton;
    QSlider *m_directionSlider;
    QSlider *m_radiusSlider;
    QSlider *m_angleSlider;
    QTreeView *m_mediaView;
    QPushButton *m_addItemCancelButton;
    QPushButton *m_appendButton;
    QLabel *m_angleWarningLabel;
    QPushButton *m_cancelButton;
    QPushButton *m_saveButton;
    QPushButton *m_createButton;
    QProgressBar *m_progressBar;
};
