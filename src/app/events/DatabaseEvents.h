#pragma once
// Events of the configuration store: view preferences to save, device and
// mosaic lists loaded from the log database.

#include "model/QMediaItemsIdentifier.h"
#include "support/QUserEvent.h"

#include <QList>
#include <QSharedPointer>

#include <cstdint>

class MosaicMediaList;
class NamedDeviceList;

class QDatabaseEvent : public QUserEvent
{
public:
    explicit QDatabaseEvent(int type);
    ~QDatabaseEvent() override = 0;
};

// Posters set one bit of the change mask and fill the field it names.
class QDatabasePreferencesEvent : public QDatabaseEvent
{
public:
    enum Change {
        ChangeStartupItems = 1,
        ChangeSearchMode = 2,
        ChangeEventBlocksDisplay = 4,
        ChangeStreamProfileMode = 8,
        ChangeStreamListViewMode = 16,
        ChangeStreamListItemSize = 32,
        ChangeAreaSizes = 64,
        ChangeSearchPanelVisible = 128,
        ChangeSearchView = 256,
        ChangeAlarmSound = 512,
        ChangeSearchPanelWidth = 1024,
        ChangeEventProviderVisible = 2048,
        ChangeEventFiltersVisible = 4096,
    };

    explicit QDatabasePreferencesEvent(int changeMask);
    ~QDatabasePreferencesEvent() override;

    // True when the mask has any of the bits given.
    bool isChanged(int bits) const { return (changeMask & bits) != 0; }
    void setStartupItems(const QMediaItemsIdentifier &items) { startupItems = items; }

    int32_t changeMask = 0;
    QMediaItemsIdentifier startupItems;
    bool searchPanelVisible = false;
    int32_t searchMode = 0;
    bool eventBlocksDisplay = false;
    int32_t streamProfileMode = 0;
    int32_t streamListViewMode = 0;
    int32_t streamListItemSize = 0;
    int32_t searchView = 0;
    bool alarmSound = false;
    QList<int> areaSizes;
    int32_t searchPanelWidth = 0;
    bool eventProviderVisible = false;
    bool eventFiltersVisible = true;
};

class QDatabaseDataLoadEvent : public QDatabaseEvent
{
public:
    QDatabaseDataLoadEvent(const QSharedPointer<NamedDeviceList> &devices,
                           const QSharedPointer<MosaicMediaList> &mosaics);
    ~QDatabaseDataLoadEvent() override;

    QSharedPointer<NamedDeviceList> devices;
    QSharedPointer<MosaicMediaList> mosaics;
};
