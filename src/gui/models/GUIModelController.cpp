/*
 * Turns configuration objects into rows of a QStandardItemModel. The list methods walk their list
 * and hand each object on, and the single-object methods wrap it in an item and append that.
 * Devices take a path of their own because they get child rows, and services because they use
 * another item class. No state is kept, so a method needs nothing but its arguments, and no search
 * is made for an existing row: appending an object twice gives two rows.
 */
#include "gui/models/GUIModelController.h"

#include "gui/models/QMediaStreamItem.h"
#include "gui/models/QServiceInfosItem.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/ServiceInfos.h"
#include "model/WindowGroup.h"

#include <QStandardItemModel>

namespace
{

// Common path for objects that become a single row without children. A null model or object is
// skipped, so callers can pass list entries on unchecked.
template <class T> void appendRow(QStandardItemModel *model, const QSharedPointer<T> &object)
{
    if (!model || !object)
        return;
    auto *item = new QMediaStreamItem(object);
    // Standard items are editable by default; without this a view could let the user overwrite the
    // row's text.
    item->setEditable(false);
    // The model takes ownership of the item here, which is why nothing deletes it. The one-element
    // list makes a row of one column.
    model->appendRow(QList<QStandardItem *>{item});
}

// A null list counts as an empty one. Null entries and a null model are left to appendRow, so one
// missing object does not stop those after it.
template <class List> void appendAll(QStandardItemModel *model, const QSharedPointer<List> &list)
{
    if (!list)
        return;
    for (const auto &object : *list)
        appendRow(model, object);
}

} // namespace

GUIModelController::~GUIModelController() = default;

// Appends the device's row first and then hangs its children below that item. With two streams and
// one program, the streams become child rows 0 and 1 and the program child row 2.
void GUIModelController::appendNamedDevice(QStandardItemModel *model, const QSharedPointer<NamedDevice> &device)
{
    if (!model || !device)
        return;
    auto *deviceItem = new QMediaStreamItem(device);
    model->appendRow(QList<QStandardItem *>{deviceItem});
    // The stream list may be null, as may single entries; either way the device keeps its own row.
    if (const auto &streams = device->getStreams()) {
        for (const auto &stream : *streams) {
            // Inserting at the current row count appends, so a skipped null entry leaves no gap
            // between the children.
            if (stream)
                deviceItem->insertRow(deviceItem->rowCount(), new QMediaStreamItem(stream));
        }
    }
    // Runs after the stream loop, which is what puts programs below the streams.
    if (const auto &programs = device->getPrograms()) {
        for (const auto &program : *programs) {
            if (program)
                deviceItem->insertRow(deviceItem->rowCount(), new QMediaStreamItem(program));
        }
    }
}

void GUIModelController::appendNamedDevices(QStandardItemModel *model, const QSharedPointer<NamedDeviceList> &devices)
{
    if (!devices)
        return;
    for (const auto &device : *devices)
        appendNamedDevice(model, device);
}

void GUIModelController::appendMapImages(QStandardItemModel *model, const QSharedPointer<MapImageList> &maps)
{
    appendAll(model, maps);
}

void GUIModelController::appendCycles(QStandardItemModel *model, const QSharedPointer<CycleStreamDeviceList> &cycles)
{
    appendAll(model, cycles);
}

void GUIModelController::appendMosaics(QStandardItemModel *model, const QSharedPointer<MosaicMediaList> &mosaics)
{
    appendAll(model, mosaics);
}

void GUIModelController::appendWindowGroups(QStandardItemModel *model, const QSharedPointer<WindowGroupList> &groups)
{
    appendAll(model, groups);
}

void GUIModelController::appendServices(QStandardItemModel *model, const QSharedPointer<ServiceInfosList> &services)
{
    if (!services)
        return;
    for (const auto &service : *services)
        appendService(model, service);
}

void GUIModelController::appendMosaic(QStandardItemModel *model, const QSharedPointer<MosaicMedia> &mosaic)
{
    appendRow(model, mosaic);
}

void GUIModelController::appendCycle(QStandardItemModel *model, const QSharedPointer<CycleStreamDevice> &cycle)
{
    appendRow(model, cycle);
}

void GUIModelController::appendWindowGroup(QStandardItemModel *model, const QSharedPointer<WindowGroup> &group)
{
    appendRow(model, group);
}

void GUIModelController::appendMapImage(QStandardItemModel *model, const QSharedPointer<MapImage> &map)
{
    appendRow(model, map);
}

// Stands apart from appendRow because the row needs a QServiceInfosItem, but follows the same
// rules for null arguments and editing.
void GUIModelController::appendService(QStandardItemModel *model, const QSharedPointer<ServiceInfos> &service)
{
    if (!model || !service)
        return;
    auto *item = new QServiceInfosItem(service);
    item->setEditable(false);
    model->appendRow(QList<QStandardItem *>{item});
}

void GUIModelController::dumpModel(QStandardItemModel *model)
{
    if (!model)
        return;
    // Walks the first column of two levels only, which covers the device and child rows built
    // above; anything nested deeper is not printed.
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *item = model->item(row, 0);
        if (!item)
            continue;
        qDebug("+ %s", qPrintable(item->text()));
        for (int child = 0; child < item->rowCount(); ++child) {
            if (QStandardItem *childItem = item->child(child, 0))
                qDebug("  + %s", qPrintable(childItem->text()));
        }
    }
}
