#pragma once
// Fills the media and services models from the configuration lists: one row
// per object, a device's streams and then its programs as its children.
// Rows are only appended; callers clear the model before a full rebuild.

#include <QSharedPointer>

class QStandardItemModel;
class CycleStreamDevice;
class CycleStreamDeviceList;
class MapImage;
class MapImageList;
class MosaicMedia;
class MosaicMediaList;
class NamedDevice;
class NamedDeviceList;
class ServiceInfos;
class ServiceInfosList;
class WindowGroup;
class WindowGroupList;

class GUIModelController
{
public:
    virtual ~GUIModelController();

    static void appendNamedDevice(QStandardItemModel *model, const QSharedPointer<NamedDevice> &device);
    static void appendNamedDevices(QStandardItemModel *model, const QSharedPointer<NamedDeviceList> &devices);
    static void appendMapImages(QStandardItemModel *model, const QSharedPointer<MapImageList> &maps);
    static void appendCycles(QStandardItemModel *model, const QSharedPointer<CycleStreamDeviceList> &cycles);
    static void appendMosaics(QStandardItemModel *model, const QSharedPointer<MosaicMediaList> &mosaics);
    static void appendWindowGroups(QStandardItemModel *model, const QSharedPointer<WindowGroupList> &groups);
    static void appendServices(QStandardItemModel *model, const QSharedPointer<ServiceInfosList> &services);
    static void appendMosaic(QStandardItemModel *model, const QSharedPointer<MosaicMedia> &mosaic);
    static void appendCycle(QStandardItemModel *model, const QSharedPointer<CycleStreamDevice> &cycle);
    static void appendWindowGroup(QStandardItemModel *model, const QSharedPointer<WindowGroup> &group);
    static void appendMapImage(QStandardItemModel *model, const QSharedPointer<MapImage> &map);
    static void appendService(QStandardItemModel *model, const QSharedPointer<ServiceInfos> &service);
    // Debug lines "+ <title>" per top-level row and "  + <title>" per child.
    static void dumpModel(QStandardItemModel *model);
};
