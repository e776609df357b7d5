/*
 * Builds the objects the media tests play and the cells they play in. The stream and map builders
 * return fully configured shared objects with fixed values that the tests compare against. The two
 * cell classes stand in for real widgets and controllers: one is a bare widget of a chosen type,
 * the other records calls as text, so a test can check their order.
 */
#pragma once
// Configuration objects and cell controllers for the grid controller and view
// builder tests: streams on generic-stream devices, maps, and a plain cell
// controller that writes what playback management asks of it to a journal.

#include "devices/io/GenericStream.h"
#include "devices/model/DeviceContext.h"
#include "gui/stream/QAbstractMediaView.h"
#include "gui/stream/QAbstractMediaViewController.h"
#include "gui/stream/grid/GridTestSupport.h"
#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "toolkit/system/HttpConnector.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QStringList>

namespace MediaTest
{

// The stream is created on its device and gets the context last. Each call makes new objects, so
// two calls with equal ids give streams that are equal in content but not in identity.
inline QSharedPointer<NamedStreamDevice> makeStream(uint32_t deviceId, uint32_t streamId, const QString &name,
                                                    int port = 554, const QString &path = QStringLiteral("/bars"))
{
    auto device = NamedDevice::create();
    device->setId(deviceId);
    device->setName(QStringLiteral("Device %1").arg(deviceId));
    auto driver = QSharedPointer<TkDevice::Device>(new TkDevice::GenericStream());
    driver->setAccessHostname("127.0.0.1");
    device->setDevice(driver);
    auto stream = NamedStreamDevice::create(device);
    stream->setId(streamId);
    stream->setName(name);
    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setType("video");
    context->setAccessProtocol(IAccessProtocol::Rtsp);
    context->setAccessPort(port);
    context->setRequestUri(path.toUtf8().constData());
    stream->setDeviceContext(context);
    return stream;
}

// Sets only the stored view; tests that need a moved map set the current one themselves. The type
// is not checked, so a type that MapImage does not name can be passed too.
inline QSharedPointer<MapImage> makeMap(uint32_t id, int type, const QString &name = QString())
{
    auto map = MapImage::create();
    map->setId(id);
    map->setType(type);
    map->setName(name);
    map->setLatitude(48.85);
    map->setLongitude(2.35);
    map->setZoom(12);
    return map;
}

// A cell widget of any view type.
class PlainCell : public QAbstractMediaView
{
public:
    explicit PlainCell(int viewType, QWidget *parent = nullptr) : QAbstractMediaView(viewType, parent) {}
    void updateStatistics(int elapsedMs) override { lastElapsed = elapsedMs; }
    // Stays -1 until statistics arrive, which tells "never called" from an elapsed time of 0.
    int lastElapsed = -1;
};

// The journal is borrowed, not owned. It must outlive the cell, because the destructor still
// writes to it; null turns recording off.
class JournalCell : public QAbstractMediaViewController
{
public:
    JournalCell(QAbstractMediaView *view, const QString &name, QStringList *journal)
        : QAbstractMediaViewController(view, nullptr), name(name), journal(journal)
    {
    }
    ~JournalCell() override { note("deleted"); }

    // Notes first and then runs the base class, so this entry comes before any that the base call
    // leads to.
    void releaseMediaItem() override
    {
        note("releaseMediaItem");
        QAbstractMediaViewController::releaseMediaItem();
    }
    void detachStreamHandler() override
    {
        note("detachStreamHandler");
        QAbstractMediaViewController::detachStreamHandler();
    }
    // This override and the next only record; the base class does not run.
    void toggleExcludedFromTimeBar() override { note("toggleExcludedFromTimeBar"); }
    void updateVideoOutput(bool wait) override { note(wait ? "updateVideoOutput(wait)" : "updateVideoOutput"); }

    QString name;
    QStringList *journal;

private:
    // Entries read "name:call", for example "A:deleted", so several cells can share one journal.
    void note(const char *what)
    {
        if (journal)
            journal->append(name + QLatin1Char(':') + QLatin1String(what));
    }
};

using GridTest::flushDeferredDeletes;

} // namespace MediaTest
